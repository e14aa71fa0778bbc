// The program's dynamics tick on whole scenes, side by side with the long
// way (every pair with its square roots, every touch reading the work file
// and running the bond dialog as if shown): positions, velocities, groups,
// the work files, the reaction log and the random sequence agree after every
// tick, bonds formed with "Time" on included, and so do the undo states and
// the unsaved mark, with commands arriving in the middle of a tick.
#include "app/dynamics_scenes.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstring>
#include <string>

#include "app/plain_form_bond.h"
#include "bonding/geometry.h"
#include "commands/command_dispatcher.h"
#include "simulation/plain_dynamics.h"
#include "support/disk_faults.h"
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
  Commands commands{wb};
};

// The undo history's state files by name and size, or with their bytes.
std::string HistoryOf(Workbench& wb, bool bytes) {
  const WorkHistory& h = wb.data_file().history();
  std::string out = Format("back %d forward %d", h.undo_count(), h.redo_count());
  for (int slot = 0; slot < WorkHistory::kMaxStates; ++slot) {
    const std::filesystem::path path = h.SlotPath(slot);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    out += "\n" + WorkHistory::SlotName(slot) + " ";
    out += bytes ? test::ReadFile(path) : std::to_string(std::filesystem::file_size(path, ec));
  }
  return out;
}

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
  ASSERT_EQ(HistoryOf(fast, false), HistoryOf(plain, false)) << "tick " << tick;
}

// The plain tick on disk, one undo step as the program's.
void PlainTick(Workbench& wb, const FormBondFn& form_bond) {
  wb.data_file().BeginTick(false);
  test::PlainFreeAtomStep(wb.model(), form_bond);
  wb.data_file().EndTick();
  wb.dynamics().GroupStep();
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
    PlainTick(plain.wb, plain_form);
    ExpectSameState(fast.wb, plain.wb, tick);
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(HistoryOf(fast.wb, true), HistoryOf(plain.wb, true));
  EXPECT_GE(plain.wb.data_file().log_lines(), c.bonds);
  if (c.slice.count() == 0) {
    EXPECT_GT(passes, c.ticks + touches / 2);
  }
  if (c.kind == SceneKind::kRockSalt) {
    EXPECT_GT(touches, c.atoms);
  }
}

// The long way costs up to a second per tick at the full table under the
// sanitizers, so that build runs smaller scenes; the optimised test build
// (scripts/test.sh runs it too) runs the full ones. In the gas every tick
// forms bonds, each a rewrite and a reload of the work file on both sides.
#ifdef NDEBUG
constexpr int kSceneAtoms = 511;
constexpr int kSceneTicks = 300;
constexpr int kGasTicks = 300;
constexpr int kSlicedTicks = 50;
#else
constexpr int kSceneAtoms = 64;
constexpr int kSceneTicks = 40;
constexpr int kGasTicks = 40;
constexpr int kSlicedTicks = 10;
#endif
// The commands' run is small in both builds: what it shows does not need
// the full table.
constexpr int kCommandAtoms = 64;
constexpr int kCommandTicks = 24;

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

