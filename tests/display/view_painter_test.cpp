#include "display/view_painter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <string>
#include <vector>

#include "display/draw_order.h"
#include "model/display_model.h"
#include "ui/headless_controls.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
// Colour words hold five bits per channel with red lowest, so 31 is full red and 31 << 10 (31744)
// is full blue and still positive in 16 bits.
constexpr int16_t kRedWord = 31;
constexpr int16_t kBlueWord = 31 << 10;

class ViewPainterTest : public ::testing::Test {
 protected:
  ViewPainterTest() {
    // 400 x 300 pixels at 254 dpi: ten logical units per pixel, the logical
    // origin at pixel (200, 150).
    view.client_width = 400;
    view.client_height = 300;
    // 254 dots per inch is 10 pixels per mm; at ten units per pixel a logical unit is therefore
    // 0.01 mm.
    view.dpi_x = view.dpi_y = 254;
  }

  // Makes a sphere by using one radius for all three semi-axes. The casts are needed because brace
  // initialisation rejects narrowing from int. The symbol "H" is also the text that the label
  // tests measure.
  void Add(int i, int x, int y, int z, int radius, int16_t color) {
    model.AddAtom(i, {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z),
                      static_cast<int16_t>(radius), static_cast<int16_t>(radius),
                      static_cast<int16_t>(radius), 0, 0, 0, color, 0});
    model.SetSymbol(i, "H");
  }

  QImage Render(PaintOptions options = {}, Controls* mass_density = nullptr) {
    QImage image(view.client_width, view.client_height, QImage::Format_RGB32);
    image.fill(Qt::green);  // the painter must cover everything with white itself
    QPainter p(&image);
    painter.Paint(p, model, view, options, mass_density);
    // Painting must end here, or p would still be active on the image while it is returned.
    p.end();
    return image;
  }

  // Pixel of a logical point.
  static QRgb At(const QImage& image, int x, int y) {
    // Logical y grows upwards and pixel y downwards, hence the minus: (-500, 250) is pixel (150,
    // 125). Right only for the 400 x 300 view with unmoved scroll bars.
    return image.pixel(200 + x / 10, 150 - y / 10);
  }

  // Colours found in the pixel box [x0, x1) x [y0, y1).
  static std::vector<QRgb> ColoursIn(const QImage& image, int x0, int y0, int x1, int y1) {
    // Each colour is kept once, in the order first met, so comparing with a one-element vector
    // proves that the whole box has that colour.
    std::vector<QRgb> found;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const QRgb c = image.pixel(x, y);
        if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
      }
    }
    return found;
  }

  // The pixel box a label of `text` takes when centred at pixel x with its top at y.
  static QRect LabelBox(const QString& text, int x, int y) {
    // The probe has the same pixel format as Render's image, so the default font is measured on
    // the same kind of device.
    QImage probe(1, 1, QImage::Format_RGB32);
    QPainter p(&probe);
    const QFontMetrics m = p.fontMetrics();
    const int w = m.horizontalAdvance(text);
    return QRect(x - w / 2, y, w, m.ascent() + m.descent());
  }

  HeadlessUi ui;
  DisplayModel model{ui};
  ViewGeometry view;
  ViewPainter painter;
};

TEST_F(ViewPainterTest, DiscsTakeTheColourWordsIntensities) {
  struct Case {
    int16_t word;
    QRgb rgb;
  };
  // A non-zero channel v becomes v * 8 + 7 and zero stays zero: in the last case 1, 2, 3 give 15,
  // 23, 31, or 0F 17 1F.
  const Case cases[] = {
      {0, kBlack},
      {31, kRed},
      {32767, kWhite},
      {static_cast<int16_t>(31 | 0x8000), kRed},  // the element-table marker is not a colour
      {31 << 5, 0xFF00FF00},
      {31 << 10, kBlue},
      {1, 0xFF0F0000},  // 1 * 8 + 7
      {1 | (2 << 5) | (3 << 10), 0xFF0F171F},
  };
  int i = 1;
  for (const Case& c : cases) {
    // Centres 450 apart with radius 150 never overlap, and the eighth lands at x 1350, inside the
    // visible 2000.
    Add(i, -1800 + 450 * (i - 1), 0, 0, 150, c.word);
    ++i;
  }
  const QImage image = Render();
  i = 1;
  for (const Case& c : cases) {
    EXPECT_EQ(At(image, -1800 + 450 * (i - 1), 0), c.rgb) << "colour word " << c.word;
    ++i;
  }
  EXPECT_EQ(At(image, 0, 1000), kWhite);
}

