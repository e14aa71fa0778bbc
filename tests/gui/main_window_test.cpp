// The main window as start-up leaves it: the four children tiled by the
// screen formulas, every control of the panels, their first states and looks,
// and the checks that come before any window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>
#include <algorithm>

#include "gui_support.h"
#include "ui/ids.h"
#include "ui/panel_templates.h"
#include "workbench/info_windows.h"
#include "workbench/version.h"

namespace wkalv {
namespace {

using test::ById;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Every test gets a program of its own, started in a directory of its own, so the files and window
// states one test leaves behind cannot reach the next.
class MainWindowTest : public testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, which is why the tests use program_
  // without checking it for null.
  void SetUp() override {
    program_ = test::StartVga(dir_);
    ASSERT_NE(program_, nullptr);
  }
  // Declared before program_ and therefore destroyed after it: the program ends while its
  // directory object still exists.
  TempDir dir_;
  std::unique_ptr<Program> program_;
};

TEST_F(MainWindowTest, ChildrenTileTheClientArea) {
  EXPECT_EQ(test::ShownTitle(&program_->main_window()), kProgramTitle);
  // 640 x 480 asked for; as wide as the panels' texts need where that is more.
  const QSize client = program_->main_window().client()->size();
  // The width is not fixed at 640, so every later expectation has to be worked out from the real
  // client size.
  EXPECT_EQ(client.width(), std::max(640, program_->minimum_client().width));
  EXPECT_EQ(client.height(), 480);
  // Both divisions drop the remainder: at 640 the columns are 213 and 426 wide and cover 639
  // pixels. Doubling comes before dividing, which matters at a width such as 641, where c23 is 427
  // and not twice 213.
  const int c3 = client.width() / 3, c23 = (2 * client.width()) / 3;
  // Geometry is relative to the parent, which the loop below checks to be the client area. In both
  // columns a window 120 high stands on one 360 high, which makes up the 480.
  EXPECT_EQ(program_->display().geometry(), QRect(c3, 120, c23, 360));
  EXPECT_EQ(program_->text().geometry(), QRect(c3, 0, c23, 120));
  EXPECT_EQ(program_->control().geometry(), QRect(0, 120, c3, 360));
  EXPECT_EQ(program_->color().geometry(), QRect(0, 0, c3, 120));
  const struct {
    MSWindow* window;
    const char* title;
  } children[] = {{&program_->display(), "Display"},
                  {&program_->text(), "Text Output"},
                  {&program_->control(), "Control"},
                  {&program_->color(), "Color"}};
  for (const auto& c : children) {
    EXPECT_EQ(c.window->windowTitle(), c.title);
    EXPECT_EQ(c.window->parentWidget(), program_->main_window().client());
    EXPECT_TRUE(c.window->isVisible()) << c.title;
  }
  // The view has both bars, the text window a vertical one, the panels none.
  EXPECT_NE(program_->display().horizontal_bar(), nullptr);
  EXPECT_NE(program_->display().vertical_bar(), nullptr);
  EXPECT_EQ(program_->text().horizontal_bar(), nullptr);
  EXPECT_NE(program_->text().vertical_bar(), nullptr);
  EXPECT_EQ(program_->control().vertical_bar(), nullptr);
  EXPECT_EQ(program_->display().h_scroll_pos(), 50);
  EXPECT_EQ(program_->display().v_scroll_pos(), 50);
}

TEST_F(MainWindowTest, EveryWindowShowsTheProgramIcon) {
  const QIcon icon = QApplication::windowIcon();
  // Null icons all have the same cache key, so without this check the loop below would pass with
  // no icon loaded.
  ASSERT_FALSE(icon.pixmap(32, 32).isNull()) << "the bundled icon loads";
  for (QWidget* w :
       {static_cast<QWidget*>(&program_->main_window()),
        static_cast<QWidget*>(&program_->display()), static_cast<QWidget*>(&program_->text()),
        static_cast<QWidget*>(&program_->control()), static_cast<QWidget*>(&program_->color())}) {
    // Copies of a QIcon share its cache key, so equal keys mean the very same icon. A widget with
    // no icon of its own reports its parent's, or in the end the application's, and that passes
    // too.
    EXPECT_EQ(w->windowIcon().cacheKey(), icon.cacheKey()) << w->objectName().toStdString();
  }
}

TEST_F(MainWindowTest, MenuItemsCarryTheirCommandIds) {
  QMenuBar* bar = program_->main_window().menu();
  ASSERT_NE(bar, nullptr);
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles, QStringList({"&File", "&Matter", "&View", "&Rotate", "&Control", "&Window",
                                 "&Shade", "&Help"}));
  int sent = 0;
  // Replacing the hook records the command's id in place of carrying the command out.
  program_->workbench().dispatch_command = [&](Window from, int id, int) {
    EXPECT_EQ(from, Window::kMain);
    sent = id;
  };
  // An action's object name is its command id in decimal. findChild searches all descendants, so
  // the action is found although it sits in a submenu and not directly in the bar.
  QAction* heat = bar->findChild<QAction*>(QString::number(kCmdHeat));
  ASSERT_NE(heat, nullptr);
  EXPECT_EQ(heat->text(), "&Heat");
  heat->trigger();
  EXPECT_EQ(sent, kCmdHeat);
}

