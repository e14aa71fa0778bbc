// The model set moving and looked at: time, the minimiser, shading, the
// rotate buttons and the view radios.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// Opens the ethane example before each test, acts through the menu or the panel, and compares the
// model, the labels or the drawn pixels with what they were before. The time and minimiser tests
// must run the event loop for a while after starting, because the idle passes that do the work
// come from there.
class MotionTest : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    // The test works on a copy in its own directory, which lets it open the file by its bare name.
    fs::copy_file(fs::path(WKALV_TEST_DATA) / ".." / ".." / "examples" / "ethane.dat",
                  dir_ / "ethane.dat");
    OpenByName("ethane");
    ASSERT_EQ(model().AtomCount(), 8);
    FitAtomsInView();
  }

  // Reads the label and not the model, so the test judges the number the user sees.
  double ShownEnergy() {
    auto* label = ById<QLabel>(panel(), kEnergyText);
    return ParseDouble(label->text().toStdString());
  }
};

TEST_F(MotionTest, TimeFromTheMenuMovesTheAtoms) {
  // This has to be a copy: `now` below refers to the live atom, and a second reference would show
  // no difference.
  const AtomRecord start = model().Atom(1);
  Menu(kCmdTime);
  ASSERT_TRUE(ById<QCheckBox>(panel(), kTime)->isChecked());
  RunEventLoop(400);
  ASSERT_GT(program_->idle().passes(), 0);
  const AtomRecord& now = model().Atom(1);
  EXPECT_TRUE(now.pos_x != start.pos_x || now.pos_y != start.pos_y || now.pos_z != start.pos_z);
  // The same command switches time off again, as the check box shows.
  Menu(kCmdTime);
  EXPECT_FALSE(ById<QCheckBox>(panel(), kTime)->isChecked());
}

TEST_F(MotionTest, MinimizeLowersTheShownEnergy) {
  ClickPanel(kMinimize);
  ASSERT_TRUE(ById<QCheckBox>(panel(), kMinimize)->isChecked());
  const double first = ShownEnergy();
  ASSERT_NE(first, 0);
  // The two blanks belong to the label's text and are compared with it.
  EXPECT_EQ(ById<QLabel>(panel(), kStepSizeText)->text(), "16  ");
  RunEventLoop(600);
  EXPECT_LT(ShownEnergy(), first);
  ClickPanel(kMinimize);
}

TEST_F(MotionTest, ShadeDrawsSpheres) {
  Menu(kCmdShadeToScreen);
  ASSERT_FALSE(program_->display().shown_image().isNull());
  const QImage img = ViewImage();
  // A carbon sphere is lit unevenly: its centre and a point halfway to its
  // rim differ, and neither is the white background.
  const QPoint c = ViewPoint(1);
  const QTransform map = SetViewMapping(program_->display().Geometry());
  const double x = model().ProjectedX(1), y = model().ProjectedY(1);
  // The radius in pixels is the distance between the mapped centre and the mapped point one radius
  // to its right.
  const int radius = static_cast<int>(map.map(QPointF(x + model().Atom(1).radius_x, y)).x() -
                                      map.map(QPointF(x, y)).x());
  // With a radius of 4 the second sample is 2 pixels right and down, about 2.8 from the centre:
  // still on the disc, yet clearly apart from the first.
  ASSERT_GE(radius, 4);
  const QRgb centre = img.pixel(c);
  const QRgb off = img.pixel(c + QPoint(radius / 2, radius / 2));
  EXPECT_FALSE(IsWhite(centre));
  EXPECT_FALSE(IsWhite(off));
  EXPECT_NE(centre, off);
  // A repaint ends the picture.
  Menu(kViewFront);
  EXPECT_TRUE(program_->display().shown_image().isNull());
}

TEST_F(MotionTest, ARotateButtonAndAViewRadioChangeThePicture) {
  const QImage start = ViewImage();
  ClickPanel(kRotateUp);
  const QImage turned = ViewImage();
  EXPECT_GT(DifferingPixels(start, turned), 50);

  auto* top = ById<QRadioButton>(panel(), kViewTop);
  QTest::mouseClick(top, Qt::LeftButton);
  EXPECT_TRUE(top->isChecked());
  EXPECT_EQ(model().view_dir(), kViewTop);
  EXPECT_GT(DifferingPixels(turned, ViewImage()), 50);
}

}  // namespace
}  // namespace wkalv::test
