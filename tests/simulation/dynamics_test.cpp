/*
 * Pins down, tick by tick, how free atoms and bonded groups move: straight flight, turns at the
 * walls, the pull on hydrogen, touches, thermal kicks and bonds. The fixture records each question
 * put to the bond dialog and answers through a function the test can replace, so a test places
 * atoms, runs FreeAtomStep or GroupStep, and checks both the state and the questions. One table of
 * wall cases serves both steps. The last test runs the free step beside a plain form on twin
 * models and stops at the first difference in questions, atoms or group velocities.
 */
#include "simulation/dynamics.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "model/display_model.h"
#include "model/thermal.h"
#include "simulation/plain_dynamics.h"
#include "simulation/sim_fixtures.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

using test::Bond;
using test::PutAtom;

// One question to the bond dialog: which atom is moving, which one it touched, and the x and y
// passed along. The tests compare whole vectors of these, so the order of the questions counts as
// much as their content.
struct Call {
  int moving, target, x, y;
  bool operator==(const Call&) const = default;
};

// Lets a failed comparison print readable values; googletest finds it by argument-dependent
// lookup, so it has to stay in the namespace of the type.
std::ostream& operator<<(std::ostream& os, const Call& c) {
  return os << "(" << c.moving << "," << c.target << " at " << c.x << "," << c.y << ")";
}

struct Velocity {
  int x, y, z;
  bool operator==(const Velocity&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Velocity& v) {
  return os << "(" << v.x << "," << v.y << "," << v.z << ")";
}

// The members are built in the order they are declared: model takes ui, and dynamics takes model
// and a callback that uses calls and answer. Keep dynamics last.
class DynamicsTest : public ::testing::Test {
 protected:
  // The order is left, right, top, bottom. Tests that need walls close by or out of the way set
  // their own bounds.
  DynamicsTest() { model.SetBounds(-5000, 5000, 5000, -5000); }

  Velocity VelocityOf(int i) const {
    const AtomRecord& a = model.Atom(i);
    return {a.vel_x, a.vel_y, a.vel_z};
  }
  // Velocities are stored in 16 bits, hence the casts; values outside -32768..32767 would not
  // survive them.
  void SetVelocity(int i, Velocity v) {
    model.Atom(i).vel_x = static_cast<int16_t>(v.x);
    model.Atom(i).vel_y = static_cast<int16_t>(v.y);
    model.Atom(i).vel_z = static_cast<int16_t>(v.z);
  }

