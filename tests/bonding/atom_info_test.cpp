/*
 * Tests the atom information box of the bond builder: its description, its bond geometry and its
 * Delete button. Each test loads atom records into the fixture's model, queues the button press
 * that will answer the dialog, and only then calls ShowAtomInfo, so the box opens and closes
 * within that call. The results are read afterwards from the closed dialog, the model, the work
 * file and the builder's own text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bonding/bond_builder_fixture.h"
#include "ui/ids.h"

namespace wkalv::test {
namespace {

TEST_F(BondBuilderTest, AtomInformationBoxDescribesTheAtom) {
  // The mass is the element's standard atomic mass with the table's digits.
  // The location and speed are multiplied by the view size before the
  // division by 100: at 5e-10 the other order moves the third digit of
  // 463, 2030 and -7990 (2.32e-09, 1.02e-08, -4e-08).
  struct Place {
    // Model units set after the load, so the printed location comes from exactly these integers:
    // 463 * 5e-10 / 100 = 2.315e-09, shown as 2.31e-09.
    double view_size = 1e-9;
    int16_t x, y, z;
  };
  const struct {
    const char* name;
    std::string lines;
    int atom;
    // The box shows one speed, the length of the velocity vector: 3 and 4 give 5, and 5 * 1e-9 /
    // 100 is the 5e-11 expected below.
    int16_t vel_x, vel_y;
    std::string text;
    std::optional<Place> place;
  } cases[] = {
      {"a bonded hydrogen", AtomLines(1, "H", 1000, 0, 0, 370, 1, {{"1s", 1, kMark, 4}}), 1, 0, 0,
       "Object Number 1, Symbol H\n"
       "Mass    = 1.0079 amu\n"
       "Charge  = 0 \n"
       "Radius  = 3.7e-09 m\n"
       "location = 1e-08m, 0m, 0m\n"
       "Velocity = 0m/sec\n"
       "1s orbital,  1 electron, bonded to Atom #4\n"},
      {"a moving chloride ion",
       AtomLines(1, "H", 0, 0, 0, 370, 0, {{"1s", 1}}) +
           AtomLines(2, "Cl", -250, 12000, 30, 1810, 0, {{"-ion1'", 2}}),
       2, 3, 4,
       "Object Number 2, Symbol Cl\n"
       "Mass    = 35.453 amu\n"
       "Charge  = -1 \n"
       "Radius  = 1.81e-08 m\n"
       "location = -2.5e-09m, 1.2e-07m, 3e-10m\n"
       "Velocity = 5e-11m/sec\n"
       "-ion1' 2 electrons, lone pair\n"},
      {"an oxygen in a small view", AtomLines(1, "O", 0, 0, 0, 700, 0, {{"2s", 2}}), 1, 0, 0,
       "Object Number 1, Symbol O\n"
       "Mass    = 15.999 amu\n"
       "Charge  = 0 \n"
       "Radius  = 7e-09 m\n"
       "location = 2.31e-09m, 1.01e-08m, -3.99e-08m\n"
       "Velocity = 0m/sec\n"
       "2s orbital,  2 electrons, lone pair\n",
       Place{5e-10, 463, 2030, -7990}},
  };
  const double default_view_size = model_.view_size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one model, so a case without a place must put the default size back. The
    // size is set before Load, which fills the model under it.
    model_.SetViewSize(c.place ? c.place->view_size : default_view_size);
    Load(c.lines);
    if (c.place) {
      model_.Atom(c.atom).pos_x = c.place->x;
      model_.Atom(c.atom).pos_y = c.place->y;
      model_.Atom(c.atom).pos_z = c.place->z;
    }
    model_.Atom(c.atom).vel_x = c.vel_x;
    model_.Atom(c.atom).vel_y = c.vel_y;
    ui_.QueueDialog(DialogScript().Press(kAiOk));
    builder_.ShowAtomInfo(c.atom);
    ASSERT_TRUE(ui_.last_dialog);
    EXPECT_EQ(ui_.last_dialog->GetText(kAiText), c.text);
    EXPECT_EQ(ui_.dialogs.back().template_id, kAtomInfoTemplate);
    // The atom shown is the last one loaded in every case, so its number is also the count:
    // closing with OK removes nothing.
    EXPECT_EQ(model_.AtomCount(), c.atom);
  }
}

TEST_F(BondBuilderTest, LongOrbitalListIsCutToTheTextLimit) {
  std::vector<Orbital> many;
  for (int i = 0; i < 40; ++i) many.push_back({"3d(a)", 2});
  Load(AtomLines(1, "Fe", 0, 0, 0, 1390, 0, many));
  ui_.QueueDialog(DialogScript().Press(kAiOk));
  builder_.ShowAtomInfo(1);
  EXPECT_EQ(builder_.info_text().size(), kInfoTextLimit);
  // The cut takes the end of the orbital list; the heading stays whole.
  EXPECT_TRUE(builder_.info_text().starts_with("Object Number 1, Symbol Fe\n"));
}

TEST_F(BondBuilderTest, DeleteRenumbersTheLaterAtoms) {
  Load(AtomLines(1, "H", 0, 0, 0, 375, 1, {{"1s", 1, kMark, 2}}) +
       AtomLines(2, "O", 1000, 0, 0, 700, 1, {{"2sp3'", 1, kMark, 1}, {"2sp3`", 1, kMark, 3}}) +
       AtomLines(3, "H", 2000, 0, 0, 375, 1, {{"1s", 1, kMark, 2}}));
  ui_.QueueDialog(DialogScript().Press(kAiDelete));
  builder_.ShowAtomInfo(2);
  EXPECT_EQ(ui_.dialogs.back().result, 1);
  EXPECT_EQ(model_.AtomCount(), 2);
  EXPECT_STREQ(Atom(2).symbol, "H");
  // Both atoms left are hydrogens, so the position proves that this one is the former atom 3.
  EXPECT_EQ(Atom(2).pos_x, 2000);
  // The work file is renumbered too, and the orbital that pointed at the oxygen is back to a
  // single electron without a partner.
  EXPECT_TRUE(WorkHas(2, "H", {"1s", 1}));
  EXPECT_FALSE(model_.IsBonded(1));
  EXPECT_TRUE(document_.modified);
}

TEST_F(BondBuilderTest, InfoBoxListsBondLengthsAndAnglesBelowTheDescription) {
  // The bonds leave the oxygen along x and y, 1000 and 1500 units long, which gives the right
  // angle and the two lengths.
  Load(AtomLines(1, "H", 0, 0, 0, 375, 1, {{"1s", 1, kMark, 2}}) +
       AtomLines(2, "O", 1000, 0, 0, 700, 1, {{"2sp3'", 1, kMark, 1}, {"2sp3`", 1, kMark, 3}}) +
       AtomLines(3, "H", 1000, 1500, 0, 375, 1, {{"1s", 1, kMark, 2}}));
  ui_.QueueDialog(DialogScript().Press(kAiOk));
  builder_.ShowAtomInfo(2);
  ASSERT_TRUE(ui_.last_dialog);
  EXPECT_EQ(ui_.last_dialog->GetText(kAiGeometry),
            "Bond to H1  1.000 Å\nBond to H3  1.500 Å\nAngle H1-O2-H3  90.0°\n");
  // A reverse search from position 0 can match only at the very start of the text.
  EXPECT_EQ(ui_.last_dialog->GetText(kAiText).rfind("Object Number 2, Symbol O\n", 0), 0u);
  // A free atom has no geometry lines.
  ui_.QueueDialog(DialogScript().Press(kAiOk));
  Load(AtomLines(1, "H", 0, 0, 0, 375, 0, {{"1s", 1}}));
  builder_.ShowAtomInfo(1);
  EXPECT_EQ(ui_.last_dialog->GetText(kAiGeometry), "");
}

TEST_F(BondBuilderTest, DeleteTellsWhichAtomWent) {
  Load(AtomLines(1, "H", 0, 0, 0, 375, 0, {{"1s", 1}}) +
       AtomLines(2, "H", 3000, 0, 0, 375, 0, {{"1s", 1}}));
  int deleted = 0;
  builder_.on_atom_deleted = [&deleted](int atom) { deleted = atom; };
  ui_.QueueDialog(DialogScript().Press(kAiDelete));
  builder_.ShowAtomInfo(1);
  // The callback gets the number the atom had when its box was opened, not one from after the
  // renumbering.
  EXPECT_EQ(deleted, 1);
}

TEST_F(BondBuilderTest, DeletingTheOnlyAtomLeavesAnEmptyModel) {
  Load(AtomLines(1, "H", 0, 0, 0, 375, 0, {{"1s", 1}}));
  ui_.QueueDialog(DialogScript().Press(kAiDelete));
  builder_.ShowAtomInfo(1);
  EXPECT_EQ(model_.AtomCount(), 0);
}

}  // namespace
}  // namespace wkalv::test
