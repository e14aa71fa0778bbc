/*
 * Checks the element tables and the lookups built on them: symbols, masses, electronegativities,
 * colours, orbitals, hybrid and ion lists, radii, bond angles and bond energies. Most tests run a
 * list of cases through one lookup, including input that matches nothing, which must give a fixed
 * fallback such as 0, an empty name, colour 31 or radius 0.8. Some lookups take a symbol and
 * others an element number, with ElementNumber as the bridge between them. The last tests read the
 * raw tables, because the radius scans rely on row order and on a closing zero row.
 */
#include "model/element_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wkalv {
namespace {

// These digits matter because BondAngle is compared exactly. 3.1415930f is not the float nearest
// to pi, and kIon4 lies 0.0009 above kSp3, so neither pair may be merged.
constexpr float kPi = 3.1415930f;
constexpr float kTrigonal = 2.0943949f;
constexpr float kSp3 = 1.9010550f;
constexpr float kIon4 = 1.9019550f;
constexpr float kRight = 1.5707964f;

// Radius rows refer to a hybrid by its position in HybridNames. This turns a readable name into
// that position, or -1 when the name is not in the list.
int Hybrid(std::string_view name) {
  for (int i = 0; i < static_cast<int>(HybridNames.size()); ++i) {
    if (HybridNames[i] == name) return i;
  }
  return -1;
}

// 0 means "no such element". Case and blanks count, so "no", "NO" and "C " all fail although "No"
// and "C" are valid.
TEST(ElementNumberTest, MatchesSymbolsExactly) {
  struct Case {
    std::string_view text;
    int expected;
  } const cases[] = {
      {"H", 1}, {"C", 6}, {"Fe", 26}, {"No", 102}, {"no", 0},  {"NO", 0}, {"Lw", 0},
      {"c", 0}, {"", 0},  {" ", 0},   {"C ", 0},   {"Cl", 17}, {"CL", 0}, {"Xx", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ElementNumber(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(ElementNumberTest, EverySymbolNamesItsOwnNumber) {
  // A duplicated or shifted symbol would resolve to another number.
  for (int i = 1; i < kElementCount; ++i) {
    EXPECT_EQ(ElementNumber(ElementSymbols[i]), i) << ElementSymbols[i];
  }
}

TEST(ElementPropertiesTest, MassAndElectronegativity) {
  struct Case {
    std::string_view symbol;
    float mass;
    int16_t electronegativity;
    // Equals the electronegativity except for carbon, which gives 0. Iodine has the same 25 as
    // carbon and keeps it, so the symbol decides and not the value.
    int16_t non_carbon;
  } const cases[] = {
      {"H", 1.00794f, 21, 21}, {"C", 12.011f, 25, 0},   {"O", 15.9994f, 35, 35},
      {"Ne", 20.1179f, 0, 0},  {"Fe", 55.847f, 18, 18}, {"Te", 127.6f, 21, 21},
      {"I", 126.905f, 25, 25}, {"Rn", 222.0f, 7, 7},    {"Pa", 231.036f, 14, 14},
      {"No", 259.0f, 14, 14},  {"Xx", 0.0f, 0, 0},      {"c", 0.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_FLOAT_EQ(ElementMass(c.symbol), c.mass);
    EXPECT_EQ(Electronegativity(c.symbol), c.electronegativity);
    EXPECT_EQ(ElectronegativityNonCarbon(c.symbol), c.non_carbon);
  }
}

// A table entry comes back with bit 15 flipped, so hydrogen's 0xFFFF stands for an entry of
// 0x7FFF. The default is returned as plain 31 (0x001F), which differs from oxygen's 0x801F in that
// bit alone.
TEST(DefaultColorTest, InvertsBit15AndDefaultsTo31) {
  struct Case {
    std::string_view symbol;
    uint16_t expected;
  } const cases[] = {
      {"H", 0xFFFF},  {"Be", 0x0C84}, {"O", 0x801F}, {"Rb", 0x0C84}, {"Pt", 0x4461},
      {"Am", 0x89F0}, {"Cm", 31},     {"No", 31},    {"Xx", 31},     {"", 31},
  };
  for (const Case& c : cases) {
    // The result is signed, so 0xFFFF would arrive as -1 and not match without the cast.
    EXPECT_EQ(static_cast<uint16_t>(DefaultColor(c.symbol)), c.expected) << c.symbol;
  }
}

// Slot 0 is the s orbital, 1 to 3 are p and 4 to 8 are d. The shell number depends on the element:
// slot 4 is 3d for iron but 4d for niobium.
struct OrbitalCase {
  int element;
  int slot;
  std::string_view name;
  int16_t electrons;
};

TEST(OrbitalTest, CarbonValenceShell) {
  const OrbitalCase cases[] = {
      {6, 0, "2s", 2},    {6, 1, "2p(x)", 0}, {6, 2, "2p(y)", 1},
      {6, 3, "2p(z)", 1}, {6, 4, "3d(a)", 0}, {6, 5, "3d(b)", 0},
      {6, 6, "3d(c)", 0}, {6, 7, "3d(d)", 0}, {6, 8, "3d(e)", 0},
  };
  for (const OrbitalCase& c : cases) {
    EXPECT_EQ(OrbitalName(c.element, c.slot), c.name) << "slot " << c.slot;
    EXPECT_EQ(OrbitalElectrons(c.element, c.slot), c.electrons) << "slot " << c.slot;
  }
}

// The digits in the comments below give the electrons per orbital, left to right. Niobium's 01111
// therefore leaves slot 4 empty and puts one electron in slot 5, so the leading zero must not be
// lost.
TEST(OrbitalTest, ShellsAndPackedElectrons) {
  const OrbitalCase cases[] = {
      // Iron, 3d 11112: the sixth d electron pairs in the last orbital.
      {26, 8, "3d(e)", 2},
      {26, 4, "3d(a)", 1},
      {26, 1, "4p(x)", 0},
      // Oxygen, 2p 112.
      {8, 1, "2p(x)", 1},
      {8, 3, "2p(z)", 2},
      // Niobium, 4d 01111.
      {41, 4, "4d(a)", 0},
      {41, 5, "4d(b)", 1},
      // Platinum, 6s 1 and 5d 12222.
      {78, 0, "6s", 1},
      {78, 4, "5d(a)", 1},
      {78, 8, "5d(e)", 2},
      // Palladium's s shell is stored as 4s.
      {46, 0, "4s", 2},
      // Americium, the last row.
      {95, 0, "7s", 2},
      {95, 7, "6d(d)", 0},
      // Element 0 reads hydrogen.
      {0, 0, "1s", 1},
      {0, 1, "2p(x)", 0},
      // No row, or no such slot.
      {96, 0, "", 0},
      {96, 8, "", 0},
      {102, 4, "", 0},
      {6, 9, "", 0},
      {6, -1, "", 0},
      {-1, 0, "", 0},
  };
  for (const OrbitalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "element " << c.element << " slot " << c.slot);
    EXPECT_EQ(OrbitalName(c.element, c.slot), c.name);
    EXPECT_EQ(OrbitalElectrons(c.element, c.slot), c.electrons);
  }
}

// Names follow row order, and each ends with a comma, the last one included. Titanium's rows lie
// in two separate places, so a scan that stopped at the end of the first group would miss some.
TEST(ListTest, HybridList) {
  struct Case {
    std::string_view symbol;
    std::string_view expected;
  } const cases[] = {
      {"Ti", "d3s,d5s,p,sp3d2,"},  // the second titanium group comes after mercury
      {"C", "sp2_5,sp2,sp3_5,sp3_6,sp3,sp,p,"},
      {"O", "sp5,sp6,sp,p,sp3,"},
      {"S", "p,sp3,dsp3,sp3d2,"},
      {"H", "s,"},
      {"Pu", "d2sp3,"},
      {"Ne", "No Hybrids"},
      {"Cm", "No Hybrids"},
      {"Xx", "No Hybrids"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HybridList(ElementNumber(c.symbol)), c.expected) << c.symbol;
  }
}

// Charges also follow row order and are not sorted, as selenium's "-1,6,4," shows. Positive ones
// carry no plus sign.
TEST(ListTest, IonList) {
  struct Case {
    std::string_view symbol;
    std::string_view expected;
  } const cases[] = {
      {"Se", "-1,6,4,"}, {"C", "-4,4,"}, {"O", "-1,-2,6,"}, {"Bi", "-3,3,5,"},
      {"Na", "1,"},      {"Am", "3,4,"}, {"Ne", "No Ions"}, {"Xx", "No Ions"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IonList(ElementNumber(c.symbol)), c.expected) << c.symbol;
  }
}

// A designation is read as a hybrid or as a charge, and a charge must match an ion row in sign and
// size. Selenium has +6 but not -6, so "-6" falls back to the hybrid radius 1.21. For "-12" the
// largest digit is 2, giving charge -2 and oxygen's 1.4.
TEST(AtomRadiusTest, ByDesignation) {
  struct Case {
    std::string_view symbol;
    std::optional<std::string_view> designation;
    double expected;
  } const cases[] = {
      // A hybrid takes the element's first row, whichever hybrid it names.
      {"C", "sp3", 0.7},
      {"C", std::nullopt, 0.7},
      {"Cl", "sp3", 1.05},
      {"Ti", std::nullopt, 1.25},
      // A charge, with or without its sign.
      {"Na", "1", 1.0},
      {"Na", "+1", 1.0},
      {"Fe", "3", 0.67},
      {"Se", "6", 0.42},
      {"Cl", "-1", 1.81},
      {"O", "-2", 1.4},
      {"O", "-1", 1.0},
      // No such ion: back to the first hybrid row.
      {"Fe", "5", 1.39},
      {"O", "2", 0.7},
      {"Se", "-6", 1.21},
      // The largest digit 0..8 is the charge; 9 does not count.
      {"O", "-12", 1.4},
      {"Na", "19", 1.0},
      // Any of s, p, d marks a hybrid even when a digit is present (Fe has a +2 ion).
      {"Fe", "d2", 1.39},
      // Elements without radii.
      {"Cm", "3", 0.8},
      {"Cm", std::nullopt, 0.8},
      {"Ne", "1", 0.8},
      {"Xx", "sp3", 0.8},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AtomRadius(c.symbol, c.designation), c.expected)
        << c.symbol << " " << c.designation.value_or("(none)");
  }
  // Leaving the designation out must give the same first hybrid row.
  EXPECT_DOUBLE_EQ(AtomRadius("Cl"), 1.05);
}

// The order of the checks matters because the texts overlap: "sp3'" also contains "p", which by
// itself gives a right angle, as in "2p(x)". Likewise "sp3d2'" is settled by "sp3". A result of 0
// means that the name carries no angle.
TEST(BondAngleTest, FirstContainedTextDecides) {
  struct Case {
    std::string_view name;
    float expected;
  } const cases[] = {
      {"sp'", kPi},          {"sp`", kPi},     {"sp2'", kTrigonal}, {"sp2_5'", kTrigonal},
      {"dsp2~", kTrigonal},  {"sp3'", kSp3},   {"sp3d2'", kSp3},    {"sp3d2:", kSp3},
      {"dsp3+", kSp3},       {"d2sp3^", kSp3}, {"sp3_6^", kSp3},    {"+ion2`", kPi},
      {"-ion3^", kTrigonal}, {"ion4~", kIon4}, {"pd'", kRight},     {"2p(x)", kRight},
      {"p3d3'", kRight},     {"d3s'", 0.0f},   {"ion5~", 0.0f},     {"2s", 0.0f},
      {"s", 0.0f},           {"", 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BondAngle(c.name), c.expected) << c.name;
  }
}

// A double or triple bond without its own entry falls back to the single value, as the 259 for C
// and S shows. A pair without a single value gives 0, and so does an unknown or empty symbol.
TEST(BondEnergyTest, TabulatedPairs) {
  struct Case {
    std::string_view a;
    std::string_view b;
    int order;
    int16_t expected;
  } const cases[] = {
      {"O", "C", 2, 799},   {"C", "O", 2, 799},  {"C", "S", 2, 259},  // no C=S entry
      {"N", "N", 3, 941},   {"C", "O", 3, 1072}, {"C", "N", 3, 891},
      {"C", "C", 1, 347},   {"C", "C", 2, 614},  {"C", "C", 3, 839},
      {"C", "C", 0, 347},   {"C", "C", 4, 347},  // other orders take the single value
      {"O", "O", 3, 146},   {"N", "O", 2, 607},  {"O", "O", 2, 495},
      {"H", "H", 1, 432},   {"H", "N", 1, 160},  {"I", "H", 1, 295},
      {"Br", "Cl", 1, 218}, {"F", "Si", 1, 0},   {"Si", "Si", 1, 0},
      {"P", "H", 1, 0},     {"Fe", "O", 1, 0},   {"He", "H", 1, 0},
      {"Xx", "C", 1, 0},    {"C", "", 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BondEnergy(c.a, c.b, c.order), c.expected)
        << c.a << "-" << c.b << " order " << c.order;
  }
}

// Runs through both orders of every pair in SingleBondElements, so a value that can be found from
// one side only would show up here. The list holds element numbers, which index ElementSymbols.
TEST(BondEnergyTest, OrderOfSymbolsDoesNotMatter) {
  for (int16_t d : SingleBondElements) {
    for (int16_t e : SingleBondElements) {
      for (int order = 1; order <= 3; ++order) {
        const std::string_view a = ElementSymbols[d];
        const std::string_view b = ElementSymbols[e];
        EXPECT_EQ(BondEnergy(a, b, order), BondEnergy(b, a, order))
            << a << "-" << b << " order " << order;
      }
    }
  }
}

TEST(TablesTest, RadiusTablesEndWithAZeroRow) {
  // Both sizes include the closing row, so real rows are 0 to 168 for hybrids and 0 to 104 for
  // ions.
  ASSERT_EQ(HybridRadii.size(), 170u);
  ASSERT_EQ(IonRadii.size(), 106u);
  EXPECT_EQ(HybridRadii.back().radius, 0.0);
  EXPECT_EQ(IonRadii.back().radius, 0.0);
  // A zero earlier on would cut every scan short.
  for (size_t i = 0; i + 1 < HybridRadii.size(); ++i) EXPECT_GT(HybridRadii[i].radius, 0) << i;
  for (size_t i = 0; i + 1 < IonRadii.size(); ++i) EXPECT_GT(IonRadii[i].radius, 0) << i;
}

// The rows are picked at the start, inside and at the last real row of each table, so an inserted
// or dropped row shifts at least one of them. Hybrid rows 157 and 158 mark the step from mercury
// to the second titanium group.
TEST(TablesTest, SpotRows) {
  struct HybridCase {
    size_t index;
    int element;
    std::string_view hybrid;
    double radius;
  } const hybrids[] = {
      {0, 1, "s", 0.375},     {7, 6, "sp2_5", 0.7}, {73, 26, "d2sp3", 1.39},
      {157, 80, "sp3", 1.54}, {158, 22, "p", 1.54}, {168, 94, "d2sp3", 1.72},
  };
  for (const HybridCase& c : hybrids) {
    SCOPED_TRACE(testing::Message() << "HybridRadii[" << c.index << "]");
    EXPECT_EQ(HybridRadii[c.index].element, c.element);
    EXPECT_EQ(HybridRadii[c.index].hybrid, Hybrid(c.hybrid));
    EXPECT_DOUBLE_EQ(HybridRadii[c.index].radius, c.radius);
  }

  struct IonCase {
    size_t index;
    int element;
    int charge;
    double radius;
  } const ions[] = {
      {0, 1, -1, 2.08},
      {37, 26, 3, 0.67},
      {50, 34, -1, 1.96},
      {104, 95, 4, 0.85},
  };
  for (const IonCase& c : ions) {
    SCOPED_TRACE(testing::Message() << "IonRadii[" << c.index << "]");
    EXPECT_EQ(IonRadii[c.index].element, c.element);
    EXPECT_EQ(IonRadii[c.index].charge, c.charge);
    EXPECT_DOUBLE_EQ(IonRadii[c.index].radius, c.radius);
  }

  // Entry 0 is a blank placeholder, which lets an atomic number index the table directly.
  EXPECT_EQ(ElementSymbols[0], " ");
}

}  // namespace
}  // namespace wkalv