TEST_F(MainWindowTest, EveryPanelControlIsThereWithItsIdAndText) {
  const QSize client = program_->main_window().client()->size();
  // The expected templates are computed from the client size the program really has, so the
  // comparison also holds when the panels needed more than 640 pixels.
  const MainLayout layout = ComputeMainLayout(ClientMetrics(client.width(), client.height()));
  const struct {
    DialogTemplate t;
    QWidget* client;
  } panels[] = {{ControlPanelTemplate(layout), program_->control().client()},
                {ColorPanelTemplate(layout), program_->color().client()}};
  for (const auto& panel : panels) {
    for (const ControlTemplate& c : panel.t.controls) {
      // The first control of an id is the one found: the edits, not their labels.
      QWidget* w = ById(panel.client, c.id);
      ASSERT_NE(w, nullptr) << c.id;
      // ById returns the first match, so a later control with the same id would be compared with
      // the wrong widget; such controls are only checked to exist under that id. The test compares
      // addresses, so c must stay a reference into panel.t and not become a copy.
      if (c.id == -1 || FindControl(panel.t, c.id) != &c) continue;
      EXPECT_EQ(w->geometry(), QRect(c.x, c.y, c.width, c.height)) << c.id;
      switch (c.kind) {
        case ControlKind::kRadioButton:
          EXPECT_TRUE(qobject_cast<QRadioButton*>(w)) << c.id;
          break;
        case ControlKind::kCheckBox:
          EXPECT_TRUE(qobject_cast<QCheckBox*>(w)) << c.id;
          break;
        case ControlKind::kPushButton:
          EXPECT_TRUE(qobject_cast<QPushButton*>(w)) << c.id;
          EXPECT_EQ(static_cast<QPushButton*>(w)->text().toStdString(), c.text);
          break;
        case ControlKind::kEdit:
          EXPECT_EQ(static_cast<QLineEdit*>(w)->text().toStdString(), c.text);
          break;
        case ControlKind::kStatic:
          EXPECT_EQ(static_cast<QLabel*>(w)->text().toStdString(), c.text);
          break;
        case ControlKind::kListBox:
          EXPECT_TRUE(qobject_cast<QListWidget*>(w)) << c.id;
          break;
        case ControlKind::kScrollBar:
          EXPECT_TRUE(qobject_cast<QScrollBar*>(w)) << c.id;
          break;
        default:
          break;
      }
    }
  }
  // A client area 480 high: H = 360, R = 25.
  QWidget* minimize = ById(program_->control().client(), kMinimize);
  EXPECT_EQ(minimize->pos(), QPoint(5, 287));
  QWidget* energy = ById(program_->control().client(), kEnergyText);
  // The casts cut fractions off and do not round: a W of 71 would give x = 106 (from 106.5) and a
  // width of 99 (from 99.4).
  EXPECT_EQ(energy->geometry(),
            QRect(static_cast<int>(1.5 * layout.W), 287, static_cast<int>(1.4 * layout.W), 25));
}

TEST_F(MainWindowTest, FirstStatesOfThePanels) {
  Controls& panel = program_->ui().Panel();
  for (int id : {kViewFront, kLabel, kRotateAll}) EXPECT_EQ(panel.GetCheck(id), 1) << id;
  for (int id : {kViewBack, kViewLeft, kViewRight, kViewBottom, kViewTop, kBonds, kTime,
                 kRotateGroup, kRotateSigma, kMinimize})
    EXPECT_EQ(panel.GetCheck(id), 0) << id;
  // The padding is always fourteen spaces, whatever the length of the number, so "300" makes a
  // text of 17 characters and "20" one of 16.
  EXPECT_EQ(panel.GetText(kTemperatureEdit), "300" + std::string(14, ' '));
  EXPECT_EQ(panel.GetText(kTimeStepEdit), "20" + std::string(14, ' '));
  EXPECT_EQ(panel.GetText(kViewSizeEdit), "10" + std::string(14, ' '));
  Controls& colors = program_->ui().ColorPanel();
  EXPECT_EQ(colors.ListCount(kSymbolList), 0);
  for (int bar : {kRedBar, kGreenBar, kBlueBar}) {
    auto* s = ById<QScrollBar>(program_->color().client(), bar);
    EXPECT_EQ(s->minimum(), 0);
    EXPECT_EQ(s->maximum(), 31);
    // The range 0 to 31 has its middle at 15.5, and 15 is the whole number below it. The colour
    // test further down relies on the thumb standing there.
    EXPECT_EQ(s->value(), 15);
  }
}

