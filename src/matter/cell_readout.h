// What a unit cell of the Crystal dialog holds: the ions the builder writes,
// the distinct sites of the periodic crystal they stand for (each counted
// once, whatever face, edge or corner it lies on), the formula and number of
// formula units, volume and density, the space group, each ion's neighbours
// and the lattice's electrostatic energy.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "matter/crystal_cell.h"

namespace wkalv {

// The sites in the order the Crystal dialog stores its selections: centre,
// corner, face, edge, then the four free ions.
inline constexpr int kCellSites = 8;

struct CellSpec {
  std::array<double, 3> edges{1, 1, 1};      // angstrom
  std::array<double, 3> angles{90, 90, 90};  // degrees: alpha, beta, gamma
  // The element symbol placed on each site, empty for none.
  std::array<std::string, kCellSites> symbols;
  // The ion's charge on each site.
  std::array<int, kCellSites> charges{};
  // Fractional positions of the four free ions.
  std::array<std::array<double, 3>, 4> positions{};
  // A space group by number or symbol: the chosen sites are then its
  // asymmetric unit, and the cell holds everything its operations make of
  // them. Empty for the sites as they are.
  std::string space_group;
};

// One ion of the built cell and the site list it came from.
struct BuiltIon {
  CellIon ion;
  int site = 0;
};

// The ions the builder writes, in its order: without a space group the
// centre, the eight corners, twelve edges, six faces and each free ion
// once; with one, every site of the orbits with its images on the cell's
// faces, edges and corners. `error` says why a group gives nothing.
std::vector<BuiltIon> CellIons(const CellSpec& cell, std::string* error = nullptr);

struct IonCoordination {
  std::string ion;  // "Na+"
  Coordination c;
};

struct CellReadout {
  // Sites of the crystal per cell, by symbol, cations first.
  std::vector<std::pair<std::string, double>> atoms;
  std::string formula;                        // reduced, "NaCl"; empty when the cell holds nothing
  double units = 0;                           // formula units per cell (Z)
  double volume = 0;                          // cubic angstrom; 0 for angles no cell can have
  double density = 0;                         // g/cm^3; 0 without atoms or volume
  std::string space_group;                    // "Fm-3m (225)", empty when not found
  std::vector<IonCoordination> coordination;  // one per kind of ion
  // The closest cation-anion pair, the Madelung constant referred to its
  // distance and the Born-Lande lattice energy per formula unit (kJ/mol),
  // for a cell whose charges add up to 0.
  std::optional<IonPair> closest;
  std::string closest_text;  // "Na+ and Cl-"
  std::optional<double> madelung;
  std::optional<double> lattice_energy;
  double born_exponent = 0;
  std::string error;  // a space group that names none, and the like
};

// a b c sqrt(1 - cos^2 alpha - cos^2 beta - cos^2 gamma + 2 cos alpha cos beta cos gamma).
double CellVolume(const std::array<double, 3>& edges, const std::array<double, 3>& angles);

CellReadout ComputeCellReadout(const CellSpec& cell);
// The read-out of the crystal of these distinct sites in the cell of these
// edges and angles.
CellReadout ReadoutOfSites(const std::array<double, 3>& edges, const std::array<double, 3>& angles,
                           const std::vector<CellIon>& sites);

// The cell's sites, distinct modulo the lattice, in the order of their first ion.
std::vector<CellIon> CrystalSites(const CellSpec& cell);

// The read-out lines for the dialog: "NaCl, Z = 4 ...", the volume and
// density, the space group and neighbours, the Madelung constant and the
// lattice energy; a hint when no ion is chosen.
std::string DescribeCellReadout(const CellReadout& readout);
// The space group, neighbour and lattice-energy lines alone.
std::string DescribeCellStructure(const CellReadout& readout);

// "2.164" (g/cm^3, three decimals): the density as the read-outs show it.
std::string FormatDensity(double density);

// "Na+", "O2-", "Ar".
std::string IonName(const std::string& symbol, int charge);

// The edges at which the closest cation-anion pair of the cell touches (its
// distance the sum of the two ionic radii), the edges keeping their
// proportions; none without a cation and an anion.
struct TouchingSize {
  std::array<double, 3> edges{};
  std::string pair;     // "Na+ and Cl-"
  double distance = 0;  // ångström, the sum of the radii
};
std::optional<TouchingSize> SizeForTouchingIons(const CellSpec& cell);

}  // namespace wkalv
