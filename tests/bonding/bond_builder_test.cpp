#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "bonding/bond_builder_fixture.h"
#include "bonding/lobe_table.h"
#include "model/element_tables.h"
#include "ui/ids.h"

namespace wkalv::test {
namespace {

TEST_F(BondBuilderTest, TwoFreeHydrogensFormH2) {
  Load(AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
       AtomLines(2, "H", 2000, 500, 0, 370, 0, {{"1s", 1}}));
  std::vector<std::string> offered;
  const int formed = Form(2, 1,
                          DialogScript()
                              .Inspect([&](HeadlessControls& dlg) {
                                for (int i = 0; i < dlg.ListCount(kBsList); ++i)
                                  offered.push_back(dlg.ListText(kBsList, i));
                                EXPECT_EQ(dlg.ListSelection(kBsList), 0);
                              })
                              .Press(kBsOk));
  EXPECT_EQ(formed, 1);
  EXPECT_EQ(offered, std::vector<std::string>{"sigma bond H{1s} and H{1s}"});
  EXPECT_EQ(Log(), std::vector<std::string>{"H + H -> H2 + 432kJ/mol"});
  EXPECT_TRUE(WorkHas(1, "H", {"1s", 1, kMark, 2}));
  EXPECT_TRUE(WorkHas(2, "H", {"1s", 1, kMark, 1}));

  // The reloaded model: bonded both ways, one new group, the target marked
  // free-framed, the moving atom on the far side of the target's 1s lobe.
  EXPECT_EQ(model_.BondPartner(1, 0), 2);
  EXPECT_EQ(model_.BondPartner(2, 0), 1);
  EXPECT_EQ(Atom(1).group, 1);
  EXPECT_EQ(Atom(2).group, 1);
  EXPECT_EQ(Atom(1).orient_a, kUnorientedAngle);
  // 740 out along the 1s lobe (-x): half a unit is added and the result
  // truncated toward zero, so -739.99 lands on -739, not -740.
  EXPECT_EQ(Atom(2).pos_x, -739);
  EXPECT_EQ(Atom(2).pos_y, 0);
  EXPECT_EQ(Atom(2).pos_z, 0);
  EXPECT_TRUE(document_.modified);
  EXPECT_GE(bond_list_rebuilds_, 1);
  EXPECT_EQ(ui_.cursor, CursorKind::kArrow);
}

TEST_F(BondBuilderTest, MethaneFromFourHydrogensOnAnSp3Carbon) {
  std::string lines =
      AtomLines(1, "C", 0, 0, 0, 772, 0, {{"2sp3'", 1}, {"2sp3`", 1}, {"2sp3^", 1}, {"2sp3~", 1}});
  for (int h = 2; h <= 5; ++h) lines += AtomLines(h, "H", 5000, 1000 * h, 0, 375, 0, {{"1s", 1}});
  Load(lines);
  for (int h = 2; h <= 5; ++h) EXPECT_EQ(Form(h, 1, DialogScript().Press(kBsOk)), 1);

  EXPECT_EQ(Log(),
            (std::vector<std::string>{"H + C -> HC + 413kJ/mol", "H + HC -> H2C + 413kJ/mol",
                                      "H + H2C -> H3C + 413kJ/mol", "H + H3C -> H4C + 413kJ/mol"}));
  EXPECT_EQ(builder_.GroupFormula(1), "H4C");
  std::set<int> partners;
  for (int slot = 0; slot < kBondSlots; ++slot) partners.insert(model_.BondPartner(1, slot));
  EXPECT_EQ(partners, (std::set<int>{2, 3, 4, 5}));

  // Each hydrogen sits at a lobe tip: a bond length out, tetrahedrally apart.
  for (int h = 2; h <= 5; ++h) EXPECT_NEAR(Distance(Atom(1), Atom(h)), 772 + 375, 3);
  for (int h = 2; h <= 5; ++h) {
    for (int k = h + 1; k <= 5; ++k) {
      const double dot = Atom(h).pos_x * Atom(k).pos_x + Atom(h).pos_y * Atom(k).pos_y +
                         Atom(h).pos_z * Atom(k).pos_z;
      const double angle = std::acos(dot / (1147.0 * 1147.0)) * 180 / 3.14159265;
      EXPECT_NEAR(angle, 109.47, 1.5) << h << "-" << k;
    }
  }
  // Each hydrogen is turned so that its own bonding lobe points back at the carbon.
  for (int h = 2; h <= 5; ++h) {
    const AtomRecord& r = Atom(h);
    const Vector3 lobe = LobeWorldDirection("1s", true, {r.orient_a, r.orient_b, r.orient_c});
    const double dot = (lobe.x * -r.pos_x + lobe.y * -r.pos_y + lobe.z * -r.pos_z) / 1147.0;
    EXPECT_GT(dot, 0.98) << h;
  }
}

TEST_F(BondBuilderTest, ViewRotatedTargetTakesItsFreeSide) {
  Load(AtomLines(1, "C", 0, 0, 0, 772, 1, {{"2sp3'", 1, kMark, 2}, {"2sp3`", 1}, {"2sp3^", 1}}) +
       AtomLines(2, "H", 0, -1147, 0, 375, 1, {{"1s", 1, kMark, 1}}) +
       AtomLines(3, "H", 4000, 0, 0, 375, 0, {{"1s", 1}}));
  AtomRecord& c = model_.Atom(1);
  c.orient_a = c.orient_b = c.orient_c = 1.0;
  // Whichever lobe is offered, the newcomer goes opposite the carbon's one partner.
  EXPECT_EQ(Form(3, 1, DialogScript().Press(kBsOk)), 1);
  EXPECT_EQ(Atom(3).pos_x, 0);
  EXPECT_EQ(Atom(3).pos_y, 1147);
  EXPECT_EQ(Atom(3).pos_z, 0);
}

// A free hydrogen dropped on the first sp3 lobe (+y) of a carbon. A carbon
// whose frame came from a bond points its lobes back along that bond; one
// without a partner is first marked free-framed, and its lobes point as named.
TEST_F(BondBuilderTest, TargetFrameDecidesWhichWayItsLobePoints) {
  const struct {
    const char* name;
    bool target_bonded;
    int expected_y;
  } cases[] = {
      // 1147 down: -1146.99 + 0.5 truncates to -1146.
      {"bonded, with its own frame", true, -1146},
      {"without a partner", false, 1147},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Orbital tilde = c.target_bonded ? Orbital{"2sp3~", 1, kMark, 2} : Orbital{"2sp3~", 1};
    const Orbital hydrogen = c.target_bonded ? Orbital{"1s", 1, kMark, 1} : Orbital{"1s", 1};
    const int group = c.target_bonded ? 1 : 0;
    Load(AtomLines(1, "C", 0, 0, 0, 772, group, {{"2sp3'", 1}, tilde}) +
         AtomLines(2, "H", 0, 0, -1147, 375, group, {hydrogen}) +
         AtomLines(3, "H", 4000, 0, 0, 375, 0, {{"1s", 1}}));
    EXPECT_EQ(
        Form(3, 1,
             DialogScript().SelectText(kBsList, "sigma bond H{1s} and C{2sp3'}").Press(kBsOk)),
        1);
    EXPECT_EQ(Atom(3).pos_x, 0);
    EXPECT_EQ(Atom(3).pos_y, c.expected_y);
    EXPECT_EQ(Atom(3).pos_z, 0);
  }
}

// Two free carbons, the moving one dropped on the target's second lobe. A lobe
// that closes a smaller ring onto a six-ring or plain sp2 partner is turned
// toward the first lobe by a quarter or half radian.
TEST_F(BondBuilderTest, RingPartnersCloseTheTargetLobe) {
  const struct {
    const char* target;
    const char* moving;
    double degrees;  // lobe angle from +x toward +z
    double shift;
  } cases[] = {
      {"2sp2`", "2sp3'", 120, 0},        {"2sp2`", "2sp3_5'", 120, -0.25},
      {"2sp2`", "2sp3_4'", 120, -0.5},   {"2sp3_6`", "2sp3_5'", 120, -0.25},
      {"2sp3_6`", "2sp3_4'", 120, -0.5}, {"2sp3_5`", "2sp3_4'", 108, 0},
      {"2sp2_5`", "2sp3_4'", 108, 0},  // a ring kind of sp2 is no plain sp2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.target) + " with " + c.moving);
    Load(AtomLines(1, "C", 0, 0, 0, 772, 0, {{c.target, 1}}) +
         AtomLines(2, "C", 5000, 0, 0, 772, 0, {{c.moving, 1}}));
    const std::string line = std::string("sigma bond C{") + c.moving + "} and C{" + c.target + "}";
    ASSERT_EQ(Form(2, 1, DialogScript().SelectText(kBsList, line).Press(kBsOk)), 1);
    const Vector3 bond = Between(Atom(1), Atom(2));
    EXPECT_NEAR(Length(bond), 1544, 1.5);
    EXPECT_NEAR(std::atan2(bond.z, bond.x), c.degrees * 3.14159265 / 180 + c.shift, 2e-3);
  }
}

TEST_F(BondBuilderTest, SecondAndThirdNitrogenBondsLogTheirStepEnergies) {
  const std::vector<Orbital> n = {{"2s", 2}, {"2p(x)", 1}, {"2p(y)", 1}, {"2p(z)", 1}};
  Load(AtomLines(1, "N", 0, 0, 0, 740, 0, n) + AtomLines(2, "N", 3000, 0, 0, 740, 0, n));
  EXPECT_EQ(
      Form(2, 1,
           DialogScript().SelectText(kBsList, "sigma bond N{2p(x)} and N{2p(x)}").Press(kBsOk)),
      1);
  const AtomRecord after_first = Atom(2);
  EXPECT_EQ(
      Form(2, 1, DialogScript().SelectText(kBsList, "pi bond N{2p(y)} and N{2p(y)}").Press(kBsOk)),
      1);
  EXPECT_EQ(
      Form(2, 1, DialogScript().SelectText(kBsList, "pi bond N{2p(z)} and N{2p(z)}").Press(kBsOk)),
      1);

  EXPECT_EQ(Log(),
            (std::vector<std::string>{"N + N -> N2 + 160kJ/mol", "N + N (2nd bond) -> 258kJ/mol",
                                      "N + N (3nd bond) -> 523kJ/mol"}));
  EXPECT_EQ(model_.BondOrder(1, 2), 3);
  // Already in one group: the later bonds move nothing.
  EXPECT_EQ(Atom(2).pos_x, after_first.pos_x);
  EXPECT_EQ(Atom(2).pos_y, after_first.pos_y);
  EXPECT_EQ(Atom(2).pos_z, after_first.pos_z);
  for (const char* p : {"2p(x)", "2p(y)", "2p(z)"}) {
    EXPECT_TRUE(WorkHas(1, "N", {p, 1, kMark, 2})) << p;
    EXPECT_TRUE(WorkHas(2, "N", {p, 1, kMark, 1})) << p;
  }
  EXPECT_TRUE(WorkHas(1, "N", {"2s", 2}));
}

// C=S is not listed, so its double bond counts the single value: the step adds nothing.
TEST_F(BondBuilderTest, UnlistedDoubleBondAddsNoEnergy) {
  Load(AtomLines(1, "C", 0, 0, 0, 772, 0, {{"2p(x)", 1}, {"2p(y)", 1}}) +
       AtomLines(2, "S", 3000, 0, 0, 1030, 0, {{"3p(x)", 1}, {"3p(y)", 1}}));
  Form(2, 1, DialogScript().SelectText(kBsList, "sigma bond S{3p(x)} and C{2p(x)}").Press(kBsOk));
  Form(2, 1, DialogScript().SelectText(kBsList, "pi bond S{3p(y)} and C{2p(y)}").Press(kBsOk));
  EXPECT_EQ(Log(), (std::vector<std::string>{"S + C -> CS + 259kJ/mol", "S + C (2nd bond) -> "}));
}

// Water's hydrogen (atom 2) above its oxygen; a free nitrogen comes in.
std::string WaterAndNitrogen(int hydrogen_y, int oxygen_y = 0) {
  return AtomLines(1, "O", 0, oxygen_y, 0, 700, 1,
                   {{"2sp3'", 1, kMark, 2}, {"2sp3`", 1}, {"2sp3^", 2}, {"2sp3~", 2}}) +
         AtomLines(2, "H", 0, hydrogen_y, 0, 375, 1, {{"1s", 1, kMark, 1}}) +
         AtomLines(3, "N", 5000, 5000, 0, 740, 0, {{"2sp3'", 2}, {"2sp3`", 1}});
}

std::vector<std::string> OrbitalTerms(const std::string& work) {
  std::vector<std::string> terms;
  for (const std::string& line : SplitLines(work)) {
    if (line.starts_with("kalveron")) terms.push_back(line);
  }
  return terms;
}

TEST_F(BondBuilderTest, HydrogenBondMovesAndGroupsButChangesNoOrbital) {
  Load(WaterAndNitrogen(1070));
  const std::vector<std::string> before = OrbitalTerms(Work());
  EXPECT_EQ(Form(3, 2,
                 DialogScript()
                     .Inspect([](HeadlessControls& dlg) {
                       EXPECT_EQ(dlg.ListText(kBsList, 0), "hydrogen bond O-H-N");
                     })
                     .Press(kBsOk)),
            1);
  EXPECT_EQ(Log(), std::vector<std::string>{"Hydrogen Bond +5KJ/mol"});
  EXPECT_EQ(OrbitalTerms(Work()), before);
  // 2 / (view_size x 1e6) = 2000 units out along the hydrogen's free side.
  EXPECT_EQ(Atom(3).pos_x, 0);
  EXPECT_EQ(Atom(3).pos_y, 1070 + 2000);
  EXPECT_EQ(Atom(3).pos_z, 0);
  EXPECT_EQ(Atom(3).group, 1);
  EXPECT_EQ(Atom(2).group, 1);
}

TEST_F(BondBuilderTest, PartnerOnTheAtomsOwnSpotGivesNoDirection) {
  Load(WaterAndNitrogen(1070, 1070));
  EXPECT_EQ(Form(3, 2, DialogScript().Press(kBsOk)), 1);
  // No free side can be told: the newcomer lands on the hydrogen itself
  // rather than at a position made of NaNs.
  EXPECT_EQ(Atom(3).pos_x, 0);
  EXPECT_EQ(Atom(3).pos_y, 1070);
  EXPECT_EQ(Atom(3).pos_z, 0);
  EXPECT_TRUE(std::isfinite(Atom(3).orient_a) && std::isfinite(Atom(3).orient_b) &&
              std::isfinite(Atom(3).orient_c));
  EXPECT_EQ(Atom(3).group, 1);
}

TEST_F(BondBuilderTest, RingClosureInsideOneGroupMovesNothing) {
  Load(AtomLines(1, "C", 0, 0, 0, 772, 1, {{"2sp3'", 1, kMark, 2}, {"2sp3`", 1}}) +
       AtomLines(2, "C", 1540, 0, 0, 772, 1, {{"2sp3'", 1, kMark, 1}, {"2sp3`", 1, kMark, 3}}) +
       AtomLines(3, "C", 2000, 1400, 0, 772, 1, {{"2sp3'", 1}, {"2sp3`", 1, kMark, 2}}));
  std::vector<AtomRecord> before = {Atom(1), Atom(2), Atom(3)};
  EXPECT_EQ(Form(3, 1, DialogScript().Press(kBsOk)), 1);
  EXPECT_EQ(Log(), std::vector<std::string>{"C + C -> 347kJ/mol"});
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(Atom(i).pos_x, before[i - 1].pos_x) << i;
    EXPECT_EQ(Atom(i).pos_y, before[i - 1].pos_y) << i;
    EXPECT_EQ(Atom(i).pos_z, before[i - 1].pos_z) << i;
  }
  EXPECT_TRUE(WorkHas(3, "C", {"2sp3'", 1, kMark, 1}));
  EXPECT_TRUE(WorkHas(1, "C", {"2sp3`", 1, kMark, 3}));
}

// A hydroxyl group (O bonded to H) dropped onto the first lobe of a free carbon.
std::string HydroxylAndCarbon(int hydroxyl_group, int carbon_group) {
  return AtomLines(1, "O", 5000, 0, 0, 700, hydroxyl_group,
                   {{"2sp3'", 1, kMark, 2}, {"2sp3`", 1}, {"2sp3^", 2}, {"2sp3~", 2}}) +
         AtomLines(2, "H", 5000, 1075, 0, 375, hydroxyl_group, {{"1s", 1, kMark, 1}}) +
         AtomLines(3, "C", 0, 0, 0, 772, carbon_group,
                   {{"2sp3'", 1}, {"2sp3`", 1}, {"2sp3^", 1}, {"2sp3~", 1}}) +
         AtomLines(4, "He", -3000, 2000, 100, 300, 0, {{"1s", 2}});
}

TEST_F(BondBuilderTest, BondedMoverBringsItsGroupAlongRigidly) {
  Load(HydroxylAndCarbon(1, 0));
  EXPECT_EQ(
      Form(1, 3,
           DialogScript().SelectText(kBsList, "sigma bond O{2sp3`} and C{2sp3'}").Press(kBsOk)),
      1);
  EXPECT_EQ(Log(), std::vector<std::string>{"O + C -> 358kJ/mol"});
  // The carbon's first lobe points up: the oxygen lands a bond length above it.
  EXPECT_NEAR(Atom(1).pos_x, 0, 1.5);
  EXPECT_NEAR(Atom(1).pos_y, 772 + 700, 1.5);
  EXPECT_NEAR(Atom(1).pos_z, 0, 1.5);
  EXPECT_NEAR(Distance(Atom(1), Atom(2)), 1075, 2);
  // The group turns as one body: the oxygen's bonding lobe now points at the
  // carbon, and its hydrogen keeps the lobes' tetrahedral angle to the bond.
  const AtomRecord& o = Atom(1);
  const Vector3 to_carbon = Between(o, Atom(3));
  const Vector3 lobe = LobeWorldDirection("2sp3`", true, {o.orient_a, o.orient_b, o.orient_c});
  EXPECT_LT(AngleDegrees(lobe, to_carbon), 8);
  EXPECT_NEAR(AngleDegrees(Between(o, Atom(2)), to_carbon), 109.47, 8);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Atom(i).group, 1) << i;
  // An atom outside the moved group stays where it was.
  EXPECT_EQ(Atom(4).pos_x, -3000);
  EXPECT_EQ(Atom(4).group, 0);
}

