// What a unit cell of the Crystal dialog holds: the atoms it owns (each site
// counted by its share of the cell), the formula and the number of formula
// units, the cell volume and the crystal's density.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace wkalv {

// The sites in the order the Crystal dialog stores its selections: centre,
// corner, face, edge, then the four free ions.
inline constexpr int kCellSites = 8;

struct CellSpec {
  std::array<double, 3> edges{1, 1, 1};      // angstrom
  std::array<double, 3> angles{90, 90, 90};  // degrees: alpha, beta, gamma
  // The element symbol placed on each site, empty for none.
  std::array<std::string, kCellSites> symbols;
  // The ion's charge on each site (cations are listed first in the formula).
  std::array<int, kCellSites> charges{};
  // Fractional positions of the four free ions.
  std::array<std::array<double, 3>, 4> positions{};
};

struct CellReadout {
  // Atoms the cell owns, by symbol, cations first.
  std::vector<std::pair<std::string, double>> atoms;
  std::string formula;  // reduced, "NaCl"; empty when the cell holds nothing
  double units = 0;     // formula units per cell (Z)
  double volume = 0;    // cubic angstrom; 0 for angles no cell can have
  double density = 0;   // g/cm^3; 0 without atoms or volume
};

// The share of the cell a free ion at fractional position p owns: 1 inside,
// 1/2 on a face, 1/4 on an edge, 1/8 on a corner (positions taken modulo the
// lattice, so 1.25 lies where 0.25 does).
double FreeSiteShare(const std::array<double, 3>& p);

// a b c sqrt(1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma).
double CellVolume(const std::array<double, 3>& edges, const std::array<double, 3>& angles);

CellReadout ComputeCellReadout(const CellSpec& cell);

// One or two lines for the dialog: "NaCl, Z = 4" and
// "cell 179.406 Å³, density 2.164 g/cm³"; a hint when no ion is chosen.
std::string DescribeCellReadout(const CellReadout& readout);

// "2.164" (g/cm^3, three decimals): the density as the read-outs show it.
std::string FormatDensity(double density);

}  // namespace wkalv
