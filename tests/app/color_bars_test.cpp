// The colour panel: the bars follow the selected symbol, and moving a bar
// recolours that symbol's atoms.
#include "workbench/color_bars.h"

#include <gtest/gtest.h>

#include "model/display_model.h"
#include "qtui/scroll_codes.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// Drives scroll bars without a display and checks what they do to the bars and to the model. The
// fixture joins a model to an in-memory Ui. A test adds atoms, selects a symbol in the panel's
// list, sends a scroll code through ControlWindowHScroll, then reads bar positions, atom colours
// and the repaint count. Atoms go in before the selection, because the symbol has to be listed to
// be found. WindowScrollPosition is checked apart from the fixture, as a plain function of its
// arguments.
class ColorBarsTest : public testing::Test {
 protected:
  ColorBarsTest() : model_(ui_) {}

  // The position 100 * i has to fit an int16_t, so i may go up to 327.
  void AddAtom(int i, const char* symbol, int16_t color) {
    model_.AddAtom(i, {static_cast<int16_t>(100 * i), 0, 0, 370, 370, 370, 0, 0, 0, color, 0});
    model_.SetSymbol(i, symbol);
  }
  void Select(const char* symbol) {
    Controls& c = ui_.ColorPanel();
    c.ListSetSelection(kSymbolList, c.ListFind(kSymbolList, symbol));
  }
  int Bar(int id) { return ui_.ColorPanel().GetScrollPos(id); }
  void Scroll(int bar, int code, int thumb = 0) {
    ControlWindowHScroll(ui_.ColorPanel(), bar, code, thumb, model_, ui_);
  }

  // The order matters: members are constructed as declared, and model_ takes a reference to ui_.
  HeadlessUi ui_;
  DisplayModel model_;
};

struct ScrollCase {
  int start, code, thumb, expected;
};

class ColorBarScrollTest : public ColorBarsTest, public testing::WithParamInterface<ScrollCase> {};

TEST_P(ColorBarScrollTest, MovesTheBar) {
  const ScrollCase& c = GetParam();
  ui_.ColorPanel().SetScrollPos(kRedBar, c.start);
  Scroll(kRedBar, c.code, c.thumb);
  EXPECT_EQ(Bar(kRedBar), c.expected);
}

// Both ends of the range are pinned: a page down from 30 would reach 34 and stops at 31, a page up
// from 2 would reach -2 and stops at 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, ColorBarScrollTest,
    testing::Values(ScrollCase{15, kSbLineUp, 0, 14}, ScrollCase{15, kSbLineDown, 0, 16},
                    // A page on 0..31 is 31 / 10 + 1 = 4 positions.
                    ScrollCase{15, kSbPageUp, 0, 11}, ScrollCase{15, kSbPageDown, 0, 19},
                    ScrollCase{30, kSbPageDown, 0, 31}, ScrollCase{2, kSbPageUp, 0, 0},
                    ScrollCase{0, kSbLineUp, 0, 0}, ScrollCase{31, kSbLineDown, 0, 31},
                    ScrollCase{15, kSbThumbTrack, 20, 20}, ScrollCase{15, kSbThumbPosition, 3, 3},
                    ScrollCase{15, kSbThumbTrack, 99, 31}, ScrollCase{15, kSbTop, 0, 15},
                    ScrollCase{15, kSbEndScroll, 0, 15}));

TEST_F(ColorBarsTest, DraggingRedRecoloursEveryCarbon) {
  AddAtom(1, "C", 0x1234);
  AddAtom(2, "H", 0x7FFF);
  AddAtom(3, "C", 0x0421);
  Select("C");
  // The new colour is put together from all three bars, so green and blue come from here and not
  // from the atoms' old colours. With red at 20 the result is 0x8000 + 3 * 1024 + 7 * 32 + 20 =
  // 0x8CF4.
  ui_.ColorPanel().SetScrollPos(kGreenBar, 7);
  ui_.ColorPanel().SetScrollPos(kBlueBar, 3);
  const int repaints = ui_.view_repaints;
  Scroll(kRedBar, kSbThumbTrack, 20);
  for (int i : {1, 3}) {
    const int16_t color = model_.Atom(i).color;
    EXPECT_LT(color, 0) << "the user's colours carry bit 15";
    EXPECT_EQ(color & 31, 20);
    // The colour is negative, so the shift brings in copies of the sign bit; the mask drops them.
    EXPECT_EQ((color >> 5) & 31, 7);
    EXPECT_EQ((color >> 10) & 31, 3);
  }
  EXPECT_EQ(model_.Atom(2).color, 0x7FFF);
  // Two carbons change, yet the view is repainted once.
  EXPECT_EQ(ui_.view_repaints, repaints + 1);
}

