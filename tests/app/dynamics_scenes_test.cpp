// The program's dynamics tick on whole scenes, side by side with the long
// way (every pair with its square roots, every touch reading the work file
// and running the bond dialog as if shown): positions, velocities, groups,
// the work files, the reaction log and the random sequence agree after every
// tick, bonds formed with "Time" on included.
#include "app/dynamics_scenes.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <string>

#include "app/plain_form_bond.h"
#include "simulation/plain_dynamics.h"
#include "support/test_support.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"
#include "workbench/workbench.h"

namespace wkalv {
namespace {

using test::SceneKind;

struct Rig {
  Rig() { wb.ResetWorkFiles(); }
  test::TempDir dir;
  HeadlessUi ui;
  Workbench wb{ui, dir.path()};
};

std::string Describe(const AtomRecord& a) {
  uint64_t orient[3];
  std::memcpy(&orient[0], &a.orient_a, sizeof orient[0]);
  std::memcpy(&orient[1], &a.orient_b, sizeof orient[1]);
  std::memcpy(&orient[2], &a.orient_c, sizeof orient[2]);
  return Format("%d %d %d v %d %d %d g %d r %d m %d c %d o %llx %llx %llx %.4s", a.pos_x, a.pos_y,
                a.pos_z, a.vel_x, a.vel_y, a.vel_z, a.group, a.radius_x, a.mass, a.charge,
                static_cast<unsigned long long>(orient[0]),
                static_cast<unsigned long long>(orient[1]),
                static_cast<unsigned long long>(orient[2]), a.symbol);
}

void ExpectSameState(Workbench& fast, Workbench& plain, int tick) {
  const DisplayModel& f = fast.model();
  const DisplayModel& p = plain.model();
  ASSERT_EQ(f.next_atom(), p.next_atom()) << "tick " << tick;
  for (int i = 1; i < kMaxAtoms; ++i) {
    ASSERT_EQ(Describe(f.Atom(i)), Describe(p.Atom(i))) << "tick " << tick << " atom " << i;
    for (int slot = 0; slot < kBondSlots; ++slot)
      ASSERT_EQ(f.BondPartner(i, slot), p.BondPartner(i, slot)) << "tick " << tick << " atom " << i;
  }
  for (int g = 0; g < kMaxGroups; ++g) {
    const GroupVelocity& a = fast.model().Group(g);
    const GroupVelocity& b = plain.model().Group(g);
    ASSERT_EQ((std::array{a.vel_x, a.vel_y, a.vel_z}), (std::array{b.vel_x, b.vel_y, b.vel_z}))
        << "tick " << tick << " group " << g;
  }
  ASSERT_EQ(fast.model().random().state(), plain.model().random().state()) << "tick " << tick;
  ASSERT_EQ(fast.data_file().CurrentWorkFile(), plain.data_file().CurrentWorkFile());
  for (const char* name : {kWorkFile1, kWorkFile2, kReactionLog}) {
    ASSERT_EQ(test::ReadFile(fast.data_file().PathOf(name)),
              test::ReadFile(plain.data_file().PathOf(name)))
        << "tick " << tick << " " << name;
  }
  ASSERT_EQ(fast.data_file().log_lines(), plain.data_file().log_lines());
  ASSERT_EQ(fast.document().modified, plain.document().modified);
  ASSERT_EQ(fast.minimiser().bond_list().size(), plain.minimiser().bond_list().size());
  ASSERT_EQ(fast.minimiser().best_energy(), plain.minimiser().best_energy());
  ASSERT_EQ(fast.bond_builder().selection_dialog().text,
            plain.bond_builder().selection_dialog().text);
}

struct SceneCase {
  SceneKind kind;
  int atoms;
  int ticks;
  // Bonds the run must have formed, at least.
  int bonds;
  // 0: every tick paused after each touch and finished by later passes.
  std::chrono::microseconds slice{1000000};
};

class SceneTwinTest : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneTwinTest, FastAndPlainTicksAgree) {
  const SceneCase& c = GetParam();
  Rig fast, plain;
  test::LoadScene(fast.wb, c.kind, c.atoms);
  test::LoadScene(plain.wb, c.kind, c.atoms);
  ExpectSameState(fast.wb, plain.wb, -1);
  int touches = 0;
  const FormBondFn plain_form = [&](int a, int b, int x, int y) {
    ++touches;
    return test::PlainFormBond(plain.wb, a, b, x, y);
  };
  fast.wb.set_tick_slice(c.slice);
  int passes = 0;
  for (int tick = 0; tick < c.ticks; ++tick) {
    do {
      fast.wb.IdlePass();
      ++passes;
    } while (fast.wb.tick_pending());
    // The plain tick on disk, one undo step as the program's.
    plain.wb.data_file().BeginTick(false);
    test::PlainFreeAtomStep(plain.wb.model(), plain_form);
    plain.wb.data_file().EndTick();
    plain.wb.dynamics().GroupStep();
    ExpectSameState(fast.wb, plain.wb, tick);
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(plain.wb.data_file().log_lines(), c.bonds);
  if (c.slice.count() == 0) EXPECT_GT(passes, c.ticks + touches / 2);
  if (c.kind == SceneKind::kRockSalt) EXPECT_GT(touches, c.atoms);
}

// The long way costs up to a second per tick at the full table under the
// sanitizers, so that build runs smaller scenes; the optimised test build
// (scripts/test.sh runs it too) runs the full ones. In the gas every tick
// forms bonds, each a rewrite and a reload of the work file on both sides.
#ifdef NDEBUG
constexpr int kSceneAtoms = 511;
constexpr int kSceneTicks = 300;
constexpr int kGasTicks = 200;
constexpr int kSlicedTicks = 50;
#else
constexpr int kSceneAtoms = 64;
constexpr int kSceneTicks = 40;
constexpr int kGasTicks = 40;
constexpr int kSlicedTicks = 10;
#endif

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneTwinTest,
    ::testing::Values(SceneCase{SceneKind::kRockSalt, kSceneAtoms, kSceneTicks, 0},
                      SceneCase{SceneKind::kGas, kSceneAtoms, kGasTicks, 3},
                      SceneCase{SceneKind::kCarbons, kSceneAtoms, kSceneTicks, 0},
                      SceneCase{SceneKind::kRockSalt, kSceneAtoms, kSlicedTicks, 0, {}},
                      SceneCase{SceneKind::kGas, kSceneAtoms, kSlicedTicks, 3, {}}),
    [](const auto& info) {
      std::string name = test::SceneName(info.param.kind);
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name + (info.param.slice.count() == 0 ? "_in_slices" : "");
    });

// A hydroxyl with a free electron on its oxygen and a free hydrogen far to
// its right: with radii that add up to more than 1000 the capped differences
// once made them touch across the view and bond.
TEST(FarAtomsTest, FreeHydrogenFarFromAnOxygenFormsNoBond) {
  Rig rig;
  const AtomEntry oxygen = ParseAtomEntry("O[sp3]");
  const AtomEntry hydrogen = ParseAtomEntry("H");
  const double ro = AtomRadius("O", "sp3"), rh = AtomRadius("H", "");
  std::string text = test::scene_detail::Location(1, -10000, 0, 0, ro, 0, 1);
  text += test::scene_detail::AtomTerms(1, oxygen, {{0, 2}});
  text += test::scene_detail::Location(2, -10000, 1100, 0, rh, 0, 1);
  text += test::scene_detail::AtomTerms(2, hydrogen, {{0, 1}});
  text += test::scene_detail::Location(3, 10000, 0, 0, rh, 0, 0);
  text += test::scene_detail::AtomTerms(3, hydrogen);
  ASSERT_TRUE(rig.wb.data_file().AppendToWorkFile(text));
  DisplayModel& model = rig.wb.model();
  model.ClearModel();
  rig.wb.data_file().LoadWorkFile();
  ASSERT_EQ(model.AtomCount(), 3);
  ASSERT_GT(model.Atom(1).radius_x + model.Atom(3).radius_x, 1000);
  model.SetBounds(-16000, 16000, 10000, -10000);
  rig.ui.panel().SetCheck(kTime, 1);
  model.set_temperature(0);  // nothing but the pull moves them
  for (int tick = 0; tick < 5; ++tick) rig.wb.IdlePass();
  EXPECT_EQ(test::ReadFile(rig.dir / kReactionLog), "");
  EXPECT_FALSE(model.IsBonded(3));
  // The pull still sees the difference capped at 1000: one unit per tick.
  EXPECT_EQ(model.Atom(3).vel_x, -5);
}

}  // namespace
}  // namespace wkalv
