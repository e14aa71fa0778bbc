// Measuring with the mouse: Ctrl+click picks atoms, the Measure window and the
// status line read their distance and angle, and the picks follow the atoms.
#include <QLabel>

#include "bonding/measure.h"
#include "e2e_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

class MeasureWindowTest : public EndToEnd {
 protected:
  void CtrlClick(QPoint at) { QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, at); }

  std::string Shown() {
    Controls* c = program_->ui().ModelessControls(wb().measure().window());
    return c ? c->GetText(kMsText) : std::string("(no window)");
  }
  std::string Status() {
    auto* line = program_->main_window().findChild<QLabel*>("status");
    return line ? line->text().toStdString() : std::string("(no status line)");
  }
};

TEST_F(MeasureWindowTest, CtrlClicksPickAtomsAndTheReadOutFollowsThem) {
  AddAtomsByDoubleClick({1, 1, 8});
  ASSERT_EQ(model().AtomCount(), 3);
  FitAtomsInView();
  program_->ui().Panel().SetCheck(kLabel, 0);
  program_->ui().RepaintView();

  CtrlClick(ViewPoint(1));
  CtrlClick(ViewPoint(3));
  const std::string distance = Format("%.3f", AtomDistance(model(), 1, 3));
  EXPECT_EQ(Shown(), "H1-O3 " + distance + " Å");
  EXPECT_EQ(Status(), "Measure: H1-O3 " + distance + " Å");
  // A Ctrl+click is a pick only: no information box, no bond, no move.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  CtrlClick(ViewPoint(2));
  const double angle = AtomAngle(model(), 1, 3, 2);
  EXPECT_EQ(Shown(), "H1-O3-H2 " + Format("%.1f", angle) + "°");

  // The picks are ringed in the view, outside their discs.
  const QImage img = ViewImage();
  const QTransform map = SetViewMapping(program_->display().Geometry());
  const double x = model().ProjectedX(3), y = model().ProjectedY(3);
  const int r =
      qRound(map.map(QPointF(x + model().Atom(3).radius_x, y)).x() - map.map(QPointF(x, y)).x());
  bool ringed = false;
  for (int d = r + 1; d <= r + 6; ++d) {
    const QRgb c = img.pixel(ViewPoint(3) + QPoint(-d, 0));
    ringed = ringed || (qRed(c) > 180 && qGreen(c) > 70 && qGreen(c) < 170 && qBlue(c) < 60);
  }
  EXPECT_TRUE(ringed);

  // Turning the model keeps the picks on their atoms and the angle with them.
  for (int k = 0; k < 5; ++k) ClickPanel(kRotateCw);
  ClickPanel(kRotateUp);
  EXPECT_EQ(wb().measure().picks().atoms(), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(Shown(), "H1-O3-H2 " + Format("%.1f", AtomAngle(model(), 1, 3, 2)) + "°");
  EXPECT_NEAR(AtomAngle(model(), 1, 3, 2), angle, 0.2);
  // The rings are numbered as the read-out names the atoms.
  for (const AtomMark& m : wb().measure().Marks()) EXPECT_EQ(m.number, m.atom);

  // A new view size changes the positions but no length; the status line
  // says what the window says.
  CtrlClick(ViewPoint(2));  // back to H1-O3
  ClickPanel(kCmdEnlargeView);
  EXPECT_EQ(Shown(), "H1-O3 " + Format("%.3f", AtomDistance(model(), 1, 3)) + " Å");
  EXPECT_EQ(Status(), "Measure: " + Shown());
  CtrlClick(ViewPoint(2));

  // Deleting hydrogen 1 drops it and renumbers the others.
  WhenModal([](QWidget* w) { QTest::mouseClick(ById<QPushButton>(w, kAiDelete), Qt::LeftButton); });
  QTest::mouseClick(view(), Qt::LeftButton, {}, ViewPoint(1));
  ASSERT_EQ(model().AtomCount(), 2);
  EXPECT_EQ(wb().measure().picks().atoms(), (std::vector<int>{2, 1}));
  EXPECT_EQ(Shown(), "O2-H1 " + Format("%.3f", AtomDistance(model(), 2, 1)) + " Å");
  EXPECT_EQ(Status(), "Measure: " + Shown());

  // Ctrl+click on empty space clears the picks.
  CtrlClick(QPoint(3, 3));
  EXPECT_TRUE(wb().measure().picks().empty());
  EXPECT_EQ(Status(), "");
  EXPECT_EQ(Shown(), "Ctrl+click atoms to measure");
}

TEST_F(MeasureWindowTest, ClearingTheModelClearsThePicks) {
  AddAtomsByDoubleClick({1, 1});
  FitAtomsInView();
  CtrlClick(ViewPoint(1));
  ASSERT_FALSE(wb().measure().picks().empty());
  Menu(kCmdClear);
  EXPECT_TRUE(wb().measure().picks().empty());
}

}  // namespace
}  // namespace wkalv::test
