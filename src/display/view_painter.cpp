#include "display/view_painter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QVector>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "display/draw_order.h"
#include "model/display_model.h"
#include "ui/controls.h"
#include "ui/format.h"
#include "ui/ids.h"

namespace wkalv {

namespace {

int Intensity(int v) { return v > 0 ? v * 8 + 7 : 0; }

QPen BondLinePen(double width) {
  return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

struct Centre {
  int x;
  int y;
};

Centre ProjectedCentre(const DisplayModel& model, int i) {
  return {model.ProjectedX(i), model.ProjectedY(i)};
}

}  // namespace

QColor AtomColor(int16_t color) {
  const unsigned c = static_cast<uint16_t>(color);
  return QColor(Intensity(c & 31), Intensity((c >> 5) & 31), Intensity((c >> 10) & 31));
}

ViewPainter::ViewPainter()
    : disc_outline_(QBrush(Qt::black), 0),  // one device pixel whatever the mapping
      selection_outline_(QBrush(QColor(255, 140, 0)), 3),
      bond_pens_{BondLinePen(100), BondLinePen(250), BondLinePen(400)} {}

int ViewPainter::PenIndex(int order) { return order == 2 ? 1 : order == 3 ? 2 : 0; }

void StoreBounds(DisplayModel& model, const ViewGeometry& view) {
  const LogicalPoint top_left = DeviceToLogical(view, 0, 0);
  const LogicalPoint bottom_right = DeviceToLogical(view, view.client_width, view.client_height);
  model.SetBounds(top_left.x, bottom_right.x, top_left.y, bottom_right.y);
}

void WriteMassDensity(const DisplayModel& model, Controls& mass_density) {
  const double mass = model.total_mass();
  const double size = model.view_size();
  // The window shows grams: kilograms times 1000 (dividing, as once done, shows
  // a millionth of the mass). The density in g/cm^3 is kg/m^3 divided by 1000.
  mass_density.SetText(kMdMass, FormatG(mass * 1000, 5));
  mass_density.SetText(kMdDensity, FormatG(mass / (size * size * size) / 1000, 5));
}

void ViewPainter::Paint(QPainter& painter, DisplayModel& model, const ViewGeometry& view,
                        PaintOptions options, Controls* mass_density) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBackgroundMode(Qt::TransparentMode);
  // Everything is placed in device pixels: integral rectangles take the
  // raster engine's fast ellipse path, and text stays upright.
  painter.resetTransform();
  painter.fillRect(0, 0, view.client_width, view.client_height, Qt::white);

  StoreBounds(model, view);
  SortByDepth(model);

  const QTransform mapping = SetViewMapping(view);
  const int16_t* order = model.draw_order();
  const int n = DrawOrderLength(model);
  if (options.labels &&
      (painter.font() != label_font_ || painter.device()->logicalDpiY() != label_dpi_)) {
    label_font_ = painter.font();
    label_dpi_ = painter.device()->logicalDpiY();
    labels_.clear();
  }
  const QFontMetrics metrics(label_font_, painter.device());
  const int label_height = metrics.ascent() + metrics.descent();

  painter.setPen(disc_outline_);
  for (int k = 1; k <= n; ++k) {
    const int i = order[k];
    const AtomRecord& a = model.Atom(i);
    const Centre c = ProjectedCentre(model, i);
    const int rx = static_cast<int>(model.ProjectX(a.radius_x, a.radius_z));
    const int ry = static_cast<int>(model.ProjectY(a.radius_y, a.radius_z));

    const QRectF r =
        mapping.mapRect(QRectF(QPointF(c.x - rx, c.y - ry), QPointF(c.x + rx, c.y + ry)));
    const int left = qRound(r.left()), top = qRound(r.top());
    painter.setBrush(AtomColor(a.color));
    const QRect disc(left, top, qRound(r.right()) - left, qRound(r.bottom()) - top);
    painter.drawEllipse(disc);
    if (options.outline_group && a.group == options.group) {
      // A ring just outside the disc; nearer discs painted later cover it as they cover the disc.
      painter.setPen(selection_outline_);
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(disc.adjusted(-2, -2, 2, 2));
      painter.setPen(disc_outline_);
    }

    if (options.labels) {
      const Label& label = LabelFor(a.symbol, metrics);
      const QPoint at = mapping.map(QPointF(c.x, c.y + kLabelOffset)).toPoint();
      const QPoint corner(at.x() - label.width / 2, at.y());
      // An opaque label: its box is cleared to the background first.
      painter.fillRect(QRect(corner, QSize(label.width, label_height)), Qt::white);
      painter.setPen(Qt::black);
      painter.drawStaticText(corner, label.text);
      painter.setPen(disc_outline_);
    }
  }

  if (options.bonds) {
    QPen pens[3];
    for (int w = 0; w < 3; ++w) {
      pens[w] = bond_pens_[w];
      pens[w].setWidthF(pens[w].widthF() * mapping.m11());  // logical units to device pixels
    }
    int current = -1;
    for (int k = 1; k <= n; ++k) {
      const int i = order[k];
      const Centre c = ProjectedCentre(model, i);
      for (int slot = 0; slot < kBondSlots; ++slot) {
        const int p = model.BondPartner(i, slot);
        if (p <= 0 || p >= kMaxAtoms) continue;
        const Centre q = ProjectedCentre(model, p);
        const int w = PenIndex(model.bonds()[i][slot].order);
        if (w != current) {
          painter.setPen(pens[w]);
          current = w;
        }
        painter.drawLine(mapping.map(QPointF(q.x, q.y)), mapping.map(QPointF(c.x, c.y)));
      }
    }
  }
  painter.restore();

  if (mass_density) WriteMassDensity(model, *mass_density);
}

const ViewPainter::Label& ViewPainter::LabelFor(const char* symbol, const QFontMetrics& metrics) {
  const std::string key(symbol, strnlen(symbol, kSymbolBytes));
  for (const Label& label : labels_) {
    if (label.symbol == key) return label;
  }
  Label label;
  label.symbol = key;
  const QString text = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
  label.text = QStaticText(text);
  label.text.setTextFormat(Qt::PlainText);
  label.text.setPerformanceHint(QStaticText::AggressiveCaching);
  label.text.prepare(QTransform(), label_font_);
  label.width = metrics.horizontalAdvance(text);
  labels_.push_back(std::move(label));
  return labels_.back();
}

}  // namespace wkalv
