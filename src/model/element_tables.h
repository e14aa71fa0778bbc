// The program's built-in knowledge of the elements: symbols, masses, electronegativities,
// valence orbitals, hybrid and ionic radii and bond energies, with the lookups over them.
// Everything here is constant and built at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wkalv {

// Element numbers run 1..102; 0 stands for "not an element".
inline constexpr int kElementCount = 103;
// Counts row 0, the repeat of hydrogen, plus one row for each element 1..95. Elements 96 (Cm) to
// 102 (No) have a symbol and a mass but no valence row, so an element number must be checked
// against this bound before it indexes ValenceTable.
inline constexpr int kValenceRowCount = 96;  // elements 0..95
// Counts the data rows only. HybridRadii holds one more, the zero-radius row that ends it, so its
// size is 170; a row added there must be counted here too or the build stops.
inline constexpr int kHybridRadiusRowCount = 169;
// Counts data rows without the end row, as above, so IonRadii itself has 106 entries.
inline constexpr int kIonRadiusRowCount = 105;

// One element's s, p and d shells. A shell without electrons still carries a valid name index,
// because OrbitalName also names empty orbitals: hydrogen keeps "2p" and "3d". No field is ever a
// "none" marker.
struct ValenceRow {
  // Equals the row's index from row 1 on; row 0 holds 1, not 0, because it repeats hydrogen.
  int16_t element;
  int16_t s_shell;  // index into ShellNames
  // A plain count, 1 or 2 in the table, not packed like the two fields below, since there is just
  // one s orbital.
  int16_t s_electrons;
  // Kept apart from s_shell because the shell numbers may differ: sodium pairs "3s" with "2p".
  int16_t p_shell;
  // Oxygen's "112" is stored as 1 + 1*8 + 2*64 = 137.
  int16_t p_electrons;  // 3 bits per orbital: x in bits 0-2, y 3-5, z 6-8
  int16_t d_shell;
  // Five fields take 15 bits, so the value stays non-negative in an int16_t. Iron's "11112" is 1 +
  // 8 + 64 + 512 + 8192 = 8777.
  int16_t d_electrons;  // 3 bits per orbital: a in bits 0-2, b 3-5, ..., e 12-14
  // A colour with bit 15 set, such as beryllium's 0x8C84, reads as a negative number here, so
  // convert it to uint16_t before working on its bits.
  int16_t color;        // 15-bit colour with bit 15 as stored
};

// An element may have several rows, even several for one hybrid with different radii. Their order
// carries meaning: the first row of an element supplies its default covalent radius.
struct HybridRadiusRow {
  int16_t element;
  // 0 is a real index ("s"), so it cannot stand for "no hybrid"; HybridList starts its comparison
  // from -1 for that reason.
  int16_t hybrid;  // index into HybridNames
  // Each search stops at the first zero, so a data row with radius 0 would hide all rows behind
  // it.
  double radius;   // covalent radius in angstrom; 0 ends the table
};

// Found by element and charge together. Nothing is interpolated between charges: an ion without a
// row gets the element's covalent radius from AtomRadius.
struct IonRadiusRow {
  int16_t element;
  // Signed, from -4 to 7 in the table and 0 only in the end row, which lets IonList use 0 for
  // "nothing listed yet".
  int16_t charge;
  double radius;  // ionic radius in angstrom; 0 ends the table
};

// Used for double and triple bonds, where few pairs have a value; single bonds have a matrix
// instead.
struct BondEnergyRow {
  // LookUpPair compares the fields in this order, so a row with the larger number first would
  // never be found. Bond() refuses such a row.
  int16_t element_a;  // element_a <= element_b
  int16_t element_b;
  // 0 cannot be stored as a real energy, because the lookup returns it for "no such row" and
  // BondEnergy then turns to the single bonds.
  int16_t energy;  // kJ/mol
};

// The position is the element number, so entries cannot be reordered or left out: "C" stands at 6.
// Entry 0 is a placeholder that symbol searches skip by starting at 1, so a lone space is not
// taken for an element.
inline constexpr auto ElementSymbols = std::to_array<std::string_view>({
    " ",  "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si",
    "P",  "S",  "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu",
    "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru",
    "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr",
    "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf", "Ta", "W",
    "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac",
    "Th", "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No",
});
// Catches a missing or doubled entry, which would shift the number of every element after it. Two
// swapped symbols would still pass.
static_assert(ElementSymbols.size() == kElementCount);

// Atomic mass units, by element number.
inline constexpr auto ElementMasses = std::to_array<float>({
    0,       1.00794, 4.0026,  6.941,   9.01218, 10.81,   12.011, 14.0067, 15.9994, 18.9984,
    20.1179, 22.9898, 24.305,  26.9815, 28.0855, 30.9738, 32.06,  35.453,  39.948,  39.0983,
    40.08,   44.9559, 47.88,   50.9415, 51.996,  54.938,  55.847, 58.9332, 58.69,   63.546,
    65.39,   69.72,   72.59,   74.9216, 78.96,   79.904,  83.8,   85.4678, 87.62,   88.9059,
    91.224,  92.9064, 95.94,   98,      101.07,  102.906, 106.42, 107.868, 112.41,  114.82,
    118.71,  121.75,  127.6,   126.905, 131.29,  132.905, 137.33, 138.906, 140.12,  140.908,
    144.24,  145,     150.36,  151.96,  157.25,  158.925, 162.5,  164.93,  167.26,  168.934,
    173.04,  174.967, 178.49,  180.948, 183.85,  186.207, 190.2,  192.22,  195.08,  196.967,
    200.59,  204.383, 207.2,   208.98,  209,     210,     222,    223,     226.025, 227.028,
    232.038, 231.036, 238.029, 237.048, 244,     243,     247,    247,     251,     252,
    257,     258,     259,
});
// The size must match ElementSymbols, since a number found there indexes this table unchecked.
// Entry 0 is what makes an unknown symbol weigh 0. Isotopes need no entries, because ElementMass
// takes their mass number.
static_assert(ElementMasses.size() == kElementCount);

