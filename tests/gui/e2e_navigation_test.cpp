// The 3-D view handled with the mouse and the keys in the real window: a drag
// on empty space turns, the wheel zooms about the pointer, the middle button
// moves the picture, Home fits, a right click outlines the group, and the
// keys of Undo and Redo walk the history.
#include <QLabel>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <vector>

#include "display/view_navigation.h"
#include "e2e_fixture.h"

namespace wkalv::test {
namespace {

class Navigation : public EndToEnd {
 protected:
  std::vector<int> Positions() {
    std::vector<int> p;
    for (int i = 1; model().InUse(i); ++i) {
      const AtomRecord& a = model().Atom(i);
      p.insert(p.end(), {a.pos_x, a.pos_y, a.pos_z});
    }
    return p;
  }

  void Reload() {
    model().ClearModel();
    wb().data_file().LoadWorkFile();
  }

  void Wheel(QPoint at, int delta) {
    QWheelEvent e(QPointF(at), QPointF(view()->mapToGlobal(at)), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view(), &e);
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(view(), static_cast<Qt::Key>(key), modifiers);
  }

  double Fill() {
    const ModelBounds b = ProjectedBounds(model());
    const ViewGeometry g = program_->display().Geometry();
    const double s = PixelsPerLogicalUnit(g.dpi_x);
    return std::max((b.right - b.left) * s / g.client_width,
                    (b.top - b.bottom) * s / g.client_height);
  }
};

TEST_F(Navigation, ALeftDragOnEmptySpaceTurnsAsTheButtonsDo) {
  OpenByName(std::string(WKALV_TEST_DATA) + "/../../examples/methane.dat");
  const std::vector<int> start = Positions();
  const QPoint from(12, 12);
  ASSERT_LT(wb().gestures().down_point().x, 32000);
  QTest::mousePress(view(), Qt::LeftButton, {}, from);
  QTest::mouseMove(view(), from + QPoint(20, 0));
  QTest::mouseMove(view(), from + QPoint(40, -16));
  QTest::mouseRelease(view(), Qt::LeftButton, {}, from + QPoint(40, -16));
  const std::vector<int> dragged = Positions();
  ASSERT_NE(dragged, start);

  Reload();
  for (int k = 0; k < 5; ++k) ClickPanel(kRotateRight);
  ClickPanel(kRotateUp);
  ClickPanel(kRotateUp);
  EXPECT_EQ(Positions(), dragged);

  // The arrow keys are the same buttons.
  Reload();
  view()->setFocus();
  for (int k = 0; k < 5; ++k) Key(Qt::Key_Right);
  Key(Qt::Key_Up);
  Key(Qt::Key_Up);
  EXPECT_EQ(Positions(), dragged);
}

TEST_F(Navigation, TheWheelKeepsTheAtomUnderThePointer) {
  OpenByName(std::string(WKALV_TEST_DATA) + "/../../examples/ethane.dat");
  for (int delta : {240, -360, 120}) {
    const QPoint at = ViewPoint(3);
    const double size = model().view_size();
    Wheel(at, delta);
    EXPECT_NE(model().view_size(), size);
    const QPoint now = ViewPoint(3);
    EXPECT_LE(std::abs(now.x() - at.x()), 1) << delta;
    EXPECT_LE(std::abs(now.y() - at.y()), 1) << delta;
  }
}

TEST_F(Navigation, AMiddleDragMovesThePictureAndTheScrollBarsFollow) {
  OpenByName(std::string(WKALV_TEST_DATA) + "/../../examples/water.dat");
  QScrollBar* bar = program_->display().horizontal_bar();
  const int bar_before = bar->value();
  const QPoint atom = ViewPoint(1);
  const QPoint from(30, 30);
  QTest::mousePress(view(), Qt::MiddleButton, {}, from);
  QTest::mouseMove(view(), from + QPoint(35, 12));
  QTest::mouseMove(view(), from + QPoint(62, 20));
  QTest::mouseRelease(view(), Qt::MiddleButton, {}, from + QPoint(62, 20));
  EXPECT_EQ(ViewPoint(1), atom + QPoint(62, 20));
  // Ten pixels a step, to the nearest step: what is left in the pan is at
  // most half a step (the Fit after Open may have left part of one).
  EXPECT_LE(std::abs(program_->display().Geometry().pan_x), kPixelsPerScrollStep / 2);
  EXPECT_NEAR((bar_before - bar->value()) * kPixelsPerScrollStep, 62, kPixelsPerScrollStep);
  EXPECT_EQ(program_->display().h_scroll_pos(), bar->value());
}

TEST_F(Navigation, OpenFitsAndHomeFitsAgain) {
  OpenByName(std::string(WKALV_TEST_DATA) + "/../../examples/nacl_cell.dat");
  EXPECT_GE(Fill(), 0.7);
  EXPECT_LE(Fill(), 0.9);
  ClickPanel(kCmdEnlargeView);
  ClickPanel(kCmdEnlargeView);
  ClickPanel(kCmdEnlargeView);
  EXPECT_LT(Fill(), 0.7);
  view()->setFocus();
  Key(Qt::Key_Home);
  EXPECT_GE(Fill(), 0.7);
  EXPECT_LE(Fill(), 0.9);
  // + and - zoom as the wheel does, about the middle of the view.
  const double fitted = model().view_size();
  Key(Qt::Key_Plus);
  EXPECT_LT(model().view_size(), fitted);
  Key(Qt::Key_Minus);
  Key(Qt::Key_Minus);
  EXPECT_GT(model().view_size(), fitted);
}

TEST_F(Navigation, ARightClickOutlinesTheGroupAndNamesItInTheStatusLine) {
  OpenByName(std::string(WKALV_TEST_DATA) + "/../../examples/water.dat");
  const QPoint hydrogen = ViewPoint(2);
  // A point just outside the disc, on the side away from the molecule's middle.
  const QPoint oxygen = ViewPoint(1);
  const double ppu = PixelsPerLogicalUnit(program_->display().Geometry().dpi_x);
  const int r = static_cast<int>(model().Atom(2).radius_x * ppu);
  const QPoint away = hydrogen - oxygen;
  const double len = std::hypot(away.x(), away.y());
  // A little beyond the radius: the disc's outline is drawn on it.
  const QPoint ring = hydrogen + QPoint(static_cast<int>(std::lround(away.x() * (r + 3) / len)),
                                        static_cast<int>(std::lround(away.y() * (r + 3) / len)));
  EXPECT_TRUE(IsWhite(ViewImage().pixel(ring)));
  QTest::mouseClick(view(), Qt::RightButton, {}, hydrogen);
  const QColor c(ViewImage().pixel(ring));
  EXPECT_GT(c.red(), 200);
  EXPECT_LT(c.blue(), 60) << "the orange ring";
  EXPECT_NE(program_->main_window().status_line()->text().indexOf("H2O"), -1);
}

TEST_F(Navigation, TheUndoAndRedoKeysWalkTheHistory) {
  OpenByName(std::string(WKALV_TEST_DATA) + "/../../examples/water.dat");
  ClickPanel(kCmdClear);
  ASSERT_EQ(model().AtomCount(), 0);
  // Menu keys reach the window that is active.
  program_->main_window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program_->main_window()));
  view()->setFocus();
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(model().AtomCount(), 3);
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(model().AtomCount(), 0);
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(model().AtomCount(), 0);
  // The panel has its own Redo button.
  ClickPanel(kCmdUndo);
  ClickPanel(kCmdRedo);
  EXPECT_EQ(model().AtomCount(), 0);

  // An edit of the panel with the focus leaves the keys to the program.
  auto* edit = ById<QLineEdit>(panel(), kTemperatureEdit);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClicks(edit, "5");
  const QString typed = edit->text();
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(model().AtomCount(), 3);
  EXPECT_EQ(edit->text(), typed);
  QTest::keyClick(edit, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(model().AtomCount(), 0);
}

}  // namespace
}  // namespace wkalv::test
