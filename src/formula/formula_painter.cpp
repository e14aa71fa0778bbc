#include "formula/formula_painter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "conversion/model_export.h"
#include "ui/translate.h"

namespace wkalv {

namespace {

// Layout units (RDKit's bonds are 1.5 long).
constexpr double kMaxScale = 56;       // device units per layout unit, small molecules
constexpr double kMargin = 1.0;        // around the atoms
constexpr double kLabelRadius = 0.34;  // bond lines stop here short of a symbol's centre
constexpr double kBondGap = 0.17;      // between the lines of a double or triple bond
constexpr double kDotDistance = 0.44;  // from a symbol's centre to its dots
constexpr double kDotGap = 0.095;      // between the two dots of a pair
constexpr double kDotRadius = 0.055;
constexpr double kMarkRadius = 0.46;  // highlight and pick rings
constexpr double kFontSize = 0.52;

const QColor kSigmaColour(30, 30, 30);
const QColor kPiColour(40, 90, 210);
const QColor kHighlight(255, 236, 150);
const QColor kPickColour(230, 120, 0);  // as the 3-D view rings its picks
const QColor kNumberColour(110, 110, 110);

QColor SymbolColour(const std::string& s) {
  if (s == "O") return {200, 20, 20};
  if (s == "N") return {30, 60, 200};
  if (s == "S") return {160, 130, 0};
  if (s == "P") return {210, 110, 0};
  if (s == "F" || s == "Cl") return {0, 140, 40};
  if (s == "Br") return {140, 40, 20};
  if (s == "I") return {110, 0, 150};
  return {20, 20, 20};
}

double AngleGap(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 2 * M_PI);
  return d > M_PI ? 2 * M_PI - d : d;
}

std::string ChargeText(int charge) {
  if (charge == 0) return {};
  // U+2212 minus, as type sets a charge.
  const std::string sign = charge > 0 ? "+" : "\u2212";
  const int n = std::abs(charge);
  return n == 1 ? sign : std::to_string(n) + sign;
}

QFont SymbolFont(double scale) {
  QFont f("DejaVu Sans");
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(kFontSize * scale))));
  return f;
}

void DrawCentred(QPainter& p, QPointF at, const QString& text) {
  const QFontMetricsF fm(p.font());
  const QRectF box = fm.tightBoundingRect(text);
  p.drawText(QPointF(at.x() - fm.horizontalAdvance(text) / 2, at.y() - box.center().y()), text);
}

}  // namespace

FormulaFrame::FormulaFrame(const FormulaDrawing& d, const QRectF& target) {
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  for (size_t i = 0; i < d.atoms.size(); ++i) {
    const FormulaAtom& a = d.atoms[i];
    if (i == 0 || a.x < x0) x0 = a.x;
    if (i == 0 || a.x > x1) x1 = a.x;
    if (i == 0 || a.y < y0) y0 = a.y;
    if (i == 0 || a.y > y1) y1 = a.y;
  }
  const double w = x1 - x0 + 2 * kMargin, h = y1 - y0 + 2 * kMargin;
  scale_ = std::min({target.width() / w, target.height() / h, kMaxScale});
  if (!(scale_ > 0)) scale_ = 1e-3;
  cx_ = (x0 + x1) / 2;
  cy_ = (y0 + y1) / 2;
  centre_ = target.center();
}

QPointF FormulaFrame::Map(double x, double y) const {
  return {centre_.x() + (x - cx_) * scale_, centre_.y() - (y - cy_) * scale_};
}

