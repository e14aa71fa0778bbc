// The Qt backend against the in-memory one: the same operations give the
// same results, only the user's actions notify, and dialogs, message boxes,
// cursors and the clipboard are real.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <vector>

#include "gui_support.h"
#include "qtui/qt_controls.h"
#include "screen/qt_ui.h"
#include "ui/headless_controls.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

using test::ById;
using test::WhenModal;
using K = ControlKind;

// The form that the control tests below build, with fixed ids they use as plain numbers: 10 list,
// 11 combo, 12 edit, 13 check box, 20 and 21 plain radio buttons, 50 scroll bar, 60 push button.
// Id 12 is given twice on purpose, edit first, because a lookup must find the edit. The automatic
// radio buttons form two groups, 30 with 31 and 40 alone, each opened by kFlagGroupStart, so a
// test can see that a click in one leaves the other as it was.
DialogTemplate SampleTemplate() {
  DialogTemplate t;
  t.id = 77;
  t.caption = "Sample";
  t.width = 200;
  t.height = 120;
  t.controls = {
      {K::kListBox, 10, "", 4, 4, 60, 60, kFlagSorted | kFlagNotify | kFlagBorder},
      {K::kComboBox, 11, "", 70, 4, 60, 40},
      {K::kEdit, 12, "start", 70, 20, 60, 12, kFlagBorder},
      {K::kStatic, 12, "label with the edit's id", 70, 34, 60, 8},
      {K::kCheckBox, 13, "Box", 140, 4, 50, 10},
      {K::kRadioButton, 20, "One", 140, 16, 50, 10},
      {K::kRadioButton, 21, "Two", 140, 28, 50, 10},
      {K::kAutoRadioButton, 30, "A", 140, 40, 50, 10, kFlagGroupStart},
      {K::kAutoRadioButton, 31, "B", 140, 52, 50, 10},
      {K::kAutoRadioButton, 40, "C", 140, 64, 50, 10, kFlagGroupStart},
      {K::kScrollBar, 50, "", 4, 70, 120, 10},
      {K::kPushButton, 60, "Push", 4, 90, 40, 14},
  };
  return t;
}

// What a script of program operations leaves, read through Controls only.
std::vector<std::string> Script(Controls& c) {
  std::vector<std::string> out;
  // Numbers, indexes and flags become strings too, so a whole run is one flat list and two
  // backends compare entry by entry. As v is taken by value, decltype(v) is the bare type, without
  // reference or const, and the is_same test works.
  auto put = [&](auto v) {
    if constexpr (std::is_same_v<decltype(v), std::string>) {
      out.push_back(v);
    } else {
      out.push_back(std::to_string(v));
    }
  };
  // The list is kFlagSorted, and the words differ in case as well as in letters, so the recorded
  // indexes and the texts read back show how a backend orders "Alpha" against "alpha". No order is
  // asserted here; the two backends just have to agree.
  for (const char* s : {"beta", "Alpha", "gamma", "alpha", "Beta"}) put(c.ListAdd(10, s));
  for (int i = 0; i < c.ListCount(10); ++i) put(c.ListText(10, i));
  put(c.ListSelection(10));
  c.ListSetSelection(10, 2);
  put(c.GetText(10));
  c.ListAdd(10, "a");  // before the selection: the selection moves with its item
  put(c.ListSelection(10));
  // Past the end: the list holds six items by now, the five words and "a". What becomes of the
  // selection is recorded, not assumed.
  c.ListSetSelection(10, 99);
  put(c.ListSelection(10));
  c.ListAdd(11, "x");
  c.ListAdd(11, "y");
  // Read before anything is selected, to record whether adding items to a combo box selects one by
  // itself.
  put(c.ListSelection(11));
  c.ListSetSelection(11, 1);
  put(c.GetText(11));
  put(c.GetText(12));
  c.SetText(12, "typed 1.5");
  put(c.GetText(12));
  // Checks 21 out of the run 20 to 21. These are plain radio buttons, so the program sets their
  // state itself.
  c.CheckRadioButton(20, 21, 21);
  put(c.GetCheck(20));
  put(c.GetCheck(21));
  c.SetCheck(30, 1);
  c.SetCheck(30, 0);  // the program may leave a group with none checked
  put(c.GetCheck(30));
  put(c.GetCheck(31));
  put(c.GetCheck(60));  // a push button is never checked
  // The range is 0 to 31, and the two positions that follow lie beyond either end, 99 above and -3
  // below, so the entries show how a backend treats positions out of range.
  c.SetScrollRange(50, 0, 31);
  c.SetScrollPos(50, 99);
  put(c.GetScrollPos(50));
  c.SetScrollPos(50, -3);
  put(c.GetScrollPos(50));
  c.Enable(60, false);
  put(c.IsEnabled(60));
  // No control has the id 99. Asking about it and reading its text belong to the script, since
  // both backends must answer alike for an unknown id.
  put(c.Has(99));
  put(c.GetText(99));
  c.ListReset(10);
  put(c.ListCount(10));
  put(c.ListSelection(10));
  return out;
}

