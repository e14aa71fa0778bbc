/*
 * Checks the random number generator, the thermal speeds computed from temperature and mass, the
 * random velocities made from both, and the saturating truncation to integers. The velocity tests
 * run a second generator beside the model's: both start in the same state, so drawing in the same
 * order predicts the values exactly. Comparing the final states shows that nothing more was drawn.
 * Adding, dropping or reordering a draw therefore breaks these tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/display_model.h"
#include "model/random.h"
#include "model/thermal.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

TEST(RandomTest, FreshGeneratorGivesTheSameFirstValues) {
  Random rng;
  std::vector<int> raw;
  for (int k = 0; k < 4; ++k) raw.push_back(rng.Next());
  EXPECT_EQ(raw, (std::vector<int>{346, 130, 10982, 1090}));

  // RandomBelow uses one raw value per call and scales it: 346 * 2000 / 32768 is cut to 21, and
  // 10982 gives 670.
  Random again;
  std::vector<int> below;
  for (int k = 0; k < 8; ++k) below.push_back(again.RandomBelow(2000));
  EXPECT_EQ(below, (std::vector<int>{21, 7, 670, 66, 711, 434, 1073, 391}));
}

// With 20000 draws both ends of a range up to 2000 turn up, but those of 32768 need not, so only
// the limits are checked there.
TEST(RandomTest, RandomBelowStaysInRange) {
  Random rng;
  for (int n : {1, 2, 16, 256, 2000, 32768}) {
    int lowest = n, highest = -1;
    for (int k = 0; k < 20000; ++k) {
      const int v = rng.RandomBelow(n);
      lowest = std::min(lowest, v);
      highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 0) << n;
    EXPECT_LE(highest, n - 1) << n;
    if (n <= 2000) {  // small ranges are hit end to end
      EXPECT_EQ(lowest, 0) << n;
      EXPECT_EQ(highest, n - 1) << n;
    }
  }
}

class ThermalTest : public ::testing::Test {
 protected:
  void Put(int i, int mass, int16_t group = 0) {
    model.AddAtom(i, {static_cast<int16_t>(i * 1000), 0, 0, 300, 300, 300, 0, 0, 0, 0, group});
    // The mass goes in after AddAtom, which leaves it at the cleared record's 1.
    model.Atom(i).mass = static_cast<int16_t>(mass);
  }
  HeadlessUi ui;
  DisplayModel model{ui};
};

struct SpeedCase {
  double temperature;
  int mass;
  double speed;
};

class AtomSpeedTest : public ThermalTest, public ::testing::WithParamInterface<SpeedCase> {};

// 300 * 25 / 12 is 625, whose root is 25. A temperature or mass of zero or less gives speed 0
// instead of a division by zero or the root of a negative number.
TEST_P(AtomSpeedTest, IsTheRootOf25TimesTemperatureOverMass) {
  const SpeedCase& c = GetParam();
  model.set_temperature(c.temperature);
  Put(1, c.mass);
  EXPECT_DOUBLE_EQ(AtomThermalSpeed(model, 1), c.speed);
}

INSTANTIATE_TEST_SUITE_P(Cases, AtomSpeedTest,
                         ::testing::Values(SpeedCase{300, 12, 25},
                                           SpeedCase{300, 1, std::sqrt(7500.0)},
                                           SpeedCase{0, 12, 0}, SpeedCase{-300, 12, 0},
                                           SpeedCase{300, 0, 0}, SpeedCase{300, -4, 0}));

TEST_F(ThermalTest, GroupSpeedUsesTheWholeGroupsMass) {
  Put(1, 1, 1);
  Put(2, 1, 1);
  Put(3, 1, 1);
  Put(4, 12, 2);
  Put(5, 0, 3);
  EXPECT_EQ(GroupThermalSpeed(model, 1), 50);  // sqrt(300 * 25 / 3)
  EXPECT_EQ(GroupThermalSpeed(model, 2), 25);
  EXPECT_EQ(GroupThermalSpeed(model, 3), 0);  // no mass
  EXPECT_EQ(GroupThermalSpeed(model, 7), 0);  // no atoms
  // At this temperature the root is about 4.6e7, far beyond what 16 bits hold.
  model.set_temperature(1e15);
  EXPECT_EQ(GroupThermalSpeed(model, 2), 32767);  // saturates, never wraps negative
}

// Draws run over the atoms first and then over the whole group table, and a group without atoms
// still uses up its three. The first draw is 21, so atom 1 gets 25 * (21 - 1000) / 1000, cut to
// -24.
TEST_F(ThermalTest, RandomizeVelocitiesScalesThreeDrawsPerAtomAndGroup) {
  Put(1, 12, 1);
  Put(2, 1, 0);
  RandomizeVelocities(model);
  Random expected;
  const auto draw = [&] { return expected.RandomBelow(2000) - 1000; };
  const int speeds[] = {25, 86};  // trunc(sqrt(7500 / 12)), trunc(sqrt(7500))
  for (int i = 1; i <= 2; ++i) {
    const int u = draw(), w = draw(), t = draw();
    const int v = speeds[i - 1];
    EXPECT_EQ(model.Atom(i).vel_x, v * u / 1000) << i;
    EXPECT_EQ(model.Atom(i).vel_y, v * w / 1000) << i;
    EXPECT_EQ(model.Atom(i).vel_z, v * t / 1000) << i;
  }
  for (int g = 0; g < kMaxGroups; ++g) {
    const int u = draw(), w = draw(), t = draw();
    // Group 0 is treated like the others: atom 2 lies in it with mass 1, so its speed is 86.
    const int v = g == 0 ? 86 : g == 1 ? 25 : 0;
    EXPECT_EQ(model.Group(g).vel_x, v * u / 1000) << g;
    EXPECT_EQ(model.Group(g).vel_y, v * w / 1000) << g;
    EXPECT_EQ(model.Group(g).vel_z, v * t / 1000) << g;
  }
  EXPECT_EQ(model.random().state(), expected.state());
}

TEST_F(ThermalTest, AtZeroTemperatureEveryVelocityIsZero) {
  model.set_temperature(0);
  for (int i = 1; i <= 5; ++i) Put(i, i, static_cast<int16_t>(i % 3));
  // Non-zero values go in first, so the zeros checked below must have been written by the calls.
  for (int i = 1; i <= 5; ++i) model.Atom(i).vel_x = 99;
  model.Group(2) = {5, 5, 5};
  RandomizeVelocities(model);
  RandomGroupVelocity(model, 1);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(model.Atom(i).vel_x, 0);
    EXPECT_EQ(model.Atom(i).vel_y, 0);
    EXPECT_EQ(model.Atom(i).vel_z, 0);
  }
  for (int g = 0; g < kMaxGroups; ++g) {
    EXPECT_EQ(model.Group(g).vel_x, 0);
    EXPECT_EQ(model.Group(g).vel_y, 0);
    EXPECT_EQ(model.Group(g).vel_z, 0);
  }
}

// The second argument is an atom, whose group gets the velocity. The sign is the reverse of that
// in RandomizeVelocities: the draw 21 gives 50 * (1000 - 21) / 1000 = 48.
TEST_F(ThermalTest, RandomGroupVelocitySetsOnlyTheAtomsGroup) {
  Put(1, 3, 4);
  Put(2, 12, 5);
  RandomGroupVelocity(model, 1);
  Random expected;
  const int v = 50;  // sqrt(300 * 25 / 3)
  const int rx = expected.RandomBelow(2000), ry = expected.RandomBelow(2000),
            rz = expected.RandomBelow(2000);
  EXPECT_EQ(model.Group(4).vel_x, v * (1000 - rx) / 1000);
  EXPECT_EQ(model.Group(4).vel_y, v * (1000 - ry) / 1000);
  EXPECT_EQ(model.Group(4).vel_z, v * (1000 - rz) / 1000);
  EXPECT_EQ(model.Group(5).vel_x, 0);
}

TEST_F(ThermalTest, GroupOutsideTheTableGetsNothing) {
  for (int16_t g : {int16_t{32}, int16_t{1000}, int16_t{-1}}) {
    model.ClearModel();
    Put(1, 3, g);
    const GroupVelocityTable before = model.group_velocities();
    // Read anew each round, so the check does not depend on the rounds before. Three draws are
    // used even when there is no group to write to, which keeps later numbers in step.
    const uint32_t state = model.random().state();
    RandomGroupVelocity(model, 1);
    for (int k = 0; k < kMaxGroups; ++k) EXPECT_EQ(model.Group(k).vel_x, before[k].vel_x) << g;
    Random three;
    three.set_state(state);
    for (int k = 0; k < 3; ++k) three.Next();
    EXPECT_EQ(model.random().state(), three.state()) << g;
  }
}

// A plain cast of a value outside the integer's range is undefined in C++, so the limits and NaN
// need their own handling. The cut goes towards zero: -32768.9 still fits as -32768.
TEST(TruncTest, SaturatesAndMapsNaNToZero) {
  EXPECT_EQ(TruncToInt32(-7.9), -7);
  EXPECT_EQ(TruncToInt32(1e300), INT32_MAX);
  EXPECT_EQ(TruncToInt32(-1e300), INT32_MIN);
  EXPECT_EQ(TruncToInt32(INFINITY), INT32_MAX);
  EXPECT_EQ(TruncToInt32(NAN), 0);
  EXPECT_EQ(TruncToInt16(40000.5), 32767);
  EXPECT_EQ(TruncToInt16(-32768.9), -32768);
}

}  // namespace
}  // namespace wkalv
