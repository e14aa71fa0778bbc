// The hybrids with one electron in each lobe that atoms with five or six
// bonds take: the third period's s, p and empty d orbitals, and from the
// fourth period on the outer shell's empty d orbitals, the filled inner ones
// the element tables give staying in the core. The Periodic Table offers them.
#include <gtest/gtest.h>

#include <string>

#include "matter/covalent_entries.h"
#include "matter/orbital_construction.h"
#include "model/element_tables.h"

namespace wkalv {
namespace {

TEST(PromotedHybridTest, LobesTakeTheEmptyDOrbitalsOfTheOuterShell) {
  struct Case {
    const char* entry;
    int element;
    int singles, pairs;  // lobes holding one and two electrons
    int electrons;       // in all the slots
    const char* d;       // the shell of the d orbitals left over
  } const cases[] = {
      {"S[sp3d2h]", 16, 6, 0, 6, "3d("},   // SF6
      {"P[sp3d]", 15, 5, 0, 5, "3d("},     // PCl5
      {"As[sp3d]", 33, 5, 0, 5, "4d("},    // AsF5
      {"Se[sp3d2h]", 34, 6, 0, 6, "4d("},  // SeF6
      {"Br[sp3d2h]", 35, 5, 1, 7, "4d("},  // BrF5: one lone pair
      {"Br[sp3d]", 35, 3, 2, 7, "4d("},    // BrF3
      {"I[sp3d2h]", 53, 5, 1, 7, "5d("},   // IF5
      {"Xe[sp3d2h]", 54, 4, 2, 8, "5d("},  // XeF4: two lone pairs
      {"Xe[sp3d]", 54, 2, 3, 8, "5d("},    // XeF2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const AtomEntry entry = ParseAtomEntry(c.entry);
    const ConstructionSlots slots = BuildAtomOrbitals(c.element, entry);
    int singles = 0, pairs = 0, electrons = 0;
    for (const OrbitalSlot& s : slots) {
      electrons += s.electrons;
      if (!IsPromotedLobe(s.name)) {
        // What is not a lobe is an empty d orbital of the outer shell.
        if (s.name.find("d(") != std::string::npos) {
          EXPECT_EQ(s.name.substr(0, 3), c.d) << s.name;
          EXPECT_EQ(s.electrons, 0) << s.name;
        }
        continue;
      }
      singles += s.electrons == 1;
      pairs += s.electrons == 2;
    }
    EXPECT_EQ(singles, c.singles);
    EXPECT_EQ(pairs, c.pairs);
    EXPECT_EQ(electrons, c.electrons);
    // The export counts the atom's electrons against the element's less the core.
    int valence = 0;
    for (int k = 0; k < kOrbitalSlots; ++k) valence += OrbitalElectrons(c.element, k);
    EXPECT_EQ(valence - InnerDElectrons(c.element), c.electrons);
    // The Periodic Table offers the entry.
    EXPECT_NE(PeriodicTableHybrids(c.element).find(entry.hybrid + ","), std::string::npos);
  }
}

TEST(PromotedHybridTest, OnlyElementsThatBondThatOftenTakeThem) {
  for (int e : {6, 7, 8, 9, 10, 26, 31}) {  // C N O F Ne, iron, gallium
    SCOPED_TRACE(e);
    EXPECT_EQ(PromotedHybridList(e), "");
    EXPECT_EQ(InnerDElectrons(e), 0);
  }
  // The table's own hybrids of heavier elements keep their filled d orbitals.
  const ConstructionSlots slots = BuildAtomOrbitals(34, ParseAtomEntry("Se[sp3d2]"));
  int electrons = 0;
  for (const OrbitalSlot& s : slots) electrons += s.electrons;
  EXPECT_EQ(electrons, 16);
  EXPECT_FALSE(IsPromotedLobe("sp3d2~"));
  EXPECT_TRUE(IsPromotedLobe("sp3d2h~"));
}

}  // namespace
}  // namespace wkalv
