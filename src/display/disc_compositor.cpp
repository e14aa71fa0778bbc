/*
 * Paints a frame front to back, with a list of covered columns per row in place of a depth buffer.
 * Begin must come first: it sets the clip area, the pixel pointer and the empty lists that the
 * later calls share. AddDisc takes its pixel runs from ShapeFor and AddBox its pixels from an
 * image; both pass column ranges to Cover, which calls back to write just the columns still free.
 */
#include "display/disc_compositor.h"

#include <QBrush>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstring>

namespace wkalv {

void DiscCompositor::Begin(QSize view, const QRect& area) {
  if (frame_.size() != view) frame_ = QImage(view, QImage::Format_RGB32);
  area_ = area & frame_.rect();
  // Taken again each frame, because bits() moves the image to new memory when a copy of it is
  // still held elsewhere.
  bits_ = reinterpret_cast<QRgb*>(frame_.bits());
  stride_ = static_cast<size_t>(frame_.bytesPerLine()) / sizeof(QRgb);
  for (int y = area_.top(); y <= area_.bottom(); ++y) {
    QRgb* line = bits_ + static_cast<size_t>(y) * stride_;
    std::fill(line + area_.left(), line + area_.right() + 1, 0xFFFFFFFFu);
  }
  covered_.resize(static_cast<size_t>(std::max(view.height(), 0)));
  for (std::vector<Span>& row : covered_) row.clear();
}

// Walks the spans that meet the new range, writes the gaps between them and fuses them all into
// one. With [2,5) and [8,10) covered, adding [4,9) writes [5,8) and leaves the single span [2,10).
template <typename Write>
void DiscCompositor::Cover(int y, int from, int to, Write write) {
  from = std::max(from, area_.left());
  to = std::min(to, area_.right() + 1);
  if (from >= to || y < area_.top() || y > area_.bottom()) return;
  std::vector<Span>& row = covered_[static_cast<size_t>(y)];
  size_t k = 0;
  while (k < row.size() && row[k].to < from) ++k;
  // A span ending exactly at `from` counts as met, so touching spans fuse and the row's list stays
  // short.
  const size_t first = k;
  int at = from, merged_from = from, merged_to = to;
  for (; k < row.size() && row[k].from <= to; ++k) {
    if (row[k].from > at) write(at, row[k].from);
    at = std::max(at, row[k].to);
    merged_from = std::min(merged_from, row[k].from);
    merged_to = std::max(merged_to, row[k].to);
  }
  if (at < to) write(at, to);
  if (first == k) {
    // Rows hold few spans: shifting them by hand beats a library call.
    row.push_back(Span{from, to});
    for (size_t j = row.size() - 1; j > first; --j) row[j] = row[j - 1];
    row[first] = Span{from, to};
  } else if (k == first + 1) {
    row[first] = Span{merged_from, merged_to};
  } else {
    row[first] = Span{merged_from, merged_to};
    row.erase(row.begin() + static_cast<ptrdiff_t>(first) + 1,
              row.begin() + static_cast<ptrdiff_t>(k));
  }
}

const DiscCompositor::Shape& DiscCompositor::ShapeFor(int width, int height) {
  const uint64_t key = static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height);
  auto found = shapes_.find(key);
  if (found != shapes_.end()) return found->second;
  // This ends the life of Shapes returned earlier, so a caller may keep its reference only until
  // the next call.
  if (shapes_.size() > 4096) shapes_.clear();

