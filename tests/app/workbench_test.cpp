// The workbench in memory: start-up's reset of the work files, the idle pass
// and the wiring between the layers.
#include "workbench/workbench.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "ui/format.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class WorkbenchTest : public testing::Test {
 protected:
  WorkbenchTest() : wb_(ui_, dir_.path()) { wb_.model().SetBounds(-20000, 20000, 20000, -20000); }

  // A free atom far from every other, moving along x.
  void AddMovingAtom(int i, int16_t x, int16_t vel_x) {
    wb_.model().AddAtom(i, {x, static_cast<int16_t>(3000 * i), 0, 200, 200, 200, 0, 0, 0, 31, 0});
    wb_.model().SetSymbol(i, "He");
    wb_.model().Atom(i).vel_x = vel_x;
  }

  TempDir dir_;
  HeadlessUi ui_;
  Workbench wb_;
};

TEST_F(WorkbenchTest, ResetAtStartEmptiesTheNewWorkFileAndTheLogs) {
  WriteFile(dir_ / "WKALV1.TMP", "previous model\r\n");
  WriteFile(dir_ / "WKALV2.TMP", "older model\r\n");
  WriteFile(dir_ / "KALV.COM", "H + H -> H2 + 432kJ/mol\r\n");
  WriteFile(dir_ / "WKALV.TXT", "spare\r\n");
  WriteFile(dir_ / "WKALV3.TMP", "backup\r\n");
  ASSERT_TRUE(wb_.ResetWorkFiles());
  EXPECT_EQ(wb_.data_file().CurrentWorkFile(), "WKALV2.TMP");
  EXPECT_EQ(ReadFile(dir_ / "WKALV2.TMP"), "");
  EXPECT_EQ(ReadFile(dir_ / "KALV.COM"), "");
  EXPECT_EQ(ReadFile(dir_ / "WKALV.TXT"), "");
  // Undo after start brings back the last run's model; Restore its backup.
  EXPECT_EQ(ReadFile(dir_ / "WKALV1.TMP"), "previous model\r\n");
  EXPECT_EQ(ReadFile(dir_ / "WKALV3.TMP"), "backup\r\n");
}

TEST(WorkbenchStart, ADirectoryThatRefusesFilesIsReported) {
  TempDir dir;
  HeadlessUi ui;
  Workbench wb(ui, dir.path() / "missing");
  EXPECT_FALSE(wb.ResetWorkFiles());
}

TEST_F(WorkbenchTest, NoIdleWorkWithoutAtomOne) {
  ui_.panel().SetCheck(kMinimize, 1);
  ui_.panel().SetCheck(kTime, 1);
  EXPECT_FALSE(wb_.IdleWanted());
  // Atoms behind an unused first record are not walked either.
  AddMovingAtom(2, 0, 10);
  wb_.model().Atom(1).radius_x = 0;
  EXPECT_FALSE(wb_.IdleWanted());
  wb_.IdlePass();
  EXPECT_EQ(wb_.model().Atom(2).pos_x, 0);
  EXPECT_EQ(ui_.view_repaints, 0);
}

TEST_F(WorkbenchTest, NoIdleWorkWithBothBoxesClear) {
  AddMovingAtom(1, 0, 10);
  EXPECT_FALSE(wb_.IdleWanted());
  ui_.panel().SetCheck(kTime, 1);
  EXPECT_TRUE(wb_.IdleWanted());
  ui_.panel().SetCheck(kTime, 0);
  ui_.panel().SetCheck(kMinimize, 1);
  EXPECT_TRUE(wb_.IdleWanted());
}

TEST_F(WorkbenchTest, TimeMovesFreeAtomsAndRepaintsOncePerPass) {
  AddMovingAtom(1, 0, 10);
  AddMovingAtom(2, 1000, -10);
  ui_.panel().SetCheck(kTime, 1);
  wb_.IdlePass();
  // At the start values one tick moves an atom by its velocity.
  EXPECT_EQ(wb_.model().Atom(1).pos_x, 10);
  EXPECT_EQ(wb_.model().Atom(2).pos_x, 990);
  EXPECT_EQ(ui_.view_repaints, 1);
  EXPECT_EQ(ui_.panel().GetText(kEnergyText), "----") << "dynamics show no energy";
}

TEST_F(WorkbenchTest, MinimisationShowsTheEnergyOnlyWhenAStepIsKept) {
  AddMovingAtom(1, 0, 0);
  ui_.panel().SetCheck(kMinimize, 1);
  // The first trial beats the "no energy yet" best; one lone atom never
  // improves on it again.
  wb_.IdlePass();
  EXPECT_EQ(ui_.panel().GetText(kEnergyText), "0" + std::string(16, ' '));
  EXPECT_EQ(ui_.view_repaints, 1);
  ui_.panel().SetText(kEnergyText, "kept");
  wb_.IdlePass();
  EXPECT_EQ(ui_.panel().GetText(kEnergyText), "kept");
  EXPECT_EQ(ui_.view_repaints, 1);
}

TEST_F(WorkbenchTest, BothBoxesRepaintTwiceInOnePass) {
  AddMovingAtom(1, 0, 10);
  ui_.panel().SetCheck(kMinimize, 1);
  ui_.panel().SetCheck(kTime, 1);
  wb_.IdlePass();
  EXPECT_EQ(ui_.view_repaints, 2);
  EXPECT_NE(wb_.model().Atom(1).pos_x, 0);
}

