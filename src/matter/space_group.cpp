/*
 * Links a crystal cell to its symmetry group through spglib. One path turns the cell's ions into
 * the library's arrays, lets it find the group, and copies the result into a SpaceGroup; the other
 * searches the library's table for a number or symbol and takes the operations from there. Both
 * share the helpers that copy operations and fill in the longer symbols. The operations, in
 * fractional coordinates, can then be printed as text or applied to a few ions to fill the cell.
 */
#include "matter/space_group.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

extern "C" {
#include <spglib.h>
}

namespace wkalv {
namespace {

// Positions agree to this, in ångström, when finding a group: what the
// edits' three digits and the model's thousandths of an ångström keep.
constexpr double kSymmetryTolerance = 1e-2;
constexpr int kHallNumbers = 530;

// Run on both the wanted name and the table's symbols, so that "P 4_2/M n m" and "P42/mnm" both
// become "p42/mnm" before they are compared.
std::string Canonical(std::string_view s) {
  std::string r;
  for (char c : s) {
    if (c == ' ' || c == '_') continue;
    r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return r;
}

// A translation as a file writes it: "+1/2", "+1/4", "" for none.
std::string FractionText(double t) {
  // Brings the translation into 0..1, so -1/4 becomes 0.75 and is written "+3/4"; a whole lattice
  // step vanishes.
  t -= std::floor(t);
  if (t < 1e-6 || t > 1 - 1e-6) return {};
  // Ascending denominators give lowest terms: 0.5 stops at 2 as "+1/2" and never reaches "+2/4".
  for (int den : {2, 3, 4, 6, 8, 12}) {
    const double num = t * den;
    if (std::fabs(num - std::round(num)) < 1e-6)
      return "+" + std::to_string(std::lround(num)) + "/" + std::to_string(den);
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "+%.6f", t);
  return buf;
}

std::vector<SymmetryOperation> Operations(const int (*rot)[3][3], const double (*trans)[3], int n) {
  std::vector<SymmetryOperation> ops(n);
  for (int k = 0; k < n; ++k) {
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) ops[k].rotation[i][j] = rot[k][i][j];
      ops[k].translation[i] = trans[k][i];
    }
  }
  return ops;
}

// Fills only the spaced and Hall symbols; both callers set number and short symbol themselves.
void Describe(int hall, SpaceGroup& g) {
  const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
  g.full_symbol = t.international;
  g.hall_symbol = t.hall_symbol;
  // Settings with a choice carry it after a colon; files want the symbol alone.
  if (const size_t colon = g.full_symbol.find(" :"); colon != std::string::npos)
    g.full_symbol.resize(colon);
  while (!g.full_symbol.empty() && g.full_symbol.back() == ' ') g.full_symbol.pop_back();
}

}  // namespace

// The result is not brought back into the cell, so coordinates may fall outside 0..1.
Vec3 SymmetryOperation::Apply(const Vec3& f) const {
  Vec3 r;
  for (int i = 0; i < 3; ++i)
    r[i] = rotation[i][0] * f[0] + rotation[i][1] * f[1] + rotation[i][2] * f[2] + translation[i];
  return r;
}

std::string SymmetryOperation::Text() const {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (i) out += ',';
    std::string term;
    for (int j = 0; j < 3; ++j) {
      const int c = rotation[i][j];
      if (c == 0) continue;
      if (c < 0)
        term += '-';
      else if (!term.empty())
        term += '+';
      // A factor of one stays unwritten: the row (-1, 1, 0) without translation gives "-x+y".
      if (std::abs(c) != 1) term += std::to_string(std::abs(c));
      term += "xyz"[j];
    }
    out += term + FractionText(translation[i]);
  }
  return out;
}

