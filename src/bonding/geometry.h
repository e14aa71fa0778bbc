// Lobe and orientation geometry: the rotations that turn a lobe from an atom's own frame into
// model space, the plane angles they are built from, and the inverse step that finds the
// orientation carrying one direction onto another.
#pragma once

#include <string_view>

namespace wkalv {

// A point or direction in model space (the axes of pos_x, pos_y, pos_z).
struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend bool operator==(const Vector3&, const Vector3&) = default;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(const Vector3& a, double k) { return {a.x * k, a.y * k, a.z * k}; }

// An atom's three frame angles (orient_a, orient_b, orient_c): rotations about x, y and z.
// b also selects the rotation order, see ApplyOrientation.
struct Orientation {
  double a = 0.0;
  double b = 0.0;
  double c = 0.0;

  friend bool operator==(const Orientation&, const Orientation&) = default;
};

// All three angles at this value mark an atom whose frame is still free.
inline constexpr double kUnorientedAngle = 6.2832;
inline constexpr Orientation kUnoriented{kUnorientedAngle, kUnorientedAngle, kUnorientedAngle};

// Offsets added to orient_b to select the X-Y-Z and X-Z-Y rotation orders (Y-X-Z has none).
inline constexpr double kOrderXyzOffset = 31.41592654;
inline constexpr double kOrderXzyOffset = 62.83185308;

// True when all three angles are exactly the free-frame marker.
bool IsUnoriented(const Orientation& o);
// True for an atom turned by a view rotation: a and b are 1.0 and c is not 0. Such an atom's
// lobes no longer say where its free side is.
bool IsViewRotated(const Orientation& o);

// In-place rotations about one axis. The angle is narrowed to single precision first; each
// maps the vector's plane angle about that axis from alpha to alpha - angle.
void RotateX(float angle, Vector3& v);
// Does nothing unless -10 < angle < 10; ApplyOrientation relies on that to pick the order.
void RotateY(float angle, Vector3& v);
void RotateZ(float angle, Vector3& v);

// Turns v from an atom's frame into model space. orient_b in [0, 2 pi] rotates Y-X-Z, in
// kOrderXyzOffset + [0, 2 pi] X-Y-Z, in kOrderXzyOffset + [0, 2 pi] X-Z-Y.
void ApplyOrientation(float orient_a, float orient_b, float orient_c, Vector3& v);
void ApplyOrientation(const Orientation& o, Vector3& v);

// Angle of the point (u, w) in its plane. Off the axes this is atan2(w, u) in (0, 2 pi);
// within 0.001 of an axis it snaps to 0, pi/2, pi or -pi/2 (the one negative result).
double PlaneAngle(double u, double w);

// Plane angles of v about each axis, the quantities the rotations above shift.
double PlaneAngleAboutX(const Vector3& v);  // PlaneAngle(z, y)
double PlaneAngleAboutY(const Vector3& v);  // PlaneAngle(x, z)
double PlaneAngleAboutZ(const Vector3& v);  // PlaneAngle(y, x)

// Brings t into [0, 2 pi] by whole turns; 2 pi itself stays. Not-a-number and infinities give
// not-a-number.
double WrapAngle(double t);

// Angles that carry the direction of v close to that of w, aligning one plane at a time in
// the order chosen by v's largest component (ties go to x, then y). Neither vector needs unit
// length; a zero or tiny vector has plane angle 0 in every plane, so no NaN arises.
Orientation OrientationFromVectors(Vector3 v, Vector3 w);

// Model-space direction of the named lobe of an atom with the given frame. The frame a bond
// gives an atom carries its bonding lobe along the bond away from the partner, so in an
// oriented atom's frame every lobe points backwards and is reversed before turning.
Vector3 LobeWorldDirection(std::string_view lobe, bool oriented, const Orientation& frame);

}  // namespace wkalv
