/*
 * Checks the energy minimiser in two ways: small models whose energies, lists and step results can
 * be worked out by hand, and larger molecules compared with a plain reference calculation. Tests
 * that look at energies or lists lay down atoms and bonds first, then call ResetMinimiser, and
 * only then read the lists, ask for ModelEnergy or take steps. Positions and bond angles may
 * change after the reset and must show in the next energy without another one. The energy
 * comparisons with the reference are mostly exact, so the two calculations must agree to the last
 * bit and not just closely.
 */
#include "simulation/minimiser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "model/display_model.h"
#include "simulation/plain_minimiser.h"
#include "simulation/sim_fixtures.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

using test::Bond;
using test::PutAtom;

class MinimiserTest : public ::testing::Test {
 protected:
  // The hook is set in the constructor body, when every member already exists, so the captured
  // pointer leads to a finished minimiser.
  MinimiserTest() {
    model.on_clear = [this] { minimiser.ResetMinimiser(); };
  }

  // Sums over the minimiser's own bond and angle lists, so a comparison with ModelEnergy tests the
  // summing alone. Mistakes in building the lists would show on both sides and need the list tests
  // below.
  double Plain() {
    return test::PlainModelEnergy(model, minimiser.bond_list(), minimiser.angle_list());
  }

  // The order of these three members matters: the model is built from the ui and the minimiser
  // from the model. Members are constructed in the order declared and destroyed in reverse.
  HeadlessUi ui;
  DisplayModel model{ui};
  Minimiser minimiser{model};
};

// The first step is kept although the energy is 0 before and after it, because a reset leaves no
// best energy to beat. From then on the best is 0.0 and a lone atom can only equal it, which does
// not count as an improvement.
TEST_F(MinimiserTest, LoneAtomHasNoEnergyAndImprovesOnlyOnce) {
  PutAtom(model, 1, "C", 10, 20, 30, 700);
  minimiser.ResetMinimiser();
  EXPECT_EQ(minimiser.ModelEnergy(), 0.0);
  EXPECT_EQ(minimiser.MinimiseStep(), 1);
  EXPECT_EQ(minimiser.best_energy(), 0.0);
  EXPECT_EQ(minimiser.current_atom(), 1);  // atom 2 is not in use: back to 1
  for (int step = 0; step < 20; ++step) EXPECT_EQ(minimiser.MinimiseStep(), 0);
}

TEST_F(MinimiserTest, FirstTrialMovesDownOnEveryAxis) {
  PutAtom(model, 1, "C", 100, 200, 300, 700);
  minimiser.ResetMinimiser();
  // A fresh generator stands in the same state as the model's own, so it foretells the trial's
  // draws. The three declarators are evaluated left to right, which fixes the draw order as x, y,
  // z; the bound is the starting step size of 16.
  Random expected;
  const int dx = expected.RandomBelow(16), dy = expected.RandomBelow(16),
            dz = expected.RandomBelow(16);
  ASSERT_EQ(minimiser.MinimiseStep(), 1);
  EXPECT_EQ(model.Atom(1).pos_x, 100 - dx);
  EXPECT_EQ(model.Atom(1).pos_y, 200 - dy);
  EXPECT_EQ(model.Atom(1).pos_z, 300 - dz);
  // Equal states show that the step took these three draws and no more. An extra draw would shift
  // every later trial.
  EXPECT_EQ(model.random().state(), expected.state());
}

// The radii 300 and 400 add up to the distance 700, so each atom sees the other at the minimum of
// the contact curve: 1 - 2 = -1, counted once from each side.
TEST_F(MinimiserTest, AtomsExactlyTouchingCountMinusOneEachWay) {
  PutAtom(model, 1, "C", 0, 0, 0, 300);
  PutAtom(model, 2, "C", 700, 0, 0, 400);
  minimiser.ResetMinimiser();
  EXPECT_EQ(minimiser.ModelEnergy(), -2.0);
}

struct BondWeightCase {
  const char* a;
  const char* b;
  int order;  // bonds formed between the pair
  float weight;
};

