// Renders a prepared shading scene into a picture of the client area.
//
// Instead of testing every pixel against every atom, each atom is rasterised
// over its own disc into a depth buffer, the spheres with the nearest tops
// first, so that a pixel already held by a nearer surface is passed over
// without a square root (ties go to the lower atom number, as in the plain
// loop's strict comparison in atom order), and the shadow test of a pixel only visits the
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
