#include "workbench/info_windows.h"

#include <string>
#include <vector>

#include "dispatch_fixture.h"
#include "matter/crystal_dialog.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(TextWindowLinesTest, ScrollPositionPicksTheTopLine) {
  TempDir dir;
  WriteFile(dir / "log", NumberedLines(30));
  const std::vector<std::string> top = TextWindowLines(dir / "log", 0, 3);
  EXPECT_EQ(top, std::vector<std::string>({"line 1", "line 2", "line 3"}));
  const std::vector<std::string> tenth = TextWindowLines(dir / "log", 9, 2);
  EXPECT_EQ(tenth, std::vector<std::string>({"line 10", "line 11"}));
  // Past the end: the final empty line after the last line end, then nothing.
  EXPECT_EQ(TextWindowLines(dir / "log", 30, 5), std::vector<std::string>({""}));
  EXPECT_TRUE(TextWindowLines(dir / "log", 40, 5).empty());
}

TEST(TextWindowLinesTest, MissingFileLongLinesAndBytes) {
  TempDir dir;
  EXPECT_TRUE(TextWindowLines(dir / "none", 0, 10).empty());
  const std::string long_line(400, 'x');
  WriteFile(dir / "f", long_line + "\r\nnext\xE5\r\n");
  const std::vector<std::string> lines = TextWindowLines(dir / "f", 0, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(kTextLineLimit, 'x'));
  // The rest of a long line is not shown as lines of its own.
  EXPECT_EQ(lines[1], "next\xE5");
}

TEST_F(DispatchTest, TextWindowFollowsTheChosenSource) {
  AddAtoms({1, 1});
  ASSERT_EQ(wb.data_file().LogReaction("H + H -> H2 + 436kJ/mol"), 1);
  ASSERT_EQ(wb.data_file().text_source(), 1);
  EXPECT_EQ(TextWindowLines(wb.data_file().TextSourcePath(), 0, 1),
            std::vector<std::string>({"H + H -> H2 + 436kJ/mol"}));

  const int repaints = ui.text_repaints;
  Send(kCmdFile);
  EXPECT_EQ(ui.text_repaints, repaints + 1);
  const std::vector<std::string> shown = TextWindowLines(wb.data_file().TextSourcePath(), 0, 100);
  ASSERT_FALSE(shown.empty());
  std::string work = WorkFile();
  EXPECT_EQ(work.substr(0, work.find("\r\n")), shown[0]);

  Send(kCmdComments);
  EXPECT_EQ(wb.data_file().TextSourcePath().filename(), "KALV.COM");
}

TEST_F(DispatchTest, EveryMassDensityWindowIsNewAndOnlyTheNewestIsWritten) {
  Send(kCmdMassDensity);
  const int first = wb.mass_density_window;
  Send(kCmdMassDensity);
  const int second = wb.mass_density_window;
  ASSERT_NE(first, 0);
  ASSERT_NE(second, first);
  for (int handle : {first, second}) {
    Controls* c = ui.ModelessControls(handle);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetText(kMdMass), "0");
    EXPECT_EQ(c->GetText(kMdDensity), "0");
  }
  EXPECT_EQ(commands.info().MassDensityControls(), ui.ModelessControls(second));
  ui.CloseModeless(second);
  EXPECT_EQ(commands.info().MassDensityControls(), nullptr);
}

TEST_F(DispatchTest, MassDensityShowsItsValuesAsItOpens) {
  AddAtoms({1, 1});
  Send(kCmdMassDensity);
  Controls* c = ui.ModelessControls(wb.mass_density_window);
  ASSERT_NE(c, nullptr);
  // Two hydrogens, before any repaint.
  EXPECT_EQ(c->GetText(kMdMass), FormatG(2 * ElementMass("H") * kAtomicMassKg * 1000, 5));
  EXPECT_NE(c->GetText(kMdDensity), "0");
}

