#include "model/formula.h"

#include <gtest/gtest.h>

#include <cstring>

#include "model/display_model.h"
#include "ui/headless_ui.h"

namespace wkalv {
namespace {

TEST(FormulaTest, HillOrder) {
  const struct {
    ElementCounts counts;
    const char* formula;
  } cases[] = {
      {{{"H", 4}, {"C", 1}}, "CH4"},
      {{{"O", 1}, {"H", 6}, {"C", 2}}, "C2H6O"},
      {{{"N", 1}, {"O", 2}, {"C", 2}, {"H", 5}}, "C2H5NO2"},  // glycine
      {{{"Cl", 1}, {"C", 1}, {"Br", 1}, {"H", 3}}, "CH3BrCl"},
      {{{"O", 2}, {"C", 1}}, "CO2"},  // carbon without hydrogen
      {{{"O", 1}, {"H", 2}}, "H2O"},  // without carbon, H is one of the alphabet
      {{{"Na", 1}, {"Cl", 1}}, "ClNa"},
      {{{"N", 1}, {"H", 3}}, "H3N"},
      {{{"He", 1}}, "He"},
      {{{"C", 0}, {"O", 1}, {"H", 2}}, "H2O"},  // a zero count is no carbon
      {{}, ""},
      {{{"2H", 2}, {"O", 1}}, "[2H]2O"},  // an isotope in brackets, its count after
      {{{"13C", 1}, {"H", 4}}, "[13C]H4"},
  };
  for (const auto& c : cases) EXPECT_EQ(HillFormula(c.counts), c.formula);
}

TEST(FormulaTest, GroupsAndTheWholeModel) {
  HeadlessUi ui;
  DisplayModel model(ui);
  // Methane in group 1, a water in group 2, a lone helium.
  const struct {
    const char* symbol;
    int16_t group;
  } atoms[] = {{"H", 1}, {"C", 1}, {"H", 1}, {"O", 2}, {"H", 1},
               {"H", 2}, {"H", 1}, {"H", 2}, {"He", 0}};
  int i = 1;
  for (const auto& a : atoms) {
    model.AddAtom(i, {.radius_x = 100, .radius_y = 100, .radius_z = 100, .group = a.group});
    std::strncpy(model.Atom(i).symbol, a.symbol, sizeof model.Atom(i).symbol - 1);
    ++i;
  }
  EXPECT_EQ(HillFormula(GroupElements(model, 1)), "CH4");
  EXPECT_EQ(HillFormula(GroupElements(model, 6)), "H2O");
  EXPECT_EQ(HillFormula(GroupElements(model, 9)), "He");
  EXPECT_EQ(HillFormula(GroupElements(model, 10)), "");
  EXPECT_EQ(HillFormula(ModelElements(model)), "CH6HeO");
}

}  // namespace
}  // namespace wkalv
