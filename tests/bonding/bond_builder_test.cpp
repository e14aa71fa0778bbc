#include "bonding/bond_builder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "support/test_support.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/memory_ui.h"

namespace wkalv {
namespace {

using test::ReadFile;
using test::WriteFile;

const std::string kMark(1, kBondedMark);

struct Orbital {
  std::string name;
  int electrons;
  std::string state = "no";
  int partner = 0;
};

std::string Term(int atom, const std::string& symbol, const Orbital& o) {
  return Format("kalveron(a(%d,\"%s\",o(\"%s\",%d,\"%s\",%d)))", atom, symbol.c_str(),
                o.name.c_str(), o.electrons, o.state.c_str(), o.partner);
}

// The lines of one atom in the work-file layout. Positions and radii are in
// model units; the file holds positions times 1.3 and radii in thousandths.
std::string AtomLines(int atom, const std::string& symbol, int x, int y, int z, int radius,
                      int group, const std::vector<Orbital>& orbitals) {
  std::string s = Format("atomlocation(%d,l(%ld,%ld,%ld,%s,0,0,0,31),%d)\r\n", atom,
                         std::lround(x * 1.3), std::lround(y * 1.3), std::lround(z * 1.3),
                         FormatG(radius / 1000.0, 10).c_str(), group);
  for (const Orbital& o : orbitals) s += Term(atom, symbol, o) + "\r\n";
  return s;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

double Distance(const AtomRecord& a, const AtomRecord& b) {
  const double dx = a.pos_x - b.pos_x, dy = a.pos_y - b.pos_y, dz = a.pos_z - b.pos_z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class BondBuilderTest : public ::testing::Test {
 protected:
  BondBuilderTest() {
    model_.on_bonds_changed = [this] { ++bond_list_rebuilds_; };
    file_.ResetWorkFiles();
  }

  void Load(const std::string& lines) {
    WriteFile(file_.CurrentWorkPath(), lines);
    model_.ClearModel();
    file_.LoadWorkFile();
  }

  std::string Work() const { return ReadFile(file_.CurrentWorkPath()); }
  std::vector<std::string> Log() const { return SplitLines(ReadFile(dir_ / kReactionLog)); }
  bool WorkHas(int atom, const std::string& symbol, const Orbital& o) const {
    return Work().find(Term(atom, symbol, o) + "\r\n") != std::string::npos;
  }

  int Form(int moving, int target, DialogScript script, int px = 0, int py = 0) {
    ui_.QueueDialog(std::move(script));
    return builder_.FormBond(moving, target, px, py);
  }

  const AtomRecord& Atom(int i) const { return model_.Atom(i); }

  test::TempDir dir_;
  MemoryUi ui_;
  DisplayModel model_{ui_};
  DataFile file_{dir_.path(), model_, ui_};
  DocumentState document_;
  BondBuilder builder_{model_, file_, ui_, document_};
  int bond_list_rebuilds_ = 0;
};

TEST_F(BondBuilderTest, TwoFreeHydrogensFormH2) {
  Load(AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
       AtomLines(2, "H", 2000, 500, 0, 370, 0, {{"1s", 1}}));
  std::vector<std::string> offered;
  const int formed = Form(2, 1,
                          DialogScript()
                              .Inspect([&](MemoryControls& dlg) {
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
  EXPECT_NEAR(Distance(Atom(1), Atom(2)), 740, 1.5);
  EXPECT_LT(Atom(2).pos_x, -730);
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

TEST_F(BondBuilderTest, HigherOrderWithoutAKnownEnergyLogsNoEnergy) {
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
                     .Inspect([](MemoryControls& dlg) {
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

TEST_F(BondBuilderTest, TimeFormsTheBondWithoutWaitingForTheUser) {
  Load(AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
       AtomLines(2, "H", 2000, 0, 0, 370, 0, {{"1s", 1}}));
  ui_.panel().SetCheck(kTime, 1);
  EXPECT_EQ(Form(2, 1, DialogScript().Press(kBsCancel)), 1);
  EXPECT_EQ(Log(), std::vector<std::string>{"H + H -> H2 + 432kJ/mol"});
}

TEST_F(BondBuilderTest, BreakingADoubleBondFreesBothOrbitalsOnEachSide) {
  Load(AtomLines(1, "N", 0, 0, 0, 740, 1,
                 {{"2s", 2}, {"2p(x)", 1, kMark, 2}, {"2p(y)", 1, kMark, 2}, {"2p(z)", 1}}) +
       AtomLines(2, "N", 1480, 0, 0, 740, 1,
                 {{"2p(x)", 1, kMark, 1}, {"2p(y)", 1, kMark, 1}, {"2s", 1, kMark, 3}}) +
       AtomLines(3, "H", 1480, 1100, 0, 375, 1, {{"1s", 1, kMark, 2}}));
  builder_.BreakBond(2, 5000, 100);

  EXPECT_EQ(Log(), std::vector<std::string>{"HN2 -> HN + N - 418kJ/mol"});
  for (const char* p : {"2p(x)", "2p(y)"}) {
    EXPECT_TRUE(WorkHas(1, "N", {p, 1})) << p;
    EXPECT_TRUE(WorkHas(2, "N", {p, 1})) << p;
  }
  // Only the bond to the first partner breaks.
  EXPECT_TRUE(WorkHas(2, "N", {"2s", 1, kMark, 3}));
  EXPECT_TRUE(WorkHas(3, "H", {"1s", 1, kMark, 2}));
  EXPECT_EQ(model_.BondOrder(1, 2), 0);
  EXPECT_EQ(Atom(2).pos_x, 5000);
  EXPECT_EQ(Atom(2).pos_y, 100);
  EXPECT_EQ(Atom(2).group, 0);
  EXPECT_EQ(Atom(1).group, 1);
  EXPECT_TRUE(document_.modified);
}

TEST_F(BondBuilderTest, BreakingAFreeAtomOnlyMovesIt) {
  Load(AtomLines(1, "O", 0, 0, 0, 700, 0, {{"2sp3'", 1}, {"2sp3~", 2}}));
  const std::string work = Work();
  builder_.BreakBond(1, 300, 400);
  EXPECT_EQ(Work(), work);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Atom(1).pos_x, 300);
  EXPECT_EQ(Atom(1).pos_y, 400);
}

TEST_F(BondBuilderTest, AtomInformationBoxDescribesTheAtom) {
  const struct {
    const char* name;
    std::string lines;
    int atom;
    int16_t vel_x, vel_y;
    std::string text;
  } cases[] = {
      {"a bonded hydrogen", AtomLines(1, "H", 1000, 0, 0, 370, 1, {{"1s", 1, kMark, 4}}), 1, 0, 0,
       "Object Number 1, Symbol H\n"
       "Mass    = 1 amu\n"
       "Charge  = 0 \n"
       "Radius  = 3.7e-09 m\n"
       "location = 1e-08m, 0m, 0m\n"
       "Velocity = 0m/sec\n"
       "1s orbital,  1 electron, bonded to Atom #4\n"},
      {"a moving chloride ion",
       AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
           AtomLines(2, "Cl", -250, 12000, 30, 1810, 0, {{"-ion1'", 2}}),
       2, 3, 4,
       "Object Number 2, Symbol Cl\n"
       "Mass    = 35 amu\n"
       "Charge  = -1 \n"
       "Radius  = 1.81e-08 m\n"
       "location = -2.5e-09m, 1.2e-07m, 3e-10m\n"
       "Velocity = 5e-11m/sec\n"
       "-ion1' 2 electrons, lone pair\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.lines);
    model_.Atom(c.atom).vel_x = c.vel_x;
    model_.Atom(c.atom).vel_y = c.vel_y;
    ui_.QueueDialog(DialogScript().Press(kAiOk));
    builder_.ShowAtomInfo(c.atom);
    ASSERT_TRUE(ui_.last_dialog);
    EXPECT_EQ(ui_.last_dialog->GetText(kAiText), c.text);
    EXPECT_EQ(ui_.dialogs.back().template_id, kAtomInfoTemplate);
    EXPECT_EQ(model_.AtomCount(), c.atom);
  }
}

TEST_F(BondBuilderTest, LongOrbitalListIsCutToTheTextLimit) {
  std::vector<Orbital> many;
  for (int i = 0; i < 40; ++i) many.push_back({"3d(a)", 2});
  Load(AtomLines(1, "Fe", 0, 0, 0, 1390, 0, many));
  ui_.QueueDialog(DialogScript().Press(kAiOk));
  builder_.ShowAtomInfo(1);
  EXPECT_EQ(builder_.info_text().size(), kInfoTextLimit);
  EXPECT_TRUE(builder_.info_text().starts_with("Object Number 1, Symbol Fe\n"));
}

TEST_F(BondBuilderTest, DeleteRenumbersTheLaterAtoms) {
  Load(AtomLines(1, "H", 0, 0, 0, 375, 1, {{"1s", 1, kMark, 2}}) +
       AtomLines(2, "O", 1000, 0, 0, 700, 1, {{"2sp3'", 1, kMark, 1}, {"2sp3`", 1, kMark, 3}}) +
       AtomLines(3, "H", 2000, 0, 0, 375, 1, {{"1s", 1, kMark, 2}}));
  ui_.QueueDialog(DialogScript().Press(kAiDelete));
  builder_.ShowAtomInfo(2);
  EXPECT_EQ(ui_.dialogs.back().result, 1);
  EXPECT_EQ(model_.AtomCount(), 2);
  EXPECT_STREQ(Atom(2).symbol, "H");
  EXPECT_EQ(Atom(2).pos_x, 2000);
  EXPECT_TRUE(WorkHas(2, "H", {"1s", 1}));
  EXPECT_FALSE(model_.IsBonded(1));
  EXPECT_TRUE(document_.modified);
}

TEST_F(BondBuilderTest, DeletingTheOnlyAtomLeavesAnEmptyModel) {
  Load(AtomLines(1, "H", 0, 0, 0, 375, 0, {{"1s", 1}}));
  ui_.QueueDialog(DialogScript().Press(kAiDelete));
  builder_.ShowAtomInfo(1);
  EXPECT_EQ(model_.AtomCount(), 0);
}

// Formulas depend only on the tables, so these build the model in memory.
class GroupFormulaTest : public BondBuilderTest {
 protected:
  void Add(const std::string& symbol, int group) {
    const int i = model_.AtomCount() + 1;
    model_.AddAtom(i, 0, 0, 0, 100, 100, 100, 0, 0, 0, 0, static_cast<int16_t>(group));
    model_.SetSymbol(i, symbol);
  }
};

TEST_F(GroupFormulaTest, CountsTheGroupByRisingElectronegativity) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, int>> atoms;
    std::string formula;  // of atom 1
  } cases[] = {
      {"in no group: its own symbol", {{"C", 0}, {"H", 0}}, "C"},
      {"methane", {{"C", 1}, {"H", 1}, {"H", 1}, {"H", 1}, {"H", 1}}, "H4C"},
      {"water beside another group", {{"O", 2}, {"H", 2}, {"H", 2}, {"H", 3}, {"O", 3}}, "H2O"},
      // Carbon and sulphur are equal; the exchange sort carries carbon past
      // sulphur when hydrogen comes to the front.
      {"methanethiol", {{"C", 1}, {"S", 1}, {"H", 1}, {"H", 1}, {"H", 1}, {"H", 1}}, "H4SC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model_.ClearModel();
    for (const auto& [symbol, group] : c.atoms) Add(symbol, group);
    EXPECT_EQ(builder_.GroupFormula(1), c.formula);
  }
}

TEST_F(GroupFormulaTest, MoreThanThirtyTwoElementsAllAppear) {
  const char* const elements[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne",
                                  "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",
                                  "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
                                  "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr"};
  for (const char* e : elements) Add(e, 1);
  const std::string formula = builder_.GroupFormula(1);
  // Split into element symbols: a capital and the small letters after it.
  std::vector<std::string> symbols;
  for (char ch : formula) {
    if (std::isupper(static_cast<unsigned char>(ch)))
      symbols.emplace_back(1, ch);
    else if (std::islower(static_cast<unsigned char>(ch)))
      symbols.back() += ch;
    else
      ADD_FAILURE() << "a count in " << formula;
  }
  EXPECT_EQ(symbols.size(), 40u) << formula;
  EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()).size(), 40u);
  for (size_t i = 1; i < symbols.size(); ++i)
    EXPECT_LE(Electronegativity(symbols[i - 1]), Electronegativity(symbols[i])) << formula;
}

}  // namespace
}  // namespace wkalv
