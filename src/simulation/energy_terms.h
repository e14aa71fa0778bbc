// The terms of the model energy, written once so that the full evaluation and
// the one-atom updates of the minimiser compute the very same bits.
//
// Positions are integers, so the differences, their squares and the dot
// products below are exact in double; only the square roots, divisions and
// powers round, and they round the same way wherever they are called.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wkalv {

struct Point {
  double x = 0, y = 0, z = 0;
};

// t^12 - 2 t^6: -1 at t = 1, rising steeply below.
inline double LennardJones(double t) {
  const double t2 = t * t;
  const double t6 = t2 * t2 * t2;
  return t6 * t6 - 2.0 * t6;
}

// Two atoms on the same spot are treated as half a unit apart: the energy stays
// finite, and it is still the highest of all, so the search pushes them apart.
inline constexpr double kCoincidentDistance = 0.5;

inline double Separation(double dx, double dy, double dz) {
  const double s = dx * dx + dy * dy + dz * dz;
  return s > 0 ? std::sqrt(s) : kCoincidentDistance;
}

// LJ of the radius sum over the distance of two atoms.
inline double PairTerm(double radius_sum, double dx, double dy, double dz) {
  return LennardJones(radius_sum / Separation(dx, dy, dz));
}

inline double PairTerm(double radius_sum, Point a, Point b) {
  return PairTerm(radius_sum, a.x - b.x, a.y - b.y, a.z - b.z);
}

inline double BondTerm(float weight, double radius_sum, Point a, Point b) {
  return (static_cast<double>(weight) + 2.0) * PairTerm(radius_sum, a, b);
}

// Angles are kept at least this wide: a neighbour on the centre, or two
// neighbours in one direction, would otherwise divide by zero. The floor keeps
// such a configuration the most expensive one and the energy finite.
inline constexpr double kNarrowestAngle = 1e-3;

// The angle at centre q between the directions to neighbours a and b.
inline double BondAngleAt(Point q, Point a, Point b) {
  const double ux = q.x - a.x, uy = q.y - a.y, uz = q.z - a.z;
  const double wx = q.x - b.x, wy = q.y - b.y, wz = q.z - b.z;
  const double uu = ux * ux + uy * uy + uz * uz;
  const double ww = wx * wx + wy * wy + wz * wz;
  if (uu == 0 || ww == 0) return kNarrowestAngle;
  // Rounding can carry the cosine just past +-1, where arccos has no value.
  const double c =
      std::clamp((ux * wx + uy * wy + uz * wz) / (std::sqrt(uu) * std::sqrt(ww)), -1.0, 1.0);
  return std::max(std::acos(c), kNarrowestAngle);
}

// Angle terms count only for centres with a real bond angle.
inline bool HasBondAngle(float bond_angle) { return static_cast<double>(bond_angle) > 0.001; }

inline double AngleTerm(float bond_angle, Point q, Point a, Point b) {
  return LennardJones(static_cast<double>(bond_angle) / BondAngleAt(q, a, b)) + 1.0;
}

}  // namespace wkalv