TEST_F(DispatchTest, MassDensityShowsTheCrystalDensityWhileTheCellIsOnScreen) {
  Send(kCmdMassDensity);
  Controls* c = ui.ModelessControls(wb.mass_density_window);
  ASSERT_NE(c, nullptr);
  wb.WriteCrystalDensity(*c);
  EXPECT_EQ(c->GetText(kMdCrystal), "");

  DialogScript cell;
  for (int axis = 0; axis < 3; ++axis) cell.SetText(CrystalEditId(0, axis), "5.64");
  cell.SelectText(kCrCornerList, "Na 1 ")
      .SelectText(kCrFaceList, "Na 1 ")
      .SelectText(kCrEdgeList, "Cl -1 ")
      .SelectText(kCrCenterList, "Cl -1 ")
      .Press(kCrOk);
  ui.QueueDialog(std::move(cell));
  Send(kCmdCrystal);
  ASSERT_EQ(model.AtomCount(), 27);
  wb.WriteCrystalDensity(*c);
  EXPECT_EQ(c->GetText(kMdCrystal), "Crystal NaCl, by its unit cell: 2.164 g/cm^3");

  // One more atom and the model is no longer the cell.
  AddAtoms({1});
  wb.WriteCrystalDensity(*c);
  EXPECT_EQ(c->GetText(kMdCrystal), "");
}

TEST_F(DispatchTest, ViewWindowOpensOnceAndSteersThePanel) {
  Send(kViewTop);
  Send(kCmdViewWindow);
  const int handle = wb.view_window;
  Controls* view = ui.ModelessControls(handle);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetCheck(kViewTop), 1);

  // While it is open the command only checks the current view in it.
  Send(kViewLeft);
  EXPECT_EQ(view->GetCheck(kViewTop), 1);  // a panel change leaves it
  Send(kCmdViewWindow);
  EXPECT_EQ(wb.view_window, handle);
  EXPECT_EQ(view->GetCheck(kViewLeft), 1);
  EXPECT_EQ(view->GetCheck(kViewTop), 0);

  const int repaints = ui.view_repaints;
  ui.ClickModeless(handle, kViewBottom);
  EXPECT_EQ(model.view_dir(), kViewBottom);
  EXPECT_EQ(ui.panel().GetCheck(kViewBottom), 1);
  EXPECT_EQ(ui.panel().GetCheck(kViewLeft), 0);
  EXPECT_EQ(ui.view_repaints, repaints + 1);

  ui.CloseModeless(handle);
  Send(kCmdViewWindow);
  EXPECT_NE(wb.view_window, handle);
  ASSERT_NE(ui.ModelessControls(wb.view_window), nullptr);
  EXPECT_EQ(ui.ModelessControls(wb.view_window)->GetCheck(kViewBottom), 1);
}

TEST_F(DispatchTest, AboutBoxEndsOnOk) {
  ui.QueueDialog(DialogScript().Press(kDlgOk));
  Send(kCmdGetInfo);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].template_id, kAboutTemplate);
  EXPECT_EQ(ui.dialogs[0].result, 1);
  const DialogTemplate& t = AboutTemplate();
  std::vector<std::string> texts;
  for (const ControlTemplate& c : t.controls)
    if (c.kind == ControlKind::kStatic) texts.push_back(c.text);
  EXPECT_EQ(texts, std::vector<std::string>({"KALVERON for Windows", "Version 1.40", "5/16/92"}));
  EXPECT_TRUE(t.caption.empty());
}

TEST(InfoTemplatesTest, CaptionsAndReadOuts) {
  EXPECT_EQ(MassDensityTemplate().caption,
            "Mass - grams      Density of the atoms' spheres - g/cm^3");
  EXPECT_EQ(FindControl(MassDensityTemplate(), kMdMass)->text, "0");
  EXPECT_EQ(FindControl(MassDensityTemplate(), kMdDensity)->text, "0");
  EXPECT_EQ(ViewWindowTemplate().caption, "View");
  std::vector<int> order;
  for (const ControlTemplate& c : ViewWindowTemplate().controls) order.push_back(c.id);
  EXPECT_EQ(order, std::vector<int>(
                       {kViewFront, kViewBack, kViewLeft, kViewRight, kViewBottom, kViewTop}));
}

}  // namespace
}  // namespace wkalv::test