TEST_F(BondBuilderTest, BondedMoverInNoGroupMovesAlone) {
  Load(HydroxylAndCarbon(0, 5));
  EXPECT_EQ(
      Form(1, 3,
           DialogScript().SelectText(kBsList, "sigma bond O{2sp3`} and C{2sp3'}").Press(kBsOk)),
      1);
  EXPECT_NEAR(Atom(1).pos_y, 772 + 700, 1.5);
  // Group 0 is every loose atom, not a rigid body: none of them follow.
  EXPECT_EQ(Atom(2).pos_x, 5000);
  EXPECT_EQ(Atom(2).pos_y, 1075);
  EXPECT_EQ(Atom(4).pos_x, -3000);
  EXPECT_EQ(Atom(4).pos_y, 2000);
  EXPECT_EQ(Atom(4).pos_z, 100);
  EXPECT_EQ(Atom(4).group, 0);
  EXPECT_EQ(Atom(2).group, 0);
  EXPECT_EQ(Atom(1).group, 5);
  EXPECT_EQ(Atom(3).group, 5);
}

TEST_F(BondBuilderTest, PairedDativeBondLeavesALonePair) {
  Load(AtomLines(1, "B", 0, 0, 0, 840, 0, {{"2sp2'", 2}, {"2sp2`", 1}, {"2sp2^", 1}}) +
       AtomLines(2, "N", 3000, 0, 0, 740, 0,
                 {{"2sp3'", 1}, {"2sp3`", 1}, {"2sp3^", 1}, {"2sp3~", 2}}));
  EXPECT_EQ(Form(2, 1,
                 DialogScript()
                     .Press(kBsDative)
                     .SelectText(kBsList, "sigma bond[2sp3^] N{2sp3'} and B{2sp2'}")
                     .Press(kBsOk)),
            1);
  EXPECT_TRUE(WorkHas(2, "N", {"2sp3'", 1, kMark, 1}));
  EXPECT_TRUE(WorkHas(1, "B", {"2sp2'", 1, kMark, 2}));
  EXPECT_TRUE(WorkHas(2, "N", {"2sp3^", 2}));
  EXPECT_TRUE(WorkHas(2, "N", {"2sp3`", 1}));
  EXPECT_EQ(Log(), std::vector<std::string>{"N + B -> BN"});
}

