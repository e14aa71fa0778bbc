/*
 * Derives the device pixel of the logical origin from scroll positions and pan, and inverts that
 * mapping for a device point.
 */
#include "display/view_geometry.h"

#include <cmath>

#include "model/saturate.h"

namespace wkalv {

namespace {

int Origin(int client_size, const ScrollBarState& s) {
  // Bars 0..100 and a 400 pixel client: position 50 gives 200, position 53 gives 170.
  return client_size / 2 - (s.position - (s.max - s.min) / 2) * kPixelsPerScrollStep;
}

}  // namespace

int ViewOriginX(const ViewGeometry& g) { return Origin(g.client_width, g.horizontal) + g.pan_x; }

int ViewOriginY(const ViewGeometry& g) { return Origin(g.client_height, g.vertical) + g.pan_y; }

LogicalPoint DeviceToLogical(const ViewGeometry& g, double device_x, double device_y) {
  const double sx = PixelsPerLogicalUnit(g.dpi_x);
  const double sy = PixelsPerLogicalUnit(g.dpi_y);
  // Written this way, the test catches NaN too.
  if (!(sx > 0) || !(sy > 0)) return {};
  const double x = (device_x - ViewOriginX(g)) / sx;
  const double y = (ViewOriginY(g) - device_y) / sy;
  return {SaturateInt16(std::round(x)), SaturateInt16(std::round(y))};
}

}  // namespace wkalv
