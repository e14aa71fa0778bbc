// Ions under Time: Coulomb and contact repulsion between charged free atoms,
// a rock-salt cell that holds at room temperature and melts far above it,
// and the fast force walk against every ordered pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/display_model.h"
#include "model/thermal.h"
#include "plain_ionic.h"
#include "sim_fixtures.h"
#include "simulation/dynamics.h"
#include "simulation/ionic_forces.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

constexpr double kDefaultViewSize = 1e-9;

// A block of rock salt n ions on an edge, `spacing` units between
// neighbours, chloride at the centre of an odd block; ions built as a
// crystal's are: symbol, mass, charge and ionic radius, group 0.
void BuildRockSalt(DisplayModel& model, int n, int spacing, int count = 0) {
  model.ClearModel();
  int atom = 1;
  const int half = (n - 1) / 2;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        if (count && atom > count) return;
        const bool chloride = (i + j + k + 3 * half) % 2 == 0;
        test::PutAtom(model, atom, chloride ? "Cl" : "Na", (i - half) * spacing,
                      (j - half) * spacing, (k - half) * spacing, chloride ? 1810 : 1000);
        model.SetCharge(atom, chloride ? -1 : 1);
        ++atom;
      }
}

TEST(IonicForcesTest, UnlikeIonsAttractApartAndEveryPairRepelsInsideContact) {
  const IonicLaw law = IonicLawAt(kDefaultViewSize);
  struct Case {
    const char* what;
    double q1, q2, distance;  // distance in units of the contact distance
    int sign;                 // of the force on the first ion along +x (the second is at -x)
  };
  const Case cases[] = {
      {"unlike, apart", 1, -1, 1.5, -1},  {"unlike, far apart", 2, -2, 6, -1},
      {"unlike, pressed", 1, -1, 0.7, 1}, {"like, apart", 1, 1, 1.5, 1},
      {"like, pressed", -1, -1, 0.7, 1},
  };
  for (const Case& c : cases) {
    const double contact = 2810;
    const IonPoint a{0, 0, 0, c.q1, 1000}, b{-c.distance * contact, 0, 0, c.q2, 1810};
    const double s = PairForceOverDistance(law, a, b);
    EXPECT_EQ(s * (a.x - b.x) > 0 ? 1 : -1, c.sign) << c.what;
  }
  // Two ions on one spot push nowhere.
  EXPECT_EQ(PairForceOverDistance(law, {5, 5, 5, 1, 1000}, {5, 5, 5, -1, 1000}), 0);
}

// Rock salt sized so that its ions touch is nearly at rest: the net force on
// the centre ion of a block vanishes by symmetry, and a neighbour pulled
// half a tenth of an ångström out is pulled back.
TEST(IonicForcesTest, TheCentreOfABlockIsAtRestAndADisplacedIonIsPulledBack) {
  HeadlessUi ui;
  DisplayModel model(ui);
  BuildRockSalt(model, 5, 2810);
  std::vector<IonPoint> ions;
  for (int i = 1; i <= model.AtomCount(); ++i) {
    const AtomRecord& a = model.Atom(i);
    ions.push_back(
        {double(a.pos_x), double(a.pos_y), double(a.pos_z), double(a.charge), double(a.radius_x)});
  }
  const IonicLaw law = IonicLawAt(kDefaultViewSize);
  std::vector<std::array<double, 3>> f;
  IonicForces(law, ions, f);
  const size_t centre = ions.size() / 2;
  ASSERT_EQ(ions[centre].x, 0);
  for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(f[centre][axis], 0, 1e-6);
  ions[centre].x += 50;
  IonicForces(law, ions, f);
  EXPECT_LT(f[centre][0], 0);
}

