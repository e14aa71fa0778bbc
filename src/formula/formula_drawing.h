// The structural formula of the model: its atoms and bonds laid out flat, one
// drawing per molecule, with what each atom's orbitals hold as the work file
// records them (lone pairs, single electrons, the charge its electrons give)
// and each bond's sigma and pi parts. No library type appears here; the
// layout itself comes from RDKit's depiction inside this layer.
#pragma once

#include <string>
#include <vector>

#include "interchange/molecule.h"

namespace wkalv {

class DataFile;
class DisplayModel;

// What the drawing depends on: the model's atoms with their electrons and
// bonds, and the group each atom belongs to. Positions play no part, so a
// model that only moved needs no new layout.
struct FormulaInput {
  Molecule molecule;        // atom k is the model's atom k + 1
  std::vector<int> groups;  // the group of each atom
  // Set while the model is a crystal's cell (one the Crystal dialog built, or
  // atoms without orbitals or bonds, as a file of short lines holds them):
  // its formula unit is shown instead of a drawing ("NaCl, Z = 4").
  std::string cell_formula;
  std::string cell_line;
};

// Whether two inputs draw the same formula (the same atoms, electrons, bonds
// and groups, or the same cell).
bool SameFormula(const FormulaInput& a, const FormulaInput& b);

// Reads the model and the orbital terms of its current work file; atoms
// without orbitals or bonds are taken for a cell, each counted by its share
// of the box they span.
FormulaInput FormulaInputFromModel(const DisplayModel& model, const DataFile& data);

struct FormulaAtom {
  int atom = 0;  // the model's atom number
  std::string symbol;
  int charge = 0;      // from its electrons, or the ion's
  int lone_pairs = 0;  // free orbitals with two electrons
  int radicals = 0;    // free orbitals with one
  int group = 0;
  double x = 0, y = 0;  // flat layout, about 1.5 units per bond, y up
};

struct FormulaBond {
  int a = 0, b = 0;  // indices into FormulaDrawing::atoms
  int order = 1;     // one sigma part and order - 1 pi parts
};

struct FormulaDrawing {
  std::vector<FormulaAtom> atoms;
  std::vector<FormulaBond> bonds;
  std::string cell_formula;  // non-empty: a crystal, shown by its formula unit
  std::string cell_line;
  std::string hill;             // the whole model's formula in Hill order
  double molar_mass = 0;        // g/mol, from the elements' standard masses
  bool laid_out_apart = false;  // the depiction failed; atoms are on a circle
};

// Lays the input out: RDKit's 2-D depiction (CoordGen for ring systems of
// modest size, where it draws rings more regularly), each molecule beside the
// others. Runs on any thread; touches nothing but its argument.
FormulaDrawing LayOutFormula(const FormulaInput& input);

// The window's text line: "C2H5NO2, 75.07 g/mol"; for a cell its formula unit
// and read-out; "No atoms" for an empty model.
std::string FormulaTextLine(const FormulaDrawing& drawing);

}  // namespace wkalv