TEST_F(ViewPainterTest, EachViewDrawsThePointAtItsOwnProjection) {
  struct Case {
    int view;
    int x, y, depth;  // of the model point (100, 200, 300)
  };
  const Case cases[] = {
      {kViewBack, -100, 200, -300},
      {kViewBottom, 100, 300, 200},
      {kViewFront, 100, 200, 300},
      {kViewLeft, -300, 200, -100},
      {kViewRight, 300, 200, 100},
      {kViewTop, 100, -300, -200},
      {999, 0, 0, 0},  // no such view: everything at the origin
  };
  for (const Case& c : cases) {
    model.ClearModel();
    model.set_view_dir(static_cast<int16_t>(c.view));
    Add(1, 100, 200, 300, 40, kRedWord);
    EXPECT_EQ(model.ProjectedX(1), c.x) << c.view;
    EXPECT_EQ(model.ProjectedY(1), c.y) << c.view;
    EXPECT_EQ(model.Depth(1), c.depth) << c.view;
    if (c.view == 999) continue;
    const QImage image = Render();
    EXPECT_EQ(At(image, c.x, c.y), kRed) << c.view;
    // The front view projects the point onto (100, 200) itself, so only the other views must leave
    // that spot white.
    if (c.x != 100 || c.y != 200) {
      EXPECT_EQ(At(image, 100, 200), kWhite) << c.view;
    }
  }
}

TEST_F(ViewPainterTest, NegativeSemiAxesSpanTheSameDisc) {
  model.set_view_dir(kViewBack);
  model.AddAtom(1, {0, 0, 0, 300, 300, 300, 0, 0, 0, kRedWord, 0});  // rx comes out -300
  const QImage image = Render();
  EXPECT_EQ(At(image, 0, 0), kRed);
  EXPECT_EQ(At(image, 250, 0), kRed);
  EXPECT_EQ(At(image, -250, 0), kRed);
  EXPECT_EQ(At(image, 350, 0), kWhite);
  EXPECT_EQ(At(image, 0, -350), kWhite);
}

TEST_F(ViewPainterTest, NearerDiscsCoverFartherOnesInEveryDirection) {
  struct Case {
    int view;
    QRgb on_top;
  };
  // Atom 1 red at z 0, atom 2 blue at z 100, both at the origin.
  const Case cases[] = {{kViewFront, kRed}, {kViewBack, kBlue}};
  for (const Case& c : cases) {
    model.ClearModel();
    model.set_view_dir(static_cast<int16_t>(c.view));
    Add(1, 0, 0, 0, 300, kRedWord);
    Add(2, 0, 0, 100, 300, kBlueWord);
    EXPECT_EQ(At(Render(), 0, 0), c.on_top) << c.view;
  }
}