// Runs the same script on both backends, built from one template, and compares what each leaves.
// Both callbacks, for commands and for scrolling, write into the one vector, so a single check
// that it is empty covers every notification the script could have caused.
TEST(QtControls, BehaveAsTheInHeadlessControls) {
  const DialogTemplate t = SampleTemplate();
  HeadlessControls memory(t);
  QWidget window;
  QtControls qt;
  std::vector<std::pair<int, int>> commands;
  qt.Build(t, &window, DialogUnits{},
           {[&](int id, int code) { commands.emplace_back(id, code); },
            [&](int id, int code, int) { commands.emplace_back(id, code); }});
  EXPECT_EQ(Script(qt), Script(memory));
  EXPECT_TRUE(commands.empty()) << "the program's own changes notify nobody";
}

// With units of 8 by 16 the check box at 140, 4, sized 50 by 10, lands at x = 140 * 8 / 4 = 280
// and y = 4 * 16 / 8 = 8, with a width of 50 * 8 / 4 = 100 and a height of 10 * 16 / 8 = 20.
TEST(QtControls, WidgetsAreNamedAndPlacedInDialogUnits) {
  QWidget window;
  QtControls qt;
  qt.Build(SampleTemplate(), &window, DialogUnits{8, 16}, {});
  // x * 8 / 4 and y * 16 / 8.
  EXPECT_EQ(ById(&window, 13)->geometry(), QRect(280, 8, 100, 20));
  EXPECT_TRUE(qobject_cast<QLineEdit*>(ById(&window, 12))) << "the first of an id is found";
}

// Holds the sample form in a visible window and records what it reports: commands as pairs of id
// and code, scrolling with the thumb position as well. Tests act on the widgets as a user would
// and then compare these records, in order.
class UserActionTest : public testing::Test {
 protected:
  void SetUp() override {
    qt_.Build(SampleTemplate(), &window_, DialogUnits{},
              {[this](int id, int code) { commands_.emplace_back(id, code); },
               [this](int id, int code, int thumb) {
                 scrolls_.push_back({id, code, thumb});
               }});
    window_.resize(480, 240);
    window_.show();
  }
  QWidget window_;
  QtControls qt_;
  std::vector<std::pair<int, int>> commands_;
  struct Scroll {
    int id, code, thumb;
  };
  std::vector<Scroll> scrolls_;
};