class BondWeightTest : public MinimiserTest,
                       public ::testing::WithParamInterface<BondWeightCase> {};

TEST_P(BondWeightTest, WeightComesFromTheTableOr200) {
  const BondWeightCase& c = GetParam();
  PutAtom(model, 1, c.a, 0, 0, 0, 400);
  PutAtom(model, 2, c.b, 700, 0, 0, 300);
  // Bonding the same pair again raises the order of the one bond and adds no second entry, so the
  // list size stays 1 even for order 2.
  for (int k = 0; k < c.order; ++k) Bond(model, 1, 2);
  minimiser.ResetMinimiser();
  ASSERT_EQ(minimiser.bond_list().size(), 1u);
  const BondEntry& e = minimiser.bond_list()[0];
  EXPECT_EQ(e.first, 1);
  EXPECT_EQ(e.second, 2);
  EXPECT_EQ(e.weight, c.weight);
  // At their radius sum: the bond term is (w + 2) * -1, the two contacts -2.
  EXPECT_EQ(minimiser.ModelEnergy(), -(static_cast<double>(c.weight) + 2) - 2);
}

// Worked through for the double C-C bond: the bond term is -(614 + 2) = -616 and the two contacts
// add -2, giving -618.
INSTANTIATE_TEST_SUITE_P(Pairs, BondWeightTest,
                         ::testing::Values(BondWeightCase{"P", "H", 1, 200},
                                           BondWeightCase{"H", "C", 1, 413},
                                           BondWeightCase{"C", "C", 2, 614},
                                           BondWeightCase{"Xq", "H", 1, 200}));

TEST_F(MinimiserTest, ContactEnergyAwayFromTheRadiusSum) {
  // Two unbonded atoms, radius sum 700: each sees the other, so the energy is
  // twice t^12 - 2 t^6 with t = 700 / distance.
  const struct {
    int distance;
    double energy;
  } cases[] = {
      {1400, 2 * (1.0 / 4096 - 2.0 / 64)},  // t = 1/2: weak attraction
      {700, -2},                            // t = 1: the minimum
      {350, 2 * (4096.0 - 2 * 64)},         // t = 2: strong repulsion
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    model.ClearModel();
    PutAtom(model, 1, "He", 0, 0, 0, 400);
    PutAtom(model, 2, "He", 0, c.distance, 0, 300);
    minimiser.ResetMinimiser();
    EXPECT_DOUBLE_EQ(minimiser.ModelEnergy(), c.energy);
    // The reference is held to the same hand-worked numbers here, so the later tests that trust
    // Plain rest on more than mutual agreement.
    EXPECT_DOUBLE_EQ(Plain(), c.energy);
  }
}

TEST_F(MinimiserTest, BondListHoldsEachPairOnceUnderTheFirstAtom) {
  for (int i = 1; i <= 4; ++i) PutAtom(model, i, "C", i * 1000, 0, 0, 300);
  Bond(model, 1, 2);
  Bond(model, 1, 3);
  Bond(model, 3, 4);
  minimiser.ResetMinimiser();
  std::vector<std::pair<int, int>> pairs;
  for (const BondEntry& e : minimiser.bond_list()) pairs.emplace_back(e.first, e.second);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {3, 4}}));
}

TEST_F(MinimiserTest, AngleEntriesListPartnersThenTheFirstAgain) {
  // Centre 1 with four partners, centre 2 with one (no entry), centre 3 with
  // two (2 and 1 in slot order: the bond to 1 came first).
  for (int i = 1; i <= 6; ++i) PutAtom(model, i, "C", i * 1000, 0, 0, 300);
  Bond(model, 1, 3);
  Bond(model, 1, 4);
  Bond(model, 1, 5);
  Bond(model, 1, 6);
  Bond(model, 3, 2);
  minimiser.ResetMinimiser();
  ASSERT_EQ(minimiser.angle_list().size(), 2u);
  EXPECT_EQ(minimiser.angle_list()[0].centre, 1);
  EXPECT_EQ(minimiser.angle_list()[0].neighbours, (std::array<int16_t, 6>{3, 4, 5, 6, 3, 0}));
  EXPECT_EQ(minimiser.angle_list()[1].centre, 3);
  EXPECT_EQ(minimiser.angle_list()[1].neighbours, (std::array<int16_t, 6>{1, 2, 1, 0, 0, 0}));
}

