/*
 * Draws the marks in device pixels, so that ring width, gap and number keep their size at any
 * zoom. Each atom's disc is projected by the model, mapped to the device, and then framed.
 */
#include "display/atom_marks.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QString>

#include "model/display_model.h"

namespace wkalv {

void PaintAtomMarks(QPainter& painter, const DisplayModel& model, const ViewGeometry& view,
                    const std::vector<AtomMark>& marks, const QColor& color) {
  if (marks.empty()) return;
  const QTransform mapping = SetViewMapping(view);
  painter.save();
  // The mapping is applied by hand below; left on the painter, it would scale the pen and text as
  // well.
  painter.resetTransform();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(color, 2.5);
  for (const AtomMark& m : marks) {
    if (!model.InUse(m.atom)) continue;
    const AtomRecord& a = model.Atom(m.atom);
    const double cx = model.ProjectedX(m.atom), cy = model.ProjectedY(m.atom);
    const double rx = model.ProjectX(a.radius_x, a.radius_z);
    const double ry = model.ProjectY(a.radius_y, a.radius_z);
    const QRectF disc =
        mapping.mapRect(QRectF(QPointF(cx - rx, cy - ry), QPointF(cx + rx, cy + ry)));
    // A disc 34 pixels wide gets a ring 40 wide; half the 2.5 pixel pen falls inward, leaving 1.75
    // pixels clear.
    const QRectF ring = disc.adjusted(-3, -3, 3, 3);
    // Set again for each mark, because drawing a number changes both pen and brush.
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    if (m.number > 0) {
      const QString text = QString::number(m.number);
      const QFontMetrics fm(painter.font(), painter.device());
      // On the ring, up and to the right of the centre.
      const QPointF at =
          ring.center() + QPointF(ring.width() / 2 * 0.7071, -ring.height() / 2 * 0.7071);
      // The box reaches 2 pixels below the point on the ring, and the 6 extra pixels of width
      // leave 3 on either side of the centred text.
      const QRectF box(at.x() - 1, at.y() - fm.height() + 2, fm.horizontalAdvance(text) + 6,
                       fm.height());
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawRoundedRect(box, 3, 3);
      painter.setPen(Qt::white);
      painter.drawText(box, Qt::AlignCenter, text);
    }
  }
  painter.restore();
}

}  // namespace wkalv
