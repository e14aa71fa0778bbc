// The view painter against the straightforward drawing of the same model:
// every disc, label and bond line drawn with QPainter from the farthest atom
// to the nearest, both directions of every bond. The pictures must agree
// pixel for pixel.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>
#include <functional>
#include <string>

#include "compact_scenes.h"
#include "display/draw_order.h"
#include "display/view_mapping.h"
#include "display/view_painter.h"
#include "model/display_model.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

QPen LinePen(double width) {
  return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The drawing as the painter's rules state it, one call after the other, in
// the draw order the painter left.
QImage Straightforward(const DisplayModel& model, const ViewGeometry& view,
                       const PaintOptions& options) {
  QImage image(view.client_width, view.client_height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(image.rect(), Qt::white);
  const QTransform map = SetViewMapping(view);
  const QFontMetrics metrics(p.font(), p.device());
  const int16_t* order = model.draw_order();
  const int n = DrawOrderLength(model);
  auto centre = [&](int i) { return QPointF(model.ProjectedX(i), model.ProjectedY(i)); };
  for (int k = 1; k <= n; ++k) {
    const int i = order[k];
    const AtomRecord& a = model.Atom(i);
    const QPointF c = centre(i);
    const int rx = static_cast<int>(model.ProjectX(a.radius_x, a.radius_z));
    const int ry = static_cast<int>(model.ProjectY(a.radius_y, a.radius_z));
    const QRectF r = map.mapRect(QRectF(c - QPointF(rx, ry), c + QPointF(rx, ry)));
    const int left = qRound(r.left()), top = qRound(r.top());
    const QRect disc(left, top, qRound(r.right()) - left, qRound(r.bottom()) - top);
    p.setPen(QPen(QBrush(Qt::black), 0));
    p.setBrush(AtomColor(a.color));
    p.drawEllipse(disc);
    if (options.outline_group && a.group == options.group) {
      p.setPen(QPen(QBrush(QColor(255, 140, 0)), 3));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(disc.adjusted(-2, -2, 2, 2));
    }
    if (options.labels) {
      const QString text =
          QString::fromLatin1(a.symbol, static_cast<qsizetype>(strnlen(a.symbol, 5)));
      const QPoint at = map.map(c + QPointF(0, kLabelOffset)).toPoint();
      const int width = metrics.horizontalAdvance(text);
      const QPoint corner(at.x() - width / 2, at.y());
      p.fillRect(QRect(corner, QSize(width, metrics.ascent() + metrics.descent())), Qt::white);
      p.setPen(Qt::black);
      p.drawStaticText(corner, QStaticText(text));
    }
  }
  if (options.bonds) {
    for (int k = 1; k <= n; ++k) {
      const int i = order[k];
      for (int slot = 0; slot < kBondSlots; ++slot) {
        const int partner = model.BondPartner(i, slot);
        if (partner <= 0) continue;
        const int o = model.bonds()[i][slot].order;
        p.setPen(LinePen((o == 2 ? 250 : o == 3 ? 400 : 100) * map.m11()));
        p.drawLine(map.map(centre(partner)), map.map(centre(i)));
      }
    }
  }
  return image;
}

int Differing(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

struct Case {
  const char* name;
  int width, height;
  std::function<void(DisplayModel&)> build;
  PaintOptions options;
  int16_t view_dir = 2802;
};

void Add(DisplayModel& m, int x, int y, int z, int r, int16_t color, const char* symbol) {
  const int i = m.next_atom();
  const auto rr = static_cast<int16_t>(r);
  m.AddAtom(i, {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z), rr, rr,
                rr, 1, 1, 1, color, 1});
  m.SetSymbol(i, symbol);
}

// Atoms across every edge, wholly outside with their labels inside, tiny
// ones, bonds of every order recorded on one side or both.
void Edges(DisplayModel& m) {
  Add(m, -5000, 0, 0, 900, 31, "Cl");       // across the left edge
  Add(m, 5200, 2800, 100, 700, 992, "Na");  // across the top right corner
  Add(m, 0, -3300, -200, 600, 0x7C00, "O");
  Add(m, 0, 3300, 50, 500, 0x7FFF, "H");  // its label inside, the disc above the view
  Add(m, 20000, 0, 0, 400, 31, "C");      // far outside
  Add(m, 300, 200, 300, 40, 31, "N");     // a disc of a few pixels
  Add(m, -400, 100, -300, 800, 0x3DEF, "Cu");
  m.AddBondPartner(1, 7);
  m.AddBondPartner(7, 1);
  m.AddBondPartner(2, 7);  // one side only
  for (int k = 0; k < 2; ++k) {
    m.AddBondPartner(3, 7);
    m.AddBondPartner(7, 3);
  }
  for (int k = 0; k < 3; ++k) m.AddBondPartner(6, 5);
  m.AddBondPartner(4, 6);
  m.AddBondPartner(6, 4);
}

TEST(ViewPainterMatchTest, FastPaintingEqualsTheStraightforwardDrawing) {
  const PaintOptions all{.labels = true, .bonds = true};
  std::vector<Case> cases = {
      {"edges", 400, 300, Edges, all},
      {"edges, discs only", 400, 300, Edges, {}},
      {"edges from the back", 400, 300, Edges, all, 2800},
      {"edges from the top", 401, 299, Edges, all, 2805},
      {"edges with an outlined group",
       400,
       300,
       Edges,
       {.labels = true, .bonds = true, .outline_group = true, .group = 1}},
  };
  for (const scenes::Compact which : scenes::kAllCompact) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 800}}) {
      cases.push_back(
          {scenes::Name(which), w, h, [which](DisplayModel& m) { scenes::Build(which, m); }, all});
    }
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.name << ", " << c.width << " x " << c.height);
    HeadlessUi ui;
    DisplayModel model{ui};
    model.set_view_dir(c.view_dir);
    c.build(model);
    ViewGeometry view = scenes::View(c.width, c.height);
    ViewPainter painter;
    QImage fast(c.width, c.height, QImage::Format_RGB32);
    // Twice, with the atoms moved in between, so that what the painter keeps
    // from one paint to the next is used.
    for (int pass = 0; pass < 2; ++pass) {
      fast.fill(Qt::green);
      {
        QPainter p(&fast);
        painter.Paint(p, model, view, c.options, nullptr);
      }
      EXPECT_EQ(Differing(fast, Straightforward(model, view, c.options)), 0) << "pass " << pass;
      for (int i = 1; i <= model.AtomCount(); ++i) {
        AtomRecord& a = model.Atom(i);
        a.pos_x = static_cast<int16_t>(a.pos_x + (i * 37 % 61) - 30);
        a.pos_z = static_cast<int16_t>(a.pos_z + (i * 53 % 61) - 30);
      }
    }
  }
}

}  // namespace
}  // namespace wkalv
