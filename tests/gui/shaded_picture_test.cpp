// The shaded picture lasts until the view is next repainted, whoever asks for
// the repaint; the repaint shows the discs and stores the visible bounds.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <filesystem>
#include <functional>

#include "e2e_fixture.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

class ShadedPictureTest : public EndToEnd {
 protected:
  void SetUp() override {
    EndToEnd::SetUp();
    fs::copy_file(fs::path(WKALV_TEST_DATA) / ".." / ".." / "examples" / "water.dat",
                  dir_ / "water.dat");
    OpenByName("water");
    ASSERT_EQ(model().AtomCount(), 3);
    FitAtomsInView();
  }

  DisplayWindow& display() { return program_->display(); }

  // Shades to the screen; the picture is up and differs from the disc view.
  void Shade() {
    const QImage discs = ViewImage();
    Menu(kCmdShadeToScreen);
    ASSERT_FALSE(display().shown_image().isNull());
    picture_ = ViewImage();
    ASSERT_EQ(DifferingPixels(picture_, display().shown_image()), 0);
    ASSERT_GT(DifferingPixels(discs, picture_), 100);
  }

  // After the trigger (and the events it posts) the discs are back, painted
  // for the view as it now stands, and the bounds are the view's own.
  void ExpectDiscView(const char* trigger) {
    SCOPED_TRACE(trigger);
    QApplication::processEvents();
    EXPECT_TRUE(display().shown_image().isNull());
    const QImage now = ViewImage();
    EXPECT_GT(DifferingPixels(now, picture_), 100);
    const ViewGeometry g = display().Geometry();
    const LogicalPoint top_left = DeviceToLogical(g, 0, 0);
    const LogicalPoint bottom_right = DeviceToLogical(g, g.client_width, g.client_height);
    EXPECT_EQ(model().bound_left(), top_left.x);
    EXPECT_EQ(model().bound_top(), top_left.y);
    EXPECT_EQ(model().bound_right(), bottom_right.x);
    EXPECT_EQ(model().bound_bottom(), bottom_right.y);
    // The same as the program paints of its own accord.
    program_->ui().RepaintView();
    EXPECT_EQ(DifferingPixels(now, ViewImage()), 0);
  }

  QImage picture_;
};

TEST_F(ShadedPictureTest, EveryRepaintTriggerBringsBackTheDiscs) {
  struct Trigger {
    const char* name;
    std::function<void()> act;
  };
  const Trigger triggers[] = {
      {"the scroll arrow three times",
       [this] {
         for (int k = 0; k < 3; ++k)
           display().horizontal_bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
       }},
      {"Tile", [this] { Menu(kCmdTile); }},
      {"Zoom View", [this] { Menu(kCmdZoomView); }},
      {"the window shown again",
       [this] {
         program_->main_window().hide();
         program_->main_window().show();
       }},
      {"a resize", [this] { display().resize(display().width() - 30, display().height() - 20); }},
      {"a command", [this] { Menu(kViewFront); }},
      {"an invalidation", [this] { program_->ui().InvalidateView(); }},
      {"the idle loop",
       [this] {
         ClickPanel(kTime);
         RunEventLoop(100);
         ClickPanel(kTime);
       }},
  };
  for (const Trigger& trigger : triggers) {
    Menu(kCmdTile);
    QApplication::processEvents();
    Shade();
    trigger.act();
    ExpectDiscView(trigger.name);
  }
}

TEST_F(ShadedPictureTest, CopiesOfTheViewDoNotEndThePicture) {
  Shade();
  EXPECT_EQ(DifferingPixels(ViewImage(), picture_), 0);
  Menu(kCmdToClipboard);
  EXPECT_EQ(DifferingPixels(QApplication::clipboard()->image(), picture_), 0);
  EXPECT_FALSE(display().shown_image().isNull());
  QApplication::processEvents();
  EXPECT_EQ(DifferingPixels(ViewImage(), picture_), 0);
}

TEST_F(ShadedPictureTest, ShadingAfterZoomViewUsesTheZoomedBounds) {
  // The spheres keep their size in pixels when the view grows.
  const ViewGeometry before = display().Geometry();
  const int per_pixel = (model().bound_right() - model().bound_left()) / before.client_width;
  ASSERT_GT(per_pixel, 0);
  Shade();
  Menu(kCmdZoomView);
  const ViewGeometry after = display().Geometry();
  ASSERT_GT(after.client_width, before.client_width);
  Menu(kCmdShadeToScreen);
  EXPECT_EQ((model().bound_right() - model().bound_left()) / after.client_width, per_pixel);

  // The same spheres cover about as many pixels in both pictures.
  auto covered = [](const QImage& img) {
    int n = 0;
    for (int y = 1; y + 1 < img.height(); ++y)
      for (int x = 1; x + 1 < img.width(); ++x) n += !IsWhite(img.pixel(x, y));
    return n;
  };
  const int first = covered(picture_), second = covered(display().shown_image());
  EXPECT_NEAR(second, first, first / 10);
}

}  // namespace
}  // namespace wkalv::test
