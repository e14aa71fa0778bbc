#include "display/view_painter.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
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
  const double grams = model.total_mass() * 1000;
  // The volume the mass fills is that of the atoms' own spheres, at the
  // lengths Measure shows; overlaps are counted once per atom.
  const double cm_per_unit = model.angstroms_per_unit() * 1e-8;
  double volume = 0;
  for (int i = 1; model.InUse(i); ++i) {
    const double r = model.Atom(i).radius_x * cm_per_unit;
    volume += 4.0 / 3.0 * std::numbers::pi * r * r * r;
  }
  mass_density.SetText(kMdMass, FormatG(grams, 5));
  mass_density.SetText(kMdDensity, volume > 0 ? FormatG(grams / volume, 5) : "0");
}

void ViewPainter::Paint(QPainter& painter, DisplayModel& model, const ViewGeometry& view,
                        PaintOptions options, Controls* mass_density) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBackgroundMode(Qt::TransparentMode);
  // Everything is placed in device pixels: integral rectangles take the
  // raster engine's fast ellipse path, and text stays upright.
  painter.resetTransform();

  StoreBounds(model, view);
  SortByDepth(model);

  const QTransform mapping = SetViewMapping(view);
  if (options.labels) UseLabelFontOf(painter);
  const QFontMetrics metrics(label_font_, painter.device());
  const int label_height = metrics.ascent() + metrics.descent();

  const bool composable = PlaceAtoms(model, view, mapping, options, metrics, label_height);
  // Vector devices (a drawing file, a printer) get the discs as shapes, and a
  // picture far larger than a screen is not worth a frame of its own.
  const QPaintEngine* engine = painter.paintEngine();
  const bool direct = !composable || !engine || engine->type() != QPaintEngine::Raster ||
                      int64_t{view.client_width} * view.client_height > kLargestComposedFrame;
  if (direct) {
    DrawDirect(painter, view, label_height);
  } else {
    DrawComposed(painter, view, label_height);
  }

  if (options.bonds) DrawBondLines(painter, model, mapping);
  painter.restore();

  if (mass_density) WriteMassDensity(model, *mass_density);
}

void ViewPainter::UseLabelFontOf(const QPainter& painter) {
  // The label boxes are made once per symbol for this font and resolution.
  if (painter.font() == label_font_ && painter.device()->logicalDpiY() == label_dpi_ &&
      painter.device()->logicalDpiX() == label_dpi_x_)
    return;
  label_font_ = painter.font();
  label_dpi_ = painter.device()->logicalDpiY();
  label_dpi_x_ = painter.device()->logicalDpiX();
  labels_.clear();
}

bool ViewPainter::PlaceAtoms(const DisplayModel& model, const ViewGeometry& view,
                             const QTransform& mapping, PaintOptions options,
                             const QFontMetrics& metrics, int label_height) {
  // Where every disc and label goes. An atom whose disc, outline ring and
  // label all lie outside the view changes no pixel and is left out.
  const QRect seen(-4, -4, view.client_width + 8, view.client_height + 8);
  const int16_t* order = model.draw_order();
  const int n = DrawOrderLength(model);
  bool composable = true;
  placed_.clear();
  for (int k = 1; k <= n; ++k) {
    const int i = order[k];
    const AtomRecord& a = model.Atom(i);
    const Centre c = ProjectedCentre(model, i);
    const int rx = static_cast<int>(model.ProjectX(a.radius_x, a.radius_z));
    const int ry = static_cast<int>(model.ProjectY(a.radius_y, a.radius_z));
    const QRectF r =
        mapping.mapRect(QRectF(QPointF(c.x - rx, c.y - ry), QPointF(c.x + rx, c.y + ry)));
    const int left = qRound(r.left()), top = qRound(r.top());
    Placed p{QRect(left, top, qRound(r.right()) - left, qRound(r.bottom()) - top),
             AtomColor(a.color).rgb(), options.outline_group && a.group == options.group, nullptr,
             QPoint()};
    bool in_view = p.disc.intersects(seen) || (p.disc.isEmpty() && seen.contains(p.disc.topLeft()));
    if (options.labels) {
      p.label = &LabelFor(a.symbol, metrics);
      const QPoint at = mapping.map(QPointF(c.x, c.y + kLabelOffset)).toPoint();
      p.corner = QPoint(at.x() - p.label->width / 2, at.y());
      in_view = in_view || QRect(p.corner, QSize(p.label->width, label_height)).intersects(seen);
    }
    if (!in_view) continue;
    // Only the painter itself draws what the compositor cannot repeat exactly.
    composable = composable && !p.outlined && DiscCompositor::Reproducible(p.disc) &&
                 !(p.label && p.label->overhangs);
    placed_.push_back(p);
  }
  return composable;
}