// Ten times the electronegativity, by element number.
inline constexpr auto Electronegativities = std::to_array<int16_t>({
    0,  21, 0,  10, 15, 20, 25, 30, 35, 40, 0,  9,  12, 15, 18, 21, 25, 30, 0,  8,  10,
    13, 15, 16, 16, 15, 18, 19, 19, 19, 16, 16, 18, 20, 24, 28, 0,  8,  10, 12, 14, 16,
    18, 19, 22, 22, 22, 19, 17, 17, 18, 19, 21, 25, 0,  7,  9,  10, 10, 10, 10, 11, 11,
    11, 11, 11, 12, 12, 12, 12, 12, 12, 13, 15, 17, 19, 22, 22, 22, 24, 19, 18, 19, 19,
    20, 22, 7,  9,  11, 13, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14, 14,
});
// As for the masses, the number indexes this table without a check. The scaling keeps the values
// whole: carbon's 2.5 is stored as 25. A result of 0 is ambiguous, as it comes from an unknown
// symbol and also from elements such as helium and neon.
static_assert(Electronegativities.size() == kElementCount);

// The s shells take indices 0..6, the p shells 7..11 and the d shells 12..15. Valence rows are
// written with the names and converted by IndexOf, so the order here can change without touching
// them. OrbitalName appends the orbital to this text, as in "2p(x)".
inline constexpr auto ShellNames =
    std::to_array<std::string_view>({"1s", "2s", "3s", "4s", "5s", "6s", "7s", "2p", "3p", "4p",
                                     "5p", "6p", "3d", "4d", "5d", "6d"});

// The text matters as well as the position, because BondAngle searches orbital names for parts
// such as "sp2": "dsp2" and "sp2_5" both give 2.0943949, while "sd" gives 0. Renaming an entry can
// therefore change an angle.
inline constexpr auto HybridNames = std::to_array<std::string_view>({
    "s",     "p",     "p2",  "p3",  "p4",    "p5",   "p6",    "p2_5",  "p3_5",  "p3_6", "sp",
    "sp2",   "sp3",   "sp5", "sp6", "sp3d2", "dsp3", "sd",    "d3s",   "d4s",   "d5s",  "dsp2",
    "d2sp3", "d2sp2", "pd",  "p3d", "p3d2",  "p3d3", "sp2_5", "sp3_5", "sp3_6",
});
// HybridList indexes the names without a bounds check. That holds because each row's index comes
// from IndexOf and the end row carries 0.
static_assert(HybridNames.size() == 31);

// A hybrid split into lobes names lobe k by the hybrid followed by character k of this text;
// ion pseudo-orbitals use the same characters ("ion3^").
inline constexpr std::string_view LobeSuffixes = "'`^~+:";

namespace detail {

// Compile-time builders: the tables below are written with symbols and names, and a misspelt
// one stops the build rather than yielding a wrong row.
constexpr int16_t IndexOf(std::string_view text, const auto& names, int first) {
  // Returns the first match. The starting index lets a caller skip a placeholder entry without
  // shifting the returned positions.
  for (int i = first; i < static_cast<int>(names.size()); ++i) {
    // The comparison is exact, so "CL" does not find "Cl".
    if (names[i] == text) return static_cast<int16_t>(i);
  }
  // A constant expression may not evaluate a throw, so the compiler rejects the table that
  // contains the unknown name.
  throw "name not in table";  // only reachable while building the tables
}

// Starting at 1 keeps the result within 1..102, which leaves element 0 free for the rows that end
// the radius tables.
constexpr int16_t Element(std::string_view symbol) { return IndexOf(symbol, ElementSymbols, 1); }

// Packs the printed electron digits, first orbital first, three bits each.
constexpr int16_t PackElectrons(std::string_view digits) {
  // An int leaves room for the shifts; the narrowing to 16 bits happens once, at the end.
  int packed = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A digit above 7 needs a fourth bit and would spill into the next orbital's count.
    if (digits[i] < '0' || digits[i] > '7') throw "bad electron digit";
    // Carbon's "011" becomes 0 | 1 << 3 | 1 << 6 = 72, that is, nothing in x and one electron each
    // in y and z.
    packed |= (digits[i] - '0') << (3 * i);
  }
  // Valence lets through at most five digits, so the largest possible value is 32767 and the cast
  // loses nothing. A sixth digit would not fit.
  return static_cast<int16_t>(packed);
}