TEST_F(MainWindowTest, EditsOnCyanAndTheColourBarsInTheirColours) {
  QWidget* control = program_->control().client();
  // One grab of the whole client includes its child controls, so a control's geometry can be used
  // directly as pixel positions in the image. This needs a device pixel ratio of 1.
  const QImage panel = control->grab().toImage();
  // The right end of each edit holds only the padding.
  for (int id : {kTemperatureEdit, kTimeStepEdit, kViewSizeEdit}) {
    const QRect r = ById(control, id)->geometry();
    // Four pixels in from the last column keeps the sample off the edit's border.
    EXPECT_EQ(panel.pixel(r.right() - 4, r.center().y()), qRgb(0, 255, 255)) << id;
  }
  QWidget* color = program_->color().client();
  const QImage colors = color->grab().toImage();
  const struct {
    int id;
    QRgb rgb;
  } bars[] = {
      {kRedBar, qRgb(255, 0, 0)}, {kGreenBar, qRgb(0, 255, 0)}, {kBlueBar, qRgb(0, 0, 255)}};
  for (const auto& b : bars) {
    const QRect r = ById(color, b.id)->geometry();
    // Between the left arrow and the thumb, which sits in the middle.
    EXPECT_EQ(colors.pixel(r.left() + r.width() / 4, r.center().y()), b.rgb) << b.id;
  }
}

TEST(StartUp, TheWorkFilesAreResetBeforeAnyWindow) {
  TempDir dir;
  // Files already there before the start stand for an earlier run. Start-up must empty the current
  // work file and the log, but leave the other work file as it was.
  WriteFile(dir / "WKALV1.TMP", "keep\r\n");
  WriteFile(dir / "WKALV2.TMP", "old\r\n");
  WriteFile(dir / "KALV.COM", "old log\r\n");
  auto p = test::StartVga(dir);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->workbench().data_file().CurrentWorkFile(), "WKALV2.TMP");
  EXPECT_EQ(ReadFile(dir / "WKALV2.TMP"), "");
  EXPECT_EQ(ReadFile(dir / "KALV.COM"), "");
  EXPECT_EQ(ReadFile(dir / "WKALV1.TMP"), "keep\r\n");
  EXPECT_EQ(p->workbench().data_file().text_source(), 1);
}

