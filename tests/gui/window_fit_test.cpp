// The window as it fits a person's screen and hands: the layout follows the
// window's size down to a minimum, every panel control explains itself, the
// status line names the atom under the pointer, the view's bars page by a
// tenth, the small windows read whole and help stays off the work area.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>

#include "e2e_fixture.h"
#include "qtui/qt_dialogs.h"
#include "screen/help_window.h"
#include "screen/windows.h"
#include "ui/panel_templates.h"

namespace wkalv::test {
namespace {

class WindowFitTest : public EndToEnd {
 protected:
  // The status line's text once it shows `expected`, or after half a second:
  // on a real X server the pointer's moves arrive a moment later.
  static QString StatusAfterMove(QLabel* status, const QString& expected) {
    (void)QTest::qWaitFor([&] { return status->text() == expected; }, 500);
    return status->text();
  }
  MainWindow& main() { return program_->main_window(); }

  // Waits until the window manager has placed and sized the main window:
  // on a real X server its first placement and any resize are answered a
  // moment later, and an answer that comes after a check would undo what
  // the test asked for. The loop is a hang guard, never a measure.
  void Settle() {
    (void)QTest::qWaitForWindowExposed(&main(), 20000);
    for (int quiet = 0, k = 0; quiet < 3 && k < 400; ++k) {
      const QRect before = main().frameGeometry();
      const QSize client = main().client()->size();
      RunEventLoop(10);
      quiet = main().frameGeometry() == before && main().client()->size() == client ? quiet + 1 : 0;
    }
  }

  // Makes the main window's client area `size` (or what the window allows)
  // and waits until the window system has made it so, asking again if a
  // late answer of the window manager put back another size.
  void ResizeClient(QSize size) {
    const ClientSize least = program_->minimum_client();
    const QSize expected = size.expandedTo(QSize(least.width, least.height));
    Settle();
    for (int attempt = 0; attempt < 5; ++attempt) {
      const QSize chrome = main().size() - main().client()->size();
      main().resize(size + chrome);
      (void)QTest::qWaitFor([&] { return main().client()->size() == expected; }, 20000);
      Settle();
      if (main().client()->size() == expected) break;
    }
  }

  // Every control of both panels lies inside its panel (a radio or check box
  // with its text and mark, not the empty rest of its box), the panels
  // inside the client area, and each control's text fits its control.
  void ExpectPanelsReachable() {
    const QRect client = main().client()->rect();
    SCOPED_TRACE("client " + Describe(client) + ", layout for " +
                 std::to_string(program_->layout().metrics.cx) + "x" +
                 std::to_string(program_->layout().metrics.cy));
    for (ControlWindow* panel : {&program_->control(), &program_->color()}) {
      SCOPED_TRACE(panel->objectName().toStdString());
      EXPECT_TRUE(client.contains(panel->geometry()))
          << Describe(panel->geometry()) << " in " << Describe(client);
      // The panel's border may cover the outer line of a frame at its edge.
      const QRect inside = panel->client()->rect().adjusted(-2, -2, 2, 2);
      for (QWidget* w : panel->controls().widgets()) {
        const std::string what = w->objectName().toStdString() + " " + TextOf(w);
        QRect r = w->geometry();
        const QFontMetrics fm(w->font());
        if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w)) {
          EXPECT_LE(w->sizeHint().width(), r.width()) << what;
          r.setWidth(std::min(r.width(), w->sizeHint().width()));
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
          EXPECT_LE(fm.horizontalAdvance(b->text()) + 4, r.width()) << what;
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
          const QStringList lines = l->text().split('\n');
          for (const QString& line : lines)
            EXPECT_LE(fm.horizontalAdvance(line), r.width()) << what;
          EXPECT_LE(lines.size() * fm.lineSpacing(), r.height()) << what;
        }
        EXPECT_TRUE(inside.contains(r)) << what << " at " << Describe(r);
      }
    }
  }

  static std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
           "x" + std::to_string(r.height());
  }
  static std::string TextOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
    return {};
  }

  // The four children tile the client area as the formulas give it.
  void ExpectTiled() {
    const QSize c = main().client()->size();
    const MainLayout l = ComputeMainLayout(ClientMetrics(c.width(), c.height()));
    auto rect = [](const Rect16& r) { return QRect(r.x, r.y, r.width, r.height); };
    EXPECT_EQ(program_->display().geometry(), rect(l.display));
    EXPECT_EQ(program_->text().geometry(), rect(l.text));
    EXPECT_EQ(program_->control().geometry(), rect(l.control));
    EXPECT_EQ(program_->color().geometry(), rect(l.color));
    // Nothing is left below or beside the children.
    EXPECT_EQ(program_->display().geometry().bottom(), c.height() - 1);
    EXPECT_EQ(program_->control().geometry().bottom(), c.height() - 1);
    EXPECT_LE(program_->display().geometry().right(), c.width() - 1);
  }
};