TEST_F(WorkbenchTest, TheMinimiserFollowsClearsAndMoves) {
  Minimiser& m = wb_.minimiser();
  m.DoubleStepSize();
  ASSERT_NE(m.step_size(), Minimiser::kStartStepSize);
  wb_.model().ClearModel();
  EXPECT_EQ(m.step_size(), Minimiser::kStartStepSize);
  AddMovingAtom(1, 0, 0);
  m.DoubleStepSize();
  wb_.model().MoveAtomTo(1, 500, 600);
  EXPECT_EQ(m.step_size(), Minimiser::kStartStepSize);
}

TEST_F(WorkbenchTest, AViewSizeChangeReloadsTheWorkFile) {
  ASSERT_TRUE(wb_.ResetWorkFiles());
  ASSERT_EQ(wb_.periodic_table().WriteAtoms("H"), 1);
  wb_.model().SetViewSize(1e-9);
  EXPECT_TRUE(wb_.model().InUse(1));
  EXPECT_STREQ(wb_.model().Atom(1).symbol, "H");
}

TEST_F(WorkbenchTest, ADoubleClickIsTheAtomCommandToTheMainWindow) {
  Window from = Window::kText;
  int command = 0;
  wb_.dispatch_command = [&](Window w, int id, int) {
    from = w;
    command = id;
  };
  wb_.gestures().LButtonDblClk({0, 0});
  EXPECT_EQ(from, Window::kMain);
  EXPECT_EQ(command, kCmdAtom);
}

}  // namespace
}  // namespace wkalv

namespace wkalv {
namespace {

// A small molecule as the Periodic Table makes it, still far from relaxed.
void MakeMolecule(Workbench& wb) {
  ASSERT_GT(wb.periodic_table().WriteAtoms("C,H,H,H,H,O,H"), 0);
  wb.model().ClearModel();
  wb.data_file().LoadWorkFile();
  wb.model().SetBounds(-20000, 20000, 20000, -20000);
  wb.ui().Panel().SetCheck(kMinimize, 1);
}

TEST(MinimiserFramesTest, KeptStepsShowOncePerFrameWithTheLatestEnergy) {
  TempDir dir;
  HeadlessUi ui;
  Workbench wb(ui, dir.path());
  double now = 100;
  wb.clock = [&now] { return now; };
  MakeMolecule(wb);

  int kept = 0;
  for (int pass = 0; pass < 200; ++pass) {
    const int16_t before = wb.minimiser().current_atom();
    wb.IdlePass();
    kept += wb.minimiser().current_atom() != before;
  }
  ASSERT_GT(kept, 10) << "the molecule must still be relaxing";
  // The first kept step showed at once; the rest wait for the next frame.
  EXPECT_EQ(ui.view_repaints, 1);
  const std::string first = ui.panel().GetText(kEnergyText);

  now += 0.02;    // a little over one frame
  wb.IdlePass();  // kept or not, the waiting step shows now
  EXPECT_EQ(ui.view_repaints, 2);
  const std::string shown = ui.panel().GetText(kEnergyText);
  EXPECT_EQ(shown, FormatG(wb.minimiser().ModelEnergy(), 6) + std::string(16, ' '));
  EXPECT_NE(shown, first);

  // Nothing waits: the frame passes without a repaint.
  now += 0.02;  // a little over one frame
  wb.ShowMinimiserFrame(true);
  wb.ShowMinimiserFrame(false);
  EXPECT_EQ(ui.view_repaints, 2);

  // When the idle work stops, a waiting step shows at once.
  for (int pass = 0; pass < 50 && ui.view_repaints == 2; ++pass) {
    wb.IdlePass();
    wb.ShowMinimiserFrame(true);
  }
  EXPECT_EQ(ui.view_repaints, 3);
}

TEST(MinimiserFramesTest, ThePaceChangesNoResult) {
  // Every kept step shown, against hardly any: the same atoms in the end.
  TempDir dir_a, dir_b;
  HeadlessUi ui_a, ui_b;
  Workbench every(ui_a, dir_a.path()), rarely(ui_b, dir_b.path());
  double t = 0;
  every.clock = [&t] { return t += 1; };
  rarely.clock = [] { return 0.0; };
  MakeMolecule(every);
  MakeMolecule(rarely);
  for (int pass = 0; pass < 400; ++pass) {
    every.IdlePass();
    rarely.IdlePass();
  }
  EXPECT_GT(ui_a.view_repaints, 20);
  EXPECT_EQ(ui_b.view_repaints, 1);
  EXPECT_EQ(every.minimiser().best_energy(), rarely.minimiser().best_energy());
  for (int i = 1; i <= every.model().AtomCount(); ++i) {
    const AtomRecord &a = every.model().Atom(i), &b = rarely.model().Atom(i);
    EXPECT_EQ(a.pos_x, b.pos_x) << i;
    EXPECT_EQ(a.pos_y, b.pos_y) << i;
    EXPECT_EQ(a.pos_z, b.pos_z) << i;
  }
}

}  // namespace
}  // namespace wkalv
