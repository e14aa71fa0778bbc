/*
 * Checks which bond lines are offered for a pair of atoms, in what order, and which one is
 * pre-selected. Set loads the orbitals, Pointer places the mouse, and FillList builds the standard
 * offers into a list control and a shared text. The anti-bond and dative offers are called
 * directly on the same list. Because list, text and model live in the fixture, table-driven tests
 * call Reset before each case.
 */
#include "bonding/bond_offers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bonding/bond_dialogs.h"
#include "bonding/geometry.h"
#include "model/display_model.h"
#include "orbital_helpers.h"
#include "ui/headless_controls.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

const std::string kMark(1, kBondedMark);

using test::Orb;

// Writes from slot 0 upwards and leaves later slots as they were. The index is not checked against
// the slot count, so callers keep the lists short.
void Fill(OrbitalSlots& slots, const std::vector<BondOrbital>& orbitals) {
  for (size_t i = 0; i < orbitals.size(); ++i) slots[i] = orbitals[i];
}

// Target atom 1 at the origin with radius 1000 (lobe tips 1000 units out),
// moving atom 2 beside it, seen from the front.
class OffersTest : public ::testing::Test {
 protected:
  OffersTest() : dlg_(BondSelectionTemplate()) {
    model_.AddAtom(1, {0, 0, 0, 1000, 1000, 1000, 0, 0, 0, 0, 0});
    model_.AddAtom(2, {3000, 0, 0, 370, 370, 370, 0, 0, 0, 0, 0});
    attempt_.target_atom = 1;
    attempt_.moving_atom = 2;
  }

  void Set(const std::vector<BondOrbital>& moving, const std::vector<BondOrbital>& target) {
    // Needed because Fill overwrites only as many slots as it is given; a shorter list would
    // otherwise keep orbitals of the previous case.
    attempt_.ClearOrbitals();
    Fill(attempt_.moving_orbitals, moving);
    Fill(attempt_.target_orbitals, target);
  }

  void Pointer(int x, int y) {
    attempt_.pointer_x = static_cast<int16_t>(x);
    attempt_.pointer_y = static_cast<int16_t>(y);
  }

  // Returns the pre-selected line, which is not always the line the list shows as selected once a
  // hydrogen offer has been added.
  int FillList() { return FillBondOffers(dlg_, kBsList, text_, attempt_, model_); }

  std::vector<std::string> Listed() const {
    std::vector<std::string> lines;
    for (int i = 0; i < dlg_.ListCount(kBsList); ++i) lines.push_back(dlg_.ListText(kBsList, i));
    return lines;
  }

  // Clears both outputs, so a case that expects no lines and an empty text can't see those of the
  // case before.
  void Reset() {
    dlg_.ListReset(kBsList);
    text_.clear();
  }

  HeadlessUi ui_;
  DisplayModel model_{ui_};
  HeadlessControls dlg_;
  BondAttempt attempt_;
  std::string text_;
};

using LineList = std::vector<std::string>;

