/*
 * Tests the steps that turn an atom entry such as "O[-2][sp3]" into nine slots of orbital names
 * and electron counts. ParseAtomEntry splits the text, the electron functions apply a charge, and
 * MakeIonOrbitals or RunHybridProgram renames slots into lobes. BuildAtomOrbitals joins these
 * steps, and its tests show that the order matters. The functions change the slots in place, so
 * each case begins with slots of its own, and comparisons cover all nine of them, including those
 * a step should leave alone.
 */
#include "matter/orbital_construction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace wkalv {
namespace {

using Orbitals = std::vector<std::pair<std::string, int>>;

// Puts the given orbitals into the first slots and fills the rest with "_" and 0, so a case needs
// to list only the slots it is about. The index is not checked: a list must not be longer than the
// slot array.
ConstructionSlots MakeSlots(const Orbitals& orbitals) {
  ConstructionSlots slots;
  for (OrbitalSlot& s : slots) s = {"_", 0};
  for (size_t i = 0; i < orbitals.size(); ++i)
    slots[i] = {orbitals[i].first, static_cast<int16_t>(orbitals[i].second)};
  return slots;
}

// Copies the slots into a vector of pairs, which the test macros can compare and print as a whole.
Orbitals AsList(const ConstructionSlots& slots) {
  Orbitals out;
  for (const OrbitalSlot& s : slots) out.emplace_back(s.name, s.electrons);
  return out;
}

TEST(ParseAtomEntryTest, SplitsSymbolHybridIonAndCharge) {
  // A lone numeric group is an ion and leaves the charge at 0, as "Na[1]" shows. The number
  // becomes a charge only beside a hybrid, and the ion field is then empty: "Fe[2][d2sp3]" yields
  // hybrid "d2sp3", designation "2" and charge 2.
  struct Case {
    std::string entry;
    std::string symbol, hybrid, ion, designation;
    int charge;
  } const cases[] = {
      {"C", "C", "", "", "", 0},
      {"C[sp3]", "C", "sp3", "", "sp3", 0},
      {"Na[1]", "Na", "", "1", "1", 0},
      {"O[-2]", "O", "", "-2", "-2", 0},
      // Hybrid first: the second group is the designation and the charge.
      {"C[sp3][-1]", "C", "sp3", "", "-1", -1},
      // Ion first: the ion gives the charge, the second group the hybrid.
      {"O[-2][sp3]", "O", "sp3", "", "-2", -2},
      {"Fe[2][d2sp3]", "Fe", "d2sp3", "", "2", 2},
      // The placeholder items contain an 's', so they count as hybrids.
      {"Ne[No Hybrids]", "Ne", "No Hybrids", "", "No Hybrids", 0},
      {"He[No Ions]", "He", "No Ions", "", "No Ions", 0},
      // Spaces are part of the entry.
      {" C", " C", "", "", "", 0},
      // Unclosed and empty groups are read without running past the text.
      {"C[sp3", "C", "sp3", "", "sp3", 0},
      {"C[", "C", "", "", "", 0},
      {"C[sp3][", "C", "sp3", "", "", 0},
      {"[1]", "", "", "1", "1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const AtomEntry e = ParseAtomEntry(c.entry);
    EXPECT_EQ(e.symbol, c.symbol);
    EXPECT_EQ(e.hybrid, c.hybrid);
    EXPECT_EQ(e.ion, c.ion);
    EXPECT_EQ(e.designation, c.designation);
    EXPECT_EQ(e.charge, c.charge);
  }
}

// Each part is cut on its own, so an overlong symbol does not shift the groups behind it. The
// limit includes the minus sign: "-12345678901234" is a sign and 14 digits.
TEST(ParseAtomEntryTest, PartsAreCutToFifteenCharacters) {
  const AtomEntry e =
      ParseAtomEntry("Abcdefghijklmnopqrst[spppppppppppppppppppp][-12345678901234567]");
  EXPECT_EQ(e.symbol, "Abcdefghijklmno");
  EXPECT_EQ(e.hybrid, "spppppppppppppp");
  EXPECT_EQ(e.designation, "-12345678901234");
}

// Slots are emptied from the front, and one slot is drained before the next is touched. With
// counts 0, 1, 2 and k = 2, the first slot has nothing to give, the second gives one and the third
// gives one, leaving 0, 0, 1. Asking for more than there is stops at zero everywhere.
TEST(ElectronCountTest, RemoveTakesUpToTwoPerSlotInSlotOrder) {
  struct Case {
    Orbitals before;
    int k;
    Orbitals after;
  } const cases[] = {
      {{{"a", 2}}, 1, {{"a", 1}}},
      {{{"a", 2}, {"b", 2}}, 2, {{"a", 0}, {"b", 2}}},
      {{{"a", 0}, {"b", 1}, {"c", 2}}, 2, {{"a", 0}, {"b", 0}, {"c", 1}}},
      {{{"a", 1}, {"b", 1}}, 5, {{"a", 0}, {"b", 0}}},
      {{{"a", 2}}, 0, {{"a", 2}}},
  };
  for (const Case& c : cases) {
    ConstructionSlots slots = MakeSlots(c.before);
    RemoveElectrons(slots, c.k);
    EXPECT_EQ(AsList(slots), AsList(MakeSlots(c.after))) << "k=" << c.k;
  }
}

// A first pass puts one electron into each empty slot, and only then does a second pass pair up
// single ones, both in slot order. With counts 1, 0 and k = 2, the empty "b" is served first and
// "a" is paired afterwards, giving 2, 1.
TEST(ElectronCountTest, AddFillsEmptySlotsBeforePairing) {
  struct Case {
    Orbitals before;
    int k;
    Orbitals after;
  } const cases[] = {
      {{{"a", 2}, {"b", 0}, {"c", 1}}, 1, {{"a", 2}, {"b", 1}, {"c", 1}}},
      {{{"a", 1}, {"b", 0}}, 2, {{"a", 2}, {"b", 1}}},
      {{{"a", 1}, {"b", 1}}, 1, {{"a", 2}, {"b", 1}}},
  };
  for (const Case& c : cases) {
    ConstructionSlots slots = MakeSlots(c.before);
    // Fill the slots behind the case, or their empty places would take the electrons.
    for (size_t i = c.before.size(); i < slots.size(); ++i) slots[i] = {"x", 2};
    AddElectrons(slots, c.k);
    // The expected slots need the same filler, because the comparison covers the whole array and
    // MakeSlots would leave "_" and 0 there.
    ConstructionSlots expected = MakeSlots(c.after);
    for (size_t i = c.after.size(); i < expected.size(); ++i) expected[i] = {"x", 2};
    EXPECT_EQ(AsList(slots), AsList(expected)) << "k=" << c.k;
  }
}

// Nine slots with one electron each have room for nine more. Of the 20 electrons offered, the
// other 11 vanish and no slot rises above 2.
TEST(ElectronCountTest, AddDropsElectronsWhenEverySlotIsFull) {
  ConstructionSlots slots = MakeSlots({});
  for (OrbitalSlot& s : slots) s = {"x", 1};
  AddElectrons(slots, 20);
  for (const OrbitalSlot& s : slots) EXPECT_EQ(s.electrons, 2);
}

// A lobe name is the sign, "ion", the count and a mark. Up to four lobes, each higher count puts
// its new mark in front of the earlier ones; the fifth and sixth marks are added at the end.
TEST(MakeIonOrbitalsTest, NamesLobesBySignAndCount) {
  struct Case {
    std::string ion;
    std::vector<std::string> names;
    int electrons;
  } const cases[] = {
      {"1", {"+ion1'"}, 1},
      {"-1", {"-ion1'"}, -1},
      {"-2", {"-ion2`", "-ion2'"}, -2},
      {"3", {"+ion3^", "+ion3`", "+ion3'"}, 3},
      {"4", {"+ion4~", "+ion4^", "+ion4`", "+ion4'"}, 4},
      {"5", {"+ion5~", "+ion5^", "+ion5`", "+ion5'", "+ion5+"}, 5},
      {"-6", {"-ion6~", "-ion6^", "-ion6`", "-ion6'", "-ion6+", "-ion6:"}, -6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ion);
    // Iron's slots start with real orbital names and counts, so the test also shows that those are
    // overwritten.
    ConstructionSlots slots = ValenceSlots(26);
    ASSERT_TRUE(MakeIonOrbitals(slots, c.ion));
    for (size_t k = 0; k < slots.size(); ++k) {
      // Slots behind the last lobe are renamed to "_", but they still receive the signed charge as
      // their electron count, just like the lobes.
      const std::string expected = k < c.names.size() ? c.names[k] : "_";
      EXPECT_EQ(slots[k].name, expected) << k;
      EXPECT_EQ(slots[k].electrons, c.electrons) << k;
    }
  }
}

// Accepted texts are a single digit from 1 to 6 with an optional minus. A plus sign, a second
// digit, zero or a missing digit makes the function return false before it has changed a slot.
TEST(MakeIonOrbitalsTest, OtherTextsLeaveTheSlotsAlone) {
  for (const char* ion : {"7", "-7", "0", "12", "+1", "", "No Ions", "-"}) {
    ConstructionSlots slots = ValenceSlots(8);
    EXPECT_FALSE(MakeIonOrbitals(slots, ion)) << ion;
    EXPECT_EQ(AsList(slots), AsList(ValenceSlots(8))) << ion;
  }
}

// The electrons held by the lobes are pooled and dealt out again. With 4 in the pool, the lobe
// takes 1, "2p(x)" and "3s" take 1 each, and the second round gives the last one to "2p(x)". With
// 7, both plain orbitals reach 2, the lobe gets its second electron and one is left over. "3d(a)"
// gets nothing because "sp" has no 'd'.
TEST(HybridProgramTest, FillHybridLobesSharesOutThenDropsTheRest) {
  struct Case {
    int electrons;
    Orbitals after;
  } const cases[] = {
      // One per lobe, then the plain orbitals that share a letter, twice
      // over, then the lobes of the family again; the rest is lost.
      {1, {{"sp'", 1}, {"2p(x)", 0}, {"3s", 0}, {"3d(a)", 0}}},
      {4, {{"sp'", 1}, {"2p(x)", 2}, {"3s", 1}, {"3d(a)", 0}}},
      {7, {{"sp'", 2}, {"2p(x)", 2}, {"3s", 2}, {"3d(a)", 0}}},
  };
  for (const Case& c : cases) {
    ConstructionSlots slots =
        MakeSlots({{"sp'", c.electrons}, {"2p(x)", 0}, {"3s", 0}, {"3d(a)", 0}});
    FillHybridLobes(slots, "sp");
    EXPECT_EQ(AsList(slots), AsList(MakeSlots(c.after))) << c.electrons;
  }
}

// Five single electrons become 2, 2, 1, 0, 0, which frees the last two d slots. The s pair is not
// part of the packing and keeps its count.
TEST(HybridProgramTest, PairDPacksTheDElectrons) {
  ConstructionSlots slots =
      MakeSlots({{"4s", 2}, {"3d(a)", 1}, {"3d(b)", 1}, {"3d(c)", 1}, {"3d(d)", 1}, {"3d(e)", 1}});
  PairD(slots);
  EXPECT_EQ(
      AsList(slots),
      AsList(MakeSlots(
          {{"4s", 2}, {"3d(a)", 2}, {"3d(b)", 2}, {"3d(c)", 1}, {"3d(d)", 0}, {"3d(e)", 0}})));
}

TEST(HybridProgramTest, ProgramsOfTheElements) {
  struct Case {
    const char* what;
    int element;
    const char* hybrid;
    // All nine slots in slot order, since the result is compared without padding. The position of
    // a lobe therefore shows which plain orbital it replaced. For carbon "sp" these are 2s and the
    // singly filled 2p(y), not the empty 2p(x); their three electrons give each lobe one and leave
    // one for 2p(x).
    Orbitals expected;
  } const cases[] = {
      {"carbon sp keeps one electron in each remaining p orbital",
       6,
       "sp",
       {{"sp`", 1},
        {"2p(x)", 1},
        {"sp'", 1},
        {"2p(z)", 1},
        {"3d(a)", 0},
        {"3d(b)", 0},
        {"3d(c)", 0},
        {"3d(d)", 0},
        {"3d(e)", 0}}},
      {"iron d2sp3 pairs the d electrons and takes empty d slots",
       26,
       "d2sp3",
       {{"d2sp3~", 2},
        {"d2sp3^", 0},
        {"d2sp3`", 0},
        {"d2sp3'", 0},
        {"3d(a)", 2},
        {"3d(b)", 2},
        {"3d(c)", 2},
        {"d2sp3:", 0},
        {"d2sp3+", 0}}},
      {"phosphorus sp3d2 builds six lobes without sharing",
       15,
       "sp3d2",
       {{"sp3d2:", 2},
        {"sp3d2+", 1},
        {"sp3d2~", 1},
        {"sp3d2^", 1},
        {"sp3d2`", 0},
        {"sp3d2'", 0},
        {"3d(c)", 0},
        {"3d(d)", 0},
        {"3d(e)", 0}}},
      {"selenium pd gives the leftover electron to a p orbital",
       34,
       "pd",
       {{"4s", 2},
        {"pd`", 1},
        {"4p(y)", 2},
        {"4p(z)", 2},
        {"pd'", 1},
        {"3d(b)", 2},
        {"3d(c)", 2},
        {"3d(d)", 2},
        {"3d(e)", 2}}},
      // The s step finds a d lobe named earlier: it holds one electron and
      // its name contains an 's', so the 4s orbital stays as it is.
      {"titanium d3s relabels its own lobe",
       22,
       "d3s",
       {{"4s", 2},
        {"3p(x)", 2},
        {"3p(y)", 2},
        {"3p(z)", 2},
        {"d3s`", 1},
        {"3d(b)", 0},
        {"3d(c)", 0},
        {"d3s'", 1},
        {"d3s^", 0}}},
      {"nickel dsp2 names an empty d slot and leaves the lobes unfilled",
       28,
       "dsp2",
       {{"dsp2^", 2},
        {"dsp2`", 0},
        {"dsp2'", 0},
        {"4p(z)", 0},
        {"3d(a)", 2},
        {"3d(b)", 2},
        {"3d(c)", 2},
        {"3d(d)", 2},
        {"dsp2~", 0}}},
      {"phosphorus dsp3 takes the singly filled p orbitals",
       15,
       "dsp3",
       {{"dsp3~", 2},
        {"dsp3^", 1},
        {"dsp3`", 1},
        {"dsp3'", 1},
        {"dsp3+", 0},
        {"3d(b)", 0},
        {"3d(c)", 0},
        {"3d(d)", 0},
        {"3d(e)", 0}}},
      {"molybdenum d4s leaves one d orbital plain",
       42,
       "d4s",
       {{"d4s'", 1},
        {"4p(x)", 2},
        {"4p(y)", 2},
        {"4p(z)", 2},
        {"d4s+", 1},
        {"d4s~", 1},
        {"d4s^", 1},
        {"d4s`", 1},
        {"4d(e)", 1}}},
      {"molybdenum d5s uses every d orbital",
       42,
       "d5s",
       {{"d5s'", 1},
        {"4p(x)", 2},
        {"4p(y)", 2},
        {"4p(z)", 2},
        {"d5s:", 1},
        {"d5s+", 1},
        {"d5s~", 1},
        {"d5s^", 1},
        {"d5s`", 1}}},
      {"carbon sp2_5 names its lobes after the whole hybrid",
       6,
       "sp2_5",
       {{"sp2_5^", 1},
        {"2p(x)", 1},
        {"sp2_5`", 1},
        {"sp2_5'", 1},
        {"3d(a)", 0},
        {"3d(b)", 0},
        {"3d(c)", 0},
        {"3d(d)", 0},
        {"3d(e)", 0}}},
      {"zinc sp splits the s pair over both lobes",
       30,
       "sp",
       {{"sp`", 1},
        {"sp'", 1},
        {"4p(y)", 0},
        {"4p(z)", 0},
        {"3d(a)", 2},
        {"3d(b)", 2},
        {"3d(c)", 2},
        {"3d(d)", 2},
        {"3d(e)", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConstructionSlots slots = ValenceSlots(c.element);
    // The slots are compared only if the hybrid was recognised, as a refused one would leave the
    // plain orbitals in place.
    ASSERT_TRUE(RunHybridProgram(slots, c.hybrid));
    EXPECT_EQ(AsList(slots), c.expected);
  }
}

// Names have to match exactly: "SP3" fails on its case and "sp3 " on its trailing space. A refused
// name leaves every slot as ValenceSlots made it.
TEST(HybridProgramTest, UnknownHybridsKeepThePlainOrbitals) {
  for (const char* hybrid : {"s", "p", "p2", "sp5", "sd", "d2sp2", "p3d", "SP3", "sp3 ", ""}) {
    ConstructionSlots slots = ValenceSlots(6);
    EXPECT_FALSE(RunHybridProgram(slots, hybrid)) << hybrid;
    EXPECT_EQ(AsList(slots), AsList(ValenceSlots(6))) << hybrid;
  }
}

TEST(BuildAtomOrbitalsTest, PlaceholderItemsBuildNoLobes) {
  // "No Ions" as a hybrid still reaches the lobe step, which must refuse it.
  for (const char* entry : {"C[No Hybrids]", "C[No Ions]", "C[No Hybrids][-1]"}) {
    const AtomEntry e = ParseAtomEntry(entry);
    ConstructionSlots expected = ValenceSlots(6);
    // A charge still counts when no lobes are built. A negative charge means electrons to add,
    // hence the changed sign: for -1, carbon's empty 2p(x) goes from 0 to 1.
    if (e.charge < 0) AddElectrons(expected, -e.charge);
    EXPECT_EQ(AsList(BuildAtomOrbitals(6, e)), AsList(expected)) << entry;
  }
}

TEST(BuildAtomOrbitalsTest, ChargeComesBeforeTheLobes) {
  // Oxygen given two electrons: they go to the first empty slots, the d
  // orbitals, which the sp3 lobes then do not share; the lobes keep six.
  const ConstructionSlots slots = BuildAtomOrbitals(8, ParseAtomEntry("O[-2][sp3]"));
  // The six electrons of the lobes are dealt one to each of the four, and the remaining two go to
  // the first two lobes, giving 2, 2, 1, 1. The two added ones stay in "3d(a)" and "3d(b)".
  EXPECT_EQ(AsList(slots), (Orbitals{{"sp3~", 2},
                                     {"sp3^", 2},
                                     {"sp3`", 1},
                                     {"sp3'", 1},
                                     {"3d(a)", 1},
                                     {"3d(b)", 1},
                                     {"3d(c)", 0},
                                     {"3d(d)", 0},
                                     {"3d(e)", 0}}));
}

}  // namespace
}  // namespace wkalv
