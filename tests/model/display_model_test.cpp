/*
 * Checks the display model's atom, bond and group tables through its public calls, with a headless
 * user interface in place of the window, message boxes and colour list. Each test starts from a
 * newly built fixture, puts in atoms, changes their records and reads the result back from the
 * model or from what the interface recorded. Atom numbers start at 1, and the count walks up from
 * there until it meets a number not in use. Bond changes, clearing and reloading are watched
 * through counters hooked into the model's callbacks.
 */
#include "model/display_model.h"

#include <gtest/gtest.h>

#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

class DisplayModelTest : public ::testing::Test {
 protected:
  // Leaves y, z, the three angles and the colour at 0, so a colour seen later was set by the test
  // itself or by the call it checks.
  void Add(int i, int16_t x = 0, int16_t group = 0, int16_t radius = 100) {
    model.AddAtom(i, {x, 0, 0, radius, radius, radius, 0, 0, 0, 0, group});
  }
  // Declared before the model, which is built on it and reports to it: members are constructed in
  // this order and destroyed in reverse.
  HeadlessUi ui;
  DisplayModel model{ui};
};

TEST_F(DisplayModelTest, StartsEmptyWithDefaults) {
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_FALSE(model.InUse(1));
  EXPECT_EQ(model.next_atom(), 1);
  // The default is a single-precision constant widened to double, which does not equal the double
  // 1e-9, so the expected value needs the same cast.
  EXPECT_EQ(model.view_size(), static_cast<double>(1e-9f));
  EXPECT_EQ(model.time_step(), static_cast<double>(2e-13f));
  EXPECT_EQ(model.temperature(), 300);
  EXPECT_EQ(model.view_dir(), kViewFront);
}

// Atom 5 alone moves the next number to 6, one past the highest used, but the count stops at the
// unused number 1 and gives 0.
TEST_F(DisplayModelTest, AtomAfterAGapIsNotWalked) {
  Add(5);
  EXPECT_EQ(model.next_atom(), 6);
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(model.NextGroupId(), 1);
}

// Numbers 0 and 512 lie just outside the usable 1 to 511. A refused atom must add no mass and use
// up no number. The recorded messages are cleared every round so that the count belongs to one
// call.
TEST_F(DisplayModelTest, AddAtomOutOfRangeShowsMessageAndChangesNothing) {
  for (int i : {0, 512, -3}) {
    ui.messages.clear();
    Add(i);
    ASSERT_EQ(ui.messages.size(), 1u) << i;
    EXPECT_EQ(ui.messages[0].text, "Maximum Number of Atoms exceeded");
    EXPECT_EQ(ui.messages[0].caption, "");
    EXPECT_EQ(ui.messages[0].style, kMbOk | kMbIconQuestion);
    EXPECT_EQ(model.total_mass(), 0);
    EXPECT_EQ(model.next_atom(), 1);
  }
}

// AddAtom adds the mass the record holds, 1 for a cleared one. The symbol's mass is stored as the
// whole number 12, while RecomputeTotalMass sums the exact 12.011, so the total needs recomputing
// once symbols are set.
TEST_F(DisplayModelTest, AddAtomCountsTheMassItHasAtThatMoment) {
  Add(1);
  EXPECT_DOUBLE_EQ(model.total_mass(), kAtomicMassKg);  // cleared mass 1
  model.SetSymbol(1, "C");
  model.SetMassFromSymbol(1, "C");
  EXPECT_EQ(model.Atom(1).mass, 12);
  model.RecomputeTotalMass();
  EXPECT_DOUBLE_EQ(model.total_mass(), static_cast<double>(12.011f) * kAtomicMassKg);
}

// From 1, 509 steps give 510 and the next reaches 511 silently. Each step after that stays at 511
// and shows one more message.
TEST_F(DisplayModelTest, AdvanceNextAtomStopsAt511WithMessage) {
  for (int i = 0; i < 509; ++i) model.AdvanceNextAtom();
  EXPECT_EQ(model.next_atom(), 510);
  model.AdvanceNextAtom();
  EXPECT_EQ(model.next_atom(), 511);
  EXPECT_TRUE(ui.messages.empty());
  model.AdvanceNextAtom();
  EXPECT_EQ(model.next_atom(), 511);
  ASSERT_EQ(ui.messages.size(), 1u);
  model.AdvanceNextAtom();
  EXPECT_EQ(model.next_atom(), 511);
  EXPECT_EQ(ui.messages.size(), 2u);
}