// Turns a readable row into indices and packed counts. Carbon's row becomes element 6, shell 1
// with 2 electrons, shell 7 with 72, shell 12 with 0, and its colour.
constexpr ValenceRow Valence(std::string_view symbol, std::string_view s_shell, int s_electrons,
                             std::string_view p_shell, std::string_view p_electrons,
                             std::string_view d_shell, std::string_view d_electrons,
                             uint16_t color) {
  // Without this a short string such as "11" would still pack, and the orbitals left out would
  // silently count as empty.
  if (p_electrons.size() != 3 || d_electrons.size() != 5) throw "bad orbital count";
  // The values must follow the field order of ValenceRow. All eight fields are int16_t, so two
  // swapped values would compile without complaint.
  return {Element(symbol),
          IndexOf(s_shell, ShellNames, 0),
          static_cast<int16_t>(s_electrons),
          IndexOf(p_shell, ShellNames, 0),
          PackElectrons(p_electrons),
          IndexOf(d_shell, ShellNames, 0),
          PackElectrons(d_electrons),
          static_cast<int16_t>(color)};
}

// Hybrid("C", "sp2", 0.74) gives {6, 11, 0.74}. The names are checked but the radius is not, so a
// 0 here would end the table early.
constexpr HybridRadiusRow Hybrid(std::string_view symbol, std::string_view hybrid, double radius) {
  return {Element(symbol), IndexOf(hybrid, HybridNames, 0), radius};
}

// The charge keeps its sign: Ion("O", -2, 1.4) gives {8, -2, 1.4}. As with Hybrid, only the symbol
// is checked.
constexpr IonRadiusRow Ion(std::string_view symbol, int charge, double radius) {
  return {Element(symbol), static_cast<int16_t>(charge), radius};
}

// Takes the pair in ascending element order, the order into which BondEnergy sorts its arguments
// before it searches.
constexpr BondEnergyRow Bond(std::string_view a, std::string_view b, int energy) {
  const int16_t ea = Element(a);
  const int16_t eb = Element(b);
  // Equal numbers pass, which pairs such as C-C and N-N need.
  if (ea > eb) throw "pair out of order";
  return {ea, eb, static_cast<int16_t>(energy)};
}

// One constant fills rows 0 and 1, so the two cannot drift apart when hydrogen's values are
// edited.
inline constexpr ValenceRow kHydrogenValence =
    Valence("H", "1s", 1, "2p", "000", "3d", "00000", 0x7FFF);

}  // namespace detail

