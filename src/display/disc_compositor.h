// The discs and labels of the 3-D view, laid down nearest first so that each
// pixel is written once, by the nearest disc or label that covers it. A disc
// is kept as the runs of pixels that the painter's own ellipse drawing gives
// for its size (outline and fill), a label as its finished box; both are made
// once and reused, so the picture is the one that drawing every disc and
// label from the farthest to the nearest gives, pixel for pixel.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace wkalv {

class DiscCompositor {
 public:
  // The largest disc side kept as runs; larger ones are drawn by the painter.
  static constexpr int kMaxSide = 2048;

  // Whether AddDisc reproduces QPainter::drawEllipse(rect) exactly: the
  // raster engine draws a non-empty integral rectangle with a one-pixel pen
  // by whole-pixel steps, the same at every position.
  static bool Reproducible(const QRect& rect) {
    return rect.width() > 0 && rect.height() > 0 && rect.width() <= kMaxSide &&
           rect.height() <= kMaxSide;
  }

  // Starts a frame (RGB32) of the view's size, white within `area`; only
  // that part is drawn and may be shown.
  void Begin(QSize view, const QRect& area);
  // A disc drawEllipse(rect) with a black one-pixel outline and `fill`,
  // behind everything added before. `rect` must be Reproducible.
  void AddDisc(const QRect& rect, QRgb fill);
  // An opaque box (RGB32) with its top-left at `corner`, behind everything
  // added before.
  void AddBox(const QImage& box, QPoint corner);
  const QImage& frame() const { return frame_; }

 private:
  struct Run {
    int16_t from, to;  // columns [from, to) from the rectangle's left
    bool outline;      // black, else the fill
  };
  struct Shape {
    int first_row = 0;              // rows from the rectangle's top
    std::vector<uint32_t> row_end;  // per row, one past its last run
    std::vector<Run> runs;
    bool gapless = true;  // each row's runs follow one another without a gap
  };
  struct Span {
    int from, to;
  };

  const Shape& ShapeFor(int width, int height);
  // Marks columns [from, to) of row y covered and calls write(a, b) for each
  // part that was not covered before.
  template <typename Write>
  void Cover(int y, int from, int to, Write write);

  QImage frame_;
  QRect area_;
  QRgb* bits_ = nullptr;
  size_t stride_ = 0;                       // pixels per line
  std::vector<std::vector<Span>> covered_;  // per row, sorted and disjoint
  std::unordered_map<uint64_t, Shape> shapes_;
};

}  // namespace wkalv