// A click on a button's mark, where a check box or radio button takes it.
void ClickMark(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

TEST_F(UserActionTest, ButtonsReportClicks) {
  ClickMark(ById(&window_, 13));
  EXPECT_EQ(qt_.GetCheck(13), 1) << "an automatic box toggles itself";
  // A plain radio button waits for the program to check it.
  ClickMark(ById(&window_, 20));
  EXPECT_EQ(qt_.GetCheck(20), 0);
  // Automatic ones check themselves and clear the rest of their group only.
  qt_.SetCheck(40, 1);
  ClickMark(ById(&window_, 30));
  ClickMark(ById(&window_, 31));
  EXPECT_EQ(qt_.GetCheck(30), 0);
  EXPECT_EQ(qt_.GetCheck(31), 1);
  EXPECT_EQ(qt_.GetCheck(40), 1);
  // One entry for each click and no more: 30 loses its check when 31 is clicked, but that is not
  // reported as a click on 30.
  const std::vector<std::pair<int, int>> expected = {
      {13, kBnClicked}, {20, kBnClicked}, {30, kBnClicked}, {31, kBnClicked}};
  EXPECT_EQ(commands_, expected);
}

TEST_F(UserActionTest, ListsComboAndEditReportTheirNotifications) {
  qt_.ListAdd(10, "H");
  qt_.ListAdd(10, "C");
  auto* list = ById<QListWidget>(&window_, 10);
  // The list sorts, so "C" is item 0 and "H", though added first, is item 1. That is why the click
  // on this point must read back "H".
  const QPoint second = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(qt_.GetText(10), "H");
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
  // A simulated double click also sends ordinary presses, so the number of notifications in
  // between is left open. Only the first and the last are fixed, and the size check keeps front()
  // and back() off an empty vector.
  ASSERT_GE(commands_.size(), 2u);
  EXPECT_EQ(commands_.front(), std::make_pair(10, kLbnSelChange));
  EXPECT_EQ(commands_.back(), std::make_pair(10, kLbnDblClk));
  commands_.clear();
  qt_.ListAdd(11, "one");
  qt_.ListAdd(11, "two");
  // Qt sends activated when a user picks an entry, not when the program changes the index, so
  // emitting it stands for the user's choice without opening the popup.
  emit ById<QComboBox>(&window_, 11)->activated(1);
  auto* edit = ById<QLineEdit>(&window_, 12);
  edit->setFocus();
  QTest::keyClicks(edit, "7");
  const std::vector<std::pair<int, int>> expected = {{11, kCbnSelChange}, {12, kEnChange}};
  EXPECT_EQ(commands_, expected);
}

// In "gr\xC3\xBCn.dat" the two bytes C3 BC are one UTF-8 letter. In the bond line E5 would open a
// three-byte sequence but a quote follows, so the text is no UTF-8 and is shown as Latin-1.
// Reading back must give the single byte E5 again, not the two bytes UTF-8 has for the letter
// shown; otherwise text would change just by passing through a control.
TEST_F(UserActionTest, TextsShowAsTheirBytesMeanAndReadBackAsGiven) {
  struct Case {
    const char* bytes;
    QString shown;
  };
  const Case cases[] = {
      {"water.dat", "water.dat"},
      // A file name from the file system: UTF-8.
      {"gr\xC3\xBCn.dat", QString::fromUtf8("gr\xC3\xBCn.dat")},
      // The bond mark of a work-file line: no UTF-8, shown byte by byte.
      {"o(\"1s\",1,\"\xE5\",2)", QString::fromLatin1("o(\"1s\",1,\"\xE5\",2)")},
  };
  auto* edit = ById<QLineEdit>(&window_, 12);
  auto* list = ById<QListWidget>(&window_, 10);
  for (const Case& c : cases) {
    qt_.SetText(12, c.bytes);
    EXPECT_EQ(edit->text(), c.shown) << c.bytes;
    EXPECT_EQ(qt_.GetText(12), c.bytes);
    qt_.ListReset(10);
    qt_.ListAdd(10, c.bytes);
    EXPECT_EQ(list->item(0)->text(), c.shown) << c.bytes;
    EXPECT_EQ(qt_.ListText(10, 0), c.bytes);
  }
  // What the user types is read as UTF-8.
  edit->clear();
  edit->setFocus();
  // The event carries the letter as its text with no key code, and the line edit inserts that
  // text. The two bytes expected back show that typed text is not returned as Latin-1, whatever
  // the program had set before.
  QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\xC3\xBC"));
  QApplication::sendEvent(edit, &key);
  EXPECT_EQ(qt_.GetText(12), "\xC3\xBC");
}

TEST_F(UserActionTest, ADoubleClickWhoseFirstClickRebuiltTheListEndsThere) {
  // As a file list that enters the directory a click picks.
  qt_.ListAdd(10, "[a]");
  qt_.ListAdd(10, "[b]");
  int rebuilds = 0;
  auto* list = ById<QListWidget>(&window_, 10);
  commands_.clear();
  QObject::connect(list, &QListWidget::itemSelectionChanged, &window_, [&] {
    // Emptying the list can change the selection too. Without this return such a signal would
    // count as a pick and start another rebuild from inside the first.
    if (list->selectedItems().isEmpty()) return;
    ++rebuilds;
    qt_.ListReset(10);
    qt_.ListAdd(10, "[c]");
    qt_.ListAdd(10, "[d]");
  });
  // Taken before the rebuild and used for both clicks: by the second one "[d]" lies where "[b]"
  // was, and it must be neither selected nor reported as double-clicked.
  const QPoint second = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(rebuilds, 1) << "the second click does not pick what moved under it";
  EXPECT_EQ(std::count(commands_.begin(), commands_.end(), std::make_pair(10, kLbnDblClk)), 0);
  EXPECT_EQ(qt_.ListSelection(10), -1);
}

// The bar only reports what the user asks for; its owner decides and calls SetScrollPos. The two
// steps give one code each, and the drag gives three: track while it moves, then position and end
// of scroll on release. The wanted position 25 travels in the thumb argument, since the bar itself
// is back at 10.
TEST_F(UserActionTest, ScrollBarsReportCodesAndMoveOnlyWhenTold) {
  auto* bar = ById<QScrollBar>(&window_, 50);
  qt_.SetScrollRange(50, 0, 31);
  qt_.SetScrollPos(50, 10);
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  bar->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(bar->value(), 10) << "the owner did not move it";
  bar->setSliderDown(true);
  bar->setSliderPosition(25);
  bar->setSliderDown(false);
  EXPECT_EQ(bar->value(), 10);
  ASSERT_EQ(scrolls_.size(), 5u);
  const int codes[] = {kSbLineDown, kSbPageUp, kSbThumbTrack, kSbThumbPosition, kSbEndScroll};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(scrolls_[i].code, codes[i]) << i;
  EXPECT_EQ(scrolls_[2].thumb, 25);
  EXPECT_EQ(scrolls_[3].thumb, 25);
}

// A dialog object with every default handler.
class PlainDialog : public DialogObject {};

class QtUiTest : public testing::Test {
 protected:
  QtUi ui_;
};

// RunModal returns only when the dialog has ended, so WhenModal has to be given its action
// beforehand. Button 3000 is clicked first and visibility read before the closing click, to show
// that an ordinary command leaves the dialog open. OK, Cancel and the close box all return 1, so
// the result does not tell which was used.
TEST_F(QtUiTest, ADefaultDialogEndsOnOkAndCancelOnly) {
  DialogTemplate t;
  t.id = 5;
  t.caption = "Plain";
  t.controls = {{K::kPushButton, 3000, "Other", 4, 4, 40, 14},
                {K::kPushButton, kDlgOk, "OK", 50, 4, 40, 14},
                {K::kPushButton, kDlgCancel, "Cancel", 96, 4, 40, 14}};
  for (int closer : {kDlgOk, kDlgCancel}) {
    PlainDialog dialog;
    bool still_open = false;
    WhenModal([&](QWidget* w) {
      QTest::mouseClick(ById<QPushButton>(w, 3000), Qt::LeftButton);
      still_open = w->isVisible();
      QTest::mouseClick(ById<QPushButton>(w, closer), Qt::LeftButton);
    });
    EXPECT_EQ(ui_.RunModal(dialog, t, Window::kMain), 1);
    EXPECT_TRUE(still_open) << closer;
  }
  // The close box: the default OnClose ends with 1 too.
  PlainDialog dialog;
  WhenModal([](QWidget* w) { w->close(); });
  EXPECT_EQ(ui_.RunModal(dialog, t, Window::kMain), 1);
  EXPECT_FALSE(ui_.InModalLoop());
}

// No WhenModal action is prepared here: if the dialog did open, nothing would close it and
// RunModal would not return.
TEST_F(QtUiTest, ADialogThatEndsWhileStartingIsNeverShown) {
  struct Immediate : DialogObject {
    void OnInitDialog(Controls& dlg) override { dlg.EndDialog(7); }
  } dialog;
  DialogTemplate t;
  t.controls = {{K::kPushButton, 1, "OK", 4, 4, 40, 14}};
  EXPECT_EQ(ui_.RunModal(dialog, t, Window::kMain), 7);
}

// One message box: the style flags passed in, the icon and buttons they must produce, the button
// to press and the id that MessageBox must then return.
struct BoxCase {
  unsigned style;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton press;
  int answer;
};

// QtUiTest is an ordinary fixture that supplies ui_; adding WithParamInterface is what lets TEST_P
// and GetParam work on top of it.
class MessageBoxTest : public QtUiTest, public testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTest, TextCaptionIconButtonsAndAnswer) {
  const BoxCase& c = GetParam();
  // Filled in while the box is open and compared after it has closed. No case expects NoIcon, so
  // the test fails if the action never ran.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QString text, title;
  WhenModal([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    icon = box->icon();
    buttons = box->standardButtons();
    text = box->text();
    title = box->windowTitle();
    box->button(c.press)->click();
  });
  EXPECT_EQ(ui_.MessageBox(Window::kMain, "Save current changes: <a&b>", "", c.style), c.answer);
  EXPECT_EQ(icon, c.icon);
  EXPECT_EQ(buttons, c.buttons);
  EXPECT_EQ(text, "Save current changes: <a&b>");
  EXPECT_EQ(title, "");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxTest,
    testing::Values(BoxCase{kMbOk | kMbIconQuestion, QMessageBox::Question, QMessageBox::Ok,
                            QMessageBox::Ok, kIdOk},
                    BoxCase{kMbOkCancel | kMbIconExclamation, QMessageBox::Warning,
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, kIdCancel},
                    BoxCase{kMbYesNoCancel | kMbIconQuestion, QMessageBox::Question,
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                            QMessageBox::No, kIdNo},
                    BoxCase{kMbYesNo | kMbIconHand, QMessageBox::Critical,
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, kIdYes},
                    BoxCase{kMbOk | kMbIconAsterisk, QMessageBox::Information, QMessageBox::Ok,
                            QMessageBox::Ok, kIdOk}));