// Indexed by element number; row 0 repeats hydrogen, which is what element 0 reads.
inline constexpr auto ValenceTable = [] {
  using namespace detail;
  // Electron strings list the orbitals in slot order, so titanium's "00011" puts its two d
  // electrons in d and e, slots 7 and 8. The enclosing lambda keeps the using-directive from
  // reaching the rest of the namespace.
  return std::to_array<ValenceRow>({
      kHydrogenValence,
      kHydrogenValence,
      Valence("He", "1s", 2, "2p", "000", "3d", "00000", 0x1084),
      Valence("Li", "2s", 1, "2p", "000", "3d", "00000", 0x10A3),
      Valence("Be", "2s", 2, "2p", "000", "3d", "00000", 0x8C84),
      Valence("B", "2s", 2, "2p", "001", "3d", "00000", 0x1464),
      Valence("C", "2s", 2, "2p", "011", "3d", "00000", 0x2D6B),
      Valence("N", "2s", 2, "2p", "111", "3d", "00000", 0x7C00),
      Valence("O", "2s", 2, "2p", "112", "3d", "00000", 0x001F),
      Valence("F", "2s", 2, "2p", "122", "3d", "00000", 0x03E0),
      Valence("Ne", "2s", 2, "2p", "222", "3d", "00000", 0x10A3),
      Valence("Na", "3s", 1, "2p", "222", "3d", "00000", 0x7C1F),
      Valence("Mg", "3s", 2, "2p", "222", "3d", "00000", 0x0200),
      Valence("Al", "3s", 2, "3p", "001", "3d", "00000", 0x10A3),
      Valence("Si", "3s", 2, "3p", "011", "3d", "00000", 0x8CA3),
      Valence("P", "3s", 2, "3p", "111", "3d", "00000", 0x0210),
      Valence("S", "3s", 2, "3p", "112", "3d", "00000", 0x03FF),
      Valence("Cl", "3s", 2, "3p", "122", "3d", "00000", 0x03E0),
      Valence("Ar", "3s", 2, "3p", "222", "3d", "00000", 0x03E0),
      Valence("K", "4s", 1, "3p", "222", "3d", "00000", 0x98E7),
      Valence("Ca", "4s", 2, "3p", "222", "3d", "00000", 0x5CE7),
      Valence("Sc", "4s", 2, "3p", "222", "3d", "00001", 0x24D7),
      Valence("Ti", "4s", 2, "3p", "222", "3d", "00011", 0x1EE7),
      Valence("V", "4s", 2, "3p", "222", "3d", "00111", 0x1CF7),
      Valence("Cr", "4s", 1, "4p", "000", "3d", "11111", 0x1EF7),
      Valence("Mn", "4s", 2, "4p", "000", "3d", "11111", 0x20C7),
      Valence("Fe", "4s", 2, "4p", "000", "3d", "11112", 0x1CF7),
      Valence("Co", "4s", 2, "4p", "000", "3d", "11122", 0x1EF7),
      Valence("Ni", "4s", 2, "4p", "000", "3d", "11222", 0x20C7),
      Valence("Cu", "4s", 1, "4p", "000", "3d", "22222", 0x9906),
      Valence("Zn", "4s", 2, "4p", "000", "3d", "22222", 0x20E6),
      Valence("Ga", "4s", 2, "4p", "001", "3d", "22222", 0x98F7),
      Valence("Ge", "4s", 2, "4p", "011", "3d", "22222", 0x20D7),
      Valence("As", "4s", 2, "4p", "111", "3d", "22222", 0x5CF7),
      Valence("Se", "4s", 2, "4p", "112", "3d", "22222", 0x1EF7),
      Valence("Br", "4s", 2, "4p", "122", "3d", "22222", 0x24E7),
      Valence("Kr", "4s", 2, "4p", "222", "3d", "22222", 0x20F6),
      Valence("Rb", "5s", 1, "4p", "222", "3d", "22222", 0x8C84),
      Valence("Sr", "5s", 2, "4p", "222", "3d", "22222", 0x5084),
      Valence("Y", "5s", 2, "4p", "222", "4d", "00001", 0x1874),
      Valence("Zr", "5s", 2, "4p", "222", "4d", "00011", 0x1284),
      Valence("Nb", "5s", 1, "4p", "222", "4d", "01111", 0x1094),
      Valence("Mo", "5s", 1, "4p", "222", "4d", "11111", 0x1294),
      Valence("Tc", "5s", 2, "4p", "222", "4d", "11111", 0x1464),
      Valence("Ru", "5s", 1, "4p", "222", "4d", "11122", 0x1094),
      Valence("Rh", "5s", 1, "5p", "000", "4d", "11222", 0x1294),
      Valence("Pd", "4s", 2, "5p", "000", "4d", "22222", 0x1464),
      Valence("Ag", "5s", 1, "5p", "000", "4d", "22222", 0x8CA3),
      Valence("Cd", "5s", 2, "5p", "000", "4d", "22222", 0x1483),
      Valence("In", "5s", 2, "5p", "001", "4d", "22222", 0x8C94),
      Valence("Sn", "5s", 2, "5p", "011", "4d", "22222", 0x1474),
      Valence("Sb", "5s", 2, "5p", "111", "4d", "22222", 0x5094),
      Valence("Te", "5s", 2, "5p", "112", "4d", "22222", 0x1294),
      Valence("I", "5s", 2, "5p", "122", "4d", "22222", 0x1884),
      Valence("Xe", "5s", 2, "5p", "222", "4d", "22222", 0x1493),
      Valence("Cs", "6s", 1, "5p", "222", "4d", "22222", 0x8442),
      Valence("Ba", "6s", 2, "5p", "222", "4d", "22222", 0x4842),
      Valence("La", "6s", 2, "5p", "222", "5d", "00001", 0x1032),
      Valence("Ce", "6s", 2, "5p", "222", "5d", "00000", 0x0A42),
      Valence("Pr", "6s", 2, "5p", "222", "5d", "00000", 0x0852),
      Valence("Nd", "6s", 2, "5p", "222", "5d", "00000", 0x0A52),
      Valence("Pm", "6s", 2, "5p", "222", "5d", "00000", 0x0C22),
      Valence("Sm", "6s", 2, "5p", "222", "5d", "00000", 0x0852),
      Valence("Eu", "6s", 2, "5p", "222", "5d", "00000", 0x0A52),
      Valence("Gd", "6s", 2, "5p", "222", "5d", "00001", 0x0C22),
      Valence("Tb", "6s", 2, "5p", "222", "5d", "00000", 0x8461),
      Valence("Dy", "6s", 2, "5p", "222", "5d", "00000", 0x0C41),
      Valence("Ho", "6s", 2, "5p", "222", "5d", "00000", 0x8452),
      Valence("Er", "6s", 2, "5p", "222", "5d", "00000", 0x0C32),
      Valence("Tm", "6s", 2, "5p", "222", "5d", "00000", 0x0A52),
      Valence("Yb", "6s", 2, "5p", "222", "5d", "00000", 0x1042),
      Valence("Lu", "6s", 2, "5p", "222", "5d", "00001", 0x0C51),
      Valence("Hf", "6s", 2, "5p", "222", "5d", "00011", 0x4861),
      Valence("Ta", "6s", 2, "5p", "222", "5d", "00111", 0x4852),
      Valence("W", "6s", 2, "5p", "222", "5d", "01111", 0x4C22),
      Valence("Re", "6s", 2, "6p", "000", "5d", "11111", 0x4A42),
      Valence("Os", "6s", 2, "6p", "000", "5d", "11112", 0x4C41),
      Valence("Ir", "6s", 2, "6p", "000", "5d", "11122", 0x4A52),
      Valence("Pt", "6s", 1, "6p", "000", "5d", "12222", 0xC461),
      Valence("Au", "6s", 1, "6p", "000", "5d", "22222", 0x5032),
      Valence("Hg", "6s", 2, "6p", "000", "5d", "22222", 0x0A61),
      Valence("Tl", "6s", 2, "6p", "001", "5d", "22222", 0x0A52),
      Valence("Pb", "6s", 2, "6p", "011", "5d", "22222", 0x1232),
      Valence("Bi", "6s", 2, "6p", "111", "5d", "22222", 0x8661),
      Valence("Po", "6s", 2, "6p", "112", "5d", "22222", 0x0E41),
      Valence("At", "6s", 2, "6p", "122", "5d", "22222", 0x0C52),
      Valence("Rn", "6s", 2, "6p", "222", "5d", "22222", 0x1251),
      Valence("Fr", "7s", 1, "6p", "222", "5d", "22222", 0x401F),
      Valence("Ra", "7s", 2, "6p", "222", "5d", "22222", 0x4010),
      Valence("Ac", "7s", 2, "6p", "222", "6d", "00001", 0x03F0),
      Valence("Th", "7s", 2, "6p", "222", "6d", "00011", 0x7C10),
      Valence("Pa", "7s", 2, "6p", "222", "6d", "00001", 0x4010),
      Valence("U", "7s", 2, "6p", "222", "6d", "00000", 0x4200),
      Valence("Np", "7s", 2, "6p", "222", "6d", "00000", 0x7E1F),
      Valence("Pu", "7s", 2, "6p", "222", "6d", "00000", 0x0410),
      Valence("Am", "7s", 2, "6p", "222", "6d", "00000", 0x09F0),
  });
}();
// ValenceRowOf checks its argument against this constant and not against the table's size, so a
// larger constant would let it point past the last row.
static_assert(ValenceTable.size() == kValenceRowCount);
// DefaultColor searches by the element field while the orbital lookups index by position; this
// check makes both arrive at the same row. It starts at 1 because row 0 holds hydrogen's number.
static_assert(
    [] {
      for (int i = 1; i < kValenceRowCount; ++i) {
        if (ValenceTable[i].element != i) return false;
      }
      return true;
    }(),
    "ValenceTable rows must be indexed by element number");