// Row 3 has four slots, and partner 0 marks a free one. Repeating 7 raises its order to 2, a new
// partner takes the next free slot, and adding 0 does nothing, so 7, 9, 10 and 11 fill the row
// before 12 arrives.
TEST_F(DisplayModelTest, BondPartnersRaiseOrderAndDropAFifth) {
  model.AddBondPartner(3, 7);
  model.AddBondPartner(3, 7);
  EXPECT_EQ(model.bonds()[3][0].partner, 7);
  EXPECT_EQ(model.bonds()[3][0].order, 2);
  model.AddBondPartner(3, 9);
  EXPECT_EQ(model.bonds()[3][1].partner, 9);
  EXPECT_EQ(model.bonds()[3][1].order, 1);
  EXPECT_EQ(model.BondOrder(3, 7), 2);
  EXPECT_EQ(model.BondOrder(3, 8), 0);
  model.AddBondPartner(3, 0);
  EXPECT_EQ(model.bonds()[3][2].partner, 0);
  model.AddBondPartner(3, 10);
  model.AddBondPartner(3, 11);
  model.AddBondPartner(3, 12);  // no free slot
  for (const BondSlot& s : model.bonds()[3]) EXPECT_NE(s.partner, 12);
  EXPECT_TRUE(model.IsBonded(3));
  EXPECT_FALSE(model.IsBonded(4));
}

// Groups 2, 7 and 1000 give 8: the highest number below 1000, plus one.
TEST_F(DisplayModelTest, NextGroupIdIgnoresGroupsFrom1000) {
  Add(1, 0, 2);
  Add(2, 0, 7);
  Add(3, 0, 1000);
  EXPECT_EQ(model.NextGroupId(), 8);
}

// The charge needs a sign before "ion"; sp3' and a bare ion leave the old value. Only one digit
// counts: -ion18 gives -8, not -18.
TEST_F(DisplayModelTest, ChargeFromOrbitalName) {
  struct Case {
    const char* name;
    int16_t before, after;
  } cases[] = {
      {"+ion2'", 0, 2}, {"-ion3^", 0, -3}, {"sp3'", 5, 5}, {"ion", 4, 4}, {"-ion18", 0, -8},
  };
  for (const Case& c : cases) {
    model.Atom(1).charge = c.before;
    model.SetChargeFromOrbital(1, c.name);
    EXPECT_EQ(model.Atom(1).charge, c.after) << c.name;
  }
}

// The sp3 name sets about 1.901, while 2s carries no angle, so the value from the call before must
// survive.
TEST_F(DisplayModelTest, BondAngleKeptWhenNameCarriesNone) {
  model.SetBondAngleFromOrbital(1, "sp3'");
  EXPECT_FLOAT_EQ(model.Atom(1).bond_angle, 1.9010550f);
  model.SetBondAngleFromOrbital(1, "2s");
  EXPECT_FLOAT_EQ(model.Atom(1).bond_angle, 1.9010550f);
}

// Two atoms of O make one entry, the empty symbol makes none, and C sorts ahead of O although it
// came second. The record holds four characters of a symbol, so Abcdefg is cut.
TEST_F(DisplayModelTest, SymbolsFillTheSortedColourListOnce) {
  Add(1);
  Add(2);
  Add(3);
  model.SetSymbol(1, "O");
  model.SetSymbol(2, "C");
  model.SetSymbol(3, "O");
  model.SetSymbol(3, "");
  ASSERT_EQ(ui.color_panel().ListCount(kSymbolList), 2);
  EXPECT_EQ(ui.color_panel().ListText(kSymbolList, 0), "C");
  EXPECT_EQ(ui.color_panel().ListSelection(kSymbolList), 0);
  model.SetSymbol(1, "Abcdefg");
  EXPECT_STREQ(model.Atom(1).symbol, "Abcd");
}

// Reading has to pick one colour when atoms of an element differ, while setting writes to both
// atoms. A symbol that no atom carries gives 31.
TEST_F(DisplayModelTest, ColoursBySymbol) {
  Add(1);
  Add(2);
  model.SetSymbol(1, "C");
  model.SetSymbol(2, "C");
  EXPECT_EQ(model.ColorOfSymbol("N"), 31);
  model.Atom(1).color = 5;
  model.Atom(2).color = 9;
  EXPECT_EQ(model.ColorOfSymbol("C"), 9);  // the highest-numbered atom
  model.SetColorForSymbol("C", -20000);
  EXPECT_EQ(model.Atom(1).color, -20000);
  EXPECT_EQ(model.Atom(2).color, -20000);
}

// The top bit of the 16-bit colour is the mark. Atom 1 has it clear and takes hydrogen's 0xFFFF,
// atom 2 keeps its 0x8005, and the unknown Xx falls back to 31. The casts compare the signed field
// as raw bits.
TEST_F(DisplayModelTest, ElementColoursOnlyWhereTheMarkIsClear) {
  Add(1);
  Add(2);
  Add(3);
  model.SetSymbol(1, "H");
  model.SetSymbol(2, "H");
  model.SetSymbol(3, "Xx");
  model.Atom(2).color = static_cast<int16_t>(0x8005);
  model.ApplyElementColors();
  EXPECT_EQ(static_cast<uint16_t>(model.Atom(1).color), 0xFFFF);
  EXPECT_EQ(static_cast<uint16_t>(model.Atom(2).color), 0x8005);
  EXPECT_EQ(model.Atom(3).color, 31);
}

