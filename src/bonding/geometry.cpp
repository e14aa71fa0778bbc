#include "bonding/geometry.h"

#include <cmath>

#include "bonding/lobe_table.h"

namespace wkalv {

namespace {

constexpr double kHalfPi = 1.570796327;
constexpr double kPi = 3.141592654;
constexpr double kTwoPi = 6.283185308;
constexpr double kThreeHalvesPi = 4.712388981;

// Values this close to zero count as lying on an axis.
bool IsSmall(double value) { return value > -0.001 && value < 0.001; }

// Beyond this many radians whole turns are removed at once: stepping by 2 pi would take
// millions of steps, and past about 1e16 a step no longer changes the value at all.
constexpr double kWrapStepLimit = 1e6;

}  // namespace

bool IsUnoriented(const Orientation& o) {
  return o.a == kUnorientedAngle && o.b == kUnorientedAngle && o.c == kUnorientedAngle;
}

bool IsViewRotated(const Orientation& o) { return o.a == 1.0 && o.b == 1.0 && o.c != 0.0; }

void RotateX(float angle, Vector3& v) {
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  const Vector3 old = v;
  v.y = c * old.y - s * old.z;
  v.z = s * old.y + c * old.z;
}

void RotateY(float angle, Vector3& v) {
  if (!(angle > -10.0f && angle < 10.0f)) return;
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  const Vector3 old = v;
  v.z = c * old.z - s * old.x;
  v.x = s * old.z + c * old.x;
}

void RotateZ(float angle, Vector3& v) {
  const double c = std::cos(static_cast<double>(angle));
  const double s = std::sin(static_cast<double>(angle));
  const Vector3 old = v;
  v.x = c * old.x - s * old.y;
  v.y = s * old.x + c * old.y;
}

void ApplyOrientation(float orient_a, float orient_b, float orient_c, Vector3& v) {
  // At most one of the three y rotations falls inside RotateY's window; which one it is sets
  // the order in which the y turn happens.
  RotateY(orient_b, v);
  RotateX(orient_a, v);
  RotateY(static_cast<float>(static_cast<double>(orient_b) - kOrderXyzOffset), v);
  RotateZ(orient_c, v);
  RotateY(static_cast<float>(static_cast<double>(orient_b) - kOrderXzyOffset), v);
}

void ApplyOrientation(const Orientation& o, Vector3& v) {
  ApplyOrientation(static_cast<float>(o.a), static_cast<float>(o.b), static_cast<float>(o.c), v);
}

double PlaneAngle(double u, double w) {
  const bool u_small = IsSmall(u);
  const bool w_small = IsSmall(w);
  if (u_small && w_small) return 0.0;
  if (u_small) return w > 0 ? 1.57079633 : -1.57079633;
  if (w_small) return u > 0 ? 0.0 : kPi;

  double t = std::atan(w / u);
  double limit;  // upper end of the quadrant
  if (u > 0 && w > 0) {
    limit = kHalfPi;
  } else if (u < 0 && w > 0) {
    limit = kPi;
  } else if (u < 0) {
    limit = kThreeHalvesPi;
  } else {
    limit = kTwoPi;
  }
  while (t > limit) t -= kPi;
  while (limit - kHalfPi > t) t += kPi;
  return t;
}

double PlaneAngleAboutX(const Vector3& v) { return PlaneAngle(v.z, v.y); }
double PlaneAngleAboutY(const Vector3& v) { return PlaneAngle(v.x, v.z); }
double PlaneAngleAboutZ(const Vector3& v) { return PlaneAngle(v.y, v.x); }

double WrapAngle(double t) {
  // The negated comparison also sends NaN and infinities through fmod, which gives NaN.
  if (!(std::fabs(t) <= kWrapStepLimit)) t = std::fmod(t, kTwoPi);
  while (t < 0) t += kTwoPi;
  while (t > kTwoPi) t -= kTwoPi;
  return t;
}

Orientation OrientationFromVectors(Vector3 v, Vector3 w) {
  // Each angle is measured on v as turned by the steps before it; w stays put.
  const double ax = std::fabs(v.x);
  const double ay = std::fabs(v.y);
  const double az = std::fabs(v.z);
  Orientation result;
  if (ax >= ay && ax >= az) {
    result.b = WrapAngle(PlaneAngleAboutY(v) - PlaneAngleAboutY(w));
    RotateY(static_cast<float>(result.b), v);
    result.a = WrapAngle(PlaneAngleAboutX(v) - PlaneAngleAboutX(w));
    RotateX(static_cast<float>(result.a), v);
    result.c = WrapAngle(PlaneAngleAboutZ(v) - PlaneAngleAboutZ(w));
  } else if (ay >= ax && ay >= az) {
    result.a = WrapAngle(PlaneAngleAboutX(v) - PlaneAngleAboutX(w));
    RotateX(static_cast<float>(result.a), v);
    const double rb = WrapAngle(PlaneAngleAboutY(v) - PlaneAngleAboutY(w));
    RotateY(static_cast<float>(rb), v);
    result.c = WrapAngle(PlaneAngleAboutZ(v) - PlaneAngleAboutZ(w));
    result.b = rb + kOrderXyzOffset;
  } else {
    result.a = WrapAngle(PlaneAngleAboutX(v) - PlaneAngleAboutX(w));
    RotateX(static_cast<float>(result.a), v);
    result.c = WrapAngle(PlaneAngleAboutZ(v) - PlaneAngleAboutZ(w));
    RotateZ(static_cast<float>(result.c), v);
    result.b = WrapAngle(PlaneAngleAboutY(v) - PlaneAngleAboutY(w)) + kOrderXzyOffset;
  }
  return result;
}

Vector3 LobeWorldDirection(std::string_view lobe, bool oriented, const Orientation& frame) {
  const double theta = LobeTheta(lobe);
  const double phi = LobePhi(lobe);
  Vector3 d = oriented ? LobeVector(theta + 3.14159265, -phi) : LobeVector(theta, phi);
  ApplyOrientation(frame, d);
  return d;
}

}  // namespace wkalv