// Rows of one element are grouped, but an element may have more than one group (titanium).
// clang-format off
inline constexpr auto HybridRadii = [] {
  using namespace detail;
  // Moving an element's first row changes the size of its atoms: carbon's default is the 0.7 of
  // "sp2_5", not the 0.772 of "sp3". Rows of the same hybrid belong next to each other, because
  // HybridList compares each one only with the last it listed; carbon's two "sp2" rows thus appear
  // once.
  return std::to_array<HybridRadiusRow>({
      Hybrid("H", "s", 0.375),
      Hybrid("Li", "s", 1.34),
      Hybrid("Be", "s", 0.86), Hybrid("Be", "sp3", 1.07),
      Hybrid("B", "p", 0.79), Hybrid("B", "sp2", 0.84), Hybrid("B", "sp3", 0.92),
      Hybrid("C", "sp2_5", 0.7), Hybrid("C", "sp2", 0.74), Hybrid("C", "sp2", 0.666),
      Hybrid("C", "sp3_5", 0.7), Hybrid("C", "sp3_6", 0.7), Hybrid("C", "sp3", 0.772),
      Hybrid("C", "sp", 0.691), Hybrid("C", "sp", 0.643), Hybrid("C", "sp", 0.602),
      Hybrid("C", "p", 0.6),
      Hybrid("N", "sp2_5", 0.7), Hybrid("N", "sp2", 0.727), Hybrid("N", "sp3_5", 0.7),
      Hybrid("N", "sp3_6", 0.7), Hybrid("N", "sp3", 0.74), Hybrid("N", "sp", 0.7),
      Hybrid("N", "sp", 0.617), Hybrid("N", "sp", 0.638), Hybrid("N", "p", 0.73),
      Hybrid("O", "sp5", 0.7), Hybrid("O", "sp6", 0.7), Hybrid("O", "sp", 0.58),
      Hybrid("O", "p", 0.745), Hybrid("O", "p", 0.654), Hybrid("O", "p", 0.599),
      Hybrid("O", "sp3", 0.7),
      Hybrid("F", "p", 0.709),
      Hybrid("Na", "s", 1.539),
      Hybrid("Mg", "s", 1.2),
      Hybrid("Al", "p", 1.22), Hybrid("Al", "sp2", 1.24), Hybrid("Al", "sp3", 1.26),
      Hybrid("Al", "sp3d2", 1.44),
      Hybrid("Si", "sp3", 1.176), Hybrid("Si", "sp3", 1), Hybrid("Si", "sp3d2", 1.31),
      Hybrid("P", "p", 1.113), Hybrid("P", "pd", 1.23), Hybrid("P", "sp2", 1.11),
      Hybrid("P", "sp3", 1.12), Hybrid("P", "sp3", 0.872), Hybrid("P", "sp3d2", 1.11),
      Hybrid("P", "dsp3", 1.1),
      Hybrid("S", "p", 1.06), Hybrid("S", "p", 1.06), Hybrid("S", "sp3", 1.03),
      Hybrid("S", "sp3", 0.757), Hybrid("S", "dsp3", 1.07), Hybrid("S", "sp3d2", 1.1),
      Hybrid("Cl", "p", 1.05), Hybrid("Cl", "pd", 1.05), Hybrid("Cl", "sp3", 1.05),
      Hybrid("K", "s", 1.962),
      Hybrid("Ca", "s", 1.392),
      Hybrid("Ti", "d3s", 1.25), Hybrid("Ti", "d5s", 1.43),
      Hybrid("V", "d3s", 1.1), Hybrid("V", "d3s", 1.17), Hybrid("V", "d3s", 1.05),
      Hybrid("Cr", "d2sp3", 1.45), Hybrid("Cr", "d3s", 1.16), Hybrid("Cr", "d3s", 1.03),
      Hybrid("Mn", "d2sp3", 1.6), Hybrid("Mn", "d2sp3", 1.2), Hybrid("Mn", "d3s", 1.13),
      Hybrid("Mn", "d3s", 1.02),
      Hybrid("Fe", "d2sp3", 1.39),
      Hybrid("Co", "sp3", 1.55), Hybrid("Co", "d2sp3", 1.39),
      Hybrid("Ni", "dsp2", 1.28), Hybrid("Ni", "d2sp3", 1.54),
      Hybrid("Cu", "s", 1.22), Hybrid("Cu", "sp3", 1.38), Hybrid("Cu", "dsp2", 1.29),
      Hybrid("Cu", "d2sp3", 1.43),
      Hybrid("Zn", "sp", 1.15), Hybrid("Zn", "sp3", 1.34), Hybrid("Zn", "sp3d2", 1.46),
      Hybrid("Ga", "p", 1.29), Hybrid("Ga", "sp2", 1.23), Hybrid("Ga", "sp3", 1.27),
      Hybrid("Ge", "sp3", 1.23), Hybrid("Ge", "sp3d2", 1.3),
      Hybrid("As", "p", 1.218), Hybrid("As", "sp3", 1.19), Hybrid("As", "sp3d2", 1.33),
      Hybrid("Se", "p", 1.21), Hybrid("Se", "p", 1.075), Hybrid("Se", "pd", 1.38),
      Hybrid("Se", "sp3d2", 1.22),
      Hybrid("Br", "p", 1.19), Hybrid("Br", "pd", 1.28),
      Hybrid("Rb", "s", 2.06),
      Hybrid("Sr", "s", 1.49),
      Hybrid("Zr", "d3s", 1.42), Hybrid("Zr", "d5s", 1.42),
      Hybrid("Nb", "d4s", 1.37), Hybrid("Nb", "d5s", 1.5),
      Hybrid("Mo", "d4s", 1.3), Hybrid("Mo", "d3s", 1.31), Hybrid("Mo", "d3s", 1.23),
      Hybrid("Mo", "d5s", 1.27),
      Hybrid("Ru", "d2sp3", 1.23), Hybrid("Ru", "d3s", 1.23), Hybrid("Ru", "d3s", 1.14),
      Hybrid("Rh", "d2sp3", 1.48),
      Hybrid("Pd", "dsp2", 1.3),
      Hybrid("Ag", "s", 1.32), Hybrid("Ag", "sp", 1.42), Hybrid("Ag", "sp3", 1.48),
      Hybrid("Cd", "sp", 1.47), Hybrid("Cd", "sp3d2", 1.62),
      Hybrid("In", "p", 1.47), Hybrid("In", "sp2", 1.47), Hybrid("In", "sp3", 1.47),
      Hybrid("In", "sp3d2", 1.66),
      Hybrid("Sn", "p", 1.45), Hybrid("Sn", "sp3", 1.4), Hybrid("Sn", "sp3d2", 1.47),
      Hybrid("Sb", "p", 1.376), Hybrid("Sb", "sp2", 1.43), Hybrid("Sb", "d2sp3", 1.42),
      Hybrid("Sb", "sd", 1.48),
      Hybrid("Te", "p", 1.39), Hybrid("Te", "p", 1.279), Hybrid("Te", "p3d", 1.34),
      Hybrid("Te", "p3d3", 1.55), Hybrid("Te", "sp3d2", 1.36),
      Hybrid("I", "p", 1.36), Hybrid("I", "pd", 1.42),
      Hybrid("Xe", "sp3", 1.6), Hybrid("Xe", "dsp3", 1.6), Hybrid("Xe", "d2sp3", 1.7),
      Hybrid("Cs", "s", 2.18),
      Hybrid("Ba", "s", 1.52),
      Hybrid("Ta", "d4s", 1.37),
      Hybrid("W", "d5s", 1.32),
      Hybrid("Re", "d2sp3", 1.44), Hybrid("Re", "d2sp3", 1.37), Hybrid("Re", "d3s", 1.25),
      Hybrid("Re", "d3s", 1.22),
      Hybrid("Os", "d2sp3", 1.4), Hybrid("Os", "d3s", 1.17),
      Hybrid("Ir", "d2sp3", 1.17),
      Hybrid("Pt", "dsp2", 1.35), Hybrid("Pt", "dsp2", 1.34),
      Hybrid("Au", "s", 1.24), Hybrid("Au", "sp", 1.34), Hybrid("Au", "dsp2", 1.39),
      Hybrid("Hg", "sp", 1.33), Hybrid("Hg", "sp3", 1.54),
      Hybrid("Ti", "p", 1.54), Hybrid("Ti", "sp3d2", 1.58),
      Hybrid("Pb", "p", 1.5), Hybrid("Pb", "sp3", 1.44), Hybrid("Pb", "sp3d2", 1.51),
      Hybrid("Bi", "p", 1.53),
      Hybrid("Po", "p3d3", 1.58),
      Hybrid("Th", "d3s", 1.69),
      Hybrid("U", "d2sp3", 1.5), Hybrid("U", "d3s", 1.41),
      Hybrid("Pu", "d2sp3", 1.72),
      HybridRadiusRow{0, 0, 0.0},
  });
}();
// clang-format on
static_assert(HybridRadii.size() == kHybridRadiusRowCount + 1);

