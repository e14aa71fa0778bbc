/*
 * Builds the ions of a specified cell, works out the crystal's properties from its distinct sites,
 * and words them for display. CellIons places the ions, from fixed site lists or through a space
 * group, including the repeats on opposite faces; ComputeCellReadout merges those repeats before
 * ReadoutOfSites counts them, as they would otherwise inflate the formula and density.
 * ReadoutOfSites works in stages and returns early when one cannot be done, leaving the later
 * fields at their defaults. The describing functions test those fields to choose what to say.
 */
#include "matter/cell_readout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "matter/space_group.h"
#include "model/element_tables.h"
#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

constexpr double kAvogadro = 6.02214076e23;
constexpr double kCubicCmPerCubicAngstrom = 1e-24;
// A coordinate this close to 0 or 1 lies on a face of the cell.
constexpr double kOnFace = 1e-6;
// Typed positions of a group's sites within this of a twelfth or an eighth
// are that fraction: "0.333" is the third the group's operations expect.
constexpr double kSnap = 1.1e-3;

// These values index the symbols and charges of a CellSpec, so their order must match its arrays.
// From kIon1 on the sites have typed coordinates, found in `positions` at the index less kIon1.
enum Site { kCenter, kCorner, kFace, kEdge, kIon1 };

struct CellPoint {
  int k1, k2, k3;  // -1, 0, 1: the cell spans -1..1 on each axis
};
constexpr CellPoint kCenterSites[] = {{0, 0, 0}};
// With a space group the first entry of a fixed list stands for the whole list, so reordering
// entries changes the site that is expanded: here (1, 1, 1), for the edges (1, 1, 0.5).
constexpr CellPoint kCornerSites[] = {{1, 1, 1},  {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                      {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
constexpr CellPoint kEdgeSites[] = {{1, 1, 0},  {-1, 1, 0}, {1, -1, 0},  {-1, -1, 0},
                                    {-1, 0, 1}, {1, 0, 1},  {-1, 0, -1}, {1, 0, -1},
                                    {0, 1, 1},  {0, 1, -1}, {0, -1, 1},  {0, -1, -1}};
constexpr CellPoint kFaceSites[] = {{0, 0, 1},  {0, 0, -1}, {0, 1, 0},
                                    {0, -1, 0}, {1, 0, 0},  {-1, 0, 0}};
// The order the builder writes the site lists in.
constexpr int kWriteOrder[] = {kCenter, kCorner,   kEdge,     kFace,
                               kIon1,   kIon1 + 1, kIon1 + 2, kIon1 + 3};

// Maps -1, 0, 1 to 0, 0.5, 1: {1, -1, 0} becomes (1, 0, 0.5).
Vec3 Fraction(const CellPoint& p) { return {(p.k1 + 1) / 2.0, (p.k2 + 1) / 2.0, (p.k3 + 1) / 2.0}; }

std::vector<Vec3> FixedSites(int site) {
  const auto take = [](const auto& list) {
    std::vector<Vec3> out;
    for (const CellPoint& p : list) out.push_back(Fraction(p));
    return out;
  };
  switch (site) {
    case kCenter:
      return take(kCenterSites);
    case kCorner:
      return take(kCornerSites);
    case kEdge:
      return take(kEdgeSites);
    case kFace:
      return take(kFaceSites);
    default:
      return {};
  }
}

double Snapped(double v) {
  // 0.333 lies 0.0003 from 4/12 and is snapped to it; 0.33 lies 0.0033 away, beyond kSnap, and
  // stays as typed.
  for (int den : {12, 8}) {
    const double n = std::round(v * den) / den;
    if (std::fabs(v - n) < kSnap) return n;
  }
  return v;
}

// Every image of a site in [0, 1) that lies in the closed cell [0, 1].
std::vector<Vec3> ImagesInCell(const Vec3& w) {
  std::vector<Vec3> out{w};
  for (int k = 0; k < 3; ++k) {
    if (w[k] > kOnFace) continue;
    // The size is taken before the copies are added, as the loop would otherwise chase its own
    // additions. Each zero coordinate doubles the list: a site inside the cell gives 1 image, on a
    // face 2, on an edge 4, at the corner 8.
    const size_t n = out.size();
    for (size_t i = 0; i < n; ++i) {
      Vec3 shifted = out[i];
      shifted[k] = 1;
      out.push_back(shifted);
    }
  }
  return out;
}

int Sign(int q) { return q > 0 ? 1 : (q < 0 ? -1 : 0); }

std::string FormatCount(double v) {
  if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(std::lround(v));
  return FormatG(v, 3);
}

}  // namespace

// Gives Na+, Ca2+, O2-, and the bare symbol when neutral. The sign comes last, which the sorting
// of the coordination lines in ReadoutOfSites depends on.
std::string IonName(const std::string& symbol, int charge) {
  if (charge == 0) return symbol;
  const int n = std::abs(charge);
  return symbol + (n == 1 ? "" : std::to_string(n)) + (charge > 0 ? "+" : "-");
}

// An empty symbol means the site is not chosen. For an unknown space group the result is empty and
// the message goes to `error`, which may be null.
std::vector<BuiltIon> CellIons(const CellSpec& cell, std::string* error) {
  std::vector<BuiltIon> out;
  if (cell.space_group.empty()) {
    for (int site : kWriteOrder) {
      if (cell.symbols[site].empty()) continue;
      std::vector<Vec3> points = FixedSites(site);
      if (site >= kIon1) {
        const auto& p = cell.positions[site - kIon1];
        points = {{p[0], p[1], p[2]}};
      }
      for (const Vec3& f : points)
        out.push_back({{cell.symbols[site], cell.charges[site], f}, site});
    }
    return out;
  }
  const std::optional<SpaceGroup> group = LookUpSpaceGroup(cell.space_group);
  if (!group) {
    if (error) *error = Fill(Tr("Crystal", "No space group is called %1."), {cell.space_group});
    return out;
  }
  // Each chosen site is one ion of the asymmetric unit (a fixed list stands
  // for its first site); the group's operations make the rest.
  std::vector<CellIon> sites;
  for (int site : kWriteOrder) {
    if (cell.symbols[site].empty()) continue;
    Vec3 f;
    if (site >= kIon1) {
      const auto& p = cell.positions[site - kIon1];
      f = {Snapped(p[0]), Snapped(p[1]), Snapped(p[2])};
    } else {
      f = FixedSites(site).front();
    }
    for (const CellIon& s : ExpandByGroup(*group, {{cell.symbols[site], cell.charges[site], f}})) {
      const size_t before = sites.size();
      // A candidate is added to the sites found so far and the list merged again; if it did not
      // grow, the place was taken and the earlier site stays. The images below are made from
      // sites.back(), so DistinctSites has to keep the list's order, with the new site last.
      sites = DistinctSites([&] {
        auto all = sites;
        all.push_back(s);
        return all;
      }());
      if (sites.size() == before) continue;  // another chosen site made it already
      for (const Vec3& image : ImagesInCell(sites.back().frac))
        out.push_back({{s.symbol, s.charge, image}, site});
    }
  }
  return out;
}

std::vector<CellIon> CrystalSites(const CellSpec& cell) {
  std::vector<CellIon> ions;
  for (const BuiltIon& b : CellIons(cell)) ions.push_back(b.ion);
  return DistinctSites(ions);
}

double CellVolume(const std::array<double, 3>& edges, const std::array<double, 3>& angles) {
  const double rad = std::numbers::pi / 180.0;
  const double ca = std::cos(angles[0] * rad);
  const double cb = std::cos(angles[1] * rad);
  const double cg = std::cos(angles[2] * rad);
  // For 90, 90, 120 degrees this is 1 - 0.25 = 0.75, so the volume is 0.866 of the edges' product.
  // For 90, 30, 30 it is -0.5: such angles close no cell, and the volume is 0.
  const double radicand = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  if (radicand <= 0) return 0;
  return edges[0] * edges[1] * edges[2] * std::sqrt(radicand);
}

CellReadout ComputeCellReadout(const CellSpec& cell) {
  std::string error;
  std::vector<CellIon> ions;
  for (const BuiltIon& b : CellIons(cell, &error)) ions.push_back(b.ion);
  CellReadout r = ReadoutOfSites(cell.edges, cell.angles, DistinctSites(ions));
  // Set last, because ReadoutOfSites returns a fresh readout that knows nothing of the failed
  // lookup.
  r.error = error;
  return r;
}

CellReadout ReadoutOfSites(const std::array<double, 3>& edges, const std::array<double, 3>& angles,
                           const std::vector<CellIon>& sites) {
  CellReadout r;

  struct Tally {
    std::string symbol;
    int charge = 0;
    long count = 0;
  };
  std::vector<Tally> tallies;
  for (const CellIon& s : sites) {
    // Matched by symbol alone, so Fe2+ and Fe3+ are counted together as Fe in the formula; the
    // charge of the first one met decides where the element is sorted.
    auto t = std::find_if(tallies.begin(), tallies.end(),
                          [&](const Tally& x) { return x.symbol == s.symbol; });
    if (t == tallies.end()) {
      tallies.push_back({s.symbol, s.charge, 0});
      // push_back may move the vector's storage, so the iterator is taken anew.
      t = tallies.end() - 1;
    }
    ++t->count;
  }
  // Cations, then neutral atoms, then anions; within each the more
  // electropositive element first (SrTiO3, not TiSrO3).
  std::stable_sort(tallies.begin(), tallies.end(), [](const Tally& a, const Tally& b) {
    if (Sign(a.charge) != Sign(b.charge)) return Sign(a.charge) > Sign(b.charge);
    return Electronegativity(a.symbol) < Electronegativity(b.symbol);
  });

  r.volume = CellVolume(edges, angles);
  // Starting from 0 works because gcd(0, n) is n, and it stays 0 only when there are no sites.
  // Counts of 4 Cu and 2 O give 2, hence the formula Cu2O with Z = 2.
  long common = 0;
  double grams_per_mole = 0;
  for (const Tally& t : tallies) {
    common = std::gcd(common, t.count);
    r.atoms.emplace_back(t.symbol, t.count);
    grams_per_mole += t.count * ElementMass(t.symbol);
  }
  if (common == 0) return r;
  for (const Tally& t : tallies) {
    r.formula += t.symbol;
    if (t.count != common) r.formula += std::to_string(t.count / common);
  }
  r.units = static_cast<double>(common);
  // For NaCl with an edge of 5.64 Å, 4 x 58.44 g/mol over 179.4 Å³ gives about 2.16 g/cm³.
  if (r.volume > 0) r.density = grams_per_mole / (kAvogadro * r.volume * kCubicCmPerCubicAngstrom);

  const std::optional<Lattice> lattice = StandardLattice(edges, angles);
  if (!lattice) return r;
  if (const auto group = FindSpaceGroup(*lattice, sites)) r.space_group = SpaceGroupName(*group);
  // One line per kind of ion, from its first site.
  for (size_t i = 0; i < sites.size(); ++i) {
    const std::string name = IonName(sites[i].symbol, sites[i].charge);
    const bool seen = std::any_of(r.coordination.begin(), r.coordination.end(),
                                  [&](const IonCoordination& c) { return c.ion == name; });
    if (!seen)
      r.coordination.push_back({name, CoordinationOf(*lattice, sites, static_cast<int>(i))});
  }
  std::stable_sort(r.coordination.begin(), r.coordination.end(),
                   [&](const IonCoordination& a, const IonCoordination& b) {
                     return a.ion.back() == '+' && b.ion.back() != '+';
                   });
  r.closest = ClosestCounterIons(*lattice, sites);
  if (!r.closest) return r;
  const CellIon& cation = sites[r.closest->cation];
  const CellIon& anion = sites[r.closest->anion];
  r.closest_text = Fill(Tr("Crystal", "%1 and %2"), {IonName(cation.symbol, cation.charge),
                                                     IonName(anion.symbol, anion.charge)});
  // With no energy the function returns with `closest` already set; DescribeCellStructure takes
  // that combination to mean that the charges do not balance.
  const std::optional<double> energy = EwaldEnergy(*lattice, sites);
  if (!energy) return r;
  const double per_unit = *energy / r.units;
  // Scaling by the closest distance and the charge product leaves a pure number. For NaCl, -0.6197
  // per formula unit at 2.82 Å gives 1.7476.
  r.madelung = -per_unit * r.closest->distance / std::abs(cation.charge * anion.charge);
  // The mean Born exponent of the ions of a formula unit.
  double n_sum = 0;
  for (const CellIon& s : sites) n_sum += BornExponent(s.symbol, s.charge);
  // The mean over the whole cell equals that over one formula unit, since the cell holds whole
  // units. `sites` cannot be empty here, because the test of `common` has returned by then.
  r.born_exponent = n_sum / static_cast<double>(sites.size());
  // The Born-Landé repulsion takes off 1/n of the electrostatic energy: exponents of 7 and 9
  // average to 8, which leaves 0.875 of it.
  r.lattice_energy = per_unit * kCoulombKjPerMol * (1 - 1 / r.born_exponent);
  return r;
}

std::optional<TouchingSize> SizeForTouchingIons(const CellSpec& cell) {
  const std::optional<Lattice> lattice = StandardLattice(cell.edges, cell.angles);
  if (!lattice) return std::nullopt;
  const std::vector<CellIon> sites = CrystalSites(cell);
  const std::optional<IonPair> pair = ClosestCounterIons(*lattice, sites);
  if (!pair || pair->distance <= 0) return std::nullopt;
  const CellIon& c = sites[pair->cation];
  const CellIon& a = sites[pair->anion];
  const double touch = AtomRadius(c.symbol, std::to_string(c.charge)) +
                       AtomRadius(a.symbol, std::to_string(a.charge));
  // Every distance of the cell grows with the edges kept in proportion.
  const double scale = touch / pair->distance;
  TouchingSize t;
  for (int k = 0; k < 3; ++k) t.edges[k] = cell.edges[k] * scale;
  t.pair =
      Fill(Tr("Crystal", "%1 and %2"), {IonName(c.symbol, c.charge), IonName(a.symbol, a.charge)});
  t.distance = touch;
  return t;
}

std::string FormatDensity(double density) { return Format("%.3f", density); }

std::string DescribeCellStructure(const CellReadout& r) {
  std::string text;
  if (!r.space_group.empty()) text += Fill(Tr("Crystal", "Space group %1."), {r.space_group});
  for (const IonCoordination& c : r.coordination) {
    if (c.c.count == 0) continue;
    if (!text.empty()) text += " ";
    text += Fill(Tr("Crystal", "%1: %2 %3 at %4 Å."),
                 {c.ion, std::to_string(c.c.count), c.c.neighbour, Format("%.3f", c.c.distance)});
  }
  // `closest` can be read here without its own test, because ReadoutOfSites sets the Madelung
  // constant only after finding that pair.
  if (r.madelung && r.lattice_energy) {
    if (!text.empty()) text += "\n";
    text += Fill(Tr("Crystal",
                    "Madelung constant %1 (to %2 at %3 Å), lattice energy %4 kJ/mol "
                    "(Born-Landé, n = %5)."),
                 {Format("%.4f", *r.madelung), r.closest_text, Format("%.3f", r.closest->distance),
                  Format("%.0f", *r.lattice_energy), FormatG(r.born_exponent, 3)});
  } else if (r.closest) {
    if (!text.empty()) text += "\n";
    text += Tr("Crystal", "The charges of the cell do not add up to 0: no lattice energy.");
  }
  return text;
}

std::string DescribeCellReadout(const CellReadout& r) {
  if (!r.error.empty()) return r.error;
  if (r.formula.empty())
    return Tr("Crystal", "Choose an ion for a site to see the cell's formula.");
  std::string atoms;
  for (size_t i = 0; i < r.atoms.size(); ++i) {
    if (i) atoms += " + ";
    atoms += FormatCount(r.atoms[i].second) + " " + r.atoms[i].first;
  }
  std::string text =
      Fill(Tr("Crystal", "%1, Z = %2  (%3 per cell)"), {r.formula, FormatCount(r.units), atoms}) +
      "\n";
  // The formula and Z do not depend on the angles, so they are still shown when the volume is 0.
  if (r.volume <= 0)
    return text + Tr("Crystal", "These angles make no cell: no volume or density.");
  text += Fill(Tr("Crystal", "Cell volume %1 Å³, density %2 g/cm³"),
               {Format("%.3f", r.volume), FormatDensity(r.density)});
  const std::string structure = DescribeCellStructure(r);
  if (!structure.empty()) text += "\n" + structure;
  return text;
}

}  // namespace wkalv
