// The free-atom step done the long way, as the reference for the fast one:
// every ordered pair with its square roots, exactly as the rules read.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "model/display_model.h"
#include "model/thermal.h"
#include "simulation/dynamics.h"

namespace wkalv::test {

// Velocities are settled first, then positions move, then the walls turn velocities for the next
// step. The pair loop itself writes only to atom i; j gets its share when its own turn as i comes.
inline void PlainFreeAtomStep(DisplayModel& model, const FormBondFn& form_bond) {
  const auto w16 = [](int64_t v) { return static_cast<int16_t>(v); };
  const int32_t k = StepScale(model, 10);
  for (int i = 1; model.InUse(i); ++i) {
    for (int j = 1; model.InUse(j); ++j) {
      if (j == i) continue;
      // Asked again for each j, because form_bond may bond i partway through; the remaining
      // partners are then skipped.
      if (model.IsBonded(i)) break;
      AtomRecord& a = model.Atom(i);
      const AtomRecord& b = model.Atom(j);
      const int64_t tx = a.pos_x - b.pos_x, ty = a.pos_y - b.pos_y, tz = a.pos_z - b.pos_z;
      // Whether they touch goes by the true distance.
      const int64_t ts = tx * tx + ty * ty + tz * tz;
      // Truncation widens contact slightly: an offset of (600, 30, 0) is about 600.7 long, becomes
      // 600, and touches when the radii add up to 600.
      const int64_t td = ts > 0 ? static_cast<int64_t>(std::sqrt(static_cast<double>(ts))) : 0;
      // The pull sees every positive difference capped at 1000.
      int64_t dx = tx, dy = ty, dz = tz;
      if (dx > 1000) dx = 1000;
      if (dy > 1000) dy = 1000;
      if (dz > 1000) dz = 1000;
      const int64_t s = dx * dx + dy * dy + dz * dz;
      const int64_t d = s > 0 ? static_cast<int64_t>(std::sqrt(static_cast<double>(s))) : 0;
      const int64_t m = a.mass * d;
      if (td > a.radius_x + b.radius_x) {
        if (m > 0) {
          // The division drops fractions and |dx| never exceeds d, so a mass of 2 or more gives 0.
          // With mass 1, (500, 20, 0) has d = 500 and changes vel_x by -1, while (500, 32, 0) has
          // d = 501 and changes nothing.
          a.vel_x = w16(a.vel_x + (-dx) / m);
          a.vel_y = w16(a.vel_y + (-dy) / m);
          a.vel_z = w16(a.vel_z + (-dz) / m);
        }
      } else {
        const int px = a.pos_x, py = a.pos_y;
        if (form_bond(i, j, px, py) != 0) {
          form_bond(i, j, px, py);
        } else if (m > 0) {
          // The same amount goes on all three axes, whichever side j is on; atoms on one spot have
          // m = 0 and get none.
          const int v = static_cast<int16_t>(TruncToInt32(AtomThermalSpeed(model, i)));
          a.vel_x = w16(a.vel_x + v);
          a.vel_y = w16(a.vel_y + v);
          a.vel_z = w16(a.vel_z + v);
        }
      }
    }
  }
  for (int i = 1; model.InUse(i); ++i) {
    if (model.IsBonded(i)) continue;
    AtomRecord& a = model.Atom(i);
    a.pos_x = w16(a.pos_x + w16(5000 * a.vel_x / k));
    a.pos_y = w16(a.pos_y + w16(5000 * a.vel_y / k));
    a.pos_z = w16(a.pos_z + w16(5000 * a.vel_z / k));
  }
  for (int i = 1; model.InUse(i); ++i) {
    if (model.IsBonded(i)) continue;
    AtomRecord& a = model.Atom(i);
    const int r = a.radius_x;
    // The sign is set, not flipped, so an atom still past the wall on the next step keeps heading
    // inwards instead of turning out again.
    if (a.pos_x > model.bound_right() - r) a.vel_x = w16(-std::abs(a.vel_x));
    if (a.pos_x < model.bound_left() + r) a.vel_x = w16(std::abs(a.vel_x));
    if (a.pos_y > model.bound_top() - r) a.vel_y = w16(-std::abs(a.vel_y));
    if (a.pos_y < model.bound_bottom() + r) a.vel_y = w16(std::abs(a.vel_y));
    // Depth has no bounds of its own and borrows top and bottom.
    if (a.pos_z > model.bound_top() - r) a.vel_z = w16(-std::abs(a.vel_z));
    if (a.pos_z < model.bound_bottom() + r) a.vel_z = w16(std::abs(a.vel_z));
  }
}

}  // namespace wkalv::test
