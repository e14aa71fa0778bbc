#include "interchange/molecule.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "model/formula.h"

namespace wkalv {

std::string HillFormula(const Molecule& molecule) {
  ElementCounts counts;
  for (const MolAtom& a : molecule.atoms) ++counts[a.symbol];
  return HillFormula(counts);
}

}  // namespace wkalv
