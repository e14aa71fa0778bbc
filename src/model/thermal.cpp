/*
 * Speeds follow the square root of temperature over mass, and each velocity component is a
 * separate random fraction of that speed. Atoms use their own mass, groups the summed mass of
 * their members. All draws come from the model's one generator, so their number and order decide
 * every later random value.
 */
#include "model/thermal.h"

#include <cmath>

#include "model/display_model.h"
#include "model/saturate.h"

namespace wkalv {
namespace {

// v * u / 1000 with |u| <= 1000, so the result has the size of v; the 64-bit
// product keeps a saturated v from overflowing.
int16_t Scaled(int32_t v, int u) {
  return static_cast<int16_t>(static_cast<int64_t>(v) * u / 1000);
}

int DrawPlusMinus1000(Random& rng) { return rng.RandomBelow(2000) - 1000; }

}  // namespace

int32_t TruncToInt32(double value) { return SaturatingTrunc<int32_t>(value); }
int16_t TruncToInt16(double value) { return SaturatingTrunc<int16_t>(value); }

double AtomThermalSpeed(const DisplayModel& model, int i) {
  const int mass = model.Atom(i).mass;
  if (mass <= 0) return 0;
  // At temperature 300 and mass 12, q is 625 and the speed 25.
  const double q = model.temperature() * 25 / mass;
  return q > 0 ? std::sqrt(q) : 0;
}

int16_t GroupThermalSpeed(const DisplayModel& model, int g) {
  int32_t total = 0;
  for (int i = 1; model.InUse(i); ++i) {
    if (model.Atom(i).group == g) total += model.Atom(i).mass;
  }
  // A group without members gets speed 0, which also avoids dividing by zero.
  if (total <= 0) return 0;
  const double q = model.temperature() * 25 / total;
  return q > 0 ? TruncToInt16(std::sqrt(q)) : int16_t{0};
}

void RandomizeVelocities(DisplayModel& model) {
  Random& rng = model.random();
  for (int i = 1; model.InUse(i); ++i) {
    const int32_t v = TruncToInt32(AtomThermalSpeed(model, i));
    // Drawn even when v is 0, so an atom without mass still uses up three numbers.
    const int u = DrawPlusMinus1000(rng);
    const int w = DrawPlusMinus1000(rng);
    const int t = DrawPlusMinus1000(rng);
    AtomRecord& a = model.Atom(i);
    a.vel_x = Scaled(v, u);
    a.vel_y = Scaled(v, w);
    a.vel_z = Scaled(v, t);
  }
  for (int g = 0; g < kMaxGroups; ++g) {
    const int32_t v = GroupThermalSpeed(model, g);
    const int u = DrawPlusMinus1000(rng);
    const int w = DrawPlusMinus1000(rng);
    const int t = DrawPlusMinus1000(rng);
    model.Group(g) = {Scaled(v, u), Scaled(v, w), Scaled(v, t)};
  }
}

void RandomGroupVelocity(DisplayModel& model, int i) {
  const int g = model.Atom(i).group;
  const int32_t v = GroupThermalSpeed(model, g);
  Random& rng = model.random();
  int16_t c[3];
  // The factor runs from -999 to 1000 here, against -1000 to 999 in DrawPlusMinus1000.
  for (int16_t& component : c) component = Scaled(v, 1000 - rng.RandomBelow(2000));
  if (g < 0 || g >= kMaxGroups) return;
  model.Group(g) = {c[0], c[1], c[2]};
}

}  // namespace wkalv