// clang-format off
inline constexpr auto IonRadii = [] {
  using namespace detail;
  // The order within an element is the order IonList shows, so selenium reads "-1,6,4,". A second
  // row for the same element and charge would never be reached. The last row stops the searches
  // before its element 0 can be taken for data.
  return std::to_array<IonRadiusRow>({
      Ion("H", -1, 2.08),
      Ion("Be", 2, 0.31),
      Ion("B", 3, 0.2),
      Ion("C", -4, 2.6), Ion("C", 4, 0.15),
      Ion("N", -3, 1.56), Ion("N", 5, 0.11),
      Ion("O", -1, 1), Ion("O", -2, 1.4), Ion("O", 6, 0.09),
      Ion("F", -1, 1.36), Ion("F", 7, 0.07),
      Ion("Na", 1, 1),
      Ion("Mg", 2, 0.75),
      Ion("Al", 3, 0.57),
      Ion("Si", 4, 0.4),
      Ion("P", -3, 1.92), Ion("P", 5, 0.34),
      Ion("S", -2, 1.855), Ion("S", 6, 0.29),
      Ion("Cl", -1, 1.81), Ion("Cl", 7, 0.26),
      Ion("K", 1, 1.33),
      Ion("Ca", 2, 1.06),
      Ion("Sc", 3, 0.83),
      Ion("Ti", 2, 0.76), Ion("Ti", 4, 0.6),
      Ion("V", 2, 0.82), Ion("V", 3, 0.75), Ion("V", 5, 0.59),
      Ion("Cr", 2, 0.8), Ion("Cr", 3, 0.7), Ion("Cr", 6, 0.52),
      Ion("Mn", 2, 0.83), Ion("Mn", 3, 0.52), Ion("Mn", 7, 0.46),
      Ion("Fe", 2, 0.8), Ion("Fe", 3, 0.67),
      Ion("Co", 2, 0.78), Ion("Co", 3, 0.65),
      Ion("Ni", 2, 0.74),
      Ion("Cu", 1, 0.96), Ion("Cu", 2, 0.72),
      Ion("Zn", 2, 0.75),
      Ion("Ga", 3, 0.65),
      Ion("Ge", 2, 0.65), Ion("Ge", 4, 0.55),
      Ion("As", -3, 1.99), Ion("As", 3, 0.69), Ion("As", 5, 0.47),
      Ion("Se", -1, 1.96), Ion("Se", 6, 0.42), Ion("Se", 4, 0.4),
      Ion("Br", -1, 1.97), Ion("Br", 7, 0.39),
      Ion("Sr", 2, 1.18),
      Ion("Y", 3, 0.91),
      Ion("Zr", 4, 0.8),
      Ion("Mo", 4, 0.68), Ion("Mo", 6, 0.65),
      Ion("Tc", 4, 0.5),
      Ion("Ru", 4, 0.6),
      Ion("Rh", 3, 0.75), Ion("Rh", 4, 0.65),
      Ion("Pd", 2, 0.5),
      Ion("Ag", 1, 0.97),
      Ion("Cd", 2, 0.99),
      Ion("In", 3, 0.95),
      Ion("Sn", 2, 1.02), Ion("Sn", 4, 0.65),
      Ion("Sb", -3, 2.17), Ion("Sb", 3, 0.9), Ion("Sb", 5, 0.62),
      Ion("Te", -2, 2.21), Ion("Te", 4, 0.84), Ion("Te", 6, 0.56),
      Ion("I", -1, 2.16), Ion("I", 7, 0.5),
      Ion("Cs", 1, 1.7),
      Ion("Ba", 2, 1.38),
      Ion("La", 3, 1.07),
      Ion("W", 4, 0.68), Ion("W", 6, 0.65),
      Ion("Re", 6, 0.52),
      Ion("Os", 4, 0.65),
      Ion("Ir", 4, 0.66),
      Ion("Pt", 2, 0.52), Ion("Pt", 4, 0.55),
      Ion("Au", 1, 1.37),
      Ion("Hg", 2, 1.12),
      Ion("Bi", -3, 2.217), Ion("Bi", 3, 1.2), Ion("Bi", 5, 0.74),
      Ion("Po", 4, 0.9),
      Ion("Ra", 2, 1.42),
      Ion("Ac", 3, 1.11),
      Ion("Th", 4, 0.95),
      Ion("U", 3, 1.04), Ion("U", 4, 0.89),
      Ion("Np", 3, 1.02), Ion("Np", 4, 0.88),
      Ion("Pu", 3, 1.01), Ion("Pu", 4, 0.86),
      Ion("Am", 3, 1), Ion("Am", 4, 0.85),
      IonRadiusRow{0, 0, 0.0},
  });
}();
// clang-format on
static_assert(IonRadii.size() == kIonRadiusRowCount + 1);

