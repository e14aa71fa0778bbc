// The turn that carries an atom's bonding lobes onto the directions of its
// neighbours as closely as can be, and the frame angles that make the
// orbital geometry replay that turn.
#pragma once

#include <span>

#include "bonding/geometry.h"

namespace wkalv {

struct Rotation3 {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vector3 operator*(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
};

// The proper rotation R that makes the sum of |R from[k] - to[k]|^2 least
// (unit vectors of equal count); the sum itself in *residual when given.
Rotation3 BestRotation(std::span<const Vector3> from, std::span<const Vector3> to,
                       double* residual = nullptr);

// Frame angles (rotation order Y-X-Z) whose ApplyOrientation is the rotation.
Orientation OrientationOf(const Rotation3& r);

}  // namespace wkalv
