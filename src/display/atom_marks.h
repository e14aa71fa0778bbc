// Marks drawn over the finished disc view: a ring around chosen atoms, with a
// small number beside each (the Measure picks, in the order picked).
#pragma once

#include <QColor>
#include <vector>

#include "display/view_mapping.h"

class QPainter;

namespace wkalv {

class DisplayModel;

struct AtomMark {
  int atom = 0;
  int number = 0;  // shown beside the ring; 0 shows none
};

// Rings the atoms' discs in `color`, a few pixels outside the disc so the
// disc's own colour stays visible, and writes each mark's number at its
// upper right. Atoms not in use are skipped.
void PaintAtomMarks(QPainter& painter, const DisplayModel& model, const ViewGeometry& view,
                    const std::vector<AtomMark>& marks, const QColor& color);

}  // namespace wkalv