// In the chain 30-31-32-33 both 31 and 32 have two partners, yet only 31 gets an entry. Atoms 30
// and 33 have one partner each and would have none anyway.
TEST_F(MinimiserTest, OnlyAtomsUpTo31AreAngleCentres) {
  for (int i = 1; i <= 40; ++i) PutAtom(model, i, "C", i * 1000, 0, 0, 300);
  Bond(model, 30, 31);
  Bond(model, 31, 32);
  Bond(model, 32, 33);
  minimiser.ResetMinimiser();
  std::vector<int> centres;
  for (const AngleEntry& e : minimiser.angle_list()) centres.push_back(e.centre);
  EXPECT_EQ(centres, (std::vector<int>{31}));
}

struct AngleCase {
  const char* name;
  int ax, ay, az;  // the two partners, relative to the centre
  int bx, by, bz;
  // In radians, as the model stores it.
  double bond_angle;
  bool at_angle;
};

class AngleTermTest : public MinimiserTest, public ::testing::WithParamInterface<AngleCase> {};

// Takes the energy twice with the atoms in the same places, before and after the centre is given
// its bond angle. Bond and contact terms cancel in the difference, which leaves the angle term.
TEST_P(AngleTermTest, PartnersAtTheBondAngleAddNothing) {
  const AngleCase& c = GetParam();
  PutAtom(model, 1, "C", 0, 0, 0, 350);
  PutAtom(model, 2, "H", c.ax, c.ay, c.az, 350);
  PutAtom(model, 3, "H", c.bx, c.by, c.bz, 350);
  Bond(model, 1, 2);
  Bond(model, 1, 3);
  minimiser.ResetMinimiser();
  const double without = minimiser.ModelEnergy();
  // No reset follows, so this also requires ModelEnergy to read the bond angle from the model at
  // each call.
  model.Atom(1).bond_angle = static_cast<float>(c.bond_angle);
  const double with = minimiser.ModelEnergy();
  ASSERT_TRUE(std::isfinite(with));
  if (c.at_angle) {
    // The wanted angle has been rounded to a float, so the term need not be exactly zero.
    EXPECT_NEAR(with - without, 0.0, 1e-9) << c.name;
  } else {
    EXPECT_GT(with - without, 0.1) << c.name;
  }
}

// The tetrahedral partners have the dot product -160000 and the squared length 480000 each, so the
// cosine of their angle is -1/3. The last two cases reuse the right and straight shapes with each
// other's angle.
INSTANTIATE_TEST_SUITE_P(
    Angles, AngleTermTest,
    ::testing::Values(AngleCase{"right", 700, 0, 0, 0, 700, 0, std::numbers::pi / 2, true},
                      AngleCase{"straight", 700, 0, 0, -700, 0, 0, std::numbers::pi, true},
                      AngleCase{"tetrahedral", 400, 400, 400, -400, -400, 400,
                                std::acos(-1.0 / 3.0), true},
                      AngleCase{"too narrow", 700, 0, 0, 0, 700, 0, std::numbers::pi, false},
                      AngleCase{"too wide", 700, 0, 0, -700, 0, 0, std::numbers::pi / 2, false}));

