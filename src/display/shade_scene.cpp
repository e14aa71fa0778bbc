/*
 * Converts the model into what the shading renderers read: atom centres, radii and colours in
 * pixel units, the box around them, and a palette with one band of shades per distinct colour.
 * PrepareShadeScene derives a whole-number scale from the model's bounds, projects the atoms with
 * it and calls BuildShadePalette last. When it returns false the scene has not been written.
 */
#include "display/shade_scene.h"

#include <algorithm>

#include "model/display_model.h"

namespace wkalv {

ShadePalette BuildShadePalette(const DisplayModel& model) {
  ShadePalette p;
  std::array<int16_t, ShadePalette::kMaxBands> colors{};
  const int n = model.AtomCount();
  for (int i = 1; i <= n && p.band_count < ShadePalette::kMaxBands; ++i) {
    const int16_t c = model.Atom(i).color;
    if (std::find(colors.begin(), colors.begin() + p.band_count, c) ==
        colors.begin() + p.band_count) {
      colors[static_cast<size_t>(p.band_count++)] = c;
    }
  }
  if (p.band_count == 0) return p;
  // The return above keeps this from dividing by zero; entries left over by the division keep
  // their defaults.
  p.per = (256 - ShadePalette::kFirstBandEntry) / p.band_count;
  auto shade = [&](int component, int t) {
    // With t from 1 to per, a band ends on the full component: for 200 and per 50 it runs from 4
    // to 200.
    return static_cast<uint8_t>(std::min(255, component * t / p.per));
  };
  for (int k = 0; k < p.band_count; ++k) {
    const int16_t c = colors[static_cast<size_t>(k)];
    for (int t = 1; t <= p.per; ++t) {
      PaletteEntry& e =
          p.entries[static_cast<size_t>(ShadePalette::kFirstBandEntry + k * p.per + t - 1)];
      e.red = shade(ColorComponent(c, 0), t);
      e.green = shade(ColorComponent(c, 5), t);
      e.blue = shade(ColorComponent(c, 10), t);
      e.flags = 0;
    }
  }
  return p;
}

bool PrepareShadeScene(const DisplayModel& model, const ShadeSettings& settings, int width,
                       int height, ShadeScene* scene) {
  if (width <= 0 || height <= 0) return false;
  // The bounds' span can pass 16 bits on a wide view, so it is taken in 32.
  const int32_t scale = (static_cast<int32_t>(model.bound_right()) - model.bound_left()) / width;
  if (scale <= 0) return false;

  ShadeScene& s = *scene;
  s.width = width;
  s.height = height;
  s.scale = scale;
  const int hw = width / 2;
  const int hh = height / 2;
  const int32_t cx = (static_cast<int32_t>(model.bound_right()) + model.bound_left()) / 2;
  const int32_t cy = (static_cast<int32_t>(model.bound_bottom()) + model.bound_top()) / 2;

  s.screen_x[0] = s.screen_y[0] = s.screen_z[0] = s.screen_r[0] = 0;
  for (int i = 1; i < kMaxAtoms; ++i) {
    const AtomRecord& a = model.Atom(i);
    const size_t k = static_cast<size_t>(i);
    s.screen_x[k] = static_cast<int32_t>((model.ProjectX(a.pos_x, a.pos_z) - cx) / scale + hw);
    // Rows count downwards, so y is flipped: at height 480 and scale 10, a point 100 units above
    // the centre lands on row 230.
    s.screen_y[k] =
        static_cast<int32_t>(height - ((model.ProjectY(a.pos_y, a.pos_z) - cy) / scale + hh));
    s.screen_z[k] = 1000 - model.Depth(i) / scale;
    // Dividing in double keeps the fraction until the end: radius 85 at scale 10 and size 120
    // gives 10.2, stored as 10.
    s.screen_r[k] =
        static_cast<int32_t>(static_cast<double>(a.radius_x) / scale * settings.atom_size / 100.0);
    s.color[k] = a.color;
  }

  // Every atom in use takes part; one smaller than a pixel covers nothing
  // but does not hide the atoms after it.
  s.count = model.AtomCount();

  // The box starts inside out, so with no atoms it stays empty and the plain loop visits no pixel.
  s.x0 = width;
  s.x1 = 0;
  s.y0 = height;
  s.y1 = 0;
  for (int i = 1; i <= s.count; ++i) {
    const size_t k = static_cast<size_t>(i);
    s.x0 = std::min(s.x0, s.screen_x[k] - s.screen_r[k]);
    s.x1 = std::max(s.x1, s.screen_x[k] + s.screen_r[k]);
    s.y0 = std::min(s.y0, s.screen_y[k] - s.screen_r[k]);
    s.y1 = std::max(s.y1, s.screen_y[k] + s.screen_r[k]);
  }
  s.palette = BuildShadePalette(model);
  return true;
}

}  // namespace wkalv