TEST_F(ViewPainterTest, SortByDepthOrdersFarToNearAndKeepsTiesAsTheyWere) {
  const int depths[] = {3, 7, 3, 9, 7};
  for (int i = 1; i <= 5; ++i) Add(i, 0, 0, depths[i - 1], 10, 0);
  SortByDepth(model);
  // Slot 0 is skipped because the order counts from 1, and -1 ends it. The pointer is read again
  // after later sorts, so sorting has to happen in place.
  const int16_t* order = model.draw_order();
  EXPECT_EQ(std::vector<int16_t>(order + 1, order + 7), (std::vector<int16_t>{4, 2, 5, 1, 3, -1}));

  // A tie keeps the previous relative order, whichever it was.
  std::swap(model.draw_order()[2], model.draw_order()[3]);  // 4 5 2 1 3
  std::swap(model.draw_order()[4], model.draw_order()[5]);  // 4 5 2 3 1
  SortByDepth(model);
  EXPECT_EQ(std::vector<int16_t>(order + 1, order + 6), (std::vector<int16_t>{4, 5, 2, 3, 1}));

  // Turning round reverses the depths.
  model.set_view_dir(kViewBack);
  // The depths are now -3, -7, -3, -9, -7. Atoms 3 and 1 come first, and within each tie the order
  // left by the previous sort stays.
  SortByDepth(model);
  EXPECT_EQ(std::vector<int16_t>(order + 1, order + 6), (std::vector<int16_t>{3, 1, 5, 2, 4}));
}

TEST_F(ViewPainterTest, AtomsOfEqualDepthKeepTheirOrderFromThePreviousPaint) {
  Add(1, 0, 0, 0, 300, kRedWord);
  Add(2, 0, 0, 0, 300, kBlueWord);
  EXPECT_EQ(At(Render(), 0, 0), kBlue);  // 2 after 1
  std::swap(model.draw_order()[1], model.draw_order()[2]);
  EXPECT_EQ(At(Render(), 0, 0), kRed);
  // A second paint without a swap shows that painting itself does not disturb the order of a tie.
  EXPECT_EQ(At(Render(), 0, 0), kRed);
}

TEST_F(ViewPainterTest, LabelsSitCentredAboveTheCentreOnAnOpaqueBackground) {
  Add(1, 0, 0, 0, 600, kRedWord);  // a disc of 60 pixels radius round pixel (200, 150)
  // One pixel is trimmed from each side so that rounding at the label's edge cannot let the disc's
  // red in.
  const QRect box = LabelBox("H", 200, 150 - kLabelOffset / 10).adjusted(1, 1, -1, -1);
  ASSERT_GT(box.height(), 2);

  auto inside = [&](const QImage& image) {
    // QRect's right() and bottom() are the last pixels inside, while ColoursIn wants exclusive
    // ends, hence the + 1.
    return ColoursIn(image, box.left(), box.top(), box.right() + 1, box.bottom() + 1);
  };
  EXPECT_EQ(inside(Render()), std::vector<QRgb>{kRed});
  const std::vector<QRgb> labelled = inside(Render({.labels = true}));
  EXPECT_EQ(std::count(labelled.begin(), labelled.end(), kRed), 0);
  EXPECT_NE(std::count(labelled.begin(), labelled.end(), kWhite), 0);
  // Just outside the label the disc shows again.
  EXPECT_EQ(At(Render({.labels = true}), 0, -100), kRed);
}

TEST_F(ViewPainterTest, ANearerDiscHidesAFartherLabelButNotTheBondLines) {
  // Far atom 1 with its label, bonded to atom 3; near atom 2 covers the label
  // and the middle of the bond.
  Add(1, -1000, 0, 100, 200, kRedWord);
  Add(3, 1000, 0, 100, 200, kRedWord);
  // At depth 0 against 100 this disc is nearer. It spans 90 pixels round pixel (150, 125), which
  // takes in atom 1's label and the bond at x -500 but not at x 500.
  Add(2, -500, 250, 0, 900, kBlueWord);
  model.AddBondPartner(1, 3);
  model.AddBondPartner(3, 1);
  const QRect box = LabelBox("H", 100, 150 - kLabelOffset / 10).adjusted(1, 1, -1, -1);

  const QImage plain = Render({.labels = true});
  EXPECT_EQ(ColoursIn(plain, box.left(), box.top(), box.right() + 1, box.bottom() + 1),
            std::vector<QRgb>{kBlue});
  EXPECT_EQ(At(plain, -500, 0), kBlue);

  const QImage bonds = Render({.labels = true, .bonds = true});
  // Black on top of the nearer disc means that the bond lines are drawn after the discs; the point
  // at y 600 is off the line and stays blue.
  EXPECT_EQ(At(bonds, -500, 0), kBlack);
  EXPECT_EQ(At(bonds, 500, 0), kBlack);
  EXPECT_EQ(At(bonds, -500, 600), kBlue);
}

