/*
 * Runs dialogs, message boxes and cursor changes against an in-memory UI, then checks number
 * formatting and parsing. One small template supplies the controls for the dialog tests. Some
 * tests send messages straight to a dialog object, while others go through HeadlessUi, which plays
 * queued scripts and answers and keeps records the tests read afterwards. Queues and scripts must
 * therefore be filled before the call that consumes them.
 */
#include "ui/headless_ui.h"

#include <gtest/gtest.h>

#include "ui/format.h"
#include "ui/ids.h"
#include "ui/panel_templates.h"

namespace wkalv {
namespace {

// List 10 sorts and notifies while list 11 does neither, so the same input shows both behaviours.
// Radio button 13 starts the group that 14 belongs to.
DialogTemplate SmallDialog() {
  DialogTemplate t;
  t.id = 99;
  t.caption = "Test";
  t.controls = {
      {ControlKind::kListBox, 10, "", 0, 0, 10, 10, kFlagSorted | kFlagNotify},
      {ControlKind::kListBox, 11, "", 0, 0, 10, 10},
      {ControlKind::kCheckBox, 12, "Box", 0, 0, 10, 10},
      {ControlKind::kAutoRadioButton, 13, "A", 0, 0, 10, 10, kFlagGroupStart},
      {ControlKind::kAutoRadioButton, 14, "B", 0, 0, 10, 10},
      {ControlKind::kEdit, 15, "start", 0, 0, 10, 10},
      {ControlKind::kDefPushButton, kDlgOk, "OK", 0, 0, 10, 10},
      {ControlKind::kPushButton, kDlgCancel, "Cancel", 0, 0, 10, 10},
      {ControlKind::kPushButton, 16, "Other", 0, 0, 10, 10},
  };
  return t;
}

// Records what the dialog was told, and ends only through the base class.
class RecordingDialog : public DialogObject {
 public:
  void OnInitDialog(Controls& c) override {
    // The mixed case matters: plain byte order would give C, a, b, while ignoring case gives a, b,
    // C.
    for (const char* s : {"b", "C", "a"}) c.ListAdd(10, s);
    for (const char* s : {"b", "C", "a"}) c.ListAdd(11, s);
  }
  void OnCommand(int id, int code, Controls& c) override {
    // Recorded before the base class handles it, so the command that ends the dialog is in the
    // list too.
    events.push_back({id, code});
    DialogObject::OnCommand(id, code, c);
  }
  std::vector<std::pair<int, int>> events;
};

TEST(HeadlessControlsTest, SortedListsIgnoreCaseAndUnsortedKeepOrder) {
  RecordingDialog d;
  HeadlessControls c(SmallDialog());
  d.DialogProc(c, DialogMessage::kInitDialog);
  EXPECT_EQ(c.ListText(10, 0), "a");
  EXPECT_EQ(c.ListText(10, 1), "b");
  EXPECT_EQ(c.ListText(10, 2), "C");
  EXPECT_EQ(c.ListText(11, 0), "b");
  EXPECT_EQ(c.ListFind(11, "a"), 2);
  EXPECT_EQ(c.ListFind(11, "z"), -1);
  // With three items, index 7 is out of range and leaves nothing selected.
  c.ListSetSelection(10, 7);
  EXPECT_EQ(c.ListSelection(10), -1);
}

TEST(HeadlessControlsTest, MissingIdsAreIgnored) {
  HeadlessControls c(SmallDialog());
  c.SetText(777, "x");
  EXPECT_EQ(c.GetText(777), "");
  EXPECT_EQ(c.GetCheck(777), 0);
  EXPECT_EQ(c.ListAdd(777, "x"), -1);
  EXPECT_FALSE(c.Has(777));
}

TEST(HeadlessUiTest, ScriptedDialogNotifiesAndEndsOnOkOnly) {
  HeadlessUi ui;
  RecordingDialog d;
  ui.QueueDialog(DialogScript()
                     .Select(10, 1)
                     .Select(11, 1)  // not a notifying list
                     .Press(12)
                     .Press(14)
                     .SetText(15, "typed")
                     .Press(16)
                     .Press(kDlgOk)
                     .Press(16));
  EXPECT_EQ(ui.RunModal(d, SmallDialog(), Window::kMain), 1);
  // Selecting in list 11 changes its selection but adds no event. OK ends the run, so the second
  // press of 16 is absent.
  const std::vector<std::pair<int, int>> expected = {{10, kLbnSelChange}, {12, kBnClicked},
                                                     {14, kBnClicked},    {15, kEnChange},
                                                     {16, kBnClicked},    {kDlgOk, kBnClicked}};
  EXPECT_EQ(d.events, expected);
  ASSERT_TRUE(ui.last_dialog);
  EXPECT_EQ(ui.last_dialog->GetCheck(12), 1);
  EXPECT_EQ(ui.last_dialog->GetCheck(13), 0);
  EXPECT_EQ(ui.last_dialog->GetCheck(14), 1);
  EXPECT_EQ(ui.last_dialog->GetText(15), "typed");
  EXPECT_EQ(ui.last_dialog->ListSelection(11), 1);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_TRUE(ui.dialogs[0].scripted);
}

TEST(HeadlessUiTest, UnscriptedDialogIsClosed) {
  HeadlessUi ui;
  RecordingDialog d;
  EXPECT_EQ(ui.RunModal(d, SmallDialog(), Window::kMain), 1);  // the default close
  EXPECT_FALSE(ui.dialogs[0].scripted);
}

TEST(HeadlessUiTest, MessageBoxAnswersFromQueueThenFirstButton) {
  HeadlessUi ui;
  // The one queued answer is used up by the first box; later boxes fall back to their first
  // button, Yes or OK.
  ui.QueueAnswer(kIdCancel);
  EXPECT_EQ(ui.MessageBox(Window::kMain, "a", "EditFile", kMbYesNoCancel), kIdCancel);
  EXPECT_EQ(ui.MessageBox(Window::kMain, "b", "", kMbYesNoCancel), kIdYes);
  EXPECT_EQ(ui.MessageBox(Window::kMain, "c", "", kMbOk), kIdOk);
  ASSERT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.messages[0].caption, "EditFile");
}

TEST(HeadlessUiTest, CursorSetKeepsOneSavedSlot) {
  HeadlessUi ui;
  CursorSet cursors(ui);
  cursors.ShowCrossCursor();
  cursors.ShowWaitCursor();  // overwrites the saved arrow with the cross
  cursors.RestoreCursor();
  EXPECT_EQ(ui.cursor, CursorKind::kCross);
}

// Holds the id of the latest command, not a tally; 0 means none has arrived.
class CountingModeless : public ModelessDialog {
 public:
  void OnCommand(int id, int, Controls&) override { last = id; }
  int last = 0;
};

TEST(HeadlessUiTest, ModelessOpenFlagFollowsTheWindow) {
  HeadlessUi ui;
  CountingModeless m;
  const int h = ui.CreateModeless(m, SmallDialog(), Window::kMain);
  EXPECT_TRUE(m.is_open());
  ASSERT_NE(ui.ModelessControls(h), nullptr);
  ui.ClickModeless(h, 14);
  EXPECT_EQ(m.last, 14);
  ui.CloseModeless(h);
  EXPECT_FALSE(m.is_open());
  EXPECT_EQ(ui.ModelessControls(h), nullptr);
}

TEST(FormatTest, NumbersIgnoreTheCLibraryLocale) {
  // On success setlocale returns the name of the new locale, and null means nothing changed, so
  // skipping needs no reset. German writes 1.5 as 1,5, which would expose locale-dependent code.
  const char* previous = setlocale(LC_ALL, "de_DE.UTF-8");
  if (!previous) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(FormatG(1.5, 3), "1.5");
  // The exponent 3 is not below the precision of 3, so %g rules choose exponent form.
  EXPECT_EQ(FormatG(1050, 3), "1.05e+03");
  EXPECT_EQ(Format("%3.3e", 0.25), "2.500e-01");
  EXPECT_DOUBLE_EQ(ParseDouble("1.5"), 1.5);
  // The locale is process-wide and would leak into later tests; the EXPECT checks above let a
  // failure still reach this line.
  setlocale(LC_ALL, "C");
}

TEST(FormatTest, ParseReadsThePrefixAndZeroForText) {
  size_t used = 0;
  EXPECT_DOUBLE_EQ(ParseDouble("  300              ", &used), 300);
  // Two leading blanks and three digits count; the trailing blanks do not.
  EXPECT_EQ(used, 5u);
  EXPECT_DOUBLE_EQ(ParseDouble("abc", &used), 0);
  EXPECT_EQ(used, 0u);
  EXPECT_DOUBLE_EQ(ParseDouble("-2.5e1x"), -25);
}

}  // namespace
}  // namespace wkalv