// Each case would lead a direct formula into trouble: a zero distance to the centre, an angle of
// zero between the partners, or a zero distance between the partners themselves.
TEST_F(MinimiserTest, DegenerateGeometryKeepsTheEnergyFiniteAndTheSearchGoing) {
  struct Case {
    const char* name;
    int x2, y2, z2;  // partner 2 relative to the centre, atom 1
    int x3, y3, z3;  // partner 3
  };
  const Case cases[] = {
      {"partner on the centre", 0, 0, 0, 700, 0, 0},
      {"partners in one direction", 700, 0, 0, 1400, 0, 0},
      {"partners on one spot", 700, 0, 0, 700, 0, 0},
  };
  for (const Case& c : cases) {
    model.ClearModel();
    PutAtom(model, 1, "C", 0, 0, 0, 350);
    PutAtom(model, 2, "H", c.x2, c.y2, c.z2, 350);
    PutAtom(model, 3, "H", c.x3, c.y3, c.z3, 350);
    Bond(model, 1, 2);
    Bond(model, 1, 3);
    model.Atom(1).bond_angle = 1.9106f;
    minimiser.ResetMinimiser();
    const double start = minimiser.ModelEnergy();
    EXPECT_TRUE(std::isfinite(start)) << c.name;
    int kept = 0;
    for (int step = 0; step < 300; ++step) kept += minimiser.MinimiseStep();
    const double end = minimiser.ModelEnergy();
    EXPECT_TRUE(std::isfinite(end)) << c.name;
    // The overlap is undone first; what remains is the ordinary search, which
    // may then wait on an atom that cannot improve.
    EXPECT_GE(kept, 1) << c.name;
    EXPECT_LT(end, start) << c.name;
    // Exact equality after 300 steps: rejected trials must be fully undone, and nothing carried
    // between steps may drift from a sum made afresh.
    EXPECT_EQ(end, Plain()) << c.name;
  }
}

TEST_F(MinimiserTest, StepSizeStaysWithin1And256AndResetsTo16) {
  EXPECT_EQ(minimiser.step_size(), 16);
  std::vector<int> doubled;
  for (int k = 0; k < 6; ++k) {
    minimiser.DoubleStepSize();
    doubled.push_back(minimiser.step_size());
  }
  EXPECT_EQ(doubled, (std::vector<int>{32, 64, 128, 256, 256, 256}));
  // Without this reset the halving would begin at 256 instead of 16.
  minimiser.ResetMinimiser();
  std::vector<int> halved;
  for (int k = 0; k < 6; ++k) {
    minimiser.HalveStepSize();
    halved.push_back(minimiser.step_size());
  }
  EXPECT_EQ(halved, (std::vector<int>{8, 4, 2, 1, 1, 1}));
  minimiser.ResetMinimiser();
  EXPECT_EQ(minimiser.step_size(), 16);
}

// At distance 900 with a radius sum of 700 the atoms attract weakly. The first trial moves atom 1
// by at most 15 on each axis, so the energy stays below zero whatever is drawn.
TEST_F(MinimiserTest, ResetForgetsTheBestEnergyAndStartsAtAtom1) {
  PutAtom(model, 1, "C", 0, 0, 0, 350);
  PutAtom(model, 2, "C", 900, 0, 0, 350);
  minimiser.ResetMinimiser();
  ASSERT_EQ(minimiser.MinimiseStep(), 1);
  EXPECT_EQ(minimiser.current_atom(), 2);
  EXPECT_LT(minimiser.best_energy(), 0);
  minimiser.ResetMinimiser();
  EXPECT_EQ(minimiser.best_energy(), Minimiser::kNoEnergy);
  EXPECT_EQ(minimiser.current_atom(), 1);
}

TEST_F(MinimiserTest, CurrentAtomAdvancesOnSuccessAndWraps) {
  for (int i = 1; i <= 3; ++i) PutAtom(model, i, "C", i * 800, 0, 0, 350);
  minimiser.ResetMinimiser();
  int wraps = 0;
  for (int k = 0; k < 300; ++k) {
    const int before = minimiser.current_atom();
    const int kept = minimiser.MinimiseStep();
    // A rejected step leaves the same atom to be tried again; a kept one passes the turn on, from
    // 3 back to 1.
    const int expected = kept == 0 ? before : (before == 3 ? 1 : before + 1);
    ASSERT_EQ(minimiser.current_atom(), expected) << "step " << k;
    wraps += kept != 0 && before == 3;
  }
  EXPECT_GT(wraps, 0);
}