TEST_F(ViewPainterTest, BondOrderPicksTheLineWidth) {
  struct Case {
    int order;
    int pixels;  // 1 mm, 2.5 mm or 4 mm at ten units per pixel
  };
  // Orders 4 and 0 fall back to the single-bond width.
  const Case cases[] = {{1, 10}, {2, 25}, {3, 40}, {4, 10}, {0, 10}};
  for (const Case& c : cases) {
    model.ClearModel();
    Add(1, -1500, 0, 0, 50, kRedWord);
    Add(2, 1500, 0, 0, 50, kRedWord);
    // Written straight into atom 1's first bond slot to set the order; the entry on this one side
    // is enough for a line to be drawn.
    model.bonds()[1][0] = {2, static_cast<int16_t>(c.order)};
    const QImage image = Render({.bonds = true});
    int run = 0;
    // The bond is horizontal and column 200 lies midway between the atoms, clear of both discs, so
    // the black pixels counted there are the line's width.
    for (int y = 0; y < image.height(); ++y) run += image.pixel(200, y) == kBlack;
    EXPECT_NEAR(run, c.pixels, 1) << "order " << c.order;
    EXPECT_EQ(At(image, 0, 0), kBlack) << "order " << c.order;
  }
}

TEST_F(ViewPainterTest, EveryPaintStoresTheBoundsAndTheReadOuts) {
  DialogTemplate t;
  t.controls = {{ControlKind::kStatic, kMdMass, "x", 0, 0, 10, 10},
                {ControlKind::kStatic, kMdDensity, "x", 0, 10, 10, 10}};
  HeadlessControls mass_density(t);

  Render({}, &mass_density);  // an empty model
  EXPECT_EQ(model.bound_left(), -2000);
  EXPECT_EQ(model.bound_right(), 2000);
  EXPECT_EQ(model.bound_top(), 1500);
  EXPECT_EQ(model.bound_bottom(), -1500);
  EXPECT_EQ(mass_density.GetText(kMdMass), "0");
  EXPECT_EQ(mass_density.GetText(kMdDensity), "0");

  // Two atoms of one mass unit each in a view of 1e-9 m.
  Add(1, 0, 0, 0, 100, kRedWord);
  Add(2, 500, 0, 0, 100, kRedWord);
  view.horizontal.position = 60;
  view.vertical.position = 45;
  Render({}, &mass_density);
  EXPECT_EQ(model.bound_left(), -1000);
  EXPECT_EQ(model.bound_right(), 3000);
  EXPECT_EQ(model.bound_top(), 2000);
  EXPECT_EQ(model.bound_bottom(), -1000);
  EXPECT_EQ(mass_density.GetText(kMdMass), "3.3211e-24");  // grams
  // In the volume of their own spheres, 0.1 Å in radius each.
  EXPECT_EQ(mass_density.GetText(kMdDensity), "396.43");

  // With no window open only the bounds change.
  view.horizontal.position = 50;
  Render({}, nullptr);
  EXPECT_EQ(model.bound_left(), -2000);
}

TEST_F(ViewPainterTest, ViewportsWiderThanThe16BitRangeClampTheBounds) {
  view.client_width = 2000;
  view.dpi_x = view.dpi_y = 2540;  // 1 unit per pixel: half the width is 1000 units
  Render();
  EXPECT_EQ(model.bound_left(), -1000);
  view.client_width = 8000;
  // 8000 pixels at 96 dpi are about 211667 units, so each half is about 105833 and both sides must
  // stop at the 16-bit limits instead of wrapping round.
  view.dpi_x = view.dpi_y = 96;
  Render();
  EXPECT_EQ(model.bound_left(), -32768);
  EXPECT_EQ(model.bound_right(), 32767);
  EXPECT_LT(model.bound_bottom(), model.bound_top());
}

}  // namespace
}  // namespace wkalv
