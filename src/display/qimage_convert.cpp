/*
 * Copies pixels between the row-packed Image array and a QImage, going through 32-bit ARGB in both
 * directions so that each array element moves unchanged as one QRgb.
 */
#include "display/qimage_convert.h"

namespace wkalv {

QImage ToQImage(const Image& image) {
  QImage q(image.width, image.height, QImage::Format_ARGB32);
  if (image.width <= 0 || image.height <= 0) return QImage();
  for (int y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(q.scanLine(y));
    for (int x = 0; x < image.width; ++x) {
      const size_t k = static_cast<size_t>(y) * image.width + x;
      // A pixel array shorter than width x height is filled out with opaque white: at 4 x 2 with 6
      // pixels, k is 6 and 7 for the last two.
      row[x] = k < image.pixels.size() ? image.pixels[k] : 0xFFFFFFFFu;
    }
  }
  return q;
}

Image FromQImage(const QImage& image) {
  const QImage q = image.convertToFormat(QImage::Format_ARGB32);
  Image out;
  out.width = q.width();
  out.height = q.height();
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(q.constScanLine(y));
    for (int x = 0; x < out.width; ++x) out.pixels[static_cast<size_t>(y) * out.width + x] = row[x];
  }
  return out;
}

}  // namespace wkalv