TEST(StartUp, ASecondProgramInTheSameDirectoryLeavesTheWorkFilesAlone) {
  TempDir dir;
  auto first = test::StartVga(dir);
  ASSERT_NE(first, nullptr);
  // Written after the first program's own reset, so this text survives only if the second start
  // gives up before it resets anything.
  WriteFile(dir / "WKALV2.TMP", "the first program's model\r\n");
  std::string failure;
  auto second = test::StartVga(dir, &failure);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(failure.find("already running"), std::string::npos) << failure;
  EXPECT_EQ(ReadFile(dir / "WKALV2.TMP"), "the first program's model\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "WKALV1.TMP"));
  // Once the first has ended the directory is free again.
  first.reset();
  // The returned program is a temporary and ends with this statement, before dir is destroyed.
  EXPECT_NE(test::StartVga(dir), nullptr);
}

TEST(StartUp, ADirectoryWithoutRoomForTheWorkFilesIsReported) {
  TempDir dir;
  std::string failure;
  // Calls Start directly because StartVga only takes an existing TempDir, and the path here must
  // not exist. The failure comes back as a null pointer with a message.
  auto p = Program::Start({dir.path() / "missing", ScreenMetrics{}}, &failure);
  EXPECT_EQ(p, nullptr);
  EXPECT_NE(failure.find("cannot be created"), std::string::npos) << failure;
}

TEST_F(MainWindowTest, ClosingTheMainWindowAsksFirst) {
  Workbench& wb = program_->workbench();
  // 0 stands for Cancel and 1 lets the window close.
  int answer = 0;
  int asked = 0;
  // Starts at -1 because 0 is the exit code expected later, and the two must be told apart.
  int quit = -1;
  wb.save_changes_question = [&](Window owner) {
    EXPECT_EQ(owner, Window::kMain);
    ++asked;
    return answer;
  };
  wb.post_quit = [&](int code) { quit = code; };
  // close() delivers the close event before it returns, so the counters can be read at once.
  program_->main_window().close();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(program_->main_window().isVisible()) << "Cancel keeps the program";
  EXPECT_EQ(quit, -1);
  answer = 1;
  program_->main_window().close();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(program_->main_window().isVisible());
  EXPECT_EQ(quit, 0);
}

TEST_F(MainWindowTest, TheTextWindowPagesByWholeLines) {
  TextWindow& text = program_->text();
  QScrollBar* bar = text.vertical_bar();
  // Whole lines only: a client 120 high with lines of 16 would give a page of 7, not 7.5.
  const int page = text.client_height() / text.line_height();
  ASSERT_GT(page, 0);
  // A click in the bar's trough, as the user makes it.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // The window's position and the bar's value are checked separately, since one could move without
  // the other.
  EXPECT_EQ(text.v_scroll_pos(), page);
  EXPECT_EQ(bar->value(), page);
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(text.v_scroll_pos(), page - 1);
  // A page is at least one line, so a hundred steps are enough to reach the end at 100, and the
  // surplus steps must not go past it.
  for (int i = 0; i < 100; ++i) bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(text.v_scroll_pos(), 100);
  // Dragging the thumb lands where it is let go.
  bar->setSliderDown(true);
  bar->setSliderPosition(30);
  EXPECT_EQ(text.v_scroll_pos(), 100) << "not while it is dragged";
  bar->setSliderDown(false);
  EXPECT_EQ(text.v_scroll_pos(), 30);
  EXPECT_EQ(bar->value(), 30);
}

TEST_F(MainWindowTest, ALongReactionLogKeepsItsLastLineInTheTextWindow) {
  DataFile& data = program_->workbench().data_file();
  TextWindow& text = program_->text();
  const int rows = text.client_height() / text.line_height();
  ASSERT_GE(rows, 1);
  // The counts must rise, because the log is only ever added to and each round tops it up to the
  // next length.
  for (int lines : {7, 20, 107, 130, 400}) {
    SCOPED_TRACE(lines);
    while (data.log_lines() < lines)
      ASSERT_EQ(data.LogReaction("line " + std::to_string(data.log_lines() + 1)), 1);
    // The last seven lines from the top, or the last page when fewer fit.
    const int position = std::min(std::max(0, lines - 7), std::max(100, lines - rows));
    // With 8 rows, for example, the five lengths give 0, 13, 100, 122 and 392. At 130 lines the
    // last page (122) wins over the last seven lines (123).
    EXPECT_EQ(text.v_scroll_pos(), position);
    EXPECT_EQ(text.vertical_bar()->value(), position);
    // A scroll bar clamps its value to its range, so the maximum has to grow along with the log.
    EXPECT_GE(text.vertical_bar()->maximum(), position);
    const std::vector<std::string> shown =
        TextWindowLines(data.TextSourcePath(), text.v_scroll_pos(), rows);
    // At 7 lines the position is 0, so the last line is only found if the window has room for at
    // least seven rows.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "line " + std::to_string(lines)), shown.end());
  }
  // The text window's keys come before the menu's (Home also fits the view).
  const auto takes_first = [](QWidget* w, int key, Qt::KeyboardModifiers mods) {
    // Qt sends this event to the focused widget before it looks for a matching shortcut; accepting
    // it claims the key as an ordinary key press.
    QKeyEvent override_event(QEvent::ShortcutOverride, key, mods);
    // A new event counts as accepted, so without this an event nobody handled would look claimed.
    override_event.ignore();
    QApplication::sendEvent(w, &override_event);
    return override_event.isAccepted();
  };
  EXPECT_TRUE(takes_first(text.client(), Qt::Key_Home, Qt::NoModifier));
  EXPECT_TRUE(takes_first(text.client(), Qt::Key_End, Qt::NoModifier));
  EXPECT_FALSE(takes_first(text.client(), Qt::Key_Home, Qt::ControlModifier));
  EXPECT_FALSE(takes_first(text.client(), Qt::Key_A, Qt::NoModifier));
  // The view must not claim Home, or the menu's shortcut for fitting would not work from there.
  EXPECT_FALSE(takes_first(program_->display().client(), Qt::Key_Home, Qt::NoModifier));
  // The keyboard reaches both ends of the long log.
  text.client()->setFocus();
  QTest::keyClick(text.client(), Qt::Key_Home);
  EXPECT_EQ(text.v_scroll_pos(), 0);
  QTest::keyClick(text.client(), Qt::Key_PageDown);
  EXPECT_EQ(text.v_scroll_pos(), rows);
  QTest::keyClick(text.client(), Qt::Key_End);
  EXPECT_EQ(text.v_scroll_pos(), 400 - rows);
  EXPECT_EQ(text.vertical_bar()->value(), 400 - rows);
  QTest::keyClick(text.client(), Qt::Key_Up);
  // One line up from the end: with 8 rows, from 392 to 391.
  EXPECT_EQ(text.v_scroll_pos(), 399 - rows);
}

}  // namespace
}  // namespace wkalv
