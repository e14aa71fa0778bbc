// Compact scenes for the dynamics at full size, written into the work file
// the way the program's builders write them and loaded from there, with
// "Time" checked and the velocities drawn as the Time command draws them:
//   - a rock-salt crystal on the Crystal builder's lattice, ion radii and
//     cell size (short location lines, no orbitals: touching ions are offered
//     no bond);
//   - a gas of atoms as the Periodic Table builds them, with the elements' own
//     radii and orbitals, so that touching atoms do bond;
//   - one molecule of sp3 carbons bonded in a chain that snakes through a
//     block, all one rigid group.
// Shared by the side-by-side tests and the benchmarks.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "matter/crystal_dialog.h"
#include "matter/orbital_construction.h"
#include "model/element_tables.h"
#include "model/thermal.h"
#include "persistence/data_file.h"
#include "persistence/terms.h"
#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "workbench/workbench.h"

namespace wkalv::test {

enum class SceneKind { kRockSalt, kGas, kCarbons };

inline const char* SceneName(SceneKind kind) {
  switch (kind) {
    case SceneKind::kRockSalt:
      return "rock salt";
    case SceneKind::kGas:
      return "gas";
    case SceneKind::kCarbons:
      return "carbons";
  }
  return "";
}

// A work directory of its own, removed afterwards.
class SceneDir {
 public:
  SceneDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wkalv-scene-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
  }
  ~SceneDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  SceneDir(const SceneDir&) = delete;
  SceneDir& operator=(const SceneDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

namespace scene_detail {

// Small, reproducible, independent of the standard distributions.
class SceneRandom {
 public:
  explicit SceneRandom(uint64_t seed) : state_(seed * 2654435761u + 7) {}
  int Between(int lo, int hi) {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return lo + static_cast<int>((state_ >> 16) % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t state_;
};

// Cells of a cube of `side` cells in a snake order, so that consecutive
// cells are neighbours.
inline std::vector<std::array<int, 3>> SnakeCells(int count) {
  int side = 1;
  while (side * side * side < count) ++side;
  std::vector<std::array<int, 3>> cells;
  for (int c = 0; c < count; ++c) {
    const int layer = c / (side * side);
    int row = c / side % side;
    int col = c % side;
    if (layer % 2 != 0) row = side - 1 - row;
    if ((c / side) % 2 != 0) col = side - 1 - col;
    cells.push_back({col - side / 2, row - side / 2, layer - side / 2});
  }
  return cells;
}

// A location line as the Periodic Table writes one, at a place given in
// model units (the file holds them times 1.3).
inline std::string Location(int atom, int x, int y, int z, double radius, int color, int group) {
  return LocationTerm({.atom = atom,
                       .x = x * 1.3,
                       .y = y * 1.3,
                       .z = z * 1.3,
                       .radius = radius,
                       .color = color,
                       .group = group}) +
         "\n";
}

inline std::string RockSalt(int atoms) {
  // The Crystal builder's radii and the cell edge at which they touch; the
  // lattice sites are half a cell apart.
  const double na = AtomRadius("Na", "1");
  const double cl = AtomRadius("Cl", "-1");
  const double step = static_cast<double>(FitCellSize(cl, na, na, cl)) * 5e-9;
  int side = 1;
  while (side * side * side < atoms) ++side;
  std::string text;
  for (int i = 0; i < atoms; ++i) {
    const int k1 = i % side - side / 2, k2 = i / side % side - side / 2,
              k3 = i / (side * side) - side / 2;
    const bool sodium = ((k1 + k2 + k3) % 2 + 2) % 2 == 0;
    const char* symbol = sodium ? "Na" : "Cl";
    text += ShortLine({.atom = i + 1,
                       .x = k1 * step,
                       .y = k2 * step,
                       .z = k3 * step,
                       .radius = (sodium ? na : cl) * 1e-8,
                       .color = DefaultColor(symbol),
                       .symbol = symbol,
                       .group = 0}) +
            "\n";
  }
  return text;
}

inline std::string AtomTerms(int atom, const AtomEntry& entry,
                             const std::vector<std::pair<int, int>>& bonds = {}) {
  const ConstructionSlots orbitals = BuildAtomOrbitals(ElementNumber(entry.symbol), entry);
  std::string text;
  int lobe = 0;
  for (const OrbitalSlot& slot : orbitals) {
    if (slot.name == kEmptySlotName || slot.name.empty()) continue;
    // bonds: (lobe number, partner)
    const auto bond =
        std::find_if(bonds.begin(), bonds.end(), [&](const auto& b) { return b.first == lobe; });
    if (bond != bonds.end()) {
      text +=
          OrbitalTerm(atom, entry.symbol, slot.name, 1, std::string(1, kBondedMark), bond->second);
    } else {
      text += OrbitalTerm(atom, entry.symbol, slot.name, slot.electrons, kFreeState, 0);
    }
    text += '\n';
    ++lobe;
  }
  return text;
}

inline std::string Gas(int atoms, uint64_t seed) {
  static constexpr const char* kEntries[] = {"H",      "H", "H",  "C[sp3]", "O[sp3]",
                                             "N[sp3]", "H", "Cl", "He",     "C[sp2]"};
  SceneRandom rng(seed);
  // Crowded enough that atoms meet every tick.
  const int half = static_cast<int>(6500 * std::cbrt(atoms / 511.0));
  std::string text;
  for (int i = 1; i <= atoms; ++i) {
    const AtomEntry entry = ParseAtomEntry(kEntries[rng.Between(0, 9)]);
    text +=
        Location(i, rng.Between(-half, half), rng.Between(-half, half), rng.Between(-half, half),
                 AtomRadius(entry.symbol, entry.designation), DefaultColor(entry.symbol), 0);
    text += AtomTerms(i, entry);
  }
  return text;
}

inline std::string Carbons(int atoms) {
  const AtomEntry carbon = ParseAtomEntry("C[sp3]");
  const double radius = AtomRadius("C", "sp3");
  const int spacing = static_cast<int>(2 * radius * 1000);
  const auto cells = SnakeCells(atoms);
  std::string text;
  for (int i = 1; i <= atoms; ++i) {
    const auto& c = cells[i - 1];
    text +=
        Location(i, c[0] * spacing, c[1] * spacing, c[2] * spacing, radius, DefaultColor("C"), 1);
    std::vector<std::pair<int, int>> bonds;
    if (i > 1) bonds.push_back({0, i - 1});
    if (i < atoms) bonds.push_back({1, i + 1});
    text += AtomTerms(i, carbon, bonds);
  }
  return text;
}

}  // namespace scene_detail

// Writes the scene into the current work file, loads it, sets the walls of a
// large view and checks "Time" with fresh random velocities.
inline void LoadScene(Workbench& wb, SceneKind kind, int atoms = 511, uint64_t seed = 1) {
  std::string text;
  switch (kind) {
    case SceneKind::kRockSalt:
      text = scene_detail::RockSalt(atoms);
      break;
    case SceneKind::kGas:
      text = scene_detail::Gas(atoms, seed);
      break;
    case SceneKind::kCarbons:
      text = scene_detail::Carbons(atoms);
      break;
  }
  // A scene that cannot be written would measure nothing.
  if (!EmptyFile(wb.data_file().CurrentWorkPath()) || !wb.data_file().AppendToWorkFile(text))
    std::abort();
  wb.model().ClearModel();
  wb.data_file().LoadWorkFile();
  // What painting a 1920 x 1080 screen's view stores as its walls.
  wb.model().SetBounds(-16000, 16000, 10000, -10000);
  wb.ui().Panel().SetCheck(kTime, 1);
  RandomizeVelocities(wb.model());
}

}  // namespace wkalv::test
