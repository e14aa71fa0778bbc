// Model builders shared by the simulation tests and benchmarks: random but
// reproducible molecules with bonds, bond angles and the awkward cases
// (atoms on one spot, a neighbour on its centre) mixed in.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "model/display_model.h"

namespace wkalv::test {

// A small generator of our own, so fixtures do not depend on the standard
// library's distributions.
class FixtureRandom {
 public:
  explicit FixtureRandom(uint64_t seed) : state_(seed * 2654435761u + 1) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<uint32_t>(state_ >> 16);
  }
  // lo..hi inclusive
  int Between(int lo, int hi) { return lo + static_cast<int>(Next() % (hi - lo + 1)); }

 private:
  uint64_t state_;
};

inline void PutAtom(DisplayModel& model, int i, std::string_view symbol, int x, int y, int z,
                    int radius, int16_t group = 0) {
  const auto s = [](int v) { return static_cast<int16_t>(v); };
  model.AddAtom(i, {s(x), s(y), s(z), s(radius), s(radius), s(radius), 0, 0, 0, 0, group});
  model.SetSymbol(i, symbol);
  model.SetMassFromSymbol(i, symbol);
}

inline void Bond(DisplayModel& model, int a, int b) {
  model.AddBondPartner(a, b);
  model.AddBondPartner(b, a);
}

struct MoleculeOptions {
  int atoms = 30;
  uint64_t seed = 1;
  // Bonds to the next atom, and every `chord_every` atoms one more to the
  // atom after it; with all slots filled 511 atoms carry more than 511 bonds.
  bool chain = true;
  int chord_every = 0;
  // Scattered at random, with coincident atoms and a neighbour on its centre,
  // so a few enormous terms dominate; otherwise on a jittered grid about one
  // contact distance apart, where no atoms overlap and the chain snakes
  // through neighbouring cells.
  bool awkward = true;
};

inline void BuildMolecule(DisplayModel& model, const MoleculeOptions& o) {
  FixtureRandom rng(o.seed);
  static constexpr const char* kSymbols[] = {"C", "H", "O", "N", "P", "H", "C", "S"};
  int side = 600;
  while (1.0 * side * side * side < o.atoms * 700.0 * 700.0 * 700.0 / 2) side += 100;
  int cells = 1;
  while (cells * cells * cells < o.atoms) ++cells;
  for (int i = 1; i <= o.atoms; ++i) {
    const char* symbol = kSymbols[rng.Next() % 8];
    if (o.awkward) {
      PutAtom(model, i, symbol, rng.Between(-side, side), rng.Between(-side, side),
              rng.Between(-side, side), rng.Between(300, 800));
    } else {
      const int c = i - 1;
      const int layer = c / (cells * cells);
      int row = c / cells % cells;
      int col = c % cells;
      if (layer % 2 != 0) row = cells - 1 - row;
      if ((c / cells) % 2 != 0) col = cells - 1 - col;
      const auto at = [&](int k) { return (k - cells / 2) * 800 + rng.Between(-100, 100); };
      PutAtom(model, i, symbol, at(col), at(row), at(layer), rng.Between(300, 450));
    }
  }
  if (o.chain) {
    for (int i = 1; i < o.atoms; ++i) {
      Bond(model, i, i + 1);
      if (o.chord_every > 0 && i % o.chord_every == 0 && i + 2 <= o.atoms) Bond(model, i, i + 2);
    }
  }
  // Low-numbered atoms are the angle centres: give them angles.
  for (int i = 1; i <= std::min(o.atoms, 31); ++i) {
    if (i % 3 != 0) model.Atom(i).bond_angle = (i % 2 != 0) ? 1.9106f : 2.0944f;
  }
  if (o.awkward && o.atoms >= 4) {
    AtomRecord& twin = model.Atom(4);
    twin.pos_x = model.Atom(3).pos_x;
    twin.pos_y = model.Atom(3).pos_y;
    twin.pos_z = model.Atom(3).pos_z;
    // Atom 2 is an angle centre bonded to 1 and 3; put 1 on it.
    model.Atom(1).pos_x = model.Atom(2).pos_x;
    model.Atom(1).pos_y = model.Atom(2).pos_y;
    model.Atom(1).pos_z = model.Atom(2).pos_z;
  }
}

// Atoms of mixed kinds flying in a box, some lined up along an axis (where
// hydrogens pull), a few bonded in pairs that move as groups.
inline void BuildGas(DisplayModel& model, int atoms, uint64_t seed) {
  test::FixtureRandom rng(seed);
  static constexpr const char* kSymbols[] = {"H", "H", "C", "O", "H", "N"};
  // About the same crowding at every size.
  const int half = std::max(1000, static_cast<int>(3500 * std::cbrt(atoms / 64.0)));
  model.SetBounds(static_cast<int16_t>(-half - 500), static_cast<int16_t>(half + 500),
                  static_cast<int16_t>(half + 500), static_cast<int16_t>(-half - 500));
  for (int i = 1; i <= atoms; ++i) {
    int x = rng.Between(-half, half), y = rng.Between(-half, half), z = rng.Between(-half, half);
    if (i > 1 && i % 4 == 0) {  // on an axis line through the previous atom
      y = model.Atom(i - 1).pos_y + rng.Between(-20, 20);
      z = model.Atom(i - 1).pos_z;
    }
    PutAtom(model, i, kSymbols[rng.Next() % 6], x, y, z, rng.Between(250, 400));
    model.Atom(i).vel_x = static_cast<int16_t>(rng.Between(-40, 40));
    model.Atom(i).vel_y = static_cast<int16_t>(rng.Between(-40, 40));
    model.Atom(i).vel_z = static_cast<int16_t>(rng.Between(-40, 40));
  }
  // Pairs bonded into rigid groups 1, 2, 3 ...
  for (int i = 10, g = 1; i < atoms && g < kMaxGroups; i += 10, ++g) {
    Bond(model, i, i + 1);
    model.Atom(i).group = model.Atom(i + 1).group = static_cast<int16_t>(g);
  }
  for (int g = 1; g < kMaxGroups; ++g) {
    model.Group(g) = {static_cast<int16_t>(rng.Between(-9, 9)),
                      static_cast<int16_t>(rng.Between(-9, 9)),
                      static_cast<int16_t>(rng.Between(-9, 9))};
  }
}

}  // namespace wkalv::test