// Consulted for order 3 only. A pair that is not listed drops straight to the single bonds,
// without trying the double ones: N-O at order 3 gives 201, not 607.
inline constexpr auto TripleBondEnergies = [] {
  using namespace detail;
  // Either argument order finds a row, since BondEnergy sorts first: O with C reads the C-O row,
  // 1072.
  return std::to_array<BondEnergyRow>({
      Bond("C", "C", 839),
      Bond("C", "N", 891),
      Bond("C", "O", 1072),
      Bond("N", "N", 941),
  });
}();

// Consulted for order 2 only, with the same fall to the single bonds: C-F is not listed, so order
// 2 gives 485.
inline constexpr auto DoubleBondEnergies = [] {
  using namespace detail;
  // Each pair needs just one row, with the lower element number first. Rows may stand in any
  // sequence, as the search runs through them until both numbers match.
  return std::to_array<BondEnergyRow>({
      Bond("C", "C", 614),
      Bond("C", "N", 615),
      Bond("C", "O", 799),
      Bond("N", "N", 418),
      Bond("N", "O", 607),
      Bond("O", "O", 495),
  });
}();

// Single bonds between the elements of SingleBondElements (ascending element number), upper
// triangle only: row i, column j >= i.
inline constexpr auto SingleBondElements = [] {
  using namespace detail;
  // A position here is both the row and the column in SingleBondEnergies: carbon is 1 and oxygen
  // 3. The list must stay ascending so that a sorted pair gives i <= j and lands in the filled
  // triangle. A new element needs its row and column in the matrix at the same position.
  return std::to_array<int16_t>({Element("H"), Element("C"), Element("N"), Element("O"),
                                 Element("F"), Element("Si"), Element("S"), Element("Cl"),
                                 Element("Br"), Element("I")});
}();

