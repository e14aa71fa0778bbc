#include "interchange/molecule.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

#include "model/formula.h"

namespace wkalv {

std::string HillFormula(const Molecule& molecule) {
  ElementCounts counts;
  // An isotope counts apart from its element, as the model holds it ("2H").
  for (const MolAtom& a : molecule.atoms)
    ++counts[a.isotope > 0 ? std::to_string(a.isotope) + a.symbol : a.symbol];
  return HillFormula(counts);
}

}  // namespace wkalv
