/*
 * Encodes pictures with EncodePng, reads the bytes back with QImage's PNG reader and compares the
 * result with the source. Pixels, the choice between palette and true colour, the palette's size
 * and the resolution of both axes must survive the trip. Picture and Colours build inputs whose
 * number of colours is known to be small, large or exact, and Differences does the comparing.
 */
#include "commands/png_encoder.h"

#include <gtest/gtest.h>

#include <QImage>

namespace wkalv {
namespace {

// A picture like the view's: flat discs of a few colours, or a shaded
// gradient with far more than 256 colours.
QImage Picture(int width, int height, bool shaded) {
  QImage img(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      QRgb c;
      if (shaded) {
        // With fewer than 256 rows and columns no two pixels are alike: green differs from row to
        // row, and blue differs along a row. So 7 x 200 gives 1400 colours, well past a palette.
        c = qRgb((x * 7 + y) & 255, (y * 3) & 255, (x ^ y) & 255);
      } else {
        const int dx = x - width / 2, dy = y - height / 2;
        // The disc's squared radius is an eighth of the area, for example 150 at 40 x 30. With the
        // blue columns that makes three colours at most; a 1 x 1 picture is just blue.
        c = dx * dx + dy * dy < width * height / 8 ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
        if (x % 17 == 0) c = qRgb(0, 0, 255);
      }
      img.setPixel(x, y, c);
    }
  return img;
}

// Counts differing pixels; -1 for unequal sizes keeps a wrong size from passing as 0 differences.
int Differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  // The mask drops the alpha byte, so only red, green and blue count.
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
  return n;
}

TEST(PngEncoder, DecodesToTheSamePixelsInEveryShapeAndThreadCount) {
  // 1 x 1 with 4 threads and 640 x 3 with 8 ask for more threads than the picture has rows.
  struct Case {
    int width, height;
    bool shaded;
    unsigned threads;
  } const cases[] = {
      {333, 97, false, 1}, {333, 97, false, 2}, {333, 97, true, 2}, {333, 97, true, 16},
      {1, 1, false, 4},    {640, 3, true, 8},   {7, 200, true, 3},  {1024, 768, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " shaded " << c.shaded
                                    << " threads " << c.threads);
    const QImage picture = Picture(c.width, c.height, c.shaded);
    const QByteArray png = EncodePng(picture, c.threads);
    ASSERT_FALSE(png.isEmpty());
    QImage back;
    ASSERT_TRUE(back.loadFromData(png, "PNG"));
    EXPECT_EQ(Differences(picture, back), 0);
    // Few colours make a palette picture, many a true-colour one.
    EXPECT_EQ(back.format() == QImage::Format_Indexed8, !c.shaded || c.width * c.height <= 256);
  }
}

// A picture of exactly `colours` different colours, each at least once.
QImage Colours(int colours) {
  QImage img(37, 19, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // The 37 x 19 picture has 703 pixels, so even 600 colours all appear. Red takes the low byte
      // of k and green the rest: 255 is (255, 0, 7) and 256 is (0, 1, 7).
      const int k = (y * img.width() + x) % colours;
      img.setPixel(x, y, qRgb(k & 255, k >> 8, 7));
    }
  return img;
}

TEST(PngEncoder, APaletteHoldsUpTo256ColoursAndNoMore) {
  for (int colours : {1, 2, 255, 256, 257, 600}) {
    SCOPED_TRACE(colours);
    const QImage picture = Colours(colours);
    QImage back;
    ASSERT_TRUE(back.loadFromData(EncodePng(picture, 2), "PNG"));
    EXPECT_EQ(Differences(picture, back), 0);
    EXPECT_EQ(back.format() == QImage::Format_Indexed8, colours <= 256);
    if (back.format() == QImage::Format_Indexed8) {
      // The palette has one entry for each colour used, with no filler up to 256.
      EXPECT_EQ(back.colorCount(), colours);
    }
  }
}

TEST(PngEncoder, KeepsTheResolutionOfEachAxis) {
  // The unequal pairs would show the two axes being swapped.
  struct Case {
    int x, y;
  } const cases[] = {{3780 * 4, 3780 * 4}, {3780, 7559}, {11811, 2835}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
    QImage picture = Picture(40, 30, false);
    picture.setDotsPerMeterX(c.x);
    picture.setDotsPerMeterY(c.y);
    QImage back;
    ASSERT_TRUE(back.loadFromData(EncodePng(picture, 2), "PNG"));
    EXPECT_EQ(back.dotsPerMeterX(), c.x);
    EXPECT_EQ(back.dotsPerMeterY(), c.y);
  }
  // A null image gives empty bytes, not a PNG without pixels.
  EXPECT_TRUE(EncodePng(QImage()).isEmpty());
}

}  // namespace
}  // namespace wkalv
