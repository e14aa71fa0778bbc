// A PNG writer for the program's own pictures, faster than the general one:
// each row filtered by its left neighbour ("Sub", which suits the flat and
// smoothly shaded areas of a model picture), zlib's fastest level, and the
// rows deflated in parallel pieces that join into one stream.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

namespace wkalv {

// A picture's pixels as a PNG holds them: one byte per pixel and a palette
// when the picture has at most 256 colours, else three bytes (RGB).
struct PngPixels {
  int width = 0, height = 0, bpp = 0;  // bytes per pixel: 1 (palette) or 3
  std::vector<uint8_t> raw;            // height rows of width * bpp bytes
  std::vector<QRgb> palette;
  size_t stride() const { return static_cast<size_t>(width) * bpp; }
};
PngPixels PreparePngPixels(const QImage& image);

// Encodes the image as an 8-bit PNG: a palette picture when it has at most
// 256 colours, else RGB; alpha is dropped (the pictures are opaque). The
// image's dots per metre are kept. `threads` 0 uses every core.
QByteArray EncodePng(const QImage& image, unsigned threads = 0);

}  // namespace wkalv
