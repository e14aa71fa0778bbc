// Space groups: the group a cell's ions have, and the operations of a group
// named by its number or symbol, from the crystallographic tables of the
// symmetry library (which stays inside this file's source).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matter/crystal_cell.h"

namespace wkalv {

// x' = rotation x + translation, in fractional coordinates.
struct SymmetryOperation {
  std::array<std::array<int, 3>, 3> rotation{};
  Vec3 translation{};
  Vec3 Apply(const Vec3& frac) const;
  // "x,y,z", "-y+1/2,x,z+1/2": the operation as crystallographic files write it.
  std::string Text() const;
};

struct SpaceGroup {
  int number = 0;           // 1..230
  std::string symbol;       // Hermann-Mauguin short symbol, "Fm-3m", "P4_2/mnm"
  std::string full_symbol;  // spaced, as files write it: "F m -3 m"
  std::string hall_symbol;  // "-F 4 2 3"
  std::vector<SymmetryOperation> operations;
  // The ions standing for each orbit (an index into the sites given), in
  // the order of their first site: what a file lists as the asymmetric unit.
  std::vector<int> representatives;
  // Whether the cell the group was found in is the group's standard setting
  // (its axes and origin), as files that name the group assume.
  bool standard_setting = true;
};

// The group of the crystal of these sites, with its operations in this
// cell's own frame; none when the sites are too few or too close.
std::optional<SpaceGroup> FindSpaceGroup(const Lattice& lattice, const std::vector<CellIon>& sites);

// The group of number "225" or symbol "Fm-3m" ("P42/mnm", "p 4_2/m n m" as
// well; letter case, blanks and underscores do not matter) in its first
// standard setting; none for anything else.
std::optional<SpaceGroup> LookUpSpaceGroup(std::string_view name);

// Every site the operations make of `generators`, distinct modulo the lattice.
std::vector<CellIon> ExpandByGroup(const SpaceGroup& group, const std::vector<CellIon>& generators);

// "Fm-3m (225)".
std::string SpaceGroupName(const SpaceGroup& group);

}  // namespace wkalv