TEST_F(MinimiserTest, ZeroStepNeverCountsAsAnImprovement) {
  test::BuildMolecule(model, {.atoms = 40, .seed = 7, .chord_every = 2});
  minimiser.ResetMinimiser();
  // Four halvings: 16, 8, 4, 2, 1.
  for (int k = 0; k < 4; ++k) minimiser.HalveStepSize();
  ASSERT_EQ(minimiser.step_size(), 1);  // every draw is 0
  // The first step is kept for want of a best energy and hands the turn to atom 2, which then
  // stays current through all the rejected steps.
  ASSERT_EQ(minimiser.MinimiseStep(), 1);
  const double best = minimiser.best_energy();
  const AtomRecord before = model.Atom(2);
  for (int k = 0; k < 200; ++k) ASSERT_EQ(minimiser.MinimiseStep(), 0);
  EXPECT_EQ(minimiser.best_energy(), best);
  EXPECT_EQ(minimiser.current_atom(), 2);
  EXPECT_EQ(model.Atom(2).pos_x, before.pos_x);
}

// A step compares the whole energy with the best so far, not just the change its own move made. At
// distance 2000 the best is about -0.007; after the drag it is -2, so a trial that moves nothing
// is still kept.
TEST_F(MinimiserTest, ZeroStepSucceedsWhenSomethingElseLoweredTheEnergy) {
  PutAtom(model, 1, "C", 0, 0, 0, 350);
  PutAtom(model, 2, "C", 2000, 0, 0, 350);
  minimiser.ResetMinimiser();
  for (int k = 0; k < 4; ++k) minimiser.HalveStepSize();
  ASSERT_EQ(minimiser.MinimiseStep(), 1);
  ASSERT_EQ(minimiser.MinimiseStep(), 0);
  model.Atom(2).pos_x = 700;  // dragged to the contact distance
  EXPECT_EQ(minimiser.MinimiseStep(), 1);
  EXPECT_EQ(minimiser.best_energy(), -2.0);
}

TEST_F(MinimiserTest, MoreThan511BondsAreAllCounted) {
  test::BuildMolecule(model, {.atoms = 400, .seed = 3, .chord_every = 1, .awkward = false});
  // Without angle terms the bonds and contacts are all there is.
  for (int i = 1; i <= 400; ++i) model.Atom(i).bond_angle = 0;
  minimiser.ResetMinimiser();
  ASSERT_GT(minimiser.bond_list().size(), 511u);
  const double all = minimiser.ModelEnergy();
  EXPECT_TRUE(std::isfinite(all));
  EXPECT_EQ(all, Plain());
  // The last bond's atoms are moved apart: its term, far beyond entry 511,
  // shows in the energy.
  const BondEntry last = minimiser.bond_list().back();
  model.Atom(last.second).pos_x = static_cast<int16_t>(model.Atom(last.second).pos_x + 30);
  EXPECT_NE(minimiser.ModelEnergy(), all);
  EXPECT_EQ(minimiser.ModelEnergy(), Plain());
}

TEST_F(MinimiserTest, BondToARecordOutsideTheTableIsIgnored) {
  PutAtom(model, 1, "C", 0, 0, 0, 350);
  PutAtom(model, 2, "C", 700, 0, 0, 350);
  // Written straight into the bond table as partner and order, bypassing Bond, to plant partners
  // above and below the valid record numbers.
  model.bonds()[1][0] = {2, 1};
  model.bonds()[1][1] = {600, 1};
  model.bonds()[1][2] = {-4, 1};
  model.bonds()[2][0] = {1, 1};
  minimiser.ResetMinimiser();
  ASSERT_EQ(minimiser.bond_list().size(), 1u);
  // Atom 1 has three filled slots but only one usable partner, so the ignored ones must not count
  // towards the two that an angle needs.
  EXPECT_TRUE(minimiser.angle_list().empty());
  EXPECT_TRUE(std::isfinite(minimiser.ModelEnergy()));
}

