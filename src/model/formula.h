// Molecular formulas as chemists write them.
#pragma once

#include <functional>
#include <map>
#include <string>

namespace wkalv {

class DisplayModel;

// How many atoms of each element symbol.
using ElementCounts = std::map<std::string, int, std::less<>>;

// Hill order: with carbon, C then H then the other elements alphabetically;
// without carbon, every element alphabetically (H among them). A count of one
// is not written; symbols counted zero times are left out. "CH4", "C2H6O",
// "H2O", "ClNa".
std::string HillFormula(const ElementCounts& counts);

// The elements of every atom in use.
ElementCounts ModelElements(const DisplayModel& model);
// The elements of the atom's group; the atom alone when it is in none.
ElementCounts GroupElements(const DisplayModel& model, int atom);

}  // namespace wkalv