TEST(IonicForcesTest, EachPairOnceGivesTheBitsOfEveryOrderedPair) {
  test::FixtureRandom random(7);
  std::vector<IonPoint> ions;
  for (int i = 0; i < 300; ++i) {
    const double q = random.Between(0, 1) ? random.Between(1, 3) : -random.Between(1, 2);
    ions.push_back({double(random.Between(-9000, 9000)), double(random.Between(-9000, 9000)),
                    double(random.Between(-9000, 9000)), q, double(random.Between(500, 2000))});
  }
  ions.push_back(ions[3]);  // two on one spot
  const IonicLaw law = IonicLawAt(kDefaultViewSize);
  std::vector<std::array<double, 3>> ours, plain;
  IonicForces(law, ions, ours);
  test::PlainIonicForces(law, ions, plain);
  ASSERT_EQ(ours.size(), plain.size());
  for (size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], plain[i]) << i;
}

struct LatticeRun {
  // The largest change of the distance of two ions that were nearest
  // neighbours, in nearest-neighbour distances: the lattice's own measure,
  // whatever the whole crystal does.
  double largest_strain = 0;
  // How far the crystal's centre of mass went, in the same measure.
  double drift = 0;
  size_t bond_questions = 0;
};

// The 27-ion cell of rock salt at its real size under Time at `kelvin`,
// from the velocities the Time switch gives, for a fixed number of ticks.
LatticeRun RunCell(double kelvin, int ticks) {
  HeadlessUi ui;
  DisplayModel model(ui);
  const int spacing = 2820;  // 5.64 Å / 2
  BuildRockSalt(model, 3, spacing);
  model.SetBounds(-30000, 30000, 30000, -30000);
  model.set_temperature(kelvin);
  RandomizeVelocities(model);
  std::vector<std::pair<int, int>> neighbours;
  for (int i = 1; i <= 27; ++i)
    for (int j = i + 1; j <= 27; ++j) {
      const AtomRecord &a = model.Atom(i), &b = model.Atom(j);
      if (std::hypot(a.pos_x - b.pos_x, a.pos_y - b.pos_y, a.pos_z - b.pos_z) < spacing + 10)
        neighbours.push_back({i, j});
    }
  const auto centre = [&] {
    std::array<double, 3> c{};
    double total = 0;
    for (int i = 1; i <= 27; ++i) {
      const AtomRecord& a = model.Atom(i);
      c[0] += a.mass * a.pos_x;
      c[1] += a.mass * a.pos_y;
      c[2] += a.mass * a.pos_z;
      total += a.mass;
    }
    for (double& v : c) v /= total;
    return c;
  };
  const std::array<double, 3> start = centre();
  LatticeRun run;
  Dynamics dynamics(model, [&](int, int, int, int) -> int16_t {
    ++run.bond_questions;
    return 0;
  });
  for (int tick = 0; tick < ticks; ++tick) {
    dynamics.FreeAtomStep();
    dynamics.GroupStep();
    for (const auto& [i, j] : neighbours) {
      const AtomRecord &a = model.Atom(i), &b = model.Atom(j);
      const double d = std::hypot(a.pos_x - b.pos_x, a.pos_y - b.pos_y, a.pos_z - b.pos_z);
      run.largest_strain = std::max(run.largest_strain, std::fabs(d - spacing) / spacing);
    }
  }
  const std::array<double, 3> end = centre();
  run.drift = std::hypot(end[0] - start[0], end[1] - start[1], end[2] - start[2]) / spacing;
  return run;
}

TEST(IonicDynamicsTest, RockSaltCellVibratesInPlaceAt300KAndComesApartAt3000K) {
  const LatticeRun cold = RunCell(300, 6000);
  EXPECT_LT(cold.largest_strain, 0.5);
  EXPECT_GT(cold.largest_strain, 0.005);  // it does move
  EXPECT_LT(cold.drift, 0.1);             // and stays where it was built
  EXPECT_EQ(cold.bond_questions, 0u);     // ions meet by their forces, not as bonds
  const LatticeRun hot = RunCell(3000, 6000);
  EXPECT_GT(hot.largest_strain, 1.0);
}

