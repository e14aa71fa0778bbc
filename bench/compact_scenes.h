// Compact models of 511 atoms as people build them: a rock-salt block, a
// bonded diamond-like carbon lattice and a globular molecule, turned a
// little as the rotate buttons leave them and centred in the view. The
// benchmarks and the tests that compare fast and plain forms share them.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "display/view_geometry.h"
#include "model/display_model.h"
#include "model/element_tables.h"

namespace wkalv::scenes {

enum class Compact { kRockSalt, kCarbonLattice, kMolecule };
inline constexpr Compact kAllCompact[] = {Compact::kRockSalt, Compact::kCarbonLattice,
                                          Compact::kMolecule};

inline const char* Name(Compact c) {
  switch (c) {
    case Compact::kRockSalt:
      return "rock salt";
    case Compact::kCarbonLattice:
      return "carbon lattice";
    case Compact::kMolecule:
      return "compact molecule";
  }
  return "";
}

// A view of `width` x `height` pixels on a 96 dpi screen, scroll bars centred.
inline ViewGeometry View(int width, int height) {
  ViewGeometry g;
  g.client_width = width;
  g.client_height = height;
  g.dpi_x = g.dpi_y = 96;
  return g;
}

namespace detail {

// Logical units: 1000 to the angstrom at the program's starting view size.
struct Placed {
  double x, y, z;
  const char* symbol;
  int radius;
};

// Turns every point 15 degrees about y, then 7.5 degrees about x.
inline void Turn(std::vector<Placed>& atoms) {
  const double a = 0.261799388, b = 0.130899694;
  for (Placed& p : atoms) {
    const double x = p.x * std::cos(a) + p.z * std::sin(a);
    const double z = -p.x * std::sin(a) + p.z * std::cos(a);
    const double y = p.y * std::cos(b) - z * std::sin(b);
    p.z = p.y * std::sin(b) + z * std::cos(b);
    p.x = x;
    p.y = y;
  }
}

inline void Add(DisplayModel& m, const std::vector<Placed>& atoms) {
  double cx = 0, cy = 0, cz = 0;
  for (const Placed& p : atoms) cx += p.x, cy += p.y, cz += p.z;
  const double n = static_cast<double>(atoms.size());
  cx /= n, cy /= n, cz /= n;
  for (const Placed& p : atoms) {
    const int i = m.next_atom();
    const auto r = static_cast<int16_t>(p.radius);
    m.AddAtom(i, {.pos_x = static_cast<int16_t>(std::lround(p.x - cx)),
                  .pos_y = static_cast<int16_t>(std::lround(p.y - cy)),
                  .pos_z = static_cast<int16_t>(std::lround(p.z - cz)),
                  .radius_x = r,
                  .radius_y = r,
                  .radius_z = r,
                  .orient_a = 1,
                  .orient_b = 1,
                  .orient_c = 1,
                  .color = DefaultColor(p.symbol)});
    m.SetSymbol(i, p.symbol);
  }
}

// Bonds between atoms about `length` apart, as far as each atom's `valence` allows.
inline int BondNeighbours(DisplayModel& m, double length, const std::vector<int>& valence) {
  const int n = m.AtomCount();
  std::vector<int> used(static_cast<size_t>(n) + 1, 0);
  int bonds = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const AtomRecord &a = m.Atom(i), &b = m.Atom(j);
      const double dx = a.pos_x - b.pos_x, dy = a.pos_y - b.pos_y, dz = a.pos_z - b.pos_z;
      const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
      if (d > length * 1.1) continue;
      if (used[i] >= valence[i] || used[j] >= valence[j]) continue;
      ++used[i], ++used[j], ++bonds;
      m.AddBondPartner(i, j);
      m.AddBondPartner(j, i);
      // Oxygen on carbon takes a double bond where both have room.
      const bool carbonyl = (std::string(a.symbol) == "O") != (std::string(b.symbol) == "O");
      if (carbonyl && used[i] < valence[i] && used[j] < valence[j]) {
        ++used[i], ++used[j];
        m.AddBondPartner(i, j);
        m.AddBondPartner(j, i);
      }
    }
  }
  return bonds;
}

}  // namespace detail

// Replaces the model's atoms with the scene.
inline void Build(Compact which, DisplayModel& m) {
  using detail::Placed;
  m.ClearModel();
  std::vector<Placed> atoms;
  std::vector<int> valence(1, 0);
  if (which == Compact::kRockSalt) {
    // 8 x 8 x 8 ions 2.56 angstrom apart, less one corner.
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        for (int k = 0; k < 8; ++k) {
          if (atoms.size() == 511) break;
          const bool chloride = (i + j + k) % 2 == 0;
          atoms.push_back(
              {i * 2560.0, j * 2560.0, k * 2560.0, chloride ? "Cl" : "Na", chloride ? 1810 : 1000});
        }
  } else if (which == Compact::kCarbonLattice) {
    // 4 x 4 x 4 diamond cells, carbons 1.4 angstrom apart, less one.
    const double a = 1400 * 4 / std::sqrt(3.0);
    const double basis[8][3] = {{0, 0, 0},       {0, .5, .5},     {.5, 0, .5},     {.5, .5, 0},
                                {.25, .25, .25}, {.25, .75, .75}, {.75, .25, .75}, {.75, .75, .25}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k)
          for (const auto& b : basis) {
            if (atoms.size() == 511) break;
            atoms.push_back({(i + b[0]) * a, (j + b[1]) * a, (k + b[2]) * a, "C", 700});
          }
  } else {
    // A ball of 511 atoms on a slightly shaken grid 1.4 angstrom apart:
    // mostly carbon with hydrogen, oxygen and nitrogen.
    struct Point {
      int i, j, k;
      double d;
    };
    std::vector<Point> grid;
    for (int i = -6; i <= 6; ++i)
      for (int j = -6; j <= 6; ++j)
        for (int k = -6; k <= 6; ++k)
          grid.push_back({i, j, k, std::sqrt(double(i * i + j * j + k * k)) + 1e-3 * (i + 7)});
    std::stable_sort(grid.begin(), grid.end(),
                     [](const Point& a, const Point& b) { return a.d < b.d; });
    uint32_t seed = 2024;
    auto next = [&seed](int range) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (size_t n = 0; n < 511; ++n) {
      const Point& p = grid[n];
      const int pick = next(20);
      const char* symbol = pick < 12 ? "C" : pick < 17 ? "H" : pick < 19 ? "O" : "N";
      const int radius = symbol[0] == 'H' ? 375 : symbol[0] == 'O' ? 660 : 700;
      atoms.push_back({p.i * 1400.0 + next(161) - 80, p.j * 1400.0 + next(161) - 80,
                       p.k * 1400.0 + next(161) - 80, symbol, radius});
    }
  }
  detail::Turn(atoms);
  detail::Add(m, atoms);
  if (which == Compact::kCarbonLattice) {
    valence.assign(512, 4);
    detail::BondNeighbours(m, 1400, valence);
  } else if (which == Compact::kMolecule) {
    valence.assign(512, 0);
    for (int i = 1; i <= m.AtomCount(); ++i) {
      const char s = m.Atom(i).symbol[0];
      valence[static_cast<size_t>(i)] = s == 'H' ? 1 : s == 'O' ? 2 : s == 'N' ? 3 : 4;
    }
    detail::BondNeighbours(m, 1400 * 1.12, valence);
  }
}

}  // namespace wkalv::scenes
