/*
 * Paints the scene pixel by pixel: a search through the atoms finds the nearest surface, whose
 * light, after an optional shadow test and the ambient share, gives the pixel its colour, while
 * uncovered pixels keep the background.
 */
#include "display/shade_plain.h"

#include <algorithm>

#include "display/shade_render.h"

namespace wkalv {

void RenderShadedPlain(const ShadeScene& s, const ShadeSettings& settings, Image* image) {
  FillShadeBackground(s.width, s.height, image);
  // Pixels outside the client area would be clipped away, so they are skipped.
  const int px0 = std::max(s.x0, 0), px1 = std::min(s.x1, s.width);
  const int py0 = std::max(s.y0, 0), py1 = std::min(s.y1, s.height);
  for (int py = py0; py < py1; ++py) {
    for (int px = px0; px < px1; ++px) {
      int best = 0;
      double znear = kNoDepth;
      for (int i = 1; i <= s.count; ++i) {
        const int64_t d2 = Square(s.screen_x[i] - px) + Square(s.screen_y[i] - py);
        double z;
        // Only a strictly nearer surface replaces the one held, so of two equal depths the lower
        // atom number stays.
        if (SphereSurface(s.screen_r[i], s.screen_z[i], d2, &z) && IsNearer(z, znear)) {
          znear = z;
          best = i;
        }
      }
      if (best == 0) continue;
      const int32_t zbest = KeptDepth(znear);

      float u =
          DiffuseLight(px - s.screen_x[best], py - s.screen_y[best], zbest - s.screen_z[best]);
      if (settings.shadows == 1) {
        const double lp = LightDepth(px, py, zbest);
        for (int j = 1; j <= s.count; ++j) {
          // The pixel's own atom needs no exception: a lit point is nearer the light than its own
          // centre, so this comparison drops it.
          if (lp < LightDepth(s.screen_x[j], s.screen_y[j], s.screen_z[j]) &&
              CrossesLightRay(s.screen_x[j] - px, s.screen_y[j] - py, s.screen_z[j] - zbest,
                              s.screen_r[j])) {
            u = 0;
          }
        }
      }
      u = WithAmbient(u, settings.ambient);
      image->pixels[static_cast<size_t>(py) * s.width + px] = ShadedPixel(s.color[best], u);
    }
  }
}

}  // namespace wkalv
