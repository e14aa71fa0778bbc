// Renders a prepared shading scene into a picture of the client area.
//
// Instead of testing every pixel against every atom, each atom is rasterised
// over its own bounding square into a depth buffer, in atom order and with
// the same strict comparison, and the shadow test of a pixel only visits the
// atoms whose disc, seen along the light, can cover it (a grid in the plane
// perpendicular to the light, each cell's atoms ordered nearest the light
// first). Bands of rows are shared out among threads. The picture is the
// same, bit for bit, as the plain per-pixel loop gives.
#pragma once

#include "display/shade_scene.h"
#include "ui/ui.h"

namespace wkalv {

// The client area as the shading starts: white with a one-pixel black frame.
void FillShadeBackground(int width, int height, Image* image);

// Shades `scene` into `image` (sized to the client area). `threads` 0 uses
// every core.
void RenderShaded(const ShadeScene& scene, const ShadeSettings& settings, Image* image,
                  unsigned threads = 0);

}  // namespace wkalv