// Ions written back each tick keep their floating places: the integer model
// and the block agree, and a drag (a new place from outside) is taken up.
TEST(IonicDynamicsTest, AnIonMovedFromOutsideStartsFromItsNewPlace) {
  HeadlessUi ui;
  DisplayModel model(ui);
  BuildRockSalt(model, 3, 2820);
  model.SetBounds(-30000, 30000, 30000, -30000);
  Dynamics dynamics(model, nullptr);
  for (int tick = 0; tick < 10; ++tick) dynamics.FreeAtomStep();
  model.Atom(1).pos_x = -20000;  // dragged far out
  model.Atom(1).vel_x = 0;
  dynamics.FreeAtomStep();
  EXPECT_LT(model.Atom(1).pos_x, -19000);
}

// A charged atom bonded into a group, and uncharged atoms, keep the rules of
// free atoms and groups: the block leaves them alone.
TEST(IonicDynamicsTest, OnlyChargedFreeAtomsAreIons) {
  HeadlessUi ui;
  DisplayModel model(ui);
  test::PutAtom(model, 1, "Na", -3000, 0, 0, 1000);
  model.SetCharge(1, 1);
  test::PutAtom(model, 2, "Cl", 3000, 0, 0, 1810);
  model.SetCharge(2, -1);
  test::PutAtom(model, 3, "C", 0, 8000, 0, 770);
  test::PutAtom(model, 4, "Cl", 0, -8000, 0, 1810, 1);
  model.SetCharge(4, -1);
  test::PutAtom(model, 5, "Na", 0, -10000, 0, 1000, 1);
  model.SetCharge(5, 1);
  test::Bond(model, 4, 5);
  model.SetBounds(-30000, 30000, 30000, -30000);
  Dynamics dynamics(model, nullptr);
  IonicBlock& block = dynamics.ionic();
  EXPECT_TRUE(block.Moves(1));
  EXPECT_TRUE(block.Moves(2));
  EXPECT_FALSE(block.Moves(3));
  EXPECT_FALSE(block.Moves(4));
  for (int tick = 0; tick < 20; ++tick) dynamics.FreeAtomStep();
  // The two free ions drew together; the carbon and the bonded pair did not move.
  EXPECT_GT(model.Atom(1).pos_x, -3000);
  EXPECT_LT(model.Atom(2).pos_x, 3000);
  EXPECT_EQ(model.Atom(3).pos_y, 8000);
  EXPECT_EQ(model.Atom(4).pos_y, -8000);
  EXPECT_EQ(model.Atom(5).pos_y, -10000);
}

// The fast tick against the long way: ordered pairs, forces anew each tick.
TEST(IonicDynamicsTest, FastAndPlainIonTicksAgreeBitForBit) {
  HeadlessUi ui_a, ui_b;
  DisplayModel fast_model(ui_a), plain_model(ui_b);
  for (DisplayModel* m : {&fast_model, &plain_model}) {
    BuildRockSalt(*m, 4, 2900, 60);
    m->SetBounds(-30000, 30000, 30000, -30000);
    m->set_temperature(1500);
    RandomizeVelocities(*m);
  }
  Dynamics fast(fast_model, nullptr), plain(plain_model, nullptr);
  plain.ionic().SetForceWalk(test::PlainIonicForces, true);
  for (int tick = 0; tick < 300; ++tick) {
    fast.FreeAtomStep();
    plain.FreeAtomStep();
    for (int i = 1; i <= fast_model.AtomCount(); ++i) {
      const AtomRecord& a = fast_model.Atom(i);
      const AtomRecord& b = plain_model.Atom(i);
      ASSERT_EQ((std::array{a.pos_x, a.pos_y, a.pos_z, a.vel_x, a.vel_y, a.vel_z}),
                (std::array{b.pos_x, b.pos_y, b.pos_z, b.vel_x, b.vel_y, b.vel_z}))
          << "tick " << tick << " atom " << i;
    }
  }
}

}  // namespace
}  // namespace wkalv