TEST_F(MinimiserTest, AtomsBeyondTheWalkCountOnlyThroughTheirBonds) {
  // Atoms 1..3 are walked; record 4 is empty, so atom 5 has no contacts, but
  // its bond to 2 and the angles it closes at centre 2 are terms all the same.
  PutAtom(model, 1, "C", 0, 0, 0, 350);
  PutAtom(model, 2, "C", 700, 0, 0, 350);
  PutAtom(model, 3, "H", 700, 700, 0, 350);
  PutAtom(model, 5, "O", 1400, 100, 0, 350);
  Bond(model, 1, 2);
  Bond(model, 2, 3);
  Bond(model, 2, 5);
  model.Atom(2).bond_angle = 1.9106f;
  minimiser.ResetMinimiser();
  ASSERT_EQ(model.AtomCount(), 3);
  ASSERT_EQ(minimiser.bond_list().size(), 3u);
  const double at_start = minimiser.ModelEnergy();
  EXPECT_EQ(at_start, Plain());
  // Each pair of rounds moves atom 5 by -30 and then +40, so its y climbs from 100 to 1100 over
  // the 200 rounds.
  for (int k = 0; k < 200; ++k) {
    minimiser.MinimiseStep();
    // Something else moves the atom that the minimiser never visits.
    model.Atom(5).pos_y = static_cast<int16_t>(model.Atom(5).pos_y + (k % 2 != 0 ? 40 : -30));
    ASSERT_EQ(minimiser.ModelEnergy(), Plain()) << "step " << k;
  }
  EXPECT_NE(minimiser.ModelEnergy(), at_start);
}

TEST_F(MinimiserTest, ExactEnergyAgreesWithAPlainRunningSum) {
  test::BuildMolecule(model, {.atoms = 120, .seed = 11, .awkward = false});
  minimiser.ResetMinimiser();
  double running = 0, magnitude = 0;
  test::ForEachEnergyTerm(model, minimiser.bond_list(), minimiser.angle_list(), [&](double t) {
    running += t;
    magnitude += std::abs(t);
  });
  // The running sum rounds at every addition. The tolerance follows the sum of absolute values,
  // because large terms of opposite sign can cancel and leave a total too small to judge the error
  // by.
  EXPECT_NEAR(minimiser.ModelEnergy(), running, magnitude * 1e-12);
}

// The fast minimiser against the long way, side by side on twin models: the
// same kept steps, the same positions and the same energy bits, also across
// moves made by others in between (a drag, a whole-model shift) and zero steps.
struct TwinCase {
  int atoms;
  int steps;
  uint64_t seed;
  bool awkward;
  int min_kept;  // enough kept steps for the run to mean something
};

class TwinRunTest : public ::testing::TestWithParam<TwinCase> {};