namespace {

// Which side of bond `b` (in device space, y down: +1 along the bond's left
// normal) its ends' other neighbours lie on, 0 for both or none.
int RingSide(const FormulaDrawing& d, const FormulaBond& b) {
  const FormulaAtom &a = d.atoms[static_cast<size_t>(b.a)], &c = d.atoms[static_cast<size_t>(b.b)];
  const double ux = c.x - a.x, uy = c.y - a.y;
  int sum = 0;
  for (const FormulaBond& o : d.bonds) {
    if (&o == &b) continue;
    int end = -1, other = -1;
    if (o.a == b.a || o.a == b.b) end = o.a, other = o.b;
    if (o.b == b.a || o.b == b.b) end = o.b, other = o.a;
    if (end < 0 || other == b.a || other == b.b) continue;
    const FormulaAtom& base = d.atoms[static_cast<size_t>(end)];
    const FormulaAtom& n = d.atoms[static_cast<size_t>(other)];
    const double cross = ux * (n.y - base.y) - uy * (n.x - base.x);
    sum += cross > 1e-9 ? 1 : cross < -1e-9 ? -1 : 0;
  }
  // Layout y is up, the device's down: the layout's left is the device's right.
  return sum > 0 ? -1 : sum < 0 ? 1 : 0;
}

// The candidate direction farthest from every taken one; of two about as
// free, the one listed first.
double FreestAngle(const std::vector<double>& taken, std::initializer_list<double> candidates) {
  double best = -1, angle = 0;
  for (double c : candidates) {
    double gap = 2 * M_PI;
    for (double t : taken) gap = std::min(gap, AngleGap(c, t));
    if (gap > best + 1e-6) {
      best = gap;
      angle = c;
    }
  }
  return angle;
}

// Dots go on the four sides of the symbol first (a side beats a corner hardly
// freer), a charge and a number on its corners first: the charge up and to
// the right as a superscript, the number down and to the right.
constexpr double kUp = M_PI / 2, kRight = 0, kDown = 3 * M_PI / 2, kLeft = M_PI;
constexpr double kUpRight = M_PI / 4, kUpLeft = 3 * M_PI / 4, kDownLeft = 5 * M_PI / 4,
                 kDownRight = 7 * M_PI / 4;

std::vector<double> BondAngles(const FormulaDrawing& d, int index) {
  const FormulaAtom& atom = d.atoms[static_cast<size_t>(index)];
  std::vector<double> taken;
  for (const FormulaBond& b : d.bonds) {
    if (b.a != index && b.b != index) continue;
    const FormulaAtom& o = d.atoms[static_cast<size_t>(b.a == index ? b.b : b.a)];
    taken.push_back(std::atan2(o.y - atom.y, o.x - atom.x));
  }
  return taken;
}

// The directions from atom `index` to its bonded neighbours, and to its charge.
std::vector<double> TakenAngles(const FormulaDrawing& d, int index) {
  std::vector<double> taken = BondAngles(d, index);
  if (d.atoms[static_cast<size_t>(index)].charge != 0) taken.push_back(ChargeAngle(d, index));
  return taken;
}

}  // namespace

std::vector<ElectronDots> DotsAround(const FormulaDrawing& d, int index) {
  std::vector<ElectronDots> out;
  if (index < 0 || index >= static_cast<int>(d.atoms.size())) return out;
  const FormulaAtom& atom = d.atoms[static_cast<size_t>(index)];
  std::vector<double> taken = TakenAngles(d, index);
  const auto place = [&](int electrons) {
    const double angle =
        FreestAngle(taken, {kUp, kRight, kDown, kLeft, kUpRight, kUpLeft, kDownLeft, kDownRight});
    taken.push_back(angle);
    out.push_back({angle, electrons});
  };
  for (int k = 0; k < std::clamp(atom.lone_pairs, 0, 8); ++k) place(2);
  for (int k = 0; k < std::clamp(atom.radicals, 0, 8); ++k) place(1);
  return out;
}

double ChargeAngle(const FormulaDrawing& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.atoms.size())) return 0;
  return FreestAngle(BondAngles(d, index),
                     {kUpRight, kUpLeft, kDownRight, kDownLeft, kUp, kRight, kDown, kLeft});
}

double NumberAngle(const FormulaDrawing& d, int index, bool lewis) {
  if (index < 0 || index >= static_cast<int>(d.atoms.size())) return 0;
  std::vector<double> taken = TakenAngles(d, index);
  if (lewis)
    for (const ElectronDots& g : DotsAround(d, index)) taken.push_back(g.angle);
  return FreestAngle(taken, {kDownRight, kUpRight, kDownLeft, kUpLeft, kUp, kRight, kDown, kLeft});
}

