// The painter's transform for the view: logical units of 0.01 mm with y up,
// mapped onto device pixels with y down, origin from the scroll bars.
#pragma once

#include <QTransform>

#include "display/view_geometry.h"

namespace wkalv {

// Logical to device: 0.01 mm per unit at the given DPI, y flipped, origin from
// the scroll positions.
QTransform SetViewMapping(const ViewGeometry& g);

}  // namespace wkalv
