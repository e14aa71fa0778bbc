#include "conversion/orientation_fit.h"

#include <cmath>

namespace wkalv {
namespace {

// Eigenvector of the largest eigenvalue of a symmetric 4x4 matrix, by Jacobi
// rotations (a handful of sweeps reach full precision at this size).
void LargestEigenvector(double a[4][4], double out[4]) {
  double v[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = 0;
    for (int p = 0; p < 4; ++p)
      for (int q = p + 1; q < 4; ++q) off += a[p][q] * a[p][q];
    if (off < 1e-30) break;
    for (int p = 0; p < 4; ++p) {
      for (int q = p + 1; q < 4; ++q) {
        if (std::abs(a[p][q]) < 1e-300) continue;
        const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
        const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
        const double c = 1 / std::sqrt(t * t + 1), s = t * c;
        for (int k = 0; k < 4; ++k) {
          const double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < 4; ++k) {
          const double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        for (int k = 0; k < 4; ++k) {
          const double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
  int best = 0;
  for (int i = 1; i < 4; ++i)
    if (a[i][i] > a[best][best]) best = i;
  for (int k = 0; k < 4; ++k) out[k] = v[k][best];
}

}  // namespace

Rotation3 BestRotation(std::span<const Vector3> from, std::span<const Vector3> to,
                       double* residual) {
  // The quaternion of the best turn is the leading eigenvector of a 4x4
  // matrix built from the correlations of the two sets.
  double s[3][3] = {};
  for (size_t k = 0; k < from.size() && k < to.size(); ++k) {
    const double f[3] = {from[k].x, from[k].y, from[k].z};
    const double t[3] = {to[k].x, to[k].y, to[k].z};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) s[i][j] += f[i] * t[j];
  }
  const double xx = s[0][0], xy = s[0][1], xz = s[0][2];
  const double yx = s[1][0], yy = s[1][1], yz = s[1][2];
  const double zx = s[2][0], zy = s[2][1], zz = s[2][2];
  double n[4][4] = {{xx + yy + zz, yz - zy, zx - xz, xy - yx},
                    {yz - zy, xx - yy - zz, xy + yx, zx + xz},
                    {zx - xz, xy + yx, -xx + yy - zz, yz + zy},
                    {xy - yx, zx + xz, yz + zy, -xx - yy + zz}};
  double q[4];
  LargestEigenvector(n, q);
  const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
  const double w = q[0] / norm, x = q[1] / norm, y = q[2] / norm, z = q[3] / norm;
  Rotation3 r;
  r.m[0][0] = 1 - 2 * (y * y + z * z);
  r.m[0][1] = 2 * (x * y - w * z);
  r.m[0][2] = 2 * (x * z + w * y);
  r.m[1][0] = 2 * (x * y + w * z);
  r.m[1][1] = 1 - 2 * (x * x + z * z);
  r.m[1][2] = 2 * (y * z - w * x);
  r.m[2][0] = 2 * (x * z - w * y);
  r.m[2][1] = 2 * (y * z + w * x);
  r.m[2][2] = 1 - 2 * (x * x + y * y);
  if (residual) {
    double sum = 0;
    for (size_t k = 0; k < from.size() && k < to.size(); ++k) {
      const Vector3 d = r * from[k] - to[k];
      sum += d.x * d.x + d.y * d.y + d.z * d.z;
    }
    *residual = sum;
  }
  return r;
}

Orientation OrientationOf(const Rotation3& r) {
  // ApplyOrientation with orient_b inside (-10, 10) turns by Rz(c) Rx(a) Ry(b),
  // whose last row is (-cos a sin b, sin a, cos a cos b) and whose middle
  // column is (-sin c cos a, cos c cos a, sin a).
  const auto& m = r.m;
  const double sa = std::fmax(-1.0, std::fmin(1.0, m[2][1]));
  const double a = std::asin(sa);
  double b, c;
  if (std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]) > 1e-9) {
    b = std::atan2(-m[2][0], m[2][2]);
    c = std::atan2(-m[0][1], m[1][1]);
  } else {
    // cos a = 0: only b + c or b - c is fixed; take c = 0.
    c = 0;
    b = std::atan2(m[0][2], m[0][0]);
  }
  return {a, b, c};
}

}  // namespace wkalv