TEST_F(ColorBarsTest, EndOfScrollAndNoSelectionChangeNoAtom) {
  AddAtom(1, "C", 0x1234);
  ui_.ColorPanel().ListSetSelection(kSymbolList, -1);
  Scroll(kRedBar, kSbLineDown);
  // No test step set the bar, so 16 also shows that it stood at 15 before the scroll.
  EXPECT_EQ(Bar(kRedBar), 16) << "the bar moves all the same";
  EXPECT_EQ(model_.Atom(1).color, 0x1234);
  Select("C");
  Scroll(kRedBar, kSbEndScroll);
  EXPECT_EQ(model_.Atom(1).color, 0x1234);
}

TEST_F(ColorBarsTest, OtherBarsMoveWithoutRecolouring) {
  AddAtom(1, "C", 0x1234);
  DialogTemplate t;
  t.controls = {{ControlKind::kListBox, kSymbolList, "", 0, 0, 10, 10, kFlagSorted},
                {ControlKind::kScrollBar, 77, "", 0, 0, 10, 10}};
  HeadlessControls panel(t);
  panel.ListAdd(kSymbolList, "C");
  // Carbon is selected, so only the bar's id can be the reason that nothing is recoloured.
  panel.ListSetSelection(kSymbolList, 0);
  const int repaints = ui_.view_repaints;
  ControlWindowHScroll(panel, 77, kSbLineDown, 0, model_, ui_);
  EXPECT_EQ(panel.GetScrollPos(77), 1);
  EXPECT_EQ(model_.Atom(1).color, 0x1234);
  EXPECT_EQ(ui_.view_repaints, repaints);
}

TEST_F(ColorBarsTest, SyncShowsTheHighestNumberedAtomsColour) {
  AddAtom(1, "O", static_cast<int16_t>(1 | 2 << 5 | 3 << 10));
  // Bit 15 is set here to show that it does not leak into the blue value, which is read from bits
  // 10 to 14.
  AddAtom(2, "O", static_cast<int16_t>(0x8000 | 4 | 5 << 5 | 6 << 10));
  Select("O");
  SyncColorBars(ui_.ColorPanel(), model_);
  EXPECT_EQ(Bar(kRedBar), 4);
  EXPECT_EQ(Bar(kGreenBar), 5);
  EXPECT_EQ(Bar(kBlueBar), 6);
}

TEST_F(ColorBarsTest, SyncOfASymbolWithoutAtomsShowsPureRed) {
  AddAtom(1, "N", 0x1234);
  // Deleted atoms' symbols stay listed.
  ui_.ColorPanel().ListAdd(kSymbolList, "Xe");
  Select("Xe");
  SyncColorBars(ui_.ColorPanel(), model_);
  EXPECT_EQ(Bar(kRedBar), 31);
  EXPECT_EQ(Bar(kGreenBar), 0);
  EXPECT_EQ(Bar(kBlueBar), 0);
}

struct WindowScrollCase {
  int position, code, thumb, page, expected;
};

class WindowScrollTest : public testing::TestWithParam<WindowScrollCase> {};

TEST_P(WindowScrollTest, DefaultScrolling) {
  const WindowScrollCase& c = GetParam();
  EXPECT_EQ(WindowScrollPosition(c.position, c.code, c.thumb, c.page), c.expected);
}

// The positions run from 0 to 100: 97 + 7 is cut to 100, and 3 - 7 to 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, WindowScrollTest,
    testing::Values(
        WindowScrollCase{10, kSbLineUp, 0, 7, 9}, WindowScrollCase{10, kSbLineDown, 0, 7, 11},
        // A page is as many positions as whole lines or characters fit.
        WindowScrollCase{10, kSbPageDown, 0, 7, 17}, WindowScrollCase{10, kSbPageUp, 0, 7, 3},
        WindowScrollCase{97, kSbPageDown, 0, 7, 100}, WindowScrollCase{3, kSbPageUp, 0, 7, 0},
        WindowScrollCase{0, kSbLineUp, 0, 7, 0}, WindowScrollCase{10, kSbThumbPosition, 42, 7, 42},
        WindowScrollCase{10, kSbThumbPosition, 250, 7, 100},
        // Dragging does not scroll the window until the thumb is let go.
        WindowScrollCase{10, kSbThumbTrack, 42, 7, 10},
        WindowScrollCase{10, kSbEndScroll, 0, 7, 10}));

}  // namespace
}  // namespace wkalv