TEST_P(TwinRunTest, FastAndPlainKeepTheSameSteps) {
  const TwinCase& c = GetParam();
  HeadlessUi ui_a, ui_b;
  DisplayModel fast_model(ui_a), plain_model(ui_b);
  const test::MoleculeOptions options{.atoms = c.atoms, .seed = c.seed, .awkward = c.awkward};
  test::BuildMolecule(fast_model, options);
  test::BuildMolecule(plain_model, options);
  // The second minimiser never takes a step; it only supplies the plain one with the bond and
  // angle lists of its model.
  Minimiser fast(fast_model), lists(plain_model);
  fast.ResetMinimiser();
  lists.ResetMinimiser();
  test::PlainMinimiser plain(plain_model, lists);
  // A generator of its own, so the disturbances take nothing from the models' generators that the
  // trial moves draw on. Each value is drawn once and applied to both models.
  test::FixtureRandom disturb(c.seed + 100);

  int kept = 0;
  for (int step = 0; step < c.steps; ++step) {
    if (step % 400 == 399) {
      // The Minimize box turned off and on again.
      fast.ResetMinimiser();
      lists.ResetMinimiser();
      // The plain minimiser's state is set by hand to what ResetMinimiser gives the fast one.
      plain.best_energy = Minimiser::kNoEnergy;
      plain.current_atom = 1;
      plain.step_size = Minimiser::kStartStepSize;
    }
    if (step % 97 == 50) {
      // Someone drags one atom.
      const int i = disturb.Between(1, c.atoms);
      const int16_t dx = static_cast<int16_t>(disturb.Between(-300, 300));
      fast_model.Atom(i).pos_x = static_cast<int16_t>(fast_model.Atom(i).pos_x + dx);
      plain_model.Atom(i).pos_x = static_cast<int16_t>(plain_model.Atom(i).pos_x + dx);
    }
    if (step % 331 == 200) {
      // A dynamics tick moves everything.
      for (int i = 1; i <= c.atoms; ++i) {
        const int16_t dz = static_cast<int16_t>(disturb.Between(-5, 5));
        fast_model.Atom(i).pos_z = static_cast<int16_t>(fast_model.Atom(i).pos_z + dz);
        plain_model.Atom(i).pos_z = static_cast<int16_t>(plain_model.Atom(i).pos_z + dz);
      }
    }
    if (step == c.steps / 3) {
      // Every earlier reset has put the step size back to 16, so four halvings reach the 1 that
      // the plain side is given directly.
      for (int k = 0; k < 4; ++k) fast.HalveStepSize();
      plain.step_size = 1;
    }
    if (step == c.steps / 2) {
      // Eight doublings reach 256 even from 1, which the 30-step run needs: it shrinks the step at
      // 10 and grows it at 15 with no reset between. From 16 the upper limit absorbs the surplus.
      for (int k = 0; k < 8; ++k) fast.DoubleStepSize();
      plain.step_size = 256;
    }
    const int16_t r_fast = fast.MinimiseStep();
    const int16_t r_plain = plain.Step();
    ASSERT_EQ(r_fast, r_plain) << "step " << step;
    ASSERT_EQ(fast.current_atom(), plain.current_atom) << "step " << step;
    ASSERT_EQ(fast.best_energy(), plain.best_energy) << "step " << step;
    kept += r_fast;
    if (r_fast != 0) {
      // Asked only after a kept step. After a rejected one the best may differ from the present
      // energy, since a drag or shift can have raised it.
      ASSERT_EQ(fast.ModelEnergy(), plain.best_energy) << "step " << step;
    }
  }
  for (int i = 1; i <= c.atoms; ++i) {
    ASSERT_EQ(fast_model.Atom(i).pos_x, plain_model.Atom(i).pos_x) << i;
    ASSERT_EQ(fast_model.Atom(i).pos_y, plain_model.Atom(i).pos_y) << i;
    ASSERT_EQ(fast_model.Atom(i).pos_z, plain_model.Atom(i).pos_z) << i;
  }
  EXPECT_EQ(fast.ModelEnergy(), plain.Energy());
  EXPECT_GE(kept, c.min_kept);
  // At least one step must have been rejected, so the run covers putting an atom back as well as
  // keeping a move.
  EXPECT_LT(kept, c.steps);
}

// The plain step at 511 atoms costs about 0.4 s under the sanitizers, so that
// build runs a short side-by-side run; the optimised test build (scripts/test.sh
// runs it too) runs the long one.
#ifdef NDEBUG
constexpr int kFullTableSteps = 2000;
#else
// Too short to reach the first drag at step 50, the shift at 200 or the reset at 399; the changes
// of step size still happen.
constexpr int kFullTableSteps = 30;
#endif

INSTANTIATE_TEST_SUITE_P(Sizes, TwinRunTest,
                         ::testing::Values(TwinCase{2, 3000, 1, false, 100},
                                           TwinCase{30, 3000, 2, false, 300},
                                           TwinCase{30, 1000, 4, true, 10},
                                           TwinCase{511, kFullTableSteps, 3, false, 10}),
                         [](const auto& info) {
                           // The suffix keeps the two 30-atom cases apart, as GoogleTest needs a
                           // distinct name for each.
                           return std::to_string(info.param.atoms) +
                                  (info.param.awkward ? "_awkward" : "");
                         });

}  // namespace
}  // namespace wkalv
