/*
 * Builds the painter's matrix from the same origin and scales that DeviceToLogical inverts.
 */
#include "display/view_mapping.h"

namespace wkalv {

QTransform SetViewMapping(const ViewGeometry& g) {
  return QTransform(PixelsPerLogicalUnit(g.dpi_x), 0, 0, -PixelsPerLogicalUnit(g.dpi_y),
                    ViewOriginX(g), ViewOriginY(g));
}

}  // namespace wkalv
