// The geometry of one periodic cell: its lattice vectors from the six cell
// parameters, the ions it holds as fractional sites, and what follows from
// them in the infinite crystal (distinct sites, nearest neighbours, the
// electrostatic energy by an Ewald sum).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace wkalv {

using Vec3 = std::array<double, 3>;

// Rows a, b, c in ångström, in the usual orientation: a along x, b in the
// x-y plane, c completing a right-handed cell.
struct Lattice {
  std::array<Vec3, 3> v{};
  Vec3 ToCartesian(const Vec3& frac) const;
  double Volume() const;
};

// The lattice of edges a, b, c and angles alpha, beta, gamma (degrees); none
// when the angles close no cell (or an edge is not positive).
std::optional<Lattice> StandardLattice(const Vec3& edges, const Vec3& angles);

struct CellIon {
  std::string symbol;
  int charge = 0;
  Vec3 frac{};  // fractional position
};

// Positions modulo the lattice, each in [0, 1).
Vec3 Wrapped(const Vec3& frac);
// The ions of `ions` that stand for different sites of the crystal: equal
// symbol and charge at positions equal modulo the lattice count once (the
// first one is kept, wrapped into [0, 1)).
std::vector<CellIon> DistinctSites(const std::vector<CellIon>& ions, double tolerance = 1e-4);

// The nearest neighbours of one site in the crystal: the counter-ions for a
// charged site (every other site otherwise) within a few percent of the
// closest one.
struct Coordination {
  int count = 0;
  double distance = 0;    // ångström
  std::string neighbour;  // the symbol of the nearest neighbours
};
Coordination CoordinationOf(const Lattice& lattice, const std::vector<CellIon>& sites, int site);

// The closest cation-anion pair of the crystal: site indices and distance.
struct IonPair {
  int cation = -1, anion = -1;
  double distance = 0;
};
std::optional<IonPair> ClosestCounterIons(const Lattice& lattice,
                                          const std::vector<CellIon>& sites);

// The electrostatic energy of the periodic crystal per cell, in e²/Å (point
// charges, Ewald sum); none for a cell whose charges do not add up to 0.
std::optional<double> EwaldEnergy(const Lattice& lattice, const std::vector<CellIon>& sites);

// kJ/mol for one e²/Å per formula unit.
inline constexpr double kCoulombKjPerMol = 1389.35457;

// The Born exponent of an ion from the noble-gas shell its electrons fill
// (He 5, Ne 7, Ar and d10 9, Kr 10, Xe 12).
double BornExponent(const std::string& symbol, int charge);

}  // namespace wkalv