  HeadlessUi ui;
  DisplayModel model{ui};
  std::vector<Call> calls;
  // The bond dialog's answer; by default nothing can bond.
  std::function<int16_t(int, int)> answer = [](int, int) -> int16_t { return 0; };
  // The callback captures the fixture and looks up answer at each question, so a test may assign
  // answer after dynamics has been built. The question is recorded before it is answered, refused
  // ones included.
  Dynamics dynamics{model, [this](int m, int t, int x, int y) {
                      calls.push_back({m, t, x, y});
                      return answer(m, t);
                    }};
};

// At the default scale one unit of velocity moves an atom one unit per tick. On x, tick 23 reaches
// 920, beyond 900, and the velocity flips; ticks 24 and 25 bring it back to 840.
TEST_F(DynamicsTest, LoneAtomFliesStraightAndBouncesOffTheWalls) {
  model.SetBounds(-1000, 1000, 1000, -1000);
  PutAtom(model, 1, "C", 0, 0, 0, 100);
  SetVelocity(1, {40, -30, 20});
  for (int tick = 0; tick < 25; ++tick) dynamics.FreeAtomStep();
  // x passed 900 (the wall less the radius) on tick 23 and turned back.
  EXPECT_EQ(model.Atom(1).pos_x, 840);
  EXPECT_EQ(model.Atom(1).pos_y, -750);
  EXPECT_EQ(model.Atom(1).pos_z, 500);
  EXPECT_EQ(VelocityOf(1), (Velocity{-40, -30, 20}));
  for (int tick = 0; tick < 20; ++tick) dynamics.FreeAtomStep();
  EXPECT_EQ(model.Atom(1).pos_y, -510);  // passed -900 on tick 31, back since
  // On y, tick 31 reaches -930 and the 14 ticks left climb back to -510. On z, 45 ticks of 20 end
  // exactly on 900, which is not past the limit, so that sign stays.
  EXPECT_EQ(VelocityOf(1), (Velocity{-40, 30, 20}));
  EXPECT_TRUE(calls.empty());
}

// The gap of 1500 is twice the sum of the radii, so this is pull without touch. The new velocity
// already counts in the same tick: from rest, both atoms have moved by 1.
TEST_F(DynamicsTest, TwoHydrogens1500ApartPullEachOtherByOne) {
  PutAtom(model, 1, "H", -750, 0, 0, 375);
  PutAtom(model, 2, "H", 750, 0, 0, 375);
  dynamics.FreeAtomStep();
  EXPECT_EQ(VelocityOf(1), (Velocity{1, 0, 0}));
  EXPECT_EQ(VelocityOf(2), (Velocity{-1, 0, 0}));
  EXPECT_EQ(model.Atom(1).pos_x, -749);
  EXPECT_EQ(model.Atom(2).pos_x, 749);
}

// Only atom 1's gain is checked; atom 2 is there to pull. Atom 1 starts at rest, so its velocity
// after one tick is the gain itself.
struct PullCase {
  const char* name;
  const char* symbol;  // of atom 1; atom 2 is a hydrogen
  int mass;            // 0: the element's
  int x1, x2, y2, z2;  // atom 1 at (x1, 0, 0)
  Velocity gained;     // by atom 1
};

class PullTest : public DynamicsTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullTest, OnlyHydrogenNearAnAxisIsPulled) {
  const PullCase& c = GetParam();
  // The view spans the whole 16-bit range, so that the cases with atoms up to 65535 apart fit in
  // it.
  model.SetBounds(-32768, 32767, 32767, -32768);
  PutAtom(model, 1, c.symbol, c.x1, 0, 0, 375);
  if (c.mass != 0) model.Atom(1).mass = static_cast<int16_t>(c.mass);
  PutAtom(model, 2, "H", c.x2, c.y2, c.z2, 375);
  dynamics.FreeAtomStep();
  EXPECT_EQ(VelocityOf(1), c.gained) << c.name;
  EXPECT_TRUE(calls.empty()) << c.name;
}

