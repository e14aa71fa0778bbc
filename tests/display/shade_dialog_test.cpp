/*
 * Runs the Shade dialog without a window and checks its controls, its settings and how it closes.
 * Most tests queue a DialogScript and call RunSetup, which plays it, then read the controls left
 * in ui.last_dialog. Two others call DialogProc on their own HeadlessControls, sending kInitDialog
 * first as a real opening would. The settings live in the ShadeDialog object rather than in the
 * controls, so they can be compared with what the controls show and carried into the next opening.
 */
#include <gtest/gtest.h>

#include "display/shade.h"
#include "model/display_model.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

class ShadeDialogTest : public ::testing::Test {
 protected:
  HeadlessUi ui;
  DisplayModel model{ui};
  ShadeDialog shade{model, ui};
};

TEST_F(ShadeDialogTest, TemplateHoldsTheControlsTheHandlersAddress) {
  const DialogTemplate t = ShadeDialogTemplate();
  EXPECT_EQ(t.id, kShadeTemplate);
  EXPECT_EQ(t.caption, "Shade");
  EXPECT_FALSE(t.in_pixels);
  struct Want {
    int id;
    ControlKind kind;
    const char* text;
  };
  // The scroll bars and the two readouts have no text in the template. The readouts are filled in
  // when the dialog opens, as the next test shows.
  for (const Want& w : {Want{kShAmbientBar, ControlKind::kScrollBar, ""},
                        Want{kShAtomSizeBar, ControlKind::kScrollBar, ""},
                        Want{kShAmbientText, ControlKind::kStatic, ""},
                        Want{kShAtomSizeText, ControlKind::kStatic, ""},
                        Want{kShShadows, ControlKind::kCheckBox, "Shadows"},
                        Want{kShOk, ControlKind::kDefPushButton, "OK"}}) {
    const ControlTemplate* c = FindControl(t, w.id);
    // Must be an ASSERT, because the lines below dereference c.
    ASSERT_NE(c, nullptr) << w.id;
    EXPECT_EQ(c->kind, w.kind) << w.id;
    EXPECT_EQ(c->text, w.text) << w.id;
    EXPECT_GT(c->width, 0);
    EXPECT_GT(c->height, 0);
  }
}

TEST_F(ShadeDialogTest, OpensWithTheStartSettings) {
  EXPECT_EQ(shade.RunSetup(), 1);
  // The controls stay readable after RunSetup has returned, so the checks below see the state in
  // which the dialog ended.
  const HeadlessControls& d = *ui.last_dialog;
  int lo, hi;
  d.GetScrollRange(kShAmbientBar, &lo, &hi);
  EXPECT_EQ(std::pair(lo, hi), std::pair(0, 100));
  d.GetScrollRange(kShAtomSizeBar, &lo, &hi);
  EXPECT_EQ(std::pair(lo, hi), std::pair(100, 170));
  EXPECT_EQ(d.GetScrollPos(kShAmbientBar), 25);
  EXPECT_EQ(d.GetScrollPos(kShAtomSizeBar), 130);
  EXPECT_EQ(d.GetText(kShAmbientText), "Ambient Light = 25%");
  EXPECT_EQ(d.GetText(kShAtomSizeText), "Atom Size = 130%");
  EXPECT_EQ(d.GetCheck(kShShadows), 0);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].template_id, kShadeTemplate);
}

TEST_F(ShadeDialogTest, ScrollCodesMoveTheirBarWithinItsRange) {
  struct Case {
    int bar, code, thumb, start, expected;
  };
  // A line step is 1 and a page step 10, and the result is clamped to the bar's range: ambient 4
  // less a page would be -6 and stops at 0, and atom size 165 plus a page would be 175 and stops
  // at 170. Both thumb codes take the thumb value itself, clamped the same way, so 50 on the size
  // bar becomes 100. The end-scroll, top and bottom codes leave the position alone, even when a
  // thumb value comes with them.
  const Case cases[] = {
      {kShAmbientBar, kSbLineUp, 0, 25, 24},
      {kShAmbientBar, kSbLineDown, 0, 25, 26},
      {kShAmbientBar, kSbPageUp, 0, 25, 15},
      {kShAmbientBar, kSbPageDown, 0, 25, 35},
      {kShAmbientBar, kSbThumbPosition, 70, 25, 70},
      {kShAmbientBar, kSbThumbTrack, 3, 25, 3},
      {kShAmbientBar, kSbLineUp, 0, 0, 0},
      {kShAmbientBar, kSbPageUp, 0, 4, 0},
      {kShAmbientBar, kSbPageDown, 0, 95, 100},
      {kShAmbientBar, kSbThumbTrack, 250, 25, 100},
      {kShAmbientBar, kSbEndScroll, 60, 25, 25},
      {kShAmbientBar, kSbTop, 0, 25, 25},
      {kShAtomSizeBar, kSbLineUp, 0, 130, 129},
      {kShAtomSizeBar, kSbLineDown, 0, 170, 170},
      {kShAtomSizeBar, kSbPageUp, 0, 105, 100},
      {kShAtomSizeBar, kSbPageDown, 0, 165, 170},
      {kShAtomSizeBar, kSbThumbPosition, 150, 130, 150},
      {kShAtomSizeBar, kSbThumbPosition, 50, 130, 100},
      {kShAtomSizeBar, kSbBottom, 0, 130, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "bar " << c.bar << " code " << c.code << " from " << c.start);
    const bool ambient = c.bar == kShAmbientBar;
    // Just the field under test is given the start value. The other keeps its default, 130 or 25,
    // and the checks at the end of the loop use that to show that one bar does not disturb the
    // other.
    ShadeSettings s;
    (ambient ? s.ambient : s.atom_size) = static_cast<int16_t>(c.start);
    shade.set_settings(s);
    ui.QueueDialog(DialogScript().Scroll(c.bar, c.code, c.thumb));
    shade.RunSetup();
    const HeadlessControls& d = *ui.last_dialog;
    // The stored setting, the bar position and the readout must all agree after the scroll, so
    // each is checked on its own.
    EXPECT_EQ(ambient ? shade.ambient() : shade.atom_size(), c.expected);
    EXPECT_EQ(d.GetScrollPos(c.bar), c.expected);
    if (ambient) {
      EXPECT_EQ(d.GetText(kShAmbientText), "Ambient Light = " + std::to_string(c.expected) + "%");
      EXPECT_EQ(shade.atom_size(), 130);
    } else {
      EXPECT_EQ(d.GetText(kShAtomSizeText), "Atom Size = " + std::to_string(c.expected) + "%");
      EXPECT_EQ(shade.ambient(), 25);
    }
  }
}

