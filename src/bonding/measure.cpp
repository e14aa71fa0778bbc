/*
 * Atom positions stay in whole position units throughout, and only a length is multiplied by the
 * model's scale; angles and dihedrals need none. The geometry functions feed two texts: the bond
 * list of one atom and the description of the user's picks. MeasurePicks stores bare atom numbers
 * in click order, so they must follow the model: AtomDeleted renumbers them and Validate drops
 * those out of use. Describe reads the picked atoms without checking them, so stale numbers have
 * to be gone before it is called.
 */
#include "bonding/measure.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bonding/bond_offers.h"
#include "bonding/geometry.h"
#include "model/display_model.h"
#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// In position units: integers, so that the differences and cross products
// of atoms exactly in line come out exactly zero. Only lengths are scaled.
Vector3 Centre(const DisplayModel& model, int i) {
  const AtomRecord& r = model.Atom(i);
  // The casts come before any subtraction, so differences and products are formed in double and
  // cannot overflow an integer type.
  return {static_cast<double>(r.pos_x), static_cast<double>(r.pos_y), static_cast<double>(r.pos_z)};
}

double Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vector3 Cross(const Vector3& a, const Vector3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Length(const Vector3& v) { return std::sqrt(Dot(v, v)); }

std::string Name(const DisplayModel& model, int i) {
  return std::string(AtomSymbol(model.Atom(i))) + std::to_string(i);
}

// Atoms {2, 1, 3} of a water-like group read "H2-O1-H3".
std::string Chain(const DisplayModel& model, const std::vector<int>& atoms) {
  std::string s;
  for (int a : atoms) {
    if (!s.empty()) s += '-';
    s += Name(model, a);
  }
  return s;
}

}  // namespace

double AtomDistance(const DisplayModel& model, int a, int b) {
  return Length(Centre(model, a) - Centre(model, b)) * model.angstroms_per_unit();
}

double AtomAngle(const DisplayModel& model, int a, int b, int c) {
  const Vector3 u = Centre(model, a) - Centre(model, b);
  const Vector3 v = Centre(model, c) - Centre(model, b);
  const double lu = Length(u), lv = Length(v);
  // Whole-number centres make the test against exact zero reliable; without it the division below
  // would give NaN.
  if (lu == 0 || lv == 0) return 0;
  // Rounding can push the quotient just past 1 for atoms in line, and acos would then return NaN.
  const double cosine = std::clamp(Dot(u, v) / (lu * lv), -1.0, 1.0);
  return std::acos(cosine) * kDegrees;
}

double AtomDihedral(const DisplayModel& model, int a, int b, int c, int d) {
  // The normals of the planes a-b-c and b-c-d enclose the dihedral, so it is measured between n1
  // and n2.
  const Vector3 b1 = Centre(model, b) - Centre(model, a);
  const Vector3 b2 = Centre(model, c) - Centre(model, b);
  const Vector3 b3 = Centre(model, d) - Centre(model, c);
  const Vector3 n1 = Cross(b1, b2);
  const Vector3 n2 = Cross(b2, b3);
  const double l2 = Length(b2);
  if (Length(n1) == 0 || Length(n2) == 0 || l2 == 0) return 0;
  // Positive when, seen along b to c, a turns clockwise onto d.
  const double y = Dot(Cross(n1, n2), b2) / l2;
  // Both arguments carry the same factor |n1||n2|, so the normals need no scaling. With a (1,0,0),
  // b (0,0,0), c (0,0,1) and d (0,1,1), y is 1 and the dot product 0, giving +90.
  return std::atan2(y, Dot(n1, n2)) * kDegrees;
}

std::string BondGeometryText(const DisplayModel& model, int atom) {
  std::vector<int> partners;
  for (int slot = 0; slot < kBondSlots; ++slot) {
    const int p = model.BondPartner(atom, slot);
    if (p <= 0 || !model.InUse(p)) continue;
    // A partner may fill several slots; it is kept at its first one, so the lines follow slot
    // order.
    if (std::find(partners.begin(), partners.end(), p) == partners.end()) partners.push_back(p);
  }
  std::string text;
  for (int p : partners)
    text += Fill(Tr("AtomInfo", "Bond to %1  %2 Å"),
                 {Name(model, p), Format("%.3f", AtomDistance(model, atom, p))}) +
            "\n";
  for (size_t j = 0; j < partners.size(); ++j) {
    // Starting at j + 1 takes each pair once: four partners give six angles.
    for (size_t k = j + 1; k < partners.size(); ++k) {
      text += Fill(Tr("AtomInfo", "Angle %1  %2°"),
                   {Chain(model, {partners[j], atom, partners[k]}),
                    Format("%.1f", AtomAngle(model, partners[j], atom, partners[k]))}) +
              "\n";
    }
  }
  return text;
}

void MeasurePicks::Pick(int atom) {
  const auto at = std::find(atoms_.begin(), atoms_.end(), atom);
  if (at != atoms_.end()) {
    // With picks 5, 2, 7, picking 2 again leaves only 5.
    atoms_.erase(at, atoms_.end());
    return;
  }
  // This comes after the removal, so clicking one of four picks shortens the set instead of
  // starting a new one.
  if (static_cast<int>(atoms_.size()) == kMax) atoms_.clear();
  atoms_.push_back(atom);
}

int MeasurePicks::PlaceOf(int atom) const {
  const auto at = std::find(atoms_.begin(), atoms_.end(), atom);
  return at == atoms_.end() ? 0 : static_cast<int>(at - atoms_.begin()) + 1;
}

void MeasurePicks::AtomDeleted(int deleted) {
  std::vector<int> kept;
  for (int a : atoms_) {
    if (a == deleted) continue;
    // With picks 3, 5, 8 and atom 5 deleted, 3 stays and 8 becomes 7.
    kept.push_back(a > deleted ? a - 1 : a);
  }
  atoms_ = std::move(kept);
}

void MeasurePicks::Validate(const DisplayModel& model) {
  // Later picks move up, so a dihedral that loses an atom becomes an angle.
  std::erase_if(atoms_, [&](int a) { return !model.InUse(a); });
}

std::string MeasurePicks::Describe(const DisplayModel& model) const {
  const std::vector<int>& a = atoms_;
  // The number of picks selects the measure, and their order gives the roles: the second of three
  // is the angle's vertex.
  switch (a.size()) {
    case 1:
      return Name(model, a[0]);
    case 2:
      return Chain(model, a) + " " + Format("%.3f", AtomDistance(model, a[0], a[1])) + " Å";
    case 3:
      return Chain(model, a) + " " + Format("%.1f", AtomAngle(model, a[0], a[1], a[2])) + "°";
    case 4:
      return Chain(model, a) + " " + Format("%.1f", AtomDihedral(model, a[0], a[1], a[2], a[3])) +
             "°";
    default:
      return {};
  }
}

}  // namespace wkalv
