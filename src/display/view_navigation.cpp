/*
 * Works out where the logical origin must land for a pan, a zoom or a fit, and leaves WithOrigin
 * to split that pixel into scroll positions and pan. For a fit, the bounds from ProjectedBounds go
 * to FitScale, and its factor goes with the same bounds to CentredOn. Nothing here changes the
 * model, so a scaled view is right only once the model has grown by the same factor.
 */
#include "display/view_navigation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/display_model.h"

namespace wkalv {

namespace {

// The scroll position whose step puts the origin nearest `origin`, and the pan
// that makes up the rest.
void Place(int client_size, int origin, ScrollBarState* s, int* pan) {
  const int middle = (s->max - s->min) / 2;
  const int centre = client_size / 2;
  const double steps = static_cast<double>(centre - origin) / kPixelsPerScrollStep;
  // Bars 0..100, client 400, origin 163: 3.7 steps round to 4, position 54 alone gives 160, and
  // the pan is 3. Past the end of a bar the pan takes all that is left, so ViewOriginX and
  // ViewOriginY still return the pixel asked for.
  const long wanted = std::lround(steps) + middle;
  s->position = static_cast<int>(std::clamp<long>(wanted, s->min, s->max));
  *pan = origin - (centre - (s->position - middle) * kPixelsPerScrollStep);
}

}  // namespace

ViewGeometry WithOrigin(ViewGeometry g, int x, int y) {
  Place(g.client_width, x, &g.horizontal, &g.pan_x);
  Place(g.client_height, y, &g.vertical, &g.pan_y);
  return g;
}

ViewGeometry PanBy(const ViewGeometry& g, int dx, int dy) {
  return WithOrigin(g, ViewOriginX(g) + dx, ViewOriginY(g) + dy);
}

// Origin 200, x 300, scale 2: the new origin is 100, and the point once 100 pixels from it is now
// 200 away, still at 300.
ViewGeometry ZoomAbout(const ViewGeometry& g, double scale, double x, double y) {
  // A model point under (x, y) sits (x - origin) from the origin, and that
  // distance grows with the model.
  const double ox = x - scale * (x - ViewOriginX(g));
  const double oy = y - scale * (y - ViewOriginY(g));
  return WithOrigin(g, static_cast<int>(std::lround(ox)), static_cast<int>(std::lround(oy)));
}

ModelBounds ProjectedBounds(const DisplayModel& model) {
  ModelBounds b;
  // Stops at the first unused number, so atoms must be numbered from 1 without gaps.
  for (int i = 1; model.InUse(i); ++i) {
    const AtomRecord& a = model.Atom(i);
    const double x = model.ProjectedX(i), y = model.ProjectedY(i);
    const double rx = std::abs(model.ProjectX(a.radius_x, a.radius_z));
    const double ry = std::abs(model.ProjectY(a.radius_y, a.radius_z));
    if (b.empty) {
      b = {false, x - rx, x + rx, y - ry, y + ry};
      continue;
    }
    b.left = std::min(b.left, x - rx);
    b.right = std::max(b.right, x + rx);
    b.bottom = std::min(b.bottom, y - ry);
    b.top = std::max(b.top, y + ry);
  }
  return b;
}

double FitScale(const ModelBounds& bounds, const ViewGeometry& g, double fill) {
  if (bounds.empty || g.client_width <= 0 || g.client_height <= 0) return 0;
  const double width = (bounds.right - bounds.left) * PixelsPerLogicalUnit(g.dpi_x);
  const double height = (bounds.top - bounds.bottom) * PixelsPerLogicalUnit(g.dpi_y);
  if (!(width > 0) || !(height > 0)) return 0;
  // Fill 0.9, client 400 by 300, model 200 by 100 pixels: the smaller of 1.8 and 2.7 keeps both
  // directions inside.
  return std::min(fill * g.client_width / width, fill * g.client_height / height);
}

ViewGeometry CentredOn(const ViewGeometry& g, const ModelBounds& bounds, double scale) {
  const double cx = (bounds.left + bounds.right) / 2 * scale;
  const double cy = (bounds.bottom + bounds.top) / 2 * scale;
  const double ox = g.client_width / 2.0 - cx * PixelsPerLogicalUnit(g.dpi_x);
  // Added, not subtracted, because device y runs down: a centre above the origin pushes the origin
  // below the middle.
  const double oy = g.client_height / 2.0 + cy * PixelsPerLogicalUnit(g.dpi_y);
  return WithOrigin(g, static_cast<int>(std::lround(ox)), static_cast<int>(std::lround(oy)));
}

int LargestCoordinate(const DisplayModel& model) {
  int largest = 0;
  for (int i = 1; model.InUse(i); ++i) {
    const AtomRecord& a = model.Atom(i);
    largest = std::max({largest, std::abs(static_cast<int>(a.pos_x)),
                        std::abs(static_cast<int>(a.pos_y)), std::abs(static_cast<int>(a.pos_z))});
  }
  return largest;
}

}  // namespace wkalv