TEST_F(BondBuilderTest, IonicBondBetweenSodiumAndChlorine) {
  Load(AtomLines(1, "Cl", 0, 0, 0, 1810, 0, {{"-ion1'", 2}}) +
       AtomLines(2, "Na", 4000, 0, 0, 1000, 0, {{"+ion1'", 0}}));
  EXPECT_EQ(Form(2, 1, DialogScript().Press(kBsOk)), 1);
  EXPECT_TRUE(WorkHas(1, "Cl", {"-ion1'", 1, kMark, 2}));
  EXPECT_TRUE(WorkHas(2, "Na", {"+ion1'", 1, kMark, 1}));
  EXPECT_EQ(Log(), std::vector<std::string>{"Na + Cl -> NaCl"});
  EXPECT_NEAR(Distance(Atom(1), Atom(2)), 2810, 1.5);
}

TEST_F(BondBuilderTest, NoUsableLineChangesNothing) {
  const struct {
    const char* name;
    std::string lines;
    DialogScript script;
  } cases[] = {
      {"cancelled",
       AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
           AtomLines(2, "H", 2000, 0, 0, 370, 0, {{"1s", 1}}),
       DialogScript().Select(kBsList, 0).Press(kBsCancel)},
      {"closed with the close box",
       AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
           AtomLines(2, "H", 2000, 0, 0, 370, 0, {{"1s", 1}}),
       DialogScript().Select(kBsList, 0).Close()},
      {"nothing to offer",
       AtomLines(1, "He", 0, 0, 0, 300, 0, {{"1s", 2}}) +
           AtomLines(2, "He", 2000, 0, 0, 300, 0, {{"1s", 2}}),
       DialogScript().Press(kBsOk)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    const std::string work = Work();
    document_.modified = false;
    EXPECT_EQ(Form(2, 1, c.script), 0);
    EXPECT_EQ(Work(), work);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(Atom(2).pos_x, 2000);
    EXPECT_TRUE(document_.modified);
    EXPECT_EQ(ui_.cursor, CursorKind::kArrow);
  }
}

TEST_F(BondBuilderTest, AnAtomDroppedOnItselfOffersNothingAndChangesNothing) {
  Load(AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
       AtomLines(2, "H", 2000, 0, 0, 370, 0, {{"1s", 1}}));
  const std::string work = Work();
  document_.modified = false;
  EXPECT_EQ(Form(1, 1, DialogScript().Press(kBsOk)), 0);
  EXPECT_TRUE(ui_.dialogs.empty()) << "no dialog offers a bond of an atom with itself";
  EXPECT_EQ(Work(), work);
  EXPECT_TRUE(Log().empty());
  EXPECT_FALSE(model_.IsBonded(1));
  EXPECT_FALSE(document_.modified);
  EXPECT_EQ(ui_.cursor, CursorKind::kArrow);
}

TEST_F(BondBuilderTest, TimeFormsTheBondWithoutWaitingForTheUser) {
  Load(AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
       AtomLines(2, "H", 2000, 0, 0, 370, 0, {{"1s", 1}}));
  ui_.panel().SetCheck(kTime, 1);
  EXPECT_EQ(Form(2, 1, DialogScript().Press(kBsCancel)), 1);
  EXPECT_EQ(Log(), std::vector<std::string>{"H + H -> H2 + 432kJ/mol"});
}

}  // namespace
}  // namespace wkalv::test
