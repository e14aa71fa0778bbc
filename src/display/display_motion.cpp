#include "display/display_motion.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bonding/geometry.h"
#include "model/display_model.h"
#include "model/saturate.h"
#include "ui/ids.h"
#include "ui/ui.h"

namespace wkalv {

namespace {

// The two coordinates an axis rotation changes, in the order (first, second)
// that a positive turn carries first towards second: y->z about x, z->x about
// y, x->y about z; with their indices in an (x, y, z) triple.
struct Plane {
  int16_t AtomRecord::*first;
  int16_t AtomRecord::*second;
  int first_index;
  int second_index;
};

constexpr Plane kPlaneAboutX{&AtomRecord::pos_y, &AtomRecord::pos_z, 1, 2};
constexpr Plane kPlaneAboutY{&AtomRecord::pos_z, &AtomRecord::pos_x, 2, 0};
constexpr Plane kPlaneAboutZ{&AtomRecord::pos_x, &AtomRecord::pos_y, 0, 1};

}  // namespace

void DisplayMotion::RotateAboutX(double angle) { RotateAbout(Axis::kX, angle); }
void DisplayMotion::RotateAboutY(double angle) { RotateAbout(Axis::kY, angle); }
void DisplayMotion::RotateAboutZ(double angle) { RotateAbout(Axis::kZ, angle); }

void DisplayMotion::RotateAbout(Axis axis, double angle) {
  const int16_t g = model_.selected_group();
  const bool about_centre = ui_.Panel().GetCheck(kRotateGroup) != 0;
  const int n = model_.AtomCount();

  // The centre is the mean over the group's atoms in use (the empty records
  // past the last atom are group 0 too and must not pull it to the origin),
  // summed wide so that a large group far out still gets its true mean.
  int64_t centre[3] = {0, 0, 0};
  bool have_centre = false;
  if (about_centre) {
    int64_t sum[3] = {0, 0, 0};
    int64_t count = 0;
    for (int i = 1; i <= n; ++i) {
      const AtomRecord& a = model_.Atom(i);
      if (a.group != g) continue;
      sum[0] += a.pos_x;
      sum[1] += a.pos_y;
      sum[2] += a.pos_z;
      ++count;
    }
    if (count > 0) {
      for (int k = 0; k < 3; ++k) centre[k] = sum[k] / count;
      model_.group_center_x = static_cast<int16_t>(centre[0]);
      model_.group_center_y = static_cast<int16_t>(centre[1]);
      model_.group_center_z = static_cast<int16_t>(centre[2]);
      have_centre = true;
    }
  }

  const bool all = ui_.Panel().GetCheck(kRotateAll) != 0;
  const Plane& plane = axis == Axis::kX   ? kPlaneAboutX
                       : axis == Axis::kY ? kPlaneAboutY
                                          : kPlaneAboutZ;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  for (int i = 1; i <= n; ++i) {
    AtomRecord& a = model_.Atom(i);
    if (!all && a.group != g) continue;
    const bool centred = have_centre && a.group == g;
    const int64_t o1 = centred ? centre[plane.first_index] : 0;
    const int64_t o2 = centred ? centre[plane.second_index] : 0;
    const double u = static_cast<double>(a.*plane.first - o1);
    const double w = static_cast<double>(a.*plane.second - o2);
    // A turn that carries an atom past the 16-bit range leaves it at the edge
    // on its own side rather than wrapping it round to the far side.
    a.*plane.first = SaturateInt16(static_cast<double>(o1) + Nearest(c * u - s * w));
    a.*plane.second = SaturateInt16(static_cast<double>(o2) + Nearest(s * u + c * w));
    a.orient_a = a.orient_b = a.orient_c = 1.0;
  }
}

void DisplayMotion::RotateAboutSigma(double angle) {
  const int s = model_.previous_selected_atom();
  const int r = model_.selected_atom();
  if (!model_.InUse(s) || !model_.InUse(r)) return;

  // The fragment: everything bonded to s, and on from there, without passing
  // through r or back through s.
  std::vector<int> fragment;
  fragment.reserve(kMaxAtoms);
  bool listed[kMaxAtoms] = {};
  for (int k = 0; k < kBondSlots; ++k) {
    const int p = model_.BondPartner(s, k);
    if (model_.InUse(p) && p != r && !listed[p]) {
      fragment.push_back(p);
      listed[p] = true;
    }
  }
  for (size_t e = 0; e < fragment.size(); ++e) {
    for (int k = 0; k < kBondSlots; ++k) {
      const int p = model_.BondPartner(fragment[e], k);
      if (model_.InUse(p) && !listed[p] && p != r && p != s) {
        fragment.push_back(p);
        listed[p] = true;
      }
    }
  }

  const AtomRecord& base = model_.Atom(s);
  const AtomRecord& tip = model_.Atom(r);
  const int dx = tip.pos_x - base.pos_x;
  const int dy = tip.pos_y - base.pos_y;
  const int dz = tip.pos_z - base.pos_z;
  const double a1 = PlaneAngle(dx, dz);
  Vector3 w{static_cast<double>(dx), static_cast<double>(dy), static_cast<double>(dz)};
  RotateY(static_cast<float>(-a1), w);
  const double a2 = PlaneAngle(w.x, w.y);

  const double sx = base.pos_x, sy = base.pos_y, sz = base.pos_z;
  for (const int e : fragment) {
    AtomRecord& a = model_.Atom(e);
    Vector3 v{a.pos_x - sx, a.pos_y - sy, a.pos_z - sz};
    RotateY(static_cast<float>(a1), v);
    RotateZ(static_cast<float>(a2), v);
    RotateX(static_cast<float>(angle), v);
    RotateZ(static_cast<float>(-a2), v);
    RotateY(static_cast<float>(-a1), v);
    // Truncated toward zero, held at the edge of the 16-bit range.
    a.pos_x = SaturateInt16(sx + v.x);
    a.pos_y = SaturateInt16(sy + v.y);
    a.pos_z = SaturateInt16(sz + v.z);
  }
}

void DisplayMotion::ShiftGroupX(int i, int t) { ShiftGroup(Axis::kX, i, t); }
void DisplayMotion::ShiftGroupY(int i, int t) { ShiftGroup(Axis::kY, i, t); }
void DisplayMotion::ShiftGroupZ(int i, int t) { ShiftGroup(Axis::kZ, i, t); }

void DisplayMotion::ShiftGroup(Axis axis, int i, int t) {
  if (!model_.InUse(i)) return;
  int16_t AtomRecord::*pos = axis == Axis::kX   ? &AtomRecord::pos_x
                             : axis == Axis::kY ? &AtomRecord::pos_y
                                                : &AtomRecord::pos_z;
  const int16_t g = model_.Atom(i).group;
  const int n = model_.AtomCount();
  int lowest = INT16_MAX, highest = INT16_MIN;
  for (int j = 1; j <= n; ++j) {
    const AtomRecord& a = model_.Atom(j);
    if (a.group != g) continue;
    lowest = std::min<int>(lowest, a.*pos);
    highest = std::max<int>(highest, a.*pos);
  }
  // The group moves as one rigid body: a shift that would carry one of its
  // atoms past the 16-bit range stops the whole group at the edge, so its
  // shape is kept and no atom wraps round to the far side.
  int64_t d = static_cast<int64_t>(t) - model_.Atom(i).*pos;
  d = std::max<int64_t>(d, static_cast<int64_t>(INT16_MIN) - lowest);
  d = std::min<int64_t>(d, static_cast<int64_t>(INT16_MAX) - highest);
  for (int j = 1; j <= n; ++j) {
    AtomRecord& a = model_.Atom(j);
    if (a.group == g) a.*pos = static_cast<int16_t>(a.*pos + d);
  }
}

void DisplayMotion::MoveGroupTo(int i, int u, int v) {
  switch (model_.view_dir()) {
    case kViewBack:
      ShiftGroupX(i, -u);
      ShiftGroupY(i, v);
      break;
    case kViewBottom:
      ShiftGroupX(i, u);
      ShiftGroupZ(i, v);
      break;
    case kViewFront:
      ShiftGroupX(i, u);
      ShiftGroupY(i, v);
      break;
    case kViewLeft:
      ShiftGroupZ(i, -u);
      ShiftGroupY(i, v);
      break;
    case kViewRight:
      ShiftGroupZ(i, u);
      ShiftGroupY(i, v);
      break;
    case kViewTop:
      ShiftGroupX(i, u);
      ShiftGroupZ(i, -v);
      break;
    default:
      break;
  }
}

}  // namespace wkalv
