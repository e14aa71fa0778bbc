// The arithmetic of handling the view directly: turning by a drag in steps
// of the rotate commands, moving the picture by any number of pixels, zooming
// about a point and fitting the model into the view. Free of any window.
#pragma once

#include "display/view_geometry.h"

namespace wkalv {

class DisplayModel;

// A drag turns by one rotate step for every this many pixels.
inline constexpr int kPixelsPerTurnStep = 8;

// The view whose logical origin lies at the device pixel (x, y): the scroll
// positions as near as their steps allow, the rest as pan.
ViewGeometry WithOrigin(ViewGeometry g, int x, int y);

// The picture moved by (dx, dy) device pixels.
ViewGeometry PanBy(const ViewGeometry& g, int dx, int dy);

// The view after the model grows by `scale` about the logical origin (a new
// view size), moved so that what was under the device point stays there.
ViewGeometry ZoomAbout(const ViewGeometry& g, double scale, double x, double y);

// The extent of the projected discs in logical units; empty without atoms.
struct ModelBounds {
  bool empty = true;
  double left = 0, right = 0, bottom = 0, top = 0;
};
ModelBounds ProjectedBounds(const DisplayModel& model);

// How much the model must grow so that its bounds fill `fill` of the client
// area in the tighter direction; 0 when there is nothing to fit.
double FitScale(const ModelBounds& bounds, const ViewGeometry& g, double fill);

// The view that puts the centre of the bounds, grown by `scale`, at the centre
// of the client area.
ViewGeometry CentredOn(const ViewGeometry& g, const ModelBounds& bounds, double scale);

// The largest distance of an atom's centre from the logical origin along one axis.
int LargestCoordinate(const DisplayModel& model);

}  // namespace wkalv