TEST_F(QtUiTest, CursorsKeepOneSavedSlot) {
  CursorSet cursors(ui_);
  cursors.ShowWaitCursor();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  cursors.ShowCrossCursor();  // overwrites the slot: it now holds the wait cursor
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  cursors.RestoreCursor();
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  // The arrow is shown by having no override cursor at all. Override cursors belong to the whole
  // application, so this also leaves none behind for later tests.
  ui_.SetCursor(CursorKind::kArrow);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// While held, the seven calls below only change what is remembered, and the application has no
// override cursor. Letting go applies the last shape, the cross, without passing through the wait
// cursor.
TEST_F(QtUiTest, HeldCursorReachesTheWindowSystemOnceWithTheLastShape) {
  ui_.HoldCursor(true);
  CursorSet cursors(ui_);
  for (int touch = 0; touch < 3; ++touch) {
    cursors.ShowWaitCursor();
    cursors.RestoreCursor();
  }
  cursors.ShowCrossCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  ui_.HoldCursor(false);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  ui_.SetCursor(CursorKind::kArrow);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The pixels are 0xAARRGGBB, an opaque red and an opaque green. Two different colours side by side
// would reveal swapped channels as well as swapped pixels.
TEST_F(QtUiTest, PicturesReachTheClipboard) {
  Image image;
  image.width = 2;
  image.height = 1;
  image.pixels = {0xFFFF0000u, 0xFF00FF00u};
  ui_.SetClipboardImage(image);
  const QImage q = QApplication::clipboard()->image();
  ASSERT_EQ(q.size(), QSize(2, 1));
  EXPECT_EQ(q.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(q.pixel(1, 0), 0xFF00FF00u);
}

// Unlike RunModal, CreateModeless returns at once with a handle, so the test can click and close
// the window directly. Closing must reach both sides: the dialog object no longer counts as open,
// and the handle no longer leads to any controls.
TEST_F(QtUiTest, AModelessWindowLivesUntilItsCloseBox) {
  struct Counting : ModelessDialog {
    int commands = 0;
    void OnCommand(int, int, Controls&) override { ++commands; }
  } dialog;
  DialogTemplate t;
  t.caption = "View";
  t.controls = {{K::kAutoRadioButton, kViewFront, "Front", 4, 8, 34, 12, kFlagGroupStart}};
  const int handle = ui_.CreateModeless(dialog, t, Window::kMain);
  ASSERT_GT(handle, 0);
  EXPECT_TRUE(dialog.is_open());
  ModelessDialogWindow* w = ui_.ModelessWindow(handle);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(ById<QAbstractButton>(w, kViewFront), Qt::LeftButton);
  EXPECT_EQ(dialog.commands, 1);
  w->close();
  EXPECT_FALSE(dialog.is_open());
  EXPECT_EQ(ui_.ModelessControls(handle), nullptr);
}

}  // namespace
}  // namespace wkalv
