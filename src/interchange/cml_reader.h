// The molecules of a CML file as it writes them: atoms with their element,
// charge, isotope, spin and coordinates, bonds by the ids of their atoms.
// A small reader of XML of our own (elements, attributes, entities, comments,
// CDATA), since Qt's stays above this layer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wkalv {

struct CmlAtom {
  std::string id;
  std::string element;
  int charge = 0;
  int isotope = 0;
  int spin = 0;        // spin multiplicity; 0 where the file says nothing
  int hydrogens = -1;  // hydrogenCount; -1 where the file says nothing
  double x = 0, y = 0, z = 0;
  bool has_xyz = false;  // x3 y3 z3 given
  bool has_xy = false;   // x2 y2 given
};

struct CmlBond {
  std::string a, b;  // atom ids
  int order = 1;     // 1 2 3; 4 for aromatic
};

struct CmlMolecule {
  std::vector<CmlAtom> atoms;
  std::vector<CmlBond> bonds;
};

struct CmlDocument {
  std::vector<CmlMolecule> molecules;
  std::string error;  // why the text is not CML we can read; empty when it is
};

CmlDocument ParseCml(std::string_view text);

}  // namespace wkalv