// Commands and a drag that arrive while a tick is paused half-way: the tick
// ends first, with its files on disk, and the command finds what it would
// have found after the plain tick. Undo after a run of Time goes back one
// tick at a time.
TEST(SceneCommandsTest, ACommandInTheMiddleOfATickFindsTheTickDone) {
  Rig fast, plain;
  for (Rig* r : {&fast, &plain}) {
    test::LoadScene(r->wb, SceneKind::kGas, kCommandAtoms);
    // A copy of the scene to open later, and no question before it.
    ASSERT_EQ(r->wb.data_file().SaveToFile("scene.dat"), 1);
    r->wb.save_changes_question = [](Window) { return 1; };
  }
  const FormBondFn plain_form = [&](int a, int b, int x, int y) {
    return test::PlainFormBond(plain.wb, a, b, x, y);
  };
  // Each pass of the program's ticks stops after its first touch.
  fast.wb.set_tick_slice({});
  enum class Act { kNone, kSave, kUndo, kBreak, kOpen, kUndoTwice };
  const auto act = [](int tick) {
    switch (tick % 12) {
      case 3:
        return Act::kSave;
      case 5:
        return Act::kBreak;
      case 6:
        return Act::kUndo;
      case 8:
        return Act::kUndoTwice;
      case 11:
        return Act::kOpen;
      default:
        return Act::kNone;
    }
  };
  const auto command = [](Rig& r, Act a) {
    switch (a) {
      case Act::kSave:
        r.ui.QueueDialog(DialogScript().SetText(kFdNameEdit, "saved").Press(kFdOk));
        r.wb.DispatchCommand(Window::kMain, kCmdSaveAs, 0);
        break;
      case Act::kUndoTwice:
        r.wb.DispatchCommand(Window::kMain, kCmdUndo, 0);
        [[fallthrough]];
      case Act::kUndo:
        r.wb.DispatchCommand(Window::kMain, kCmdUndo, 0);
        break;
      case Act::kBreak: {
        // A bonded atom dropped on empty space, as the view hands it over.
        r.wb.FinishTick();
        DisplayModel& m = r.wb.model();
        for (int i = 1; m.InUse(i); ++i) {
          if (!m.IsBonded(i)) continue;
          r.wb.bond_builder().BreakBond(i, 3000, -2000);
          break;
        }
        break;
      }
      case Act::kOpen:
        r.ui.QueueDialog(DialogScript().SetText(kFdNameEdit, "scene.dat").Press(kFdOk));
        r.wb.DispatchCommand(Window::kMain, kCmdOpen, 0);
        r.ui.Panel().SetCheck(kTime, 1);
        break;
      case Act::kNone:
        break;
    }
  };
  int paused = 0;
  for (int tick = 0; tick < kCommandTicks; ++tick) {
    const Act a = act(tick);
    fast.wb.IdlePass();
    if (a != Act::kNone && fast.wb.tick_pending()) ++paused;
    if (a == Act::kNone) {
      while (fast.wb.tick_pending()) fast.wb.IdlePass();
    }
    command(fast, a);
    PlainTick(plain.wb, plain_form);
    command(plain, a);
    ExpectSameState(fast.wb, plain.wb, tick);
    if (HasFatalFailure()) return;
    if (a == Act::kSave) {
      ASSERT_EQ(test::ReadFile(fast.dir / "saved.dat"), test::ReadFile(plain.dir / "saved.dat"));
    }
  }
  EXPECT_EQ(HistoryOf(fast.wb, true), HistoryOf(plain.wb, true));
  // The commands did come in the middle of ticks.
  EXPECT_GT(paused, kCommandTicks / 4);
}

// A tick's reaction lines are added to the end of the log; when the folder
// refuses them (here the file-size limit, which the work files are well
// below and the long log is not), the whole tick is one failed change: the
// log goes back to its old length, the work files, the bonds, the undo
// states and the unsaved mark to what they were, and one message says so.
// The next tick, with room again, forms its bonds and logs them.
TEST(SceneFailureTest, ATickWhoseLogIsRefusedLeavesEverythingAsItWas) {
  Rig rig;
  test::LoadScene(rig.wb, SceneKind::kGas, kCommandAtoms);
  DataFile& file = rig.wb.data_file();
  std::string long_log;
  while (long_log.size() < 200000) long_log += "H + H -> H2 + 436kJ/mol\r\n";
  test::WriteFile(file.PathOf(kReactionLog), long_log);
  const uintmax_t work_size = std::filesystem::file_size(file.CurrentWorkPath());
  ASSERT_LT(work_size * 2, long_log.size());
  const auto bonds = [&] {
    std::string out;
    const DisplayModel& m = rig.wb.model();
    for (int i = 1; m.InUse(i); ++i) {
      out += Format("%d:%d", i, m.Atom(i).group);
      for (int slot = 0; slot < kBondSlots; ++slot) out += Format(",%d", m.BondPartner(i, slot));
      out += " ";
    }
    return out;
  };
  const auto files = [&] {
    return test::ReadFile(file.PathOf(kWorkFile1)) + "|" + test::ReadFile(file.PathOf(kWorkFile2)) +
           "|" + file.CurrentWorkFile();
  };
  const std::string bonds_before = bonds(), files_before = files();
  const std::string history_before = HistoryOf(rig.wb, true);
  const bool modified_before = rig.wb.document().modified;
  const int lines_before = file.log_lines();
  const int undo_before = file.history().undo_count();
  {
    test::FileSizeLimit limit(long_log.size() + 8);
    WKALV_SKIP_UNLESS_READY(limit);
    do {
      rig.wb.IdlePass();
    } while (rig.wb.tick_pending());
  }
  EXPECT_EQ(test::ReadFile(file.PathOf(kReactionLog)), long_log);
  EXPECT_EQ(files(), files_before);
  EXPECT_EQ(bonds(), bonds_before);
  EXPECT_EQ(HistoryOf(rig.wb, true), history_before);
  EXPECT_EQ(rig.wb.document().modified, modified_before);
  EXPECT_EQ(file.log_lines(), lines_before);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0].text, file.WriteFailedMessage());

  do {
    rig.wb.IdlePass();
  } while (rig.wb.tick_pending());
  const std::string log = test::ReadFile(file.PathOf(kReactionLog));
  EXPECT_GT(file.log_lines(), lines_before);
  EXPECT_EQ(log.substr(0, long_log.size()), long_log);
  EXPECT_GT(log.size(), long_log.size());
  EXPECT_NE(bonds(), bonds_before);
  EXPECT_EQ(file.history().undo_count(), undo_before + 1);
}