TEST_F(ShadeDialogTest, ScrollOfAnotherControlChangesNothing) {
  HeadlessControls d(ShadeDialogTemplate());
  // Without this message the readout checked at the end would still hold the template's empty
  // text.
  shade.DialogProc(d, DialogMessage::kInitDialog);
  shade.DialogProc(d, DialogMessage::kHScroll, kShShadows, kSbLineDown, 0);
  // Sent with a thumb value of 90, which would show up as ambient 90 if the handler went by the
  // scroll code without checking which control sent it.
  shade.DialogProc(d, DialogMessage::kHScroll, kShAmbientText, kSbThumbPosition, 90);
  EXPECT_EQ(shade.ambient(), 25);
  EXPECT_EQ(shade.atom_size(), 130);
  EXPECT_EQ(d.GetText(kShAmbientText), "Ambient Light = 25%");
}

// The Inspect steps run while the dialog is still open, so they show that a press changes the
// setting at once and does not wait for OK. Three presses in all leave it at 1.
TEST_F(ShadeDialogTest, ShadowsBoxTogglesAndShowsTheSetting) {
  ui.QueueDialog(DialogScript()
                     .Press(kShShadows)
                     .Inspect([&](HeadlessControls& d) {
                       EXPECT_EQ(shade.shadows(), 1);
                       EXPECT_EQ(d.GetCheck(kShShadows), 1);
                     })
                     .Press(kShShadows)
                     .Inspect([&](HeadlessControls& d) {
                       EXPECT_EQ(shade.shadows(), 0);
                       EXPECT_EQ(d.GetCheck(kShShadows), 0);
                     })
                     .Press(kShShadows)
                     .Press(kShOk));
  EXPECT_EQ(shade.RunSetup(), 1);
  EXPECT_EQ(shade.shadows(), 1);
}

// OK, Cancel and close all end with the result 1, so the result does not tell a caller which of
// them was used.
TEST_F(ShadeDialogTest, OkCancelAndCloseEndTheDialogOtherCommandsDoNot) {
  struct Case {
    DialogMessage message;
    int id;
    bool ends;
  };
  for (const Case& c :
       {Case{DialogMessage::kCommand, kShOk, true}, Case{DialogMessage::kCommand, kDlgCancel, true},
        Case{DialogMessage::kClose, 0, true}, Case{DialogMessage::kCommand, kShAmbientBar, false},
        Case{DialogMessage::kCommand, 9999, false}}) {
    SCOPED_TRACE(c.id);
    HeadlessControls d(ShadeDialogTemplate());
    shade.DialogProc(d, DialogMessage::kInitDialog);
    // The handler returns 0 whether or not the dialog ends, so the ending has to be read from
    // ended().
    EXPECT_EQ(shade.DialogProc(d, c.message, c.id, kBnClicked), 0);
    EXPECT_EQ(d.ended(), c.ends);
    if (c.ends) {
      EXPECT_EQ(d.result(), 1);
    }
  }
  // None of the commands sent above may have toggled the shadows along the way.
  EXPECT_EQ(shade.shadows(), 0);
}

// The first opening ends with Close rather than OK and its changes are kept all the same. The
// second runs without a script, so last_dialog then shows what kInitDialog loaded from the stored
// settings: ambient 80, and atom size 130 plus one page, 140.
TEST_F(ShadeDialogTest, SettingsLastFromOneOpeningToTheNext) {
  ui.QueueDialog(DialogScript()
                     .Scroll(kShAmbientBar, kSbThumbPosition, 80)
                     .Scroll(kShAtomSizeBar, kSbPageDown)
                     .Press(kShShadows)
                     .Close());
  shade.RunSetup();
  shade.RunSetup();
  const HeadlessControls& d = *ui.last_dialog;
  EXPECT_EQ(d.GetScrollPos(kShAmbientBar), 80);
  EXPECT_EQ(d.GetScrollPos(kShAtomSizeBar), 140);
  EXPECT_EQ(d.GetText(kShAmbientText), "Ambient Light = 80%");
  EXPECT_EQ(d.GetText(kShAtomSizeText), "Atom Size = 140%");
  EXPECT_EQ(d.GetCheck(kShShadows), 1);
}

}  // namespace
}  // namespace wkalv