void ViewPainter::DrawComposed(QPainter& painter, const ViewGeometry& view, int label_height) {
  // Only the part of the view that discs and labels reach is composed; the
  // rest is background.
  const QRect client(0, 0, view.client_width, view.client_height);
  QRect reach;
  for (const Placed& p : placed_) {
    reach |= p.disc.adjusted(0, 0, 1, 1);
    if (p.label) reach |= QRect(p.corner, QSize(p.label->width, label_height));
  }
  reach &= client;
  compositor_.Begin(client.size(), reach);
  for (auto p = placed_.rbegin(); p != placed_.rend(); ++p) {
    if (p->label && !p->label->box.isNull()) compositor_.AddBox(p->label->box, p->corner);
    compositor_.AddDisc(p->disc, p->fill);
  }
  const QRegion background = QRegion(client).subtracted(reach);
  for (const QRect& r : background) painter.fillRect(r, Qt::white);
  if (!reach.isEmpty()) painter.drawImage(reach.topLeft(), compositor_.frame(), reach);
}

void ViewPainter::DrawDirect(QPainter& painter, const ViewGeometry& view, int label_height) {
  painter.fillRect(0, 0, view.client_width, view.client_height, Qt::white);
  painter.setPen(disc_outline_);
  for (const Placed& p : placed_) {
    painter.setBrush(QColor::fromRgb(p.fill));
    painter.drawEllipse(p.disc);
    if (p.outlined) {
      // A ring just outside the disc; nearer discs painted later cover it as they cover the disc.
      painter.setPen(selection_outline_);
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(p.disc.adjusted(-2, -2, 2, 2));
      painter.setPen(disc_outline_);
    }
    if (p.label) {
      // An opaque label: its box is cleared to the background first.
      painter.fillRect(QRect(p.corner, QSize(p.label->width, label_height)), Qt::white);
      painter.setPen(Qt::black);
      painter.drawStaticText(p.corner, p.label->text);
      painter.setPen(disc_outline_);
    }
  }
}

void ViewPainter::DrawBondLines(QPainter& painter, const DisplayModel& model,
                                const QTransform& mapping) {
  // A bond recorded on both its atoms is drawn once: the same opaque line
  // drawn twice, either way round, changes no pixel. The lines of one pen
  // go to the painter together.
  const int16_t* order = model.draw_order();
  const int n = DrawOrderLength(model);
  QVector<QLineF> lines[3];
  bool drawn[kMaxAtoms] = {};
  for (int k = 1; k <= n; ++k) {
    if (order[k] > 0 && order[k] < kMaxAtoms) drawn[order[k]] = true;
  }
  for (int k = 1; k <= n; ++k) {
    const int i = order[k];
    const Centre c = ProjectedCentre(model, i);
    for (int slot = 0; slot < kBondSlots; ++slot) {
      const int p = model.BondPartner(i, slot);
      if (p <= 0 || p >= kMaxAtoms) continue;
      const int w = PenIndex(model.bonds()[i][slot].order);
      // The partner's own record of the bond draws the same line when it
      // names this atom with the same pen, and the lower number draws it.
      if (p < i && drawn[p]) {
        bool twin = false;
        for (int back = 0; back < kBondSlots && !twin; ++back) {
          twin = model.BondPartner(p, back) == i && PenIndex(model.bonds()[p][back].order) == w;
        }
        if (twin) continue;
      }
      const Centre q = ProjectedCentre(model, p);
      lines[w].push_back(QLineF(mapping.map(QPointF(q.x, q.y)), mapping.map(QPointF(c.x, c.y))));
    }
  }
  for (int w = 0; w < 3; ++w) {
    if (lines[w].isEmpty()) continue;
    QPen pen = bond_pens_[w];
    pen.setWidthF(pen.widthF() * mapping.m11());  // logical units to device pixels
    painter.setPen(pen);
    painter.drawLines(lines[w]);
  }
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

  // The finished box, drawn as the view draws a label, at the view's resolution.
  const int height = metrics.ascent() + metrics.descent();
  auto at_resolution = [this](QImage& image) {
    image.setDotsPerMeterX(qRound(label_dpi_x_ / 0.0254));
    image.setDotsPerMeterY(qRound(label_dpi_ / 0.0254));
  };
  if (label.width > 0 && height > 0) {
    label.box = QImage(label.width, height, QImage::Format_RGB32);
    at_resolution(label.box);
    label.box.fill(Qt::white);
    QPainter p(&label.box);
    p.setFont(label_font_);
    p.setPen(Qt::black);
    p.drawStaticText(QPoint(0, 0), label.text);
  }
  // Ink beyond the box would show over what lies under it, which a box
  // cannot carry.
  const int margin = std::max(height, 8);
  QImage ink(label.width + 2 * margin, height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
  at_resolution(ink);
  ink.fill(Qt::transparent);
  {
    QPainter p(&ink);
    p.setFont(label_font_);
    p.setPen(Qt::black);
    p.drawStaticText(QPoint(margin, margin), label.text);
  }
  const QRect box(margin, margin, label.width, height);
  for (int y = 0; y < ink.height() && !label.overhangs; ++y) {
    for (int x = 0; x < ink.width(); ++x) {
      if (qAlpha(ink.pixel(x, y)) != 0 && !box.contains(x, y)) {
        label.overhangs = true;
        break;
      }
    }
  }
  labels_.push_back(std::move(label));
  return labels_.back();
}

}  // namespace wkalv