// The first pass after Time is switched on shows a frame and gives the
// event loop its turn even when the tick it begins forms many bonds: the
// crowded gas forms dozens in its first tick. A slice of no time stands for
// a machine of any speed.
TEST(FirstFrameTest, TheFirstPassOfALongTickShowsAFrameAndYields) {
  Rig rig;
  test::LoadScene(rig.wb, SceneKind::kGas, kSceneAtoms);
  rig.wb.set_tick_slice({});
  const int repaints = rig.ui.view_repaints;
  rig.wb.IdlePass();
  EXPECT_TRUE(rig.wb.tick_pending());
  EXPECT_EQ(rig.ui.view_repaints, repaints + 1);
  int passes = 1;
  while (rig.wb.tick_pending()) {
    rig.wb.IdlePass();
    ++passes;
  }
  // One frame per pass, the last one the finished tick's.
  EXPECT_EQ(rig.ui.view_repaints, repaints + passes);
  EXPECT_GT(rig.wb.data_file().log_lines(), 10);
  EXPECT_GT(passes, rig.wb.data_file().log_lines());
}

// Two free, unoriented hydrogens that touch: the target neither moves nor
// turns when the other bonds to it, only its group changes, and its location
// line must still be written anew, as the tick on disk writes it.
TEST(SceneBondTest, ATargetThatOnlyJoinsAGroupIsWrittenAsOnDisk) {
  Rig fast, plain;
  const double r = AtomRadius("H", "");
  const auto hydrogen = [&](int atom, int x) {
    return LocationTerm({.atom = atom,
                         .x = x * 1.3,
                         .radius = r,
                         .orient_a = kUnorientedAngle,
                         .orient_b = kUnorientedAngle,
                         .orient_c = kUnorientedAngle}) +
           "\n" + test::scene_detail::AtomTerms(atom, ParseAtomEntry("H"));
  };
  for (Rig* rig : {&fast, &plain}) {
    ASSERT_TRUE(rig->wb.data_file().AppendToWorkFile(hydrogen(1, 0) + hydrogen(2, 100)));
    rig->wb.model().ClearModel();
    rig->wb.data_file().LoadWorkFile();
    rig->wb.model().SetBounds(-16000, 16000, 10000, -10000);
    rig->wb.model().set_temperature(0);
    rig->ui.panel().SetCheck(kTime, 1);
  }
  const AtomRecord target = fast.wb.model().Atom(2);
  ASSERT_EQ(target.group, 0);
  const FormBondFn plain_form = [&](int a, int b, int x, int y) {
    return test::PlainFormBond(plain.wb, a, b, x, y);
  };
  do {
    fast.wb.IdlePass();
  } while (fast.wb.tick_pending());
  PlainTick(plain.wb, plain_form);
  ExpectSameState(fast.wb, plain.wb, 0);
  // The case is the one it claims to be.
  const AtomRecord& joined = plain.wb.model().Atom(2);
  EXPECT_EQ((std::array{joined.pos_x, joined.pos_y, joined.pos_z}),
            (std::array{target.pos_x, target.pos_y, target.pos_z}));
  EXPECT_NE(joined.group, 0);
  EXPECT_TRUE(plain.wb.model().IsBonded(2));
}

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