// For O and H the sorted pair is 1 and 8, at positions 0 and 3, which gives 467. Zeros below the
// diagonal are padding that BondEnergy never reads; a zero on or above it, as for F-I, is returned
// as "not known".
inline constexpr std::array<std::array<int16_t, 10>, 10> SingleBondEnergies = {{
    //  H    C    N    O    F   Si    S   Cl   Br    I
    {432, 413, 160, 467, 565, 226, 347, 427, 363, 295},  // H
    {0, 347, 305, 358, 485, 301, 259, 339, 276, 240},    // C
    {0, 0, 160, 201, 272, 368, 266, 200, 243, 234},      // N
    {0, 0, 0, 146, 154, 368, 266, 253, 237, 234},        // O
    {0, 0, 0, 0, 154, 0, 266, 253, 237, 0},              // F
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // Si
    {0, 0, 0, 0, 0, 0, 266, 253, 218, 0},                // S
    {0, 0, 0, 0, 0, 0, 0, 239, 218, 0},                  // Cl
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // Br
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                      // I
}};

// 1..102 for an element symbol (case matters) or an isotope's symbol, the
// mass number before the element's ("2H", "13C", "235U"); 0 for anything else.
int ElementNumber(std::string_view symbol);
// The mass number of an isotope's symbol; 0 for an element's own symbol.
int MassNumber(std::string_view symbol);

// In atomic mass units: the element's mean mass, or an isotope's mass number.
float ElementMass(std::string_view symbol);
// The result is ten times the value, so carbon gives 25, and an isotope such as "13C" gives its
// element's. An unknown symbol gives 0.
int16_t Electronegativity(std::string_view symbol);
// As Electronegativity, but 0 for carbon.
int16_t ElectronegativityNonCarbon(std::string_view symbol);

// The element's colour with bit 15 inverted, ready for applying to atoms; 31 when unknown.
int16_t DefaultColor(std::string_view symbol);

// Valence orbitals by slot: 0 the s orbital, 1..3 the p orbitals x y z, 4..8 the d orbitals
// a..e. Elements above 95 have none (empty name, no electrons).
inline constexpr int kOrbitalSlots = 9;
// A name does not mean that the orbital is occupied: hydrogen's slot 1 is "2p(x)" with no
// electrons. Element 0 gets hydrogen's names, and a slot outside 0..8 gives an empty string.
std::string OrbitalName(int element, int slot);
// Uses the same slots as OrbitalName: oxygen's slot 3 holds 2. A bad element or slot gives 0,
// which looks the same as an empty orbital.
int16_t OrbitalElectrons(int element, int slot);

// Comma-terminated lists for the periodic table's Hybrids and Ions lists.
std::string HybridList(int element);
// Negative charges carry their sign and positive ones no plus: iron gives "2,3," and oxygen
// "-1,-2,6,". An element without rows gives the text "No Ions", which has no comma, so code that
// splits the list must expect it.
std::string IonList(int element);

// The radius of an atom built with the given hybrid or ion charge designation ("sp3", "-1",
// "2"); without one, or when nothing matches, the element's first covalent radius, and 0.8 for
// an element with no radii at all.
double AtomRadius(std::string_view symbol,
                  std::optional<std::string_view> designation = std::nullopt);

// The angle in radians between the lobes of the hybrid an orbital name belongs to; 0 if the
// name carries no angle.
float BondAngle(std::string_view orbital_name);

// kJ/mol for a bond of the given order between two elements, in either order; 0 if not known.
int16_t BondEnergy(std::string_view a, std::string_view b, int order);

}  // namespace wkalv
