// Distances, angles and dihedrals between atoms of the model, in angstrom
// (at the model's view size, AngstromsPerUnit) and degrees, and the up-to-four
// atoms the user has picked to measure.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace wkalv {

class DisplayModel;

// Between atom centres; the angle is at `b`, the dihedral about the b-c axis
// in -180..180, signed as chemists sign it (clockwise seen from b to c is
// positive). Coincident atoms give 0 for an angle and a dihedral, and so do
// three atoms in line for a dihedral.
double AtomDistance(const DisplayModel& model, int a, int b);
double AtomAngle(const DisplayModel& model, int a, int b, int c);
double AtomDihedral(const DisplayModel& model, int a, int b, int c, int d);

// The atom's bonded partners (each once) and the angles between them at the
// atom, as lines for the Atom Information Box:
//   "Bond to H2  1.090 Å"   and   "Angle H2-C1-H3  109.5°".
std::string BondGeometryText(const DisplayModel& model, int atom);

// The picks of the Measure tool: at most four atoms, in the order clicked.
class MeasurePicks {
 public:
  static constexpr int kMax = 4;

  // Adds an atom; a fifth pick starts a new set with this atom. Picking an
  // atom already picked removes it and every pick after it.
  void Pick(int atom);
  void Clear() { atoms_.clear(); }
  const std::vector<int>& atoms() const { return atoms_; }
  bool empty() const { return atoms_.empty(); }
  // 1-based place of the atom among the picks, 0 when not picked.
  int PlaceOf(int atom) const;

  // Atom `deleted` is gone and the atoms after it moved down by one.
  void AtomDeleted(int deleted);
  // Drops picks whose atom is no longer in use.
  void Validate(const DisplayModel& model);

  // "C1-H2 1.090 Å", "H2-C1-H3 109.5°", "H2-C1-C3-H4 60.0°"; the
  // single atom's name when one is picked; empty when none.
  std::string Describe(const DisplayModel& model) const;

 private:
  std::vector<int> atoms_;
};

}  // namespace wkalv