std::vector<QPointF> DotCentres(const FormulaDrawing& d, int index) {
  std::vector<QPointF> out;
  if (index < 0 || index >= static_cast<int>(d.atoms.size())) return out;
  const FormulaAtom& atom = d.atoms[static_cast<size_t>(index)];
  for (const ElectronDots& g : DotsAround(d, index)) {
    const QPointF dir(std::cos(g.angle), std::sin(g.angle));
    const QPointF across(-dir.y(), dir.x());
    const QPointF c = QPointF(atom.x, atom.y) + dir * kDotDistance;
    if (g.electrons == 2) {
      out.push_back(c + across * kDotGap);
      out.push_back(c - across * kDotGap);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

void PaintFormula(QPainter& p, const FormulaDrawing& d, const FormulaStyle& style,
                  const FormulaMarks& marks, const QRectF& target) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);

  if (!d.cell_formula.empty() || d.atoms.empty()) {
    // A crystal is its formula unit; an empty model says so.
    const double size = std::max(8.0, std::min(target.height() / 4, target.width() / 8));
    QFont f("DejaVu Sans");
    f.setPixelSize(static_cast<int>(size));
    p.setFont(f);
    p.setPen(d.atoms.empty() && d.cell_formula.empty() ? kNumberColour : kSigmaColour);
    const QString big =
        QString::fromStdString(d.cell_formula.empty() ? Tr("Formula", "No atoms") : d.cell_formula);
    DrawCentred(p, target.center() - QPointF(0, size * 0.4), big);
    if (!d.cell_line.empty()) {
      // As large as a third of the formula, smaller where the line is long.
      const QString line = QString::fromStdString(d.cell_line);
      f.setPixelSize(static_cast<int>(std::max(7.0, size / 3)));
      const double wide = QFontMetricsF(f).horizontalAdvance(line);
      if (wide > 0.94 * target.width())
        f.setPixelSize(std::max(6, static_cast<int>(f.pixelSize() * 0.94 * target.width() / wide)));
      p.setFont(f);
      p.setPen(kNumberColour);
      DrawCentred(p, target.center() + QPointF(0, size * 0.6), line);
    }
    p.restore();
    return;
  }

  const FormulaFrame frame(d, target);
  const double k = frame.scale();
  std::vector<QPointF> at;
  at.reserve(d.atoms.size());
  for (const FormulaAtom& a : d.atoms) at.push_back(frame.Map(a.x, a.y));
  const auto index_of = [&](int model_atom) {
    for (size_t i = 0; i < d.atoms.size(); ++i)
      if (d.atoms[i].atom == model_atom) return static_cast<int>(i);
    return -1;
  };

  // The selected group, under everything.
  p.setPen(Qt::NoPen);
  p.setBrush(kHighlight);
  for (int n : marks.highlighted)
    if (const int i = index_of(n); i >= 0) p.drawEllipse(at[i], kMarkRadius * k, kMarkRadius * k);

  // Bonds: the sigma line, and the pi lines beside it.
  p.setBrush(Qt::NoBrush);
  for (const FormulaBond& b : d.bonds) {
    const QPointF a = at[static_cast<size_t>(b.a)], c = at[static_cast<size_t>(b.b)];
    const QPointF v = c - a;
    const double len = std::hypot(v.x(), v.y());
    if (len <= 2 * kLabelRadius * k) continue;
    const QPointF u = v / len, n(-u.y(), u.x());
    const QPointF s = a + u * (kLabelRadius * k), e = c - u * (kLabelRadius * k);
    const int order = std::clamp(b.order, 1, 3);
    const int side = order == 2 ? RingSide(d, b) : 0;
    for (int line = 0; line < order; ++line) {
      // Centred: two lines beside the axis, three on and beside it; a double
      // bond with its neighbours on one side (in a ring) keeps its sigma line
      // on the axis and draws the pi line inside, a little shorter.
      double offset = (line - (order - 1) / 2.0) * kBondGap * k;
      QPointF from = s, to = e;
      if (side != 0) {
        offset = line == 0 ? 0 : side * kBondGap * k;
        if (line == 1) {
          from = s + u * (0.12 * len);
          to = e - u * (0.12 * len);
        }
      }
      // The first line of a double bond and the middle one of a triple are sigma.
      const bool pi = order > 1 && line != (order == 3 ? 1 : 0);
      QPen pen(style.lewis && pi ? kPiColour : kSigmaColour, std::max(1.0, 0.06 * k));
      pen.setCapStyle(Qt::RoundCap);
      p.setPen(pen);
      p.drawLine(from + n * offset, to + n * offset);
    }
  }

  // Symbols, charges, electrons and numbers.
  const QFont font = SymbolFont(k);
  QFont small = font;
  small.setPixelSize(std::max(1, static_cast<int>(std::lround(kFontSize * 0.62 * k))));
  for (size_t i = 0; i < d.atoms.size(); ++i) {
    const FormulaAtom& a = d.atoms[i];
    p.setFont(font);
    p.setPen(SymbolColour(a.symbol));
    DrawCentred(p, at[i], QString::fromStdString(a.symbol));
    if (a.charge != 0) {
      p.setFont(small);
      p.setPen(kSigmaColour);
      const double angle = ChargeAngle(d, static_cast<int>(i));
      const QPointF c =
          at[i] + QPointF(std::cos(angle), -std::sin(angle)) * (kDotDistance * 1.05 * k);
      DrawCentred(p, c, QString::fromStdString(ChargeText(a.charge)));
    }
    if (style.lewis) {
      p.setPen(Qt::NoPen);
      p.setBrush(kSigmaColour);
      for (const QPointF& c : DotCentres(d, static_cast<int>(i)))
        p.drawEllipse(frame.Map(c.x(), c.y()), kDotRadius * k, kDotRadius * k);
      p.setBrush(Qt::NoBrush);
    }
    if (style.numbers) {
      p.setFont(small);
      p.setPen(kNumberColour);
      const double angle = NumberAngle(d, static_cast<int>(i), style.lewis);
      const QPointF c = at[i] + QPointF(std::cos(angle), -std::sin(angle)) * (0.56 * k);
      DrawCentred(p, c, QString::number(a.atom));
    }
  }

  // The Measure picks, ringed and numbered in the order picked.
  for (const AtomMark& m : marks.picks) {
    const int i = index_of(m.atom);
    if (i < 0) continue;
    p.setPen(QPen(kPickColour, std::max(1.5, 0.07 * k)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at[static_cast<size_t>(i)], kMarkRadius * k, kMarkRadius * k);
    if (m.number > 0) {
      p.setFont(small);
      DrawCentred(p, at[static_cast<size_t>(i)] + QPointF(-0.5 * k, -0.45 * k),
                  QString::number(m.number));
    }
  }
  p.restore();
}

int FormulaAtomAt(const FormulaDrawing& d, const QRectF& target, QPointF point) {
  if (!d.cell_formula.empty() || d.atoms.empty()) return 0;
  const FormulaFrame frame(d, target);
  const double reach = kMarkRadius * frame.scale();
  int best = 0;
  double best_d = reach * reach;
  for (const FormulaAtom& a : d.atoms) {
    const QPointF v = frame.Map(a.x, a.y) - point;
    const double dd = v.x() * v.x() + v.y() * v.y();
    if (dd <= best_d) {
      best_d = dd;
      best = a.atom;
    }
  }
  return best;
}

QImage FormulaImage(const FormulaDrawing& d, const FormulaStyle& style, const FormulaMarks& marks,
                    int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  PaintFormula(p, d, style, marks, QRectF(0, 0, image.width(), image.height()));
  p.end();
  return image;
}

QByteArray FormulaSvg(const FormulaDrawing& d, const FormulaStyle& style, const FormulaMarks& marks,
                      int width, int height) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(std::max(1, width), std::max(1, height)));
  svg.setViewBox(QRect(0, 0, std::max(1, width), std::max(1, height)));
  svg.setTitle(QString::fromStdString(d.cell_formula.empty() ? d.hill : d.cell_formula));
  QPainter p(&svg);
  p.fillRect(QRectF(0, 0, width, height), Qt::white);
  PaintFormula(p, d, style, marks, QRectF(0, 0, width, height));
  p.end();
  // The generator states the size in millimetres at its own resolution; a
  // picture asked for in pixels says pixels, which every viewer reads alike.
  const int head = bytes.indexOf("<svg");
  const int end = head < 0 ? -1 : bytes.indexOf('>', head);
  if (end > head) {
    QByteArray tag = bytes.mid(head, end - head);
    static const QRegularExpression kWidth(R"( width="[^"]*")"), kHeight(R"( height="[^"]*")");
    QString text = QString::fromUtf8(tag);
    text.replace(kWidth, QString(" width=\"%1\"").arg(std::max(1, width)));
    text.replace(kHeight, QString(" height=\"%1\"").arg(std::max(1, height)));
    bytes.replace(head, end - head, text.toUtf8());
  }
  return bytes;
}

std::string ExportFormula(const FormulaDrawing& d, const FormulaStyle& style,
                          const FormulaMarks& marks, FormulaPictureFormat format, int width,
                          int height, const std::filesystem::path& path) {
  QByteArray bytes;
  if (format == FormulaPictureFormat::kSvg) {
    bytes = FormulaSvg(d, style, marks, width, height);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!FormulaImage(d, style, marks, width, height).save(&buffer, "PNG"))
      return Tr("Formula", "Could not make the picture of the formula.");
  }
  if (bytes.isEmpty()) return Tr("Formula", "Could not make the picture of the formula.");
  return WriteFileSafely(path,
                         std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

}  // namespace wkalv
