/*
 * Checks how the builder breaks bonds and how it writes the formula of a group. The bond tests
 * load a small structure as text, call BreakBond once and compare the log, the orbital entries,
 * the bond order and the atom's place and group with what is expected. The formula tests fill the
 * model atom by atom and read the formula of atom 1, whose elements follow the electronegativity
 * table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bonding/bond_builder_fixture.h"
#include "model/element_tables.h"

namespace wkalv::test {
namespace {

TEST_F(BondBuilderTest, BreakingADoubleBondFreesBothOrbitalsOnEachSide) {
  // The last number of a marked orbital entry is the partner atom: the p orbitals of atoms 1 and 2
  // name each other, while the 2s of atom 2 and the 1s of atom 3 hold the bond to hydrogen.
  Load(AtomLines(1, "N", 0, 0, 0, 740, 1,
                 {{"2s", 2}, {"2p(x)", 1, kMark, 2}, {"2p(y)", 1, kMark, 2}, {"2p(z)", 1}}) +
       AtomLines(2, "N", 1480, 0, 0, 740, 1,
                 {{"2p(x)", 1, kMark, 1}, {"2p(y)", 1, kMark, 1}, {"2s", 1, kMark, 3}}) +
       AtomLines(3, "H", 1480, 1100, 0, 375, 1, {{"1s", 1, kMark, 2}}));
  builder_.BreakBond(2, 5000, 100);

  EXPECT_EQ(Log(), std::vector<std::string>{"HN2 -> HN + N - 418kJ/mol"});
  for (const char* p : {"2p(x)", "2p(y)"}) {
    EXPECT_TRUE(WorkHas(1, "N", {p, 1})) << p;
    EXPECT_TRUE(WorkHas(2, "N", {p, 1})) << p;
  }
  // Only the bond to the first partner breaks.
  EXPECT_TRUE(WorkHas(2, "N", {"2s", 1, kMark, 3}));
  EXPECT_TRUE(WorkHas(3, "H", {"1s", 1, kMark, 2}));
  EXPECT_EQ(model_.BondOrder(1, 2), 0);
  EXPECT_EQ(Atom(2).pos_x, 5000);
  EXPECT_EQ(Atom(2).pos_y, 100);
  EXPECT_EQ(Atom(2).group, 0);
  EXPECT_EQ(Atom(1).group, 1);
  EXPECT_TRUE(document_.modified);
}

TEST_F(BondBuilderTest, BreakingAFreeAtomOnlyMovesIt) {
  Load(AtomLines(1, "O", 0, 0, 0, 700, 0, {{"2sp3'", 1}, {"2sp3~", 2}}));
  // These orbitals carry no mark, so there is no bond to break; the text is kept beforehand to
  // show that no entry changes.
  const std::string work = Work();
  builder_.BreakBond(1, 300, 400);
  EXPECT_EQ(Work(), work);
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Atom(1).pos_x, 300);
  EXPECT_EQ(Atom(1).pos_y, 400);
}

// Formulas depend only on the tables, so these build the model in memory.
class GroupFormulaTest : public BondBuilderTest {
 protected:
  void Add(const std::string& symbol, int group) {
    // Atoms are numbered from 1 without gaps, so the next number is the count plus one.
    const int i = model_.AtomCount() + 1;
    model_.AddAtom(i, {0, 0, 0, 100, 100, 100, 0, 0, 0, 0, static_cast<int16_t>(group)});
    model_.SetSymbol(i, symbol);
  }
};

TEST_F(GroupFormulaTest, CountsTheGroupByRisingElectronegativity) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, int>> atoms;
    std::string formula;  // of atom 1
  } cases[] = {
      {"in no group: its own symbol", {{"C", 0}, {"H", 0}}, "C"},
      {"methane", {{"C", 1}, {"H", 1}, {"H", 1}, {"H", 1}, {"H", 1}}, "H4C"},
      {"water beside another group", {{"O", 2}, {"H", 2}, {"H", 2}, {"H", 3}, {"O", 3}}, "H2O"},
      // Carbon and sulphur are equal; the exchange sort carries carbon past
      // sulphur when hydrogen comes to the front.
      {"methanethiol", {{"C", 1}, {"S", 1}, {"H", 1}, {"H", 1}, {"H", 1}, {"H", 1}}, "H4SC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Numbering must start again for each case, since the formula is asked for atom 1.
    model_.ClearModel();
    for (const auto& [symbol, group] : c.atoms) Add(symbol, group);
    EXPECT_EQ(builder_.GroupFormula(1), c.formula);
  }
}

TEST_F(GroupFormulaTest, MoreThanThirtyTwoElementsAllAppear) {
  const char* const elements[] = {"H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne",
                                  "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",
                                  "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",
                                  "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr"};
  for (const char* e : elements) Add(e, 1);
  const std::string formula = builder_.GroupFormula(1);
  // Split into element symbols: a capital and the small letters after it.
  std::vector<std::string> symbols;
  for (char ch : formula) {
    if (std::isupper(static_cast<unsigned char>(ch)))
      symbols.emplace_back(1, ch);
    else if (std::islower(static_cast<unsigned char>(ch)))
      symbols.back() += ch;
    else
      ADD_FAILURE() << "a count in " << formula;
  }
  // Forty elements went in once each; 40 symbols and 40 distinct ones together rule out both a
  // lost and a repeated element.
  EXPECT_EQ(symbols.size(), 40u) << formula;
  EXPECT_EQ(std::set<std::string>(symbols.begin(), symbols.end()).size(), 40u);
  // Equal neighbours pass, because elements such as carbon and sulphur tie.
  for (size_t i = 1; i < symbols.size(); ++i)
    EXPECT_LE(Electronegativity(symbols[i - 1]), Electronegativity(symbols[i])) << formula;
}

}  // namespace
}  // namespace wkalv::test
