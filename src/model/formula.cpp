/*
 * Tallies atoms by element symbol, for the whole model or for one atom's group, and turns such a
 * tally into formula text. Both tallies go through Count, and the sorted map they fill supplies
 * the alphabetical order HillFormula relies on.
 */
#include "model/formula.h"

#include <cstring>
#include <string_view>

#include "model/display_model.h"

namespace wkalv {
namespace {

std::string_view SymbolOf(const AtomRecord& r) {
  // The bound covers a symbol that fills the field and leaves no terminating zero.
  return {r.symbol, strnlen(r.symbol, sizeof r.symbol)};
}

void Count(ElementCounts& counts, const AtomRecord& r) {
  const std::string_view s = SymbolOf(r);
  if (s.empty()) return;
  const auto at = counts.find(s);
  if (at == counts.end())
    counts.emplace(std::string(s), 1);
  else
    ++at->second;
}

}  // namespace

std::string HillFormula(const ElementCounts& counts) {
  std::string out;
  const auto put = [&out](std::string_view symbol, int n) {
    if (n <= 0) return;
    // An isotope's mass number in front would read as a count: "[2H]2O".
    const bool isotope = !symbol.empty() && symbol[0] >= '0' && symbol[0] <= '9';
    out += isotope ? "[" + std::string(symbol) + "]" : std::string(symbol);
    if (n > 1) out += std::to_string(n);
  };
  const auto carbon = counts.find("C");
  // With a carbon count of zero, H keeps its alphabetical place.
  const bool organic = carbon != counts.end() && carbon->second > 0;
  if (organic) {
    put("C", carbon->second);
    if (const auto h = counts.find("H"); h != counts.end()) put("H", h->second);
  }
  // Map order is byte order: {H:2, O:1} gives "H2O", and isotope symbols, starting with a digit,
  // precede letters here.
  for (const auto& [symbol, n] : counts) {
    if (organic && (symbol == "C" || symbol == "H")) continue;
    put(symbol, n);
  }
  return out;
}

ElementCounts ModelElements(const DisplayModel& model) {
  ElementCounts counts;
  for (int i = 1; model.InUse(i); ++i) Count(counts, model.Atom(i));
  return counts;
}

ElementCounts GroupElements(const DisplayModel& model, int atom) {
  ElementCounts counts;
  if (!model.InUse(atom)) return counts;
  const int16_t group = model.Atom(atom).group;
  // Group 0 means no group; matching on it below would gather every ungrouped atom.
  if (group == 0) {
    Count(counts, model.Atom(atom));
    return counts;
  }
  for (int i = 1; model.InUse(i); ++i)
    if (model.Atom(i).group == group) Count(counts, model.Atom(i));
  return counts;
}

}  // namespace wkalv
