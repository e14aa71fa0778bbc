// The shaded picture's setting-up: the settings of the Shade dialog, the
// pixel geometry of every atom, the palette bands, and the per-pixel
// expressions. Both renderers (the plain pixel loop and the rasterising one)
// call these same inline functions, so they give the same bits.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

#include "model/atom_table.h"

namespace wkalv {

class DisplayModel;

struct ShadeSettings {
  int16_t ambient = 25;     // percent of light every lit or shadowed point gets, 0..100
  int16_t atom_size = 130;  // sphere radius in percent of the atom's radius, 100..170
  int16_t shadows = 0;      // 1: atoms cast shadows
};

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};

// 256 entries; each distinct atom colour gets a band from dark to full from
// entry 20 on. Pixels are written in true colour, so the bands decide nothing
// else, but the clipboard and the tests see them.
struct ShadePalette {
  static constexpr int kFirstBandEntry = 20;
  static constexpr int kMaxBands = 64;
  uint16_t version = 0x300;
  std::array<PaletteEntry, 256> entries{};
  int band_count = 0;  // distinct colours that got a band
  int per = 0;         // entries per band
};

// One shading run's pixel geometry. Pixel space: x to the right, y down, z
// toward the viewer (a larger z is nearer).
struct ShadeScene {
  int width = 0, height = 0;  // client area in pixels
  int scale = 0;              // logical units per pixel
  int count = 0;              // atoms 1..count take part
  std::array<int32_t, kMaxAtoms> screen_x{}, screen_y{}, screen_z{}, screen_r{};
  std::array<int16_t, kMaxAtoms> color{};
  // Pixels worth computing: columns x0..x1-1, rows y0..y1-1 (may reach
  // beyond the client area; renderers clip).
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  ShadePalette palette;
};

// Fills `scene` from the model's atoms, the view's stored bounds and the
// client size. Returns false when there is nothing to shade: an empty client
// area, or bounds that give no positive scale (the view was never painted).
bool PrepareShadeScene(const DisplayModel& model, const ShadeSettings& settings, int width,
                       int height, ShadeScene* scene);

// The palette bands for the distinct colours of the atoms in use.
ShadePalette BuildShadePalette(const DisplayModel& model);

// ---- per-pixel expressions, shared by both renderers -----------------------

inline constexpr double kNoDepth = -32000;  // depth of a pixel no sphere covers
inline constexpr uint32_t kShadeWhite = 0xFFFFFFFFu;
inline constexpr uint32_t kShadeBlack = 0xFF000000u;

// Sphere of pixel radius r and centre depth cz at squared centre distance d2:
// true and the surface depth in *z when the pixel is inside the disc.
inline bool SphereSurface(int32_t r, int32_t cz, int64_t d2, double* z) {
  const double a = std::sqrt(static_cast<double>(d2));
  if (!(r > a)) return false;
  *z = std::sqrt(static_cast<double>(r) * r - a * a) + cz;
  return true;
}

// A later sphere takes the pixel only when strictly nearer than the surface
// that holds it. The comparison uses the unrounded depths: against the
// truncated one a surface up to a unit farther would win, and of two
// coincident spheres the later would show wherever the depth has a fraction.
inline bool IsNearer(double z, double znear) { return z > znear; }
// The surface point's depth as the lighting uses it.
inline int32_t KeptDepth(double z) { return static_cast<int32_t>(z); }

inline int64_t Square(int64_t v) { return v * v; }

// Lambert term for the surface normal n against the light (3, -4, 5). The
// components are whole numbers well inside 2^26, so every square, sum and
// product below is exact in double and equals its integer form.
inline float DiffuseLightOf(double nx, double ny, double nz) {
  const double w = std::sqrt(nx * nx + ny * ny + nz * nz);
  const double dot = 3 * nx - 4 * ny + 5 * nz;
  float u = static_cast<float>(dot / (w * 7.07107));
  u = u < 0 ? 0.0f : u;
  return w > 0 ? u : 0.0f;  // in this form a loop of them runs in vector registers
}

inline float DiffuseLight(int32_t nx, int32_t ny, int32_t nz) { return DiffuseLightOf(nx, ny, nz); }

// Distance along the light direction; a larger value is nearer the light.
inline double LightDepth(int32_t x, int32_t y, int32_t z) {
  return x * 0.42426 - y * 0.56569 + z * 0.70711;
}

// Whether a sphere of radius r whose centre is v away from a point crosses
// the light ray through that point: |v x L| / |L| < r.
inline bool CrossesLightRay(int32_t vx, int32_t vy, int32_t vz, int32_t r) {
  const int64_t cx = 5LL * vy + 4LL * vz;
  const int64_t cy = 3LL * vz - 5LL * vx;
  const int64_t cz = -4LL * vx - 3LL * vy;
  const double d = std::sqrt(static_cast<double>(Square(cx) + Square(cy) + Square(cz))) / 7.07107;
  return r > d;
}

inline float WithAmbient(float u, int16_t ambient) {
  return (100 - ambient) * u / 100.0f + ambient / 100.0f;
}

// Colour word component (bits shift..shift+4) on the 8..256 scale.
inline int ColorComponent(int16_t color, int shift) {
  return ((static_cast<uint16_t>(color) >> shift) & 31) * 8 + 8;
}

inline uint32_t ShadedPixel(int16_t color, float u) {
  auto part = [u](int c) {
    const int v = static_cast<int>(c * u);
    return static_cast<uint32_t>(v > 255 ? 255 : (v < 0 ? 0 : v));
  };
  return 0xFF000000u | part(ColorComponent(color, 0)) << 16 | part(ColorComponent(color, 5)) << 8 |
         part(ColorComponent(color, 10));
}

}  // namespace wkalv
