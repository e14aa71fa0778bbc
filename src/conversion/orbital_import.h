// A molecule made into orbital atoms as the Periodic Table would build them,
// bonded as bonding records bonds: each atom from the atom-list entry that
// fits its bonds ("C[sp3]", "O", "O[sp3][-1]", "Na[1]"), its frame turned so
// that its bonding lobes point at its neighbours, each single bond a sigma
// bond between two lobes, each further bond of a double or triple bond a pi
// bond between two half-filled p orbitals, and each connected molecule its
// own group.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "bonding/geometry.h"
#include "interchange/molecule.h"
#include "matter/orbital_construction.h"

namespace wkalv {

class DataFile;
class DisplayModel;

struct OrbitalAtom {
  std::string symbol;
  // The atom-list entry it was built from; for a plain atom its bare symbol.
  std::string entry;
  // The construction has nothing that fits the atom's bonds or charge: it
  // keeps its element's own orbitals, all free.
  bool plain = false;
  ConstructionSlots orbitals;
  // Per slot: the 0-based molecule index of the bond partner, or -1.
  std::array<int, kConstructionSlots> partner;
  Orientation frame;
  double radius = 0;  // ångström, as the Periodic Table gives it
  int16_t color = 0;
  int fragment = -1;  // connected molecule over the bonds made; -1 alone
};

struct OrbitalPlan {
  std::vector<OrbitalAtom> atoms;
  std::string error;  // an atom of no element: nothing can be imported
};

OrbitalPlan PlanOrbitals(const Molecule& molecule);

// Where the new atoms go: the model replaced, or added beside its atoms.
enum class ImportMode { kReplace, kAdd };

struct [[nodiscard]] ImportOutcome {
  bool imported = false;
  // The one message for the user: why nothing was imported, or which atoms
  // came in plain. Empty when there is nothing to say.
  std::string message;
  // Something of the input did not come in as it was: an atom lost bonds,
  // charge or radical, or a record was left out. The message says what.
  bool lossy = false;
  int first_atom = 0;  // number of the first new atom
  int atoms = 0;
  // Ångström the atoms were moved by from the input's coordinates (centred
  // in the view, or put beside the model's atoms); an export takes it off
  // again, so a file's frame is kept (a docked ligand stays in its pocket).
  std::array<double, 3> moved{};
};

// Writes the molecule into the current work file (through the other one for
// kReplace, so Undo brings the old model back) and reloads the model. Nothing
// changes when the molecule does not fit.
ImportOutcome ImportMolecule(const Molecule& molecule, DisplayModel& model, DataFile& data,
                             ImportMode mode);

}  // namespace wkalv
