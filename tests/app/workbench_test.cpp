// The workbench in memory: start-up's reset of the work files, the idle pass
// and the wiring between the layers.
#include "app/workbench.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "ui/ids.h"
#include "ui/memory_ui.h"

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
    wb_.model().AddAtom(i, x, static_cast<int16_t>(3000 * i), 0, 200, 200, 200, 0, 0, 0, 31, 0);
    wb_.model().SetSymbol(i, "He");
    wb_.model().Atom(i).vel_x = vel_x;
  }

  TempDir dir_;
  MemoryUi ui_;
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
  MemoryUi ui;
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