std::optional<SpaceGroup> FindSpaceGroup(const Lattice& lattice,
                                         const std::vector<CellIon>& sites) {
  if (sites.empty()) return std::nullopt;
  double l[3][3];
  // The library takes the lattice vectors as columns.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) l[i][j] = lattice.v[j][i];
  std::vector<double> pos(3 * sites.size());
  std::vector<int> types(sites.size());
  // Numbers each pair of symbol and charge from 1 in order of appearance, so Fe2+, O2-, Fe2+
  // become 1, 2, 1. Ions of one element with different charges are thus different kinds, which no
  // operation may exchange.
  std::map<std::pair<std::string, int>, int> kinds;
  for (size_t k = 0; k < sites.size(); ++k) {
    for (int i = 0; i < 3; ++i) pos[3 * k + i] = sites[k].frac[i];
    const auto [it, fresh] = kinds.emplace(std::pair{sites[k].symbol, sites[k].charge},
                                           static_cast<int>(kinds.size()) + 1);
    types[k] = it->second;
  }
  SpglibDataset* data = spg_get_dataset(l, reinterpret_cast<double(*)[3]>(pos.data()), types.data(),
                                        static_cast<int>(sites.size()), kSymmetryTolerance);
  if (!data) return std::nullopt;
  SpaceGroup g;
  g.number = data->spacegroup_number;
  g.symbol = data->international_symbol;
  Describe(data->hall_number, g);
  g.operations = Operations(data->rotations, data->translations, data->n_operations);
  // An ion that is its own equivalent stands for its orbit: equivalents 0, 0, 2, 2 give
  // representatives 0 and 2.
  for (int k = 0; k < data->n_atoms; ++k)
    if (data->equivalent_atoms[k] == k) g.representatives.push_back(k);
  // The standard setting's operations, from the tables, are the ones found
  // (translations modulo the lattice) when this cell is in that setting.
  {
    // 192 is the most operations a space group has in its conventional cell, and the library
    // writes into these arrays without being told their size.
    int rot[192][3][3];
    double trans[192][3];
    const int n = spg_get_symmetry_from_database(rot, trans, data->hall_number);
    const std::vector<SymmetryOperation> table = Operations(rot, trans, n);
    const auto same = [](const SymmetryOperation& a, const SymmetryOperation& b) {
      if (a.rotation != b.rotation) return false;
      for (int i = 0; i < 3; ++i) {
        // Translations a whole lattice step apart count as equal: 0.75 against -0.25 differs by 1,
        // which rounds away.
        const double d = a.translation[i] - b.translation[i];
        if (std::fabs(d - std::round(d)) > 1e-6) return false;
      }
      return true;
    };
    g.standard_setting = table.size() == g.operations.size();
    for (const SymmetryOperation& op : g.operations) {
      if (!g.standard_setting) break;
      g.standard_setting = std::any_of(table.begin(), table.end(),
                                       [&](const SymmetryOperation& t) { return same(op, t); });
    }
  }
  // Everything needed has been copied into g by now; both returns below come after the release.
  spg_free_dataset(data);
  if (g.number <= 0) return std::nullopt;
  return g;
}

std::optional<SpaceGroup> LookUpSpaceGroup(std::string_view name) {
  const std::string wanted = Canonical(name);
  if (wanted.empty()) return std::nullopt;
  int number = 0;
  if (wanted.find_first_not_of("0123456789") == std::string::npos) {
    // At most three digits reach atoi, so the conversion cannot overflow.
    if (wanted.size() > 3) return std::nullopt;
    number = std::atoi(wanted.c_str());
    if (number < 1 || number > 230) return std::nullopt;
  }
  for (int hall = 1; hall <= kHallNumbers; ++hall) {
    const SpglibSpacegroupType t = spg_get_spacegroup_type(hall);
    // A zero number means a search by symbol; the range check above keeps a numeric name from
    // ending up here as zero.
    const bool match = number ? t.number == number
                              : Canonical(t.international_short) == wanted ||
                                    Canonical(t.international_full) == wanted;
    if (!match) continue;
    int rot[192][3][3];
    double trans[192][3];
    const int n = spg_get_symmetry_from_database(rot, trans, hall);
    if (n <= 0) return std::nullopt;
    // No cell is involved here, so representatives stays empty and standard_setting keeps its
    // default of true.
    SpaceGroup g;
    g.number = t.number;
    g.symbol = t.international_short;
    Describe(hall, g);
    g.operations = Operations(rot, trans, n);
    return g;
  }
  return std::nullopt;
}

std::vector<CellIon> ExpandByGroup(const SpaceGroup& group,
                                   const std::vector<CellIon>& generators) {
  // Ions on special positions are produced many times over: the 192 operations of Fm-3m take an
  // ion at the origin to only 4 distinct sites, so the duplicates have to be removed.
  std::vector<CellIon> all;
  for (const CellIon& ion : generators)
    for (const SymmetryOperation& op : group.operations)
      all.push_back({ion.symbol, ion.charge, op.Apply(ion.frac)});
  return DistinctSites(all);
}

std::string SpaceGroupName(const SpaceGroup& group) {
  return group.symbol + " (" + std::to_string(group.number) + ")";
}

}  // namespace wkalv
