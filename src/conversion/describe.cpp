/*
 * Builds the text report of a model by appending line after line to one string: totals first, then
 * bonds, angles and the optional cell lines. The partner lists are gathered once, and both the
 * bond and the angle loops read them. The model is only read, and its atoms are numbered from 1.
 */
#include "conversion/describe.h"

#include <algorithm>
#include <vector>

#include "bonding/bond_offers.h"
#include "bonding/measure.h"
#include "matter/cell_readout.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "model/formula.h"
#include "ui/format.h"

namespace wkalv {
namespace {

std::string Name(const DisplayModel& model, int i) {
  return std::string(AtomSymbol(model.Atom(i))) + std::to_string(i);
}

// Each partner once, in slot order.
std::vector<int> Partners(const DisplayModel& model, int atom) {
  std::vector<int> partners;
  for (int slot = 0; slot < kBondSlots; ++slot) {
    const int p = model.BondPartner(atom, slot);
    if (p <= 0 || p == atom || !model.InUse(p)) continue;
    // Several slots may name the same partner, as in a double bond; listing it once gives one bond
    // line and no angle between a partner and itself.
    if (std::find(partners.begin(), partners.end(), p) == partners.end()) partners.push_back(p);
  }
  return partners;
}

}  // namespace

std::string DescribeModel(const DisplayModel& model, const CellReadout* cell) {
  const int n = model.AtomCount();
  double grams_per_mole = 0;
  for (int i = 1; i <= n; ++i) grams_per_mole += ElementMass(AtomSymbol(model.Atom(i)));

  std::string text = "Formula: " + HillFormula(ModelElements(model)) + "\n";
  text += "Atoms: " + std::to_string(n) + "\n";
  text += "Mass: " + Format("%.3f", grams_per_mole) + " g/mol\n";

  // One entry more than there are atoms, so the lists are indexed by atom number and entry 0 stays
  // empty.
  std::vector<std::vector<int>> partners(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) partners[i] = Partners(model, i);
  // A bond is listed from either end's slots; a one-sided entry still counts.
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const auto& pi = partners[i];
      const auto& pj = partners[j];
      if (std::find(pi.begin(), pi.end(), j) == pi.end() &&
          std::find(pj.begin(), pj.end(), i) == pj.end())
        continue;
      text += "Bond " + Name(model, i) + "-" + Name(model, j) + " " +
              Format("%.3f", AtomDistance(model, i, j)) + " Å\n";
    }
  }
  // Uses the centre atom's own list only, and takes each pair of partners once: four partners give
  // 3 + 2 + 1 = 6 angles.
  for (int i = 1; i <= n; ++i) {
    const auto& p = partners[i];
    for (size_t j = 0; j < p.size(); ++j) {
      for (size_t k = j + 1; k < p.size(); ++k) {
        text += "Angle " + Name(model, p[j]) + "-" + Name(model, i) + "-" + Name(model, p[k]) +
                " " + Format("%.1f", AtomAngle(model, p[j], i, p[k])) + "°\n";
      }
    }
  }
  if (cell) {
    std::string lines = DescribeCellReadout(*cell);
    // Puts the prefix on each line of the read-out. A final newline adds no empty line, and a last
    // line without one is still written before the break.
    for (size_t at = 0; at < lines.size();) {
      const size_t end = lines.find('\n', at);
      text += "Cell: " + lines.substr(at, end - at) + "\n";
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  return text;
}

}  // namespace wkalv
