// A molecule as other chemistry programs see it: elements, formal charges,
// coordinates in ångström and bonds of order 1 to 3. The one currency between
// the file formats and the orbital model; no library type appears here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wkalv {

// What a file format said about an atom's geometry, a hint for the hybrid.
enum class Hybridisation { kUnknown, kS, kSp, kSp2, kSp3, kOther };

struct MolAtom {
  std::string symbol;  // as the element tables spell it: "C", "Na"
  int charge = 0;
  double x = 0, y = 0, z = 0;  // ångström
  Hybridisation hybridisation = Hybridisation::kUnknown;
  int radicals = 0;    // unpaired electrons left on the atom
  int isotope = 0;     // mass number; 0 for the element's natural mixture
  int lone_pairs = 0;  // free orbitals holding two electrons (from the model only)
};

struct MolBond {
  int a = 0, b = 0;  // atom indices, 0-based
  int order = 1;     // 1, 2 or 3
};

struct Molecule {
  std::vector<MolAtom> atoms;
  std::vector<MolBond> bonds;
};

// The rows of the format table (formats.h).
enum class MoleculeFormat { kMol, kSdf, kPdb, kXyz, kCml, kMol2, kSmiles };

// The formula in Hill order (C, H, then alphabetical; alphabetical without C),
// the way other programs print it.
std::string HillFormula(const Molecule& molecule);

}  // namespace wkalv