TEST_F(DisplayModelTest, ClearResetsTablesAndChecksAll) {
  int resets = 0;
  model.on_clear = [&] { ++resets; };
  Add(1);
  model.SetSymbol(1, "N");
  model.Atom(1).vel_x = 42;
  model.AddBondPartner(1, 2);
  model.set_selected_group(3);
  model.SelectAtom(1);
  // A second selection moves atom 1 into the previous one, so the checks below can see both being
  // reset.
  model.SelectAtom(2);
  ui.panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateSigma);
  model.ClearModel();
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(model.next_atom(), 1);
  EXPECT_EQ(model.selected_group(), 0);
  EXPECT_EQ(model.selected_atom(), 0);
  EXPECT_EQ(model.previous_selected_atom(), 0);
  EXPECT_EQ(model.bonds()[1][0].partner, 0);
  EXPECT_EQ(ui.panel().GetCheck(kRotateAll), 1);
  EXPECT_EQ(ui.panel().GetCheck(kRotateSigma), 0);
  for (int i = 0; i < kMaxAtoms; ++i) {
    EXPECT_EQ(model.Atom(i).mass, 1);
    EXPECT_EQ(model.draw_order()[i], -1);
  }
  // Symbol and velocities survive until the record is written again.
  EXPECT_STREQ(model.Atom(1).symbol, "N");
  EXPECT_EQ(model.Atom(1).vel_x, 42);
}

// The hook only counts here, so the model stays empty after the clear; a hook that loads the file
// would put the atoms back at the new scale.
TEST_F(DisplayModelTest, SetViewSizeClearsReloadsAndRepaints) {
  int reloads = 0;
  model.reload_work_file = [&] { ++reloads; };
  Add(1);
  model.SetViewSize(2e-9);
  EXPECT_EQ(model.view_size(), 2e-9);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(ui.view_repaints, 1);
}

// Each view picks and negates axes: the top view draws z = 300 at y = -300 with depth -200, and
// the left view draws it at x = -300. A direction that is no view gives 0 throughout.
TEST_F(DisplayModelTest, ProjectionOfAPointInEveryView) {
  // (x, y, z) = (100, 200, 300)
  struct Case {
    int16_t view;
    double x, y;
    int16_t depth;
  } cases[] = {
      {kViewBack, -100, 200, -300},
      {kViewBottom, 100, 300, 200},
      {kViewFront, 100, 200, 300},
      {kViewLeft, -300, 200, -100},
      {kViewRight, 300, 200, 100},
      {kViewTop, 100, -300, -200},
      {1234, 0, 0, 0},
  };
  model.AddAtom(1, {100, 200, 300, 10, 10, 10, 0, 0, 0, 0, 0});
  for (const Case& c : cases) {
    model.set_view_dir(c.view);
    // ProjectX takes x and z, and ProjectY takes y and z, because in these views y never becomes
    // the horizontal axis nor x the vertical one.
    EXPECT_EQ(model.ProjectX(100, 300), c.x) << c.view;
    EXPECT_EQ(model.ProjectY(200, 300), c.y) << c.view;
    EXPECT_EQ(model.Depth(1), c.depth) << c.view;
  }
}

// MoveAtomTo undoes the projection: in the top view the vertical axis is -z, so 40 stores z = -40,
// and the model's y, which is the depth there, stays 2.
TEST_F(DisplayModelTest, MoveAtomToByView) {
  int rebuilds = 0;
  model.on_bonds_changed = [&] { ++rebuilds; };
  model.AddAtom(1, {1, 2, 3, 10, 10, 10, 0, 0, 0, 0, 0});
  model.set_view_dir(kViewTop);
  model.MoveAtomTo(1, 100, 40);
  EXPECT_EQ(model.Atom(1).pos_x, 100);
  EXPECT_EQ(model.Atom(1).pos_y, 2);
  EXPECT_EQ(model.Atom(1).pos_z, -40);
  model.set_view_dir(kViewLeft);
  model.MoveAtomTo(1, 7, 8);
  EXPECT_EQ(model.Atom(1).pos_z, -7);
  EXPECT_EQ(model.Atom(1).pos_y, 8);
  EXPECT_EQ(rebuilds, 2);
  model.set_view_dir(0);
  model.MoveAtomTo(1, 9, 9);  // no view: the atom stays, the bond list is still rebuilt
  EXPECT_EQ(model.Atom(1).pos_x, 100);
  EXPECT_EQ(rebuilds, 3);
}

}  // namespace
}  // namespace wkalv
