// The main window's geometry and the panels' controls as the screen formulas
// give them.
#include <gtest/gtest.h>

#include <string>

#include "ui/headless_controls.h"
#include "ui/ids.h"
#include "ui/panel_templates.h"

namespace wkalv {
namespace {

struct LayoutCase {
  ScreenMetrics metrics;
  int T, Q, H, C3, C23, W, R, q;
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, QuantitiesAndWindows) {
  const LayoutCase& c = GetParam();
  const MainLayout l = ComputeMainLayout(c.metrics);
  EXPECT_EQ(l.T, c.T);
  EXPECT_EQ(l.Q, c.Q);
  EXPECT_EQ(l.H, c.H);
  EXPECT_EQ(l.C3, c.C3);
  EXPECT_EQ(l.C23, c.C23);
  EXPECT_EQ(l.W, c.W);
  EXPECT_EQ(l.R, c.R);
  EXPECT_EQ(l.q, c.q);
  // The view and the text window share the right column; the panels the left.
  auto eq = [](Rect16 r, int x, int y, int w, int h) {
    return r.x == x && r.y == y && r.width == w && r.height == h;
  };
  EXPECT_TRUE(eq(l.display, c.C3, c.Q, c.C23, c.H));
  EXPECT_TRUE(eq(l.text, c.C3, c.T, c.C23, c.Q));
  EXPECT_TRUE(eq(l.control, 0, c.T + c.Q, c.C3, c.H));
  EXPECT_TRUE(eq(l.color, 0, c.T, c.C3, c.Q));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    testing::Values(
        // VGA with caption and menu of 18: the top strip starts at 0.
        LayoutCase{{640, 480, 18, 18}, 0, 120, 324, 213, 426, 71, 23, 20},
        // Divisions truncate: 1023 / 3 = 341, 2046 / 3 = 682, 341 / 3 = 113.
        LayoutCase{{1023, 767, 22, 19}, 3, 191, 535, 341, 682, 113, 38, 31},
        // A menu taller than the caption puts the top strip above the client edge.
        LayoutCase{{800, 600, 18, 20}, -2, 150, 412, 266, 533, 88, 29, 25}));

const ControlTemplate& Control(const DialogTemplate& t, int id) {
  const ControlTemplate* c = FindControl(t, id);
  EXPECT_NE(c, nullptr) << id;
  static const ControlTemplate none{ControlKind::kStatic, 0, "", 0, 0, 0, 0};
  return c ? *c : none;
}

TEST(ControlPanel, PositionsOnAVgaScreen) {
  const DialogTemplate t = ControlPanelTemplate(ComputeMainLayout(ScreenMetrics{}));
  const ControlTemplate& minimize = Control(t, kMinimize);
  EXPECT_EQ(minimize.x, 5);
  EXPECT_EQ(minimize.y, 264);
  const ControlTemplate& energy = Control(t, kEnergyText);
  EXPECT_EQ(energy.x, 106);
  EXPECT_EQ(energy.y, 264);
  EXPECT_EQ(energy.width, 99);
  // Products with R are taken in floating point and truncated.
  EXPECT_EQ(Control(t, kTemperatureEdit).y, 149);  // 6.5 * 23 = 149.5
  EXPECT_EQ(Control(t, kViewSizeEdit).y, 218);     // 9.5 * 23 = 218.5
  EXPECT_EQ(Control(t, kStepSizeUp).y, 287);       // 12.5 * 23 = 287.5
  EXPECT_EQ(Control(t, kStepSizeDown).y, 299);     // 13 * 23
  // The small "-" buttons sit half a row plus one below their "+".
  EXPECT_EQ(Control(t, kCmdCool).y, 149 + 12);
  EXPECT_EQ(Control(t, kCmdCool).height, 12);
  EXPECT_EQ(Control(t, kRotateUp).x, 71 / 4 + 71 - 2);
  EXPECT_EQ(Control(t, kRotateUp).height, 17);  // (3 * 23) / 4
}

TEST(ControlPanel, EditsStartPaddedAndOwnTheirIds) {
  const DialogTemplate t = ControlPanelTemplate(ComputeMainLayout(ScreenMetrics{}));
  const struct {
    int id;
    const char* number;
  } edits[] = {{kTemperatureEdit, "300"}, {kTimeStepEdit, "20"}, {kViewSizeEdit, "10"}};
  for (const auto& e : edits) {
    const ControlTemplate& c = Control(t, e.id);
    // The label beside the edit has the same id; a lookup must find the edit.
    EXPECT_EQ(c.kind, ControlKind::kEdit) << e.id;
    EXPECT_EQ(c.text, std::string(e.number) + std::string(14, ' '));
  }
  EXPECT_EQ(Control(t, kTemperatureEdit).text.size(), 17u);
}

TEST(ControlPanel, InitialStates) {
  const MainLayout l = ComputeMainLayout(ScreenMetrics{});
  HeadlessControls panel(ControlPanelTemplate(l));
  HeadlessControls colors(ColorPanelTemplate(l));
  InitPanelStates(panel, colors);
  const struct {
    int id;
    int check;
  } checks[] = {{kViewFront, 1},  {kViewBack, 0},  {kViewLeft, 0},    {kViewRight, 0},
                {kViewBottom, 0}, {kViewTop, 0},   {kLabel, 1},       {kBonds, 0},
                {kTime, 0},       {kRotateAll, 1}, {kRotateGroup, 0}, {kRotateSigma, 0},
                {kMinimize, 0}};
  for (const auto& c : checks) EXPECT_EQ(panel.GetCheck(c.id), c.check) << c.id;
  for (int bar : {kRedBar, kGreenBar, kBlueBar}) {
    int min = -1, max = -1;
    colors.GetScrollRange(bar, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 31);
    EXPECT_EQ(colors.GetScrollPos(bar), 15);
  }
}

TEST(ColorPanel, ListAndBars) {
  const DialogTemplate t = ColorPanelTemplate(ComputeMainLayout(ScreenMetrics{}));
  const ControlTemplate& list = Control(t, kSymbolList);
  EXPECT_EQ(list.kind, ControlKind::kListBox);
  EXPECT_TRUE(list.flags & kFlagSorted);
  EXPECT_TRUE(list.flags & kFlagNotify);
  EXPECT_EQ(list.x, 2 * 71 + 4);
  EXPECT_EQ(list.height, 110);
  const struct { int id, y; } bars[] = {{kRedBar, 17}, {kGreenBar, 57}, {kBlueBar, 97}};
  for (const auto& b : bars) {
    const ControlTemplate& c = Control(t, b.id);
    EXPECT_EQ(c.kind, ControlKind::kScrollBar);
    EXPECT_EQ(c.y, b.y);
    EXPECT_EQ(c.width, 137);
    EXPECT_EQ(c.height, 20);
  }
}

}  // namespace
}  // namespace wkalv