// The stray limits agree with a distance whose whole part equals the gap along the axis. With a
// gap of 1500, a stray of 30 gives 1500.3 and pulls, while 60 gives 1501.2 and does not. With a
// gap of 65535, 362 gives 65535.9998 and 363 gives 65536.005.
INSTANTIATE_TEST_SUITE_P(
    Cases, PullTest,
    ::testing::Values(PullCase{"toward +x", "H", 0, 0, 1500, 0, 0, {1, 0, 0}},
                      PullCase{"toward -x, capped", "H", 0, 0, -1500, 0, 0, {-1, 0, 0}},
                      PullCase{"toward +z", "H", 0, 0, 0, 0, 1500, {0, 0, 1}},
                      PullCase{"slightly off the axis", "H", 0, 0, 1500, 30, 0, {1, 0, 0}},
                      PullCase{"too far off the axis", "H", 0, 0, 1500, 60, 0, {0, 0, 0}},
                      PullCase{"diagonal", "H", 0, 0, 1000, 1000, 0, {0, 0, 0}},
                      PullCase{"mass 2", "H", 2, 0, 1500, 0, 0, {0, 0, 0}},
                      PullCase{"carbon", "C", 0, 0, 1500, 0, 0, {0, 0, 0}},
                      PullCase{"across the whole range", "H", 0, -32000, 32000, 0, 0, {1, 0, 0}},
                      // 65535 along x: the other axes may stray up to 362.
                      PullCase{"widest stray", "H", 0, -32768, 32767, 362, 0, {1, 0, 0}},
                      PullCase{"one beyond", "H", 0, -32768, 32767, 363, 0, {0, 0, 0}}),
    [](const auto& info) {
      // googletest accepts only letters, digits and underscores in these names and demands that
      // they be unique. Signs are lost here: "toward +x" becomes "toward__x", so a case called
      // plainly "toward -x" would collide with it.
      std::string name = info.param.name;
      for (char& ch : name) {
        // The cast matters because isalnum is undefined for negative char values.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Atom 2 lies on the x axis where a hydrogen would be pulled, and atom 3 at 500 is inside the
// reach of 750. A massless atom gains nothing from either, yet its touch still goes to the dialog.
TEST_F(DynamicsTest, MassZeroIsNeitherPulledNorKicked) {
  PutAtom(model, 1, "Xq", 0, 0, 0, 375);
  model.Atom(1).mass = 0;
  PutAtom(model, 2, "H", 1500, 0, 0, 375);
  PutAtom(model, 3, "H", 0, 500, 0, 375);  // touching
  dynamics.FreeAtomStep();
  EXPECT_EQ(VelocityOf(1), (Velocity{0, 0, 0}));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0], (Call{1, 3, 0, 0}));
}

// The atoms are 30000 apart and the radii add up to 40000, so a search for partners must not
// assume that touching atoms are near each other. Each atom asks once as the moving one.
TEST_F(DynamicsTest, HugeRadiiTouchFromFarApart) {
  model.SetBounds(-32768, 32767, 32767, -32768);
  PutAtom(model, 1, "C", -15000, 0, 0, 20000);
  PutAtom(model, 2, "C", 15000, 0, 0, 20000);
  dynamics.FreeAtomStep();
  EXPECT_EQ(calls, (std::vector<Call>{{1, 2, -15000, 0}, {2, 1, 15000, 0}}));
}

// Radii that add up to more than 1000 reach no further than they are long:
// an atom far right of, above and in front of another does not touch it,
// while the pull still sees the differences capped at 1000.
struct FarCase {
  const char* name;
  int x, y, z;
  Velocity pulled;
};

class FarTest : public DynamicsTest, public ::testing::WithParamInterface<FarCase> {};

// The reach is 375 + 730 = 1105. If the touch test used differences capped at 1000, an atom 20000
// away along one axis would seem to be within it.
TEST_P(FarTest, AtomsApartDoNotTouchWhateverTheirRadii) {
  model.SetBounds(-32768, 32767, 32767, -32768);
  PutAtom(model, 1, "H", GetParam().x, GetParam().y, GetParam().z, 375);
  PutAtom(model, 2, "O", 0, 0, 0, 730);
  dynamics.FreeAtomStep();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(VelocityOf(1), GetParam().pulled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FarTest,
    ::testing::Values(FarCase{"right", 20000, 0, 0, {-1, 0, 0}},
                      FarCase{"above", 0, 20000, 0, {0, -1, 0}},
                      FarCase{"in_front", 0, 0, 20000, {0, 0, -1}},
                      FarCase{"right_above_in_front", 20000, 20000, 20000, {0, 0, 0}},
                      FarCase{"just_out_of_reach", 1106, 0, 0, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Counterpart of the just_out_of_reach case: a distance equal to the sum of the radii, 1105, still
// touches, and 1106 does not.
TEST_F(DynamicsTest, AtomsJustWithinReachTouch) {
  PutAtom(model, 1, "H", 1105, 0, 0, 375);
  PutAtom(model, 2, "O", 0, 0, 0, 730);
  dynamics.FreeAtomStep();
  EXPECT_EQ(calls, (std::vector<Call>{{1, 2, 1105, 0}, {2, 1, 0, 0}}));
}

struct KickCase {
  double temperature;
  int kick;
};

class KickTest : public DynamicsTest, public ::testing::WithParamInterface<KickCase> {};

// A kick goes to the atom that is moving when the dialog refuses, not to both. Atom 1 therefore
// gets two kicks for its own two questions and none for those of atoms 2 and 3; otherwise it would
// end with 4k. Carbon is not pulled, so the velocities hold nothing but kicks.
TEST_P(KickTest, TouchingAtomsThatCannotBondGetTheThermalSpeedOnEveryAxis) {
  model.set_temperature(GetParam().temperature);
  PutAtom(model, 1, "C", 0, 0, 0, 300);
  PutAtom(model, 2, "C", 500, 0, 0, 300);
  PutAtom(model, 3, "C", 0, 500, 0, 300);
  PutAtom(model, 4, "C", 4000, 0, 0, 300);  // touches no one
  dynamics.FreeAtomStep();
  const int k = GetParam().kick;
  // Atom 1 touches two partners, 2 and 3 touch only atom 1 (706 apart).
  EXPECT_EQ(VelocityOf(1), (Velocity{2 * k, 2 * k, 2 * k}));
  EXPECT_EQ(VelocityOf(2), (Velocity{k, k, k}));
  EXPECT_EQ(VelocityOf(3), (Velocity{k, k, k}));
  EXPECT_EQ(VelocityOf(4), (Velocity{0, 0, 0}));
  EXPECT_EQ(calls, (std::vector<Call>{{1, 2, 0, 0}, {1, 3, 0, 0}, {2, 1, 500, 0}, {3, 1, 0, 500}}));
}

// sqrt(T * 25 / 12) truncated, for carbon.
INSTANTIATE_TEST_SUITE_P(Temperatures, KickTest,
                         ::testing::Values(KickCase{300, 25}, KickCase{1200, 50}, KickCase{0, 0},
                                           KickCase{-50, 0}));

TEST_F(DynamicsTest, FormedBondAsksOnceMoreAndEndsThePartnerSearch) {
  PutAtom(model, 1, "H", 0, 0, 0, 375);
  PutAtom(model, 2, "H", 700, 10, 0, 375);
  PutAtom(model, 3, "H", -700, 0, 0, 375);
  // Each yes adds one bond, so the order of 2 checked below shows that the second question was
  // really answered. That answer is yes as well, and no third question follows.
  answer = [this](int m, int t) -> int16_t {
    Bond(model, m, t);
    model.Atom(m).group = model.Atom(t).group = 1;
    return 1;
  };
  // A bonded atom no longer searches for partners itself, but it can still be found as one: atom 3
  // asks about atom 1, which is already bonded.
  dynamics.FreeAtomStep();
  // Atom 1 bonds to 2 and stops looking (3 would have touched too); 2 is
  // bonded by then; 3 touches 1 and is asked about, and bonds as well.
  EXPECT_EQ(calls,
            (std::vector<Call>{{1, 2, 0, 0}, {1, 2, 0, 0}, {3, 1, -700, 0}, {3, 1, -700, 0}}));
  EXPECT_EQ(model.BondOrder(1, 2), 2);
  // Bonded atoms are left to the group step.
  EXPECT_EQ(model.Atom(1).pos_x, 0);
  EXPECT_EQ(model.Atom(3).pos_x, -700);
}

// Positions must be read afresh after the dialog says yes. Atoms 3 and 4 start 6000 apart; the
// answer puts atom 3 at -3400, 400 from atom 4 and inside the reach of 600. A position remembered
// from the start of the tick would miss this touch.
TEST_F(DynamicsTest, AtomsPlacedByABondAreSeenByTheRestOfTheTick) {
  // Bonding 1 to 2 also places atom 3 next to atom 4, which then touch.
  PutAtom(model, 1, "C", 0, 0, 0, 300);
  PutAtom(model, 2, "C", 500, 0, 0, 300);
  PutAtom(model, 3, "C", 3000, 0, 0, 300);
  PutAtom(model, 4, "C", -3000, 0, 0, 300);
  answer = [this](int m, int t) -> int16_t {
    // Only atom 1 gets a yes, so atoms 3 and 4 ask about each other just once each.
    if (m != 1) return 0;
    Bond(model, m, t);
    model.Atom(3).pos_x = -3400;
    return 1;
  };
  dynamics.FreeAtomStep();
  EXPECT_EQ(calls,
            (std::vector<Call>{{1, 2, 0, 0}, {1, 2, 0, 0}, {3, 4, -3400, 0}, {4, 3, -3000, 0}}));
}

// Group 3 has no atoms, so the walk stops there, and atom 4 stays put although its group 4 has a
// velocity. Atom 5 carries 32, which has no velocity entry, and the loop below leaves it out.
TEST_F(DynamicsTest, GroupsMoveUpToTheFirstMissingNumber) {
  const int groups[] = {1, 1, 2, 4, 32};
  for (int i = 1; i <= 5; ++i) {
    PutAtom(model, i, "C", i * 2000 - 6000, 0, 0, 300, static_cast<int16_t>(groups[i - 1]));
  }
  for (int g : {1, 2, 4}) model.Group(g) = {10, -20, 30};
  dynamics.GroupStep();
  std::vector<int> moved;
  for (int i = 1; i <= 5; ++i) {
    if (model.Atom(i).pos_x != i * 2000 - 6000) moved.push_back(i);
  }
  EXPECT_EQ(moved, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(model.Atom(3).pos_y, -20);
  EXPECT_EQ(model.Atom(3).pos_z, 30);
}

struct ScaleCase {
  const char* name;
  double time_step;
  int free_moves;  // per unit of velocity
  int group_moves;
};

class ScaleTest : public DynamicsTest, public ::testing::WithParamInterface<ScaleCase> {};

// Let K be the whole part of kView divided by the time step. The expected moves are 5000 / max(K,
// 10) for a free atom and 5000 / max(K, 1) for a group, in whole numbers: K = 7 gives 500 and 714,
// K = 20 gives 250 for both. A negative K falls to the same minimums, and a zero time step moves
// nothing.
TEST_P(ScaleTest, FreeAtomsUseAtLeast10AndGroupsAtLeast1) {
  const ScaleCase& c = GetParam();
  model.set_time_step(c.time_step);
  PutAtom(model, 1, "C", 0, 0, 0, 300);
  // The bonded pair is 3000 above atom 1, well beyond the reach of 600, so no touch disturbs the
  // measured moves.
  PutAtom(model, 2, "C", 0, 3000, 0, 300, 1);
  PutAtom(model, 3, "C", 600, 3000, 0, 300, 1);
  Bond(model, 2, 3);
  SetVelocity(1, {1, 0, 0});
  model.Group(1) = {1, 0, 0};
  dynamics.FreeAtomStep();
  dynamics.GroupStep();
  EXPECT_EQ(model.Atom(1).pos_x, c.free_moves) << c.name;
  EXPECT_EQ(model.Atom(2).pos_x, c.group_moves) << c.name;
}

// A float constant widened to double, which is not quite the double 1e-9. The divisors used with
// it end in .5, so that rounding cannot push the whole part of the quotient to a neighbouring
// number.
const double kView = static_cast<double>(1e-9f);

INSTANTIATE_TEST_SUITE_P(
    Scales, ScaleTest,
    ::testing::Values(ScaleCase{"default 4999", static_cast<double>(2e-13f), 1, 1},
                      ScaleCase{"7", kView / 7.5, 500, 714},
                      ScaleCase{"20", kView / 20.5, 250, 250}, ScaleCase{"0", kView * 2, 500, 5000},
                      ScaleCase{"negative", -2e-13, 500, 5000},
                      ScaleCase{"zero time step", 0.0, 0, 0}));

struct WallCase {
  const char* name;
  int x, y, z;  // after the move, with velocity 0 there is none
  Velocity before, after;
};

class WallTest : public DynamicsTest, public ::testing::WithParamInterface<WallCase> {};

// An atom is past a wall when its position plus or minus its radius lies beyond it: with the right
// wall at 2000, 1901 turns and 1900 does not. The velocity is pointed inward rather than negated,
// so one that already points inward is kept.
TEST_P(WallTest, VelocityTurnsInwardOnlyPastAWall) {
  const WallCase& c = GetParam();
  // All four bounds differ in size, so a check against the wrong wall shows up. Depth has no walls
  // of its own and is held against top and bottom.
  model.SetBounds(-1000, 2000, 3000, -4000);
  PutAtom(model, 1, "C", c.x, c.y, c.z, 100);
  SetVelocity(1, c.before);
  model.set_time_step(kView / 10000.5);  // K = 10000: |v| = 1 does not move
  dynamics.FreeAtomStep();
  EXPECT_EQ(VelocityOf(1), c.after) << c.name;
}

// Bounds: left -1000, right 2000, top 3000, bottom -4000; radius 100.
const WallCase kWallCases[] = {
    {"inside", 0, 0, 0, {1, -1, 1}, {1, -1, 1}},
    {"right", 1901, 0, 0, {1, 1, 1}, {-1, 1, 1}},
    {"right, not yet", 1900, 0, 0, {1, 1, 1}, {1, 1, 1}},
    {"left", -901, 0, 0, {-1, 1, 1}, {1, 1, 1}},
    {"top", 0, 2901, 0, {1, 1, 1}, {1, -1, 1}},
    {"bottom", 0, -3901, 0, {1, -1, 1}, {1, 1, 1}},
    {"height beyond the side walls only", 0, 2500, 0, {1, 1, 1}, {1, 1, 1}},
    {"depth against top", 0, 0, 2901, {1, 1, 1}, {1, 1, -1}},
    {"depth against bottom", 0, 0, -3901, {1, 1, -1}, {1, 1, 1}},
    {"depth beyond the side walls only", 0, 0, 2500, {1, 1, 1}, {1, 1, 1}},
    {"depth below the left wall only", 0, 0, -2000, {1, 1, -1}, {1, 1, -1}},
    {"already turned", 1901, 0, 0, {-1, 1, 1}, {-1, 1, 1}},
};

// Shared by both wall suites; two cases whose names differ only in punctuation would collide.
std::string WallCaseName(const ::testing::TestParamInfo<WallCase>& info) {
  std::string name = info.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Walls, WallTest, ::testing::ValuesIn(kWallCases), WallCaseName);

TEST_F(DynamicsTest, InAViewNarrowerThanTheAtomTheLowWallHasTheLastWord) {
  // 200 units across and 150 of radius: the atom is past both walls at once.
  // The upper wall turns it down, then the lower one up, every tick, so it
  // drifts toward the upper wall and never flips back and forth.
  model.SetBounds(-100, 100, 100, -100);
  model.set_time_step(kView / 10000.5);  // K = 10000: |v| = 1 does not move
  // Both starting signs are tried on every axis and must end the same. For x = 0 the upper wall
  // sees 150 > 100 and sets -1, then the lower one sees -150 < -100 and sets +1. The second tick
  // shows that this result is stable.
  for (const Velocity before : {Velocity{-1, 1, -1}, Velocity{1, -1, 1}}) {
    PutAtom(model, 1, "C", 0, 0, 0, 150);
    SetVelocity(1, before);
    dynamics.FreeAtomStep();
    EXPECT_EQ(VelocityOf(1), (Velocity{1, 1, 1})) << before;
    dynamics.FreeAtomStep();
    EXPECT_EQ(VelocityOf(1), (Velocity{1, 1, 1})) << before;
  }
}

// Runs the same table through GroupStep: one atom past a wall is enough to turn the velocity of
// its whole group.
class GroupWallTest : public DynamicsTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(GroupWallTest, GroupVelocityTurnsInwardOnlyPastAWall) {
  const WallCase& c = GetParam();
  model.SetBounds(-1000, 2000, 3000, -4000);
  // The group's second atom stays well inside on every axis.
  PutAtom(model, 1, "C", c.x, c.y, c.z, 100, 1);
  PutAtom(model, 2, "C", 0, 0, 0, 100, 1);
  Bond(model, 1, 2);
  model.Group(1) = {static_cast<int16_t>(c.before.x), static_cast<int16_t>(c.before.y),
                    static_cast<int16_t>(c.before.z)};
  model.set_time_step(kView / 10000.5);  // K = 10000: |v| = 1 does not move
  dynamics.GroupStep();
  const GroupVelocity& v = model.Group(1);
  EXPECT_EQ((Velocity{v.vel_x, v.vel_y, v.vel_z}), c.after) << c.name;
  // Bonded atoms keep their own velocities.
  EXPECT_EQ(VelocityOf(1), (Velocity{0, 0, 0})) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Walls, GroupWallTest, ::testing::ValuesIn(kWallCases), WallCaseName);

TEST_F(DynamicsTest, GroupWalkEndsWithTheLastTableEntry) {
  // Groups 1..32 without a gap: 32 has no velocity entry and stays put.
  model.SetBounds(-32768, 32767, 32767, -32768);
  for (int g = 1; g <= 32; ++g) {
    PutAtom(model, g, "C", g * 1000 - 16000, 0, 0, 100, static_cast<int16_t>(g));
  }
  // Entry 0 is skipped because group 0 stands for an atom without a group.
  for (int g = 1; g < kMaxGroups; ++g) model.Group(g) = {0, 7, 0};
  dynamics.GroupStep();
  EXPECT_EQ(model.Atom(31).pos_y, 7);
  const AtomRecord& last = model.Atom(32);
  EXPECT_EQ((std::array{last.pos_x, last.pos_y, last.pos_z}),
            (std::array<int16_t, 3>{16000, 0, 0}));
}

// The atoms are taken in ascending order and each one past a wall sets the sign again. With the
// right one first, 5 becomes -5 and then 5; the other way round it ends at -5.
TEST_F(DynamicsTest, GroupOnBothSidesOfAWallKeepsTheLastAtomsSign) {
  model.SetBounds(-1000, 1000, 1000, -1000);
  for (bool right_first : {true, false}) {
    model.ClearModel();
    PutAtom(model, 1, "C", right_first ? 1500 : -1500, 0, 0, 100, 1);
    PutAtom(model, 2, "C", right_first ? -1500 : 1500, 0, 0, 100, 1);
    Bond(model, 1, 2);
    model.Group(1) = {5, 0, 0};
    dynamics.GroupStep();
    EXPECT_EQ(model.Group(1).vel_x, right_first ? 5 : -5);
  }
}

// If hydrogen's mass is 1, the formula of the kick cases gives 5000000, whose low 16 bits are
// 19264; 32767 plus that wraps to -13505. The sum is expected to wrap, not to stop at the limit.
TEST_F(DynamicsTest, VelocityChangesWrapAt16Bits) {
  model.set_temperature(1e12);  // a kick far beyond 16 bits
  PutAtom(model, 1, "H", 0, 0, 0, 375);
  PutAtom(model, 2, "H", 500, 0, 0, 375);
  SetVelocity(1, {32767, -32768, 0});
  // With the fixture's walls at 5000 the wrapped velocity would carry the atom past one and have
  // its sign turned, hiding the value under test.
  model.SetBounds(-32768, 32767, 32767, -32768);
  dynamics.FreeAtomStep();
  const int16_t kick = static_cast<int16_t>(TruncToInt32(AtomThermalSpeed(model, 1)));
  EXPECT_EQ(model.Atom(1).vel_x, static_cast<int16_t>(32767 + kick));
  EXPECT_EQ(model.Atom(1).vel_y, static_cast<int16_t>(-32768 + kick));
}

// The fast free-atom step against the long way on twin models, with a bond
// dialog that sometimes bonds and places the moving atom: the same dialog
// calls and, after every tick, the same state bit for bit.
struct TwinDynamicsCase {
  int atoms;
  int ticks;
  uint64_t seed;
};

class TwinDynamicsTest : public ::testing::TestWithParam<TwinDynamicsCase> {};

// Answers depend on the number of questions so far, so one extra, missing or swapped question
// tends to change later answers too. Each twin needs its own dialog, bound to its own model.
struct BondingDialog {
  DisplayModel& model;
  std::vector<Call> calls;
  int16_t operator()(int m, int t, int x, int y) {
    calls.push_back({m, t, x, y});
    // This comes down to (m + number of questions) % 3, as 3t drops out: atom 1 gets a yes on
    // question 2. The repeated question after a yes has a count one higher and is therefore
    // refused.
    if ((m * 7 + t * 3 + static_cast<int>(calls.size())) % 3 != 0) return 0;
    Bond(model, m, t);
    int16_t g = model.Atom(t).group;
    if (g == 0) g = model.NextGroupId();
    model.Atom(m).group = model.Atom(t).group = g;
    // Puts the moving atom to the right of its partner at exactly the sum of the radii along x,
    // and leaves y and z alone.
    model.Atom(m).pos_x =
        static_cast<int16_t>(model.Atom(t).pos_x + model.Atom(m).radius_x + model.Atom(t).radius_x);
    // The reload may also have moved an atom that is still to come.
    const int other = (m + t) % model.AtomCount() + 1;
    // The index stays within 1..AtomCount and may also hit m or t. A fast step that keeps its own
    // copy or ordering of the positions has to notice this change.
    model.Atom(other).pos_y = static_cast<int16_t>(model.Atom(other).pos_y + 50);
    return 1;
  }
};

TEST_P(TwinDynamicsTest, FastAndPlainTicksAgree) {
  const TwinDynamicsCase& c = GetParam();
  HeadlessUi ui_a, ui_b;
  DisplayModel fast_model(ui_a), plain_model(ui_b);
  // The same count and seed give both models the same starting state.
  test::BuildGas(fast_model, c.atoms, c.seed);
  test::BuildGas(plain_model, c.atoms, c.seed);
  BondingDialog fast_dialog{fast_model, {}}, plain_dialog{plain_model, {}};
  // std::ref is needed because a std::function would otherwise copy the dialog, and the questions
  // would be recorded in the copy.
  Dynamics fast(fast_model, std::ref(fast_dialog));
  // Used for GroupStep alone, so it needs no dialog. Both models share the group code; a
  // difference therefore comes from the free step.
  Dynamics plain_groups(plain_model, nullptr);
  const FormBondFn plain_form = std::ref(plain_dialog);
  for (int tick = 0; tick < c.ticks; ++tick) {
    fast.FreeAtomStep();
    fast.GroupStep();
    test::PlainFreeAtomStep(plain_model, plain_form);
    plain_groups.GroupStep();
    // Questions are compared before the state, since a differing question is usually the cause of
    // a differing atom. ASSERT ends the test at the first mismatch, because later ticks would only
    // repeat its effects.
    ASSERT_EQ(fast_dialog.calls, plain_dialog.calls) << "tick " << tick;
    for (int i = 1; i <= c.atoms; ++i) {
      const AtomRecord& a = fast_model.Atom(i);
      const AtomRecord& b = plain_model.Atom(i);
      ASSERT_EQ((std::array{a.pos_x, a.pos_y, a.pos_z, a.vel_x, a.vel_y, a.vel_z, a.group}),
                (std::array{b.pos_x, b.pos_y, b.pos_z, b.vel_x, b.vel_y, b.vel_z, b.group}))
          << "tick " << tick << " atom " << i;
    }
    for (int g = 0; g < kMaxGroups; ++g) {
      ASSERT_EQ(fast_model.Group(g).vel_x, plain_model.Group(g).vel_x);
      ASSERT_EQ(fast_model.Group(g).vel_y, plain_model.Group(g).vel_y);
      ASSERT_EQ(fast_model.Group(g).vel_z, plain_model.Group(g).vel_z);
    }
  }
  // The run must have exercised touches and bonds.
  EXPECT_GT(fast_dialog.calls.size(), static_cast<size_t>(c.atoms / 8));
}

INSTANTIATE_TEST_SUITE_P(Sizes, TwinDynamicsTest,
                         ::testing::Values(TwinDynamicsCase{2, 3000, 1},
                                           TwinDynamicsCase{64, 300, 2},
                                           TwinDynamicsCase{511, 150, 3}),
                         [](const auto& info) { return std::to_string(info.param.atoms); });

}  // namespace
}  // namespace wkalv
