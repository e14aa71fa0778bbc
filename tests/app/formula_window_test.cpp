// Window > Formula through the dispatcher: the drawing follows each change
// after it is made, changes faster than the drawing are drawn once, the
// selection and the picks are marked, a click selects.
#include "app/formula_fixture.h"

namespace wkalv::test {
namespace {

TEST_F(FormulaWindowTest, EachChangeIsDrawnAfterItAndOverTakenOnesNotAtAll) {
  Send(kCmdFormula);
  EXPECT_TRUE(formula.is_open());
  RunEventLoop();
  EXPECT_EQ(formula.TextLine(), "No atoms");

  FromSmiles("O");
  // The change is made and shown; its drawing waits for the event loop.
  EXPECT_TRUE(model.InUse(3));
  EXPECT_TRUE(formula.stale());
  EXPECT_EQ(formula.TextLine(), "No atoms");
  RunEventLoop();
  EXPECT_FALSE(formula.stale());
  EXPECT_EQ(formula.TextLine(), "H2O, 18.02 g/mol");

  // Three changes before the loop runs: one drawing, of the last.
  const int before = formula.layouts_made();
  Send(kCmdClear);
  FromSmiles("C");
  Send(kCmdUndo);
  EXPECT_EQ(queue.size(), 1u);
  RunEventLoop();
  EXPECT_EQ(formula.layouts_made(), before + 1);
  EXPECT_EQ(formula.TextLine(), "No atoms");

  Send(kCmdRedo);
  RunEventLoop();
  EXPECT_EQ(formula.TextLine(), "CH4, 16.04 g/mol");

  // A move is no change of the formula: no new layout.
  const int moved = formula.layouts_made();
  Send(kRotateUp);
  Send(kCmdEnlargeView);
  RunEventLoop();
  EXPECT_EQ(formula.layouts_made(), moved);

  // Closed, the window draws nothing; opened again, the model as it is.
  formula.Close();
  FromSmiles("N");
  EXPECT_TRUE(queue.empty());
  Send(kCmdFormula);
  RunEventLoop();
  EXPECT_EQ(formula.TextLine(), "CH7N, 33.07 g/mol") << "From SMILES adds beside the model";
}

TEST_F(FormulaWindowTest, WithoutAnEventLoopEachChangeIsDrawnAtOnce) {
  formula.post = nullptr;
  Send(kCmdFormula);
  FromSmiles("O");
  EXPECT_FALSE(formula.stale());
  EXPECT_EQ(formula.TextLine(), "H2O, 18.02 g/mol");
  Send(kCmdUndo);
  EXPECT_EQ(formula.TextLine(), "No atoms");
}

TEST_F(FormulaWindowTest, BondsAndBreaksAreFollowed) {
  Send(kCmdFormula);
  AddAtoms({1, 1});
  RunEventLoop();
  EXPECT_TRUE(formula.drawing().bonds.empty());
  ui.QueueDialog(DialogScript().Press(kBsOk));
  ASSERT_EQ(wb.bond_builder().FormBond(2, 1, 0, 0), 1);
  RunEventLoop();
  ASSERT_EQ(formula.drawing().bonds.size(), 1u);
  EXPECT_EQ(formula.TextLine(), "H2, 2.02 g/mol");
  wb.bond_builder().BreakBond(2, 3000, 3000);
  RunEventLoop();
  EXPECT_TRUE(formula.drawing().bonds.empty());
  // Both are single electrons again.
  for (const FormulaAtom& a : formula.drawing().atoms) EXPECT_EQ(a.radicals, 1);
}

TEST_F(FormulaWindowTest, ACrystalShowsItsFormulaUnit) {
  Send(kCmdFormula);
  DialogScript cell;
  for (int axis = 0; axis < 3; ++axis) cell.SetText(CrystalEditId(0, axis), "5.64");
  cell.SelectText(kCrCornerList, "Na 1 ")
      .SelectText(kCrFaceList, "Na 1 ")
      .SelectText(kCrEdgeList, "Cl -1 ")
      .SelectText(kCrCenterList, "Cl -1 ")
      .Press(kCrOk);
  ui.QueueDialog(std::move(cell));
  Send(kCmdCrystal);
  RunEventLoop();
  EXPECT_EQ(formula.drawing().cell_formula, "NaCl");
  EXPECT_TRUE(formula.drawing().atoms.empty()) << "a cell is no molecule to draw";
  EXPECT_NE(formula.TextLine().find("Z = 4"), std::string::npos) << formula.TextLine();
  Send(kCmdClear);
  RunEventLoop();
  EXPECT_EQ(formula.drawing().cell_formula, "");
}

TEST_F(FormulaWindowTest, TheSelectionAndThePicksAreMarkedAndAClickSelects) {
  Send(kCmdFormula);
  FromSmiles("CO");
  FromSmiles("O", kCmdFromSmiles);  // beside it: a second group
  RunEventLoop();
  ASSERT_EQ(formula.drawing().atoms.size(), 9u);
  EXPECT_TRUE(formula.Marks().highlighted.empty());

  const QRectF target(0, 0, 600, 400);
  const int oxygen_of_water = 7;
  ASSERT_EQ(model.Atom(oxygen_of_water).symbol, std::string("O"));
  const int shown = repaints;
  EXPECT_EQ(formula.Click(target, AtomPoint(oxygen_of_water, target), false), oxygen_of_water);
  EXPECT_EQ(model.selected_atom(), oxygen_of_water);
  EXPECT_EQ(model.selected_group(), model.Atom(oxygen_of_water).group);
  EXPECT_EQ(ui.status_text, "Selected: H2O (atom 7)");
  EXPECT_EQ(formula.Marks().highlighted, (std::vector<int>{7, 8, 9}));
  EXPECT_GT(repaints, shown) << "the new mark is painted";

  // Ctrl+click picks for Measure, numbered in order, as in the 3-D view.
  formula.Click(target, AtomPoint(1, target), true);
  formula.Click(target, AtomPoint(2, target), true);
  const FormulaMarks marks = formula.Marks();
  ASSERT_EQ(marks.picks.size(), 2u);
  EXPECT_EQ(marks.picks[0].atom, 1);
  EXPECT_EQ(marks.picks[1].atom, 2);
  EXPECT_EQ(wb.measure().picks().atoms().size(), 2u);
  // A pick made in the view is marked in the formula too.
  wb.measure().Click(3);
  EXPECT_EQ(formula.Marks().picks.size(), 3u);
  // Ctrl+click on the paper clears them, a plain click there selects nothing new.
  formula.Click(target, QPointF(1, 1), true);
  EXPECT_TRUE(formula.Marks().picks.empty());
  EXPECT_EQ(formula.Click(target, QPointF(1, 1), false), 0);
  EXPECT_EQ(model.selected_atom(), oxygen_of_water);
}

}  // namespace
}  // namespace wkalv::test