  // The painter draws the disc once, a pixel in from the corner of a clear
  // image; its outline and fill colours tell the two apart.
  constexpr QRgb kFill = 0xFFFF0000u;
  // The outline reaches one pixel beyond the rectangle's width and height, so three extra pixels
  // leave a clear border on every side.
  QImage probe(width + 3, height + 3, QImage::Format_ARGB32_Premultiplied);
  probe.fill(Qt::transparent);
  {
    QPainter p(&probe);
    // Blended edge pixels would match neither colour and be taken for outline.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QBrush(Qt::black), 0));
    p.setBrush(QColor::fromRgb(kFill));
    p.drawEllipse(QRect(1, 1, width, height));
  }
  Shape shape;
  shape.first_row = -1;
  for (int y = 0; y < probe.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
    for (int x = 0; x < probe.width();) {
      if (qAlpha(line[x]) == 0) {
        ++x;
        continue;
      }
      const bool outline = line[x] != kFill;
      int end = x + 1;
      while (end < probe.width() && qAlpha(line[end]) != 0 && (line[end] != kFill) == outline)
        ++end;
      // Subtracting 1 undoes the inset of the probe disc, so column 1 of the image becomes column
      // 0 of the rectangle.
      shape.runs.push_back({static_cast<int16_t>(x - 1), static_cast<int16_t>(end - 1), outline});
      x = end;
    }
    if (shape.first_row < 0 && !shape.runs.empty()) shape.first_row = y - 1;
    // A row without runs after the first drawn one repeats the previous end, which keeps the index
    // in step with the row number.
    if (shape.first_row >= 0) shape.row_end.push_back(static_cast<uint32_t>(shape.runs.size()));
  }
  if (shape.first_row < 0) shape.first_row = 0;
  uint32_t run = 0;
  for (const uint32_t end : shape.row_end) {
    for (uint32_t k = run + 1; k < end; ++k)
      shape.gapless = shape.gapless && shape.runs[k].from == shape.runs[k - 1].to;
    run = end;
  }
  return shapes_.emplace(key, std::move(shape)).first->second;
}

void DiscCompositor::AddDisc(const QRect& rect, QRgb fill) {
  const Shape& shape = ShapeFor(rect.width(), rect.height());
  const QRgb colours[2] = {0xFF000000u | fill, 0xFF000000u};
  const int left = rect.left();
  uint32_t run = 0;
  for (size_t row = 0; row < shape.row_end.size(); ++row) {
    const uint32_t first = run, end = shape.row_end[row];
    // Advanced before the row can be skipped, since the next row's runs start here.
    run = end;
    const int fy = rect.top() + shape.first_row + static_cast<int>(row);
    if (first == end || fy < area_.top() || fy > area_.bottom()) continue;
    QRgb* line = bits_ + static_cast<size_t>(fy) * stride_;
    const Run* runs = shape.runs.data();
    auto write = [&](int a, int b) {
      // The parts of [a, b) under each run, in the run's colour.
      for (uint32_t k = first; k < end; ++k) {
        const int from = std::max(a, left + runs[k].from), to = std::min(b, left + runs[k].to);
        if (from < to) std::fill(line + from, line + to, colours[runs[k].outline ? 1 : 0]);
      }
    };
    // A gapless row needs one pass through Cover, and write then splits the free parts by colour.
    // Otherwise each run is covered alone, so that the gaps stay open to whatever lies behind.
    if (shape.gapless) {
      Cover(fy, left + runs[first].from, left + runs[end - 1].to, write);
    } else {
      for (uint32_t k = first; k < end; ++k) {
        Cover(fy, left + runs[k].from, left + runs[k].to, [&](int a, int b) {
          std::fill(line + a, line + b, colours[runs[k].outline ? 1 : 0]);
        });
      }
    }
  }
}

void DiscCompositor::AddBox(const QImage& box, QPoint corner) {
  const int left = corner.x();
  for (int row = 0; row < box.height(); ++row) {
    const int fy = corner.y() + row;
    if (fy < area_.top() || fy > area_.bottom()) continue;
    QRgb* line = bits_ + static_cast<size_t>(fy) * stride_;
    const auto* src = reinterpret_cast<const QRgb*>(box.constScanLine(row));
    Cover(fy, left, left + box.width(), [line, src, left](int a, int b) {
      // Cover never passes a column before `left`, so the source offset is not negative: a box at
      // column 10 with its first free column at 14 copies from its pixel 4.
      std::memcpy(line + a, src + (a - left), static_cast<size_t>(b - a) * sizeof(QRgb));
    });
  }
}

}  // namespace wkalv
