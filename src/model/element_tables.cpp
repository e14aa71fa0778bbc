/*
 * Answers questions about elements from constant tables. A text symbol first becomes an element
 * number, with any isotope prefix stripped, and that number then indexes a table directly or is
 * matched against its rows. Number 0, for an unknown symbol, needs no error path: the mass and
 * electronegativity tables hold 0 there, while colour, radius and bond energy have their own
 * fallbacks. No state is kept between calls, so the lookups can run in any order.
 */
#include "model/element_tables.h"

#include <algorithm>
#include <utility>

namespace wkalv {

namespace {

// Returned as it stands, without the bit 15 inversion that table colours get, so it differs from
// oxygen's 0x001F, which DefaultColor returns as 0x801F.
constexpr int16_t kUnknownColor = 31;
constexpr double kDefaultRadius = 0.8;

// Element 0 passes the check and yields the hydrogen row; only numbers outside 0..95 give null.
const ValenceRow* ValenceRowOf(int element) {
  if (element < 0 || element >= kValenceRowCount) return nullptr;
  return &ValenceTable[element];
}

// An empty result, unlike a zero, lets AtomRadius go on to the covalent radii.
std::optional<double> FirstIonRadius(int element, int charge) {
  for (const IonRadiusRow& row : IonRadii) {
    if (row.radius == 0) break;
    if (row.element == element && row.charge == charge) return row.radius;
  }
  return std::nullopt;
}

// Matches the pair in one order only, so the caller must pass the smaller element number first.
int16_t LookUpPair(const auto& rows, int d, int e) {
  for (const BondEnergyRow& row : rows) {
    if (row.element_a == d && row.element_b == e) return row.energy;
  }
  return 0;
}

int SingleBondIndex(int element) {
  const auto it = std::find(SingleBondElements.begin(), SingleBondElements.end(), element);
  return it == SingleBondElements.end() ? -1 : static_cast<int>(it - SingleBondElements.begin());
}

}  // namespace

int MassNumber(std::string_view symbol) {
  const size_t digits = std::min(symbol.find_first_not_of("0123456789"), symbol.size());
  // An empty symbol stops at the first test, before symbol[0] is read. "13C" has two digits and
  // passes; "13" has no element after them and gives 0.
  if (digits == 0 || digits == symbol.size() || symbol[0] == '0' || digits > 3) return 0;
  int n = 0;
  for (size_t i = 0; i < digits; ++i) n = n * 10 + (symbol[i] - '0');
  return n;
}

int ElementNumber(std::string_view symbol) {
  // Every touch under Time asks this of atoms without orbitals: no walk of
  // the table for the symbol no element has.
  if (symbol.empty()) return 0;
  // An isotope's symbol is its element's after the mass number.
  if (MassNumber(symbol) > 0) symbol.remove_prefix(symbol.find_first_not_of("0123456789"));
  for (int i = 1; i < kElementCount; ++i) {
    if (ElementSymbols[i] == symbol) return i;
  }
  return 0;
}

float ElementMass(std::string_view symbol) {
  const int e = ElementNumber(symbol);
  // An isotope weighs its mass number (within a hundredth of an atomic mass unit).
  const int isotope = e == 0 ? 0 : MassNumber(symbol);
  // "13C" weighs 13 and "C" 12.011; an unknown symbol reads entry 0, which is 0.
  return isotope > 0 ? static_cast<float>(isotope) : ElementMasses[e];
}

int16_t Electronegativity(std::string_view symbol) {
  return Electronegativities[ElementNumber(symbol)];
}

int16_t ElectronegativityNonCarbon(std::string_view symbol) {
  return symbol == "C" ? int16_t{0} : Electronegativity(symbol);
}

int16_t DefaultColor(std::string_view symbol) {
  const int e = ElementNumber(symbol);
  if (e == 0) return kUnknownColor;
  for (int i = 1; i < kValenceRowCount; ++i) {
    if (ValenceTable[i].element == e) {
      // The unsigned cast keeps a stored negative colour to 16 bits: beryllium's 0x8C84 becomes
      // 0x0C84.
      return static_cast<int16_t>(static_cast<uint16_t>(ValenceTable[i].color) ^ 0x8000u);
    }
  }
  return kUnknownColor;
}

std::string OrbitalName(int element, int slot) {
  static constexpr std::string_view kPSuffixes[] = {"(x)", "(y)", "(z)"};
  static constexpr std::string_view kDSuffixes[] = {"(a)", "(b)", "(c)", "(d)", "(e)"};
  const ValenceRow* row = ValenceRowOf(element);
  if (row == nullptr || slot < 0 || slot >= kOrbitalSlots) return {};
  if (slot == 0) return std::string(ShellNames[row->s_shell]);
  if (slot <= 3) return std::string(ShellNames[row->p_shell]).append(kPSuffixes[slot - 1]);
  return std::string(ShellNames[row->d_shell]).append(kDSuffixes[slot - 4]);
}

int16_t OrbitalElectrons(int element, int slot) {
  const ValenceRow* row = ValenceRowOf(element);
  if (row == nullptr || slot < 0 || slot >= kOrbitalSlots) return 0;
  if (slot == 0) return row->s_electrons;
  const int packed = slot <= 3 ? row->p_electrons : row->d_electrons;
  const int field = slot <= 3 ? slot - 1 : slot - 4;
  // Oxygen's p field is 137, so slot 3 gives (137 >> 6) & 7 = 2.
  return static_cast<int16_t>((packed >> (3 * field)) & 7);
}

std::string HybridList(int element) {
  std::string list;
  int last = -1;  // no hybrid appended yet
  for (const HybridRadiusRow& row : HybridRadii) {
    if (row.radius == 0) break;
    if (row.element != element || row.hybrid == last) continue;
    list.append(HybridNames[row.hybrid]).push_back(',');
    last = row.hybrid;
  }
  return list.empty() ? "No Hybrids" : list;
}

std::string IonList(int element) {
  std::string list;
  int last = 0;
  for (const IonRadiusRow& row : IonRadii) {
    if (row.radius == 0) break;
    if (row.element != element || row.charge == last) continue;
    list.append(std::to_string(row.charge)).push_back(',');
    last = row.charge;
  }
  return list.empty() ? "No Ions" : list;
}

double AtomRadius(std::string_view symbol, std::optional<std::string_view> designation) {
  const int e = ElementNumber(symbol);
  if (e == 0) return kDefaultRadius;
  if (designation) {
    int n = 0;
    for (char c : *designation) {
      if (c >= '0' && c <= '8') n = std::max(n, c - '0');
    }
    const bool negative = designation->find('-') != std::string_view::npos;
    // The minus sign is tested first below, so "-1" is looked up as charge -1 and "2" as charge 2,
    // while "sp3" skips the ions and takes the first covalent row.
    const bool orbital = designation->find_first_of("-spd") != std::string_view::npos;
    std::optional<double> radius;
    if (negative) {
      radius = FirstIonRadius(e, -n);
    } else if (!orbital) {
      radius = FirstIonRadius(e, n);
    }
    if (radius) return *radius;
  }
  for (const HybridRadiusRow& row : HybridRadii) {
    if (row.radius == 0) break;
    if (row.element == e) return row.radius;
  }
  return kDefaultRadius;
}

float BondAngle(std::string_view orbital_name) {
  // The first match wins, so "sp3d2" must be tested for "sp3" before the bare "p".
  static constexpr std::pair<std::string_view, float> kAngles[] = {
      {"sp'", 3.1415930f},  {"sp`", 3.1415930f},  {"sp2", 2.0943949f},  {"sp3", 1.9010550f},
      {"ion2", 3.1415930f}, {"ion3", 2.0943949f}, {"ion4", 1.9019550f}, {"p", 1.5707964f},
  };
  for (const auto& [text, angle] : kAngles) {
    if (orbital_name.find(text) != std::string_view::npos) return angle;
  }
  return 0.0f;
}

int16_t BondEnergy(std::string_view a, std::string_view b, int order) {
  int d = ElementNumber(a);
  int e = ElementNumber(b);
  // Sorting serves three needs: the pair tables are stored ascending, the single-bond matrix is
  // filled only for i <= j, and an unknown element ends up in d, where one test catches it.
  if (d > e) std::swap(d, e);
  if (d == 0) return 0;
  int16_t energy = 0;
  if (order == 3) energy = LookUpPair(TripleBondEnergies, d, e);
  if (order == 2) energy = LookUpPair(DoubleBondEnergies, d, e);
  // A missing multiple bond falls through to the single one: C-H at order 3 gives 413.
  if (energy != 0) return energy;
  const int i = SingleBondIndex(d);
  const int j = SingleBondIndex(e);
  if (i < 0 || j < 0) return 0;
  return SingleBondEnergies[i][j];
}

}  // namespace wkalv