// A sigma offer takes one free electron on each side, while ions pair by opposite sign alone:
// +ion1' accepts -ion1' but not +ion1`. In the pi case the two sigma lines come first, and only
// the x with x pair adds a pi line, because y with x shares no axis.
TEST_F(OffersTest, StandardOffersFollowTheOrbitalRules) {
  const struct {
    const char* name;
    std::vector<BondOrbital> moving, target;
    LineList lines;
  } cases[] = {
      {"two free hydrogens",
       {Orb("H", "1s", 1)},
       {Orb("H", "1s", 1)},
       {"sigma bond H{1s} and H{1s}"}},
      {"a bonded orbital offers nothing", {Orb("H", "1s", 1)}, {Orb("H", "1s", 1, kMark, 5)}, {}},
      {"a lone pair offers no sigma bond", {Orb("H", "1s", 1)}, {Orb("O", "2sp3~", 2)}, {}},
      {"ions pair whatever their electrons, and never as sigma bonds",
       {Orb("Na", "+ion1'", 1)},
       {Orb("Cl", "-ion1'", 1), Orb("Cl", "+ion1`", 1)},
       {"ionic bond Na{+ion1'} and Cl{-ion1'}"}},
      {"ionic the other way round",
       {Orb("Cl", "-ion1'", 2)},
       {Orb("Na", "+ion1'", 0)},
       {"ionic bond Cl{-ion1'} and Na{+ion1'}"}},
      {"pi offers need a shared axis and come after every sigma offer",
       {Orb("C", "2p(x)", 1), Orb("C", "2p(y)", 1)},
       {Orb("C", "2p(x)", 1)},
       {"sigma bond C{2p(x)} and C{2p(x)}", "sigma bond C{2p(y)} and C{2p(x)}",
        "pi bond C{2p(x)} and C{2p(x)}"}},
      {"empty slots between filled ones are skipped",
       {Orb("H", "1s", 1)},
       {Orb("", "", 0), Orb("C", "2sp3'", 1)},
       {"sigma bond H{1s} and C{2sp3'}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Set(c.moving, c.target);
    FillList();
    EXPECT_EQ(Listed(), c.lines);
    // Whether there is anything to offer is known before a line is built.
    EXPECT_EQ(HasStandardOffers(attempt_, model_), !c.lines.empty());
    // Each line is built in the text before it is added.
    EXPECT_EQ(text_, c.lines.empty() ? "" : c.lines.back());
    // With nothing offered the list has no selection, reported as -1.
    EXPECT_EQ(dlg_.ListSelection(kBsList), c.lines.empty() ? -1 : 0);
  }
}

// The sp3 tips of the target, seen from the front: ' at (0, 1000), ` at
// (816, -333), ^ at (-816, -333), ~ at (0, -333).
TEST_F(OffersTest, PointerPicksTheNearestLobeTipButNeverTildeOrColon) {
  // One moving orbital against four targets gives four lines, so a line number here is also the
  // target's slot number. The tips are the lobe vectors times the radius of 1000 with depth
  // dropped.
  Set({Orb("H", "1s", 1)},
      {Orb("C", "2sp3'", 1), Orb("C", "2sp3`", 1), Orb("C", "2sp3^", 1), Orb("C", "2sp3~", 1)});
  const struct {
    int x, y, selected;
  } cases[] = {
      {0, 1100, 0},
      {700, -300, 1},
      {-700, -300, 2},
      // Right on the tilde tip: the nearest lobe that may be chosen wins.
      {50, -340, 1},
      {-50, -340, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    Reset();
    Pointer(c.x, c.y);
    EXPECT_EQ(FillList(), c.selected);
    EXPECT_EQ(dlg_.ListSelection(kBsList), c.selected);
  }
}

TEST_F(OffersTest, OnlyTildeAndColonLobesKeepTheFirstLine) {
  Set({Orb("H", "1s", 1)}, {Orb("C", "ion6~", 1), Orb("C", "ion6:", 1)});
  Pointer(0, 0);
  EXPECT_EQ(FillList(), 0);
  EXPECT_EQ(Listed().size(), 2u);
}

TEST_F(OffersTest, BondedTargetWithItsOwnFrameHasItsLobesReversed) {
  Set({Orb("H", "1s", 1)}, {Orb("C", "2sp3'", 1), Orb("C", "2sp3`", 1), Orb("C", "2sp3^", 1)});
  Pointer(30, -1100);
  const struct {
    const char* name;
    bool bonded;
    double angle;
    int selected;
  } cases[] = {
      // Reversed, the first lobe points down at (0, -1000).
      {"bonded, oriented", true, 0.0, 0},
      {"free, whatever its angles", false, 0.0, 1},
      {"bonded, still marked free", true, kUnorientedAngle, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // The model is shared by all cases, so a free case has to write an empty slot to undo the bond
    // of an earlier one.
    model_.bonds()[1][0] = c.bonded ? BondSlot{2, 1} : BondSlot{};
    AtomRecord& t = model_.Atom(1);
    // Reversal needs both a bond and angles that differ from the unoriented marker; the second and
    // third cases each lack one of the two.
    t.orient_a = t.orient_b = t.orient_c = c.angle;
    EXPECT_EQ(FillList(), c.selected);
  }
}

// sp3 tips as above; sp2 tips: ' at (1000, 0), ` and ^ at (-500, 0).
TEST_F(OffersTest, RingRulesOverrideThePointer) {
  const struct {
    const char* name;
    std::vector<BondOrbital> moving, target;
    int x, y, selected;
  } cases[] = {
      {"no ring orbital: the pointer decides",
       {Orb("C", "2sp3'", 1)},
       {Orb("C", "2sp3'", 1), Orb("C", "2sp3`", 1)},
       0,
       1000,
       0},
      {"ring lobe ' closes on the target's `",
       {Orb("C", "2sp3_5'", 1)},
       {Orb("C", "2sp3'", 1), Orb("C", "2sp3`", 1)},
       0,
       1000,
       1},
      {"ring lobe ` closes on the target's '",
       {Orb("C", "2sp3_5`", 1)},
       {Orb("C", "2sp3^", 1), Orb("C", "2sp3'", 1)},
       -700,
       -300,
       1},
      {"once a ring line is chosen, a later ` with ' does not move it",
       {Orb("C", "2sp3_5'", 1), Orb("C", "2sp3_5`", 1)},
       {Orb("C", "2sp3`", 1), Orb("C", "2sp3'", 1)},
       0,
       1000,
       0},
      {"an sp2 target counts as a ring partner",
       {Orb("C", "2sp3'", 1)},
       {Orb("C", "2sp2'", 1), Orb("C", "2sp2`", 1)},
       1000,
       0,
       1},
      {"an sp2 moving orbital needs a ring target",
       {Orb("C", "2sp2'", 1)},
       {Orb("C", "2sp3'", 1), Orb("C", "2sp3`", 1)},
       0,
       1000,
       0},
      {"five-ring sp2 onto a plain sp2 lobe",
       {Orb("C", "2sp2_5^", 1)},
       {Orb("C", "2sp2_5'", 1), Orb("C", "2sp2^", 1)},
       1000,
       0,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Set(c.moving, c.target);
    Pointer(c.x, c.y);
    EXPECT_EQ(FillList(), c.selected);
  }
}

// The target orbital is already bonded, so no sigma line can appear and the hydrogen line stands
// alone. The comparison is strict, as the equal value of P gives no offer, and partner 0 means
// there is no atom to compare with.
TEST_F(OffersTest, HydrogenOfferNeedsAMoreElectronegativePartner) {
  model_.AddAtom(3, {-1000, 0, 0, 700, 700, 700, 0, 0, 0, 0, 0});
  const struct {
    const char* partner_symbol;
    int partner;
    bool offered;
  } cases[] = {
      {"O", 3, true},                     // 35 > 21
      {"C", 3, true},                     // 25 > 21
      {"P", 3, false},                    // equal to hydrogen's
      {"Na", 3, false}, {"O", 0, false},  // no partner
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.partner_symbol);
    Reset();
    model_.SetSymbol(3, c.partner_symbol);
    Set({Orb("N", "2sp3~", 2)}, {Orb("H", "1s", 1, kMark, c.partner)});
    FillList();
    EXPECT_EQ(HasStandardOffers(attempt_, model_), c.offered);
    EXPECT_EQ(Listed(), c.offered
                            ? LineList{std::string("hydrogen bond ") + c.partner_symbol + "-H-N"}
                            : LineList{});
  }
}

TEST_F(OffersTest, HydrogenOfferShowsLineZeroButKeepsThePreselection) {
  model_.AddAtom(3, {-1000, 0, 0, 700, 700, 700, 0, 0, 0, 0, 0});
  model_.SetSymbol(3, "O");
  Set({Orb("C", "2sp3_5'", 1)},
      {Orb("H", "1s", 1, kMark, 3), Orb("H", "2sp3'", 1), Orb("H", "2sp3`", 1)});
  const int selected = FillList();
  EXPECT_EQ(Listed(), (LineList{"sigma bond C{2sp3_5'} and H{2sp3'}",
                                "sigma bond C{2sp3_5'} and H{2sp3`}", "hydrogen bond O-H-C"}));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(dlg_.ListSelection(kBsList), 0);
}

// Pairs with equal counts are passed over in both directions, and the full 2sp3^ is left out
// because it is bonded. That leaves 1 with 2 for 1s and 2sp3~, then 2 with 1 for 2s and 2sp3'.
TEST_F(OffersTest, AntiBondOffersPairOneElectronWithTwo) {
  Set({Orb("H", "1s", 1), Orb("H", "2s", 2)},
      {Orb("O", "2sp3'", 1), Orb("O", "2sp3~", 2), Orb("O", "2sp3^", 2, kMark, 4)});
  AddAntiBondOffers(dlg_, kBsList, text_, attempt_);
  EXPECT_EQ(Listed(), (LineList{"sigma bondH{1s} and O{2sp3~}", "sigma bondH{2s} and O{2sp3'}"}));
  EXPECT_EQ(dlg_.ListSelection(kBsList), 0);
  EXPECT_EQ(text_, "sigma bondH{2s} and O{2sp3'}");
}

// The pair may come from either side: the empty 2sp2' takes it from 2sp3~, and the full 2p(z)
// gives it to the empty 2sp3'. The empty 3d(a) would match 2sp3~ by count alone, but its kind
// rules it out.
TEST_F(OffersTest, DativeOffersPairEmptyWithFullAndLeaveDOrbitalsOut) {
  Set({Orb("B", "2sp2'", 0), Orb("B", "3d(a)", 0), Orb("B", "2p(z)", 2)},
      {Orb("N", "2sp3~", 2), Orb("N", "2sp3'", 0)});
  AddDativeOffers(dlg_, kBsList, text_, attempt_);
  EXPECT_EQ(Listed(),
            (LineList{"sigma bond B{2sp2'} and N{2sp3~}", "sigma bond B{2p(z)} and N{2sp3'}"}));
  EXPECT_EQ(dlg_.ListSelection(kBsList), 0);
}

// The name in brackets is the moving atom's other single-electron orbital. In the first case ' and
// ` both find ^ as the last one, while ^ can't name itself and falls back to `. In the second, the
// full target is in slot 1, so ' can't use ` from slot 1, but ` can use ' from slot 0.
TEST_F(OffersTest, PairedDativeUsesTheLastOtherSingleElectron) {
  const struct {
    const char* name;
    std::vector<BondOrbital> moving, target;
    LineList lines;
  } cases[] = {
      {"the last single electron other than the bonding one",
       {Orb("N", "2sp3'", 1), Orb("N", "2sp3`", 1), Orb("N", "2sp3^", 1), Orb("N", "2sp3~", 2)},
       {Orb("O", "2p(x)", 2)},
       {"sigma bond[2sp3^] N{2sp3'} and O{2p(x)}", "sigma bond[2sp3^] N{2sp3`} and O{2p(x)}",
        "sigma bond[2sp3`] N{2sp3^} and O{2p(x)}"}},
      // The only other single electron sits in the slot the target orbital has.
      {"a pair in the target orbital's slot number does not count",
       {Orb("N", "2sp3'", 1), Orb("N", "2sp3`", 1)},
       {Orb("O", "2p(y)", 0), Orb("O", "2p(x)", 2)},
       {"sigma bond[2sp3'] N{2sp3`} and O{2p(x)}"}},
      {"ions and d orbitals take no part",
       {Orb("N", "+ion2'", 1), Orb("N", "3d(a)", 1), Orb("N", "2sp3^", 1)},
       {Orb("O", "-ion1'", 2)},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Set(c.moving, c.target);
    AddDativeOffers(dlg_, kBsList, text_, attempt_);
    EXPECT_EQ(Listed(), c.lines);
  }
}

}  // namespace
}  // namespace wkalv
