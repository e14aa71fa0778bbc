// The view window's mapping between model positions (logical units of 0.01 mm,
// y up) and device pixels (y down), set by the two scroll bars. Free of any
// window system, so that the mouse and the shading can use it; the painter's
// transform is built from it in view_mapping.h.
#pragma once

#include <cstdint>

namespace wkalv {

struct ScrollBarState {
  int position = 50;
  int min = 0;
  int max = 100;
};

// Everything the mapping depends on: the client area in device pixels, the
// device's logical dots per inch and the scroll bars.
struct ViewGeometry {
  int client_width = 0;
  int client_height = 0;
  double dpi_x = 96;
  double dpi_y = 96;
  ScrollBarState horizontal;
  ScrollBarState vertical;
  // Device pixels the picture lies beyond what the scroll positions say: the
  // scroll bars move it in steps, a pan or a zoom about the pointer by any amount.
  int pan_x = 0;
  int pan_y = 0;
};

// A point of the view in logical units, kept in the 16-bit range of positions.
struct LogicalPoint {
  int16_t x = 0;
  int16_t y = 0;
  friend bool operator==(const LogicalPoint&, const LogicalPoint&) = default;
};

// Each scroll position moves the picture by this many device pixels.
inline constexpr int kPixelsPerScrollStep = 10;

// Scroll positions of one page of the view's bars: a trough click moves the
// picture by about a tenth of the view's width (or height), never less than
// one position.
inline int ViewPageStep(int client_pixels) {
  const int page = client_pixels / (10 * kPixelsPerScrollStep);
  return page < 1 ? 1 : page;
}

// Device pixels per logical unit (0.01 mm) at the given dots per inch.
inline double PixelsPerLogicalUnit(double dpi) { return dpi / 2540.0; }

// Device pixel of the logical origin.
int ViewOriginX(const ViewGeometry& g);
int ViewOriginY(const ViewGeometry& g);

// The logical point under a device pixel, rounded to the nearest unit and held
// inside the 16-bit range, so that a point far outside the model never wraps
// round to the other side of it.
LogicalPoint DeviceToLogical(const ViewGeometry& g, double device_x, double device_y);

}  // namespace wkalv