TEST_F(WindowFitTest, TheLayoutFollowsTheWindowDownToItsMinimum) {
  // A window of 900 x 650.
  Settle();
  for (int attempt = 0; attempt < 5 && main().size() != QSize(900, 650); ++attempt) {
    main().resize(900, 650);
    Settle();
  }
  ExpectTiled();
  ExpectPanelsReachable();

  // The smallest the window goes.
  const ClientSize least = program_->minimum_client();
  ResizeClient(QSize(least.width, least.height));
  EXPECT_EQ(main().client()->size(), QSize(least.width, least.height));
  ExpectTiled();
  ExpectPanelsReachable();
  // Smaller is refused.
  ResizeClient(QSize(least.width - 100, least.height - 100));
  EXPECT_EQ(main().client()->size(), QSize(least.width, least.height));
  // At the minimum the rows and columns are those the panels need.
  const PanelNeeds needs = NeedsOfPanels(program_->control().client());
  EXPECT_GE(program_->layout().W, needs.column);
  EXPECT_GE(program_->layout().R, needs.row);

  // Large again: the panels' controls grow back with it.
  ResizeClient(QSize(1200, 900));
  ExpectTiled();
  EXPECT_EQ(ById(program_->control().client(), kMinimize)->y(),
            static_cast<int>(11.5 * program_->layout().R));
}

TEST_F(WindowFitTest, ZoomedWindowsStayZoomedThroughAResize) {
  Menu(kCmdZoomView);
  ResizeClient(QSize(900, 600));
  EXPECT_EQ(program_->display().geometry(), QRect(0, 0, 900, 600));
  EXPECT_EQ(program_->text().width(), 0);
  Menu(kCmdTile);
  ExpectTiled();
  Menu(kCmdZoomText);
  ResizeClient(QSize(800, 500));
  EXPECT_EQ(program_->text().geometry(), QRect(0, 0, 800, 500));
  EXPECT_EQ(program_->display().width(), 0);
}

TEST_F(WindowFitTest, EveryPanelControlHasATip) {
  for (ControlWindow* panel : {&program_->control(), &program_->color()}) {
    for (QWidget* w : panel->controls().widgets()) {
      // The frames only group; their controls explain themselves.
      if (qobject_cast<QGroupBox*>(w)) continue;
      EXPECT_FALSE(w->toolTip().isEmpty()) << w->objectName().toStdString() << " " << TextOf(w);
    }
  }
  EXPECT_EQ(ById(panel(), kRotateCcw)->toolTip(), "Turn counter-clockwise by 7.5 degrees");
}

TEST_F(WindowFitTest, TheStatusLineNamesTheAtomUnderThePointer) {
  AddAtomsByDoubleClick({8, 1});
  FitAtomsInView();
  QLabel* status = main().status_line();
  QWidget* view = this->view();
  auto after_move = [status, view](QPoint to, const QString& expected) {
    QTest::mouseMove(view, to);
    return StatusAfterMove(status, expected);
  };
  program_->ui().SetStatusText("a selection");
  EXPECT_EQ(after_move(ViewPoint(1), "Atom 1: O, in no group"), "Atom 1: O, in no group");
  EXPECT_EQ(after_move(ViewPoint(2), "Atom 2: H, in no group"), "Atom 2: H, in no group");
  // Off the atoms the lasting text comes back.
  EXPECT_EQ(after_move(QPoint(2, 2), "a selection"), "a selection");
  // A bonded atom names its group.
  WhenModal([](QWidget* w) { QTest::mouseClick(ById<QPushButton>(w, kBsOk), Qt::LeftButton); });
  Drag(ViewPoint(2), ViewPoint(1));
  ASSERT_TRUE(model().IsBonded(2));
  const QString bonded = QString("Atom 1: O, group %1").arg(model().Atom(1).group);
  after_move(QPoint(2, 2), "a selection");
  EXPECT_EQ(after_move(ViewPoint(1), bonded), bonded);
  // What a click says stands in front until the pointer goes elsewhere.
  program_->ui().SetStatusText("selected");
  EXPECT_EQ(after_move(ViewPoint(1) + QPoint(1, 0), "selected"), "selected");
  EXPECT_EQ(after_move(QPoint(2, 2), "selected"), "selected");
  EXPECT_EQ(after_move(ViewPoint(1), bonded), bonded);
  // A still pointer over an atom that goes: the name goes with it.
  Menu(kCmdClear);
  EXPECT_EQ(StatusAfterMove(status, "selected"), "selected");
}

TEST_F(WindowFitTest, ATroughClickMovesThePictureByATenthOfTheView) {
  AddAtomsByDoubleClick({6});
  DisplayWindow& d = program_->display();
  for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
    SCOPED_TRACE(o);
    QScrollBar* bar = o == Qt::Horizontal ? d.horizontal_bar() : d.vertical_bar();
    const int size = o == Qt::Horizontal ? d.client_width() : d.client_height();
    const QPoint before = ViewPoint(1);
    // Beyond the thumb, in the trough.
    const QPoint trough = o == Qt::Horizontal ? QPoint(bar->width() * 7 / 8, bar->height() / 2)
                                              : QPoint(bar->width() / 2, bar->height() * 7 / 8);
    QTest::mouseClick(bar, Qt::LeftButton, {}, trough);
    const QPoint moved = ViewPoint(1) - before;
    const int step = o == Qt::Horizontal ? -moved.x() : -moved.y();
    EXPECT_EQ(step, ViewPageStep(size) * kPixelsPerScrollStep);
    EXPECT_GE(step, size / 10 - kPixelsPerScrollStep);
    EXPECT_LE(step, size / 10);
    // The arrows move by one position, as before.
    const QPoint at = ViewPoint(1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ((ViewPoint(1) - at).manhattanLength(), kPixelsPerScrollStep);
  }
}

TEST_F(WindowFitTest, TheSmallWindowsAreWideEnoughForTheirCaptions) {
  for (int command : {kCmdMassDensity, kCmdViewWindow}) {
    Menu(command);
    const int handle = command == kCmdMassDensity ? wb().mass_density_window : wb().view_window;
    ModelessDialogWindow* w = program_->ui().ModelessWindow(handle);
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(w->windowTitle().toStdString());
    EXPECT_GE(w->width(), CaptionWidth(w->windowTitle(), w));
    // Its read-outs and buttons stay inside and read whole.
    for (QWidget* c : w->controls().widgets()) {
      EXPECT_TRUE(w->rect().contains(c->geometry())) << c->objectName().toStdString();
      if (auto* b = qobject_cast<QRadioButton*>(c)) {
        EXPECT_LE(b->sizeHint().width(), b->width());
      }
    }
  }
  // The two read-outs sit under the two halves of the caption.
  ModelessDialogWindow* md = program_->ui().ModelessWindow(wb().mass_density_window);
  EXPECT_LT(ById(md, kMdMass)->geometry().center().x(), md->width() / 2);
  EXPECT_GT(ById(md, kMdDensity)->geometry().center().x(), md->width() / 2);
}

TEST(HelpPlace, BesideTheMainWindowWhereThereIsRoomElseOverTheText) {
  const QRect screen(0, 0, 1920, 1080);
  const QRect text(700, 30, 800, 200);
  const QSize least(400, 150);
  // Room on the right.
  EXPECT_EQ(HelpPlace(screen, QRect(0, 0, 1200, 900), text, least), QRect(1200, 0, 720, 1080));
  // Room on the left only, less than the preferred width.
  EXPECT_EQ(HelpPlace(screen, QRect(500, 0, 1420, 900), text, least), QRect(0, 0, 500, 1080));
  // A maximised window: over the text window.
  EXPECT_EQ(HelpPlace(screen, screen, text, least), text);
  // A text window smaller than the help window can be: as much as it needs, from there.
  EXPECT_EQ(HelpPlace(screen, screen, QRect(700, 30, 300, 100), least), QRect(700, 30, 400, 150));
  EXPECT_EQ(HelpPlace(screen, screen, QRect(1700, 30, 220, 100), least), QRect(1520, 30, 400, 150));
}

TEST_F(WindowFitTest, HelpKeepsOffTheWorkAreaAndRemembersItsPlace) {
  QSettings("WKalv", "WKalv").remove("help/geometry");
  // A window as large as a screen, whose text window holds the help window.
  ResizeClient(QSize(1200, 900));
  Settle();
  Menu(kCmdTutorial);
  HelpWindow* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w); h && h->isVisible()) help = h;
  ASSERT_NE(help, nullptr);
  // Its place and frame are the window manager's once it is on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help, 20000));
  RunEventLoop(5);
  auto global = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  EXPECT_FALSE(help->frameGeometry().intersects(global(&program_->display())));
  EXPECT_FALSE(help->frameGeometry().intersects(global(&program_->control())));
  // The user puts it elsewhere; next time it opens there.
  const QPoint target = help->pos() + QPoint(40, 30);
  help->move(target);
  (void)QTest::qWaitFor([&] { return help->pos() == target; }, 20000);
  const QRect put = help->geometry();
  help->close();
  RunEventLoop(5);
  Menu(kCmdHelpIndex);
  help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* h = dynamic_cast<HelpWindow*>(w); h && h->isVisible()) help = h;
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->geometry(), put);
  help->close();
  QSettings("WKalv", "WKalv").remove("help/geometry");
}

}  // namespace
}  // namespace wkalv::test
