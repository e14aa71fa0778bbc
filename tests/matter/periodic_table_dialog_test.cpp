/*
 * Drives the periodic table dialog with scripted input and checks the text it composes, the terms
 * it writes to the work file and the model read back from them. A script presses element buttons
 * and picks hybrids or ions, which build a comma-separated atom list; Ok turns that list into one
 * location term per atom, followed by its orbital terms. Some tests skip the window and hand the
 * list text straight to WriteAtoms. The model holds the new atoms' records only after a reload, so
 * the work file is checked first and the model afterwards. Tests that run many cases use a new
 * bench for each case or reset the shared one, because atom numbers and placement depend on what
 * is already there.
 */
#include "matter/periodic_table_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "matter_bench.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

using Orbitals = std::vector<std::pair<std::string, int>>;

// Turns an atomic number into the id of its button, for example 6 for carbon.
constexpr int Button(int element) { return kPtElementBase + element; }

// Five empty 3d orbitals close the expected list of many neutral atoms, even light ones such as
// carbon.
const Orbitals kFiveEmptyD = {{"3d(a)", 0}, {"3d(b)", 0}, {"3d(c)", 0}, {"3d(d)", 0}, {"3d(e)", 0}};

// The list is taken by value, so the caller's orbitals stay as they were while the empty d
// orbitals are added at the end.
Orbitals WithEmptyD(Orbitals head) {
  head.insert(head.end(), kFiveEmptyD.begin(), kFiveEmptyD.end());
  return head;
}

// The fixture inherits the bench, so tests use its model, data and ui directly. The framework
// builds a new fixture for each test, which therefore starts with an empty model and empty work
// files.
class PeriodicTableTest : public ::testing::Test, protected test::MatterBench {
 protected:
  // Runs the dialog as the Atom command does: the script, then the reload.
  void RunAtomCommand(DialogScript script) {
    // The script has to be queued before RunModal, which plays it while the dialog is open.
    ui.QueueDialog(std::move(script));
    // The result is 1 after Cancel and Close too, so it does not tell whether atoms were written;
    // look at the work file for that.
    EXPECT_EQ(ui.RunModal(dialog, PeriodicTableTemplate(), Window::kMain), 1);
    Reload();
  }

  // The (orbital, electrons) pairs of one atom's terms, in file order, as the
  // program's own reader sees them.
  Orbitals OrbitalsOf(int atom) {
    Orbitals out;
    for (const std::string& line : WorkLines()) {
      // A successful parse leaves its result in the data object, where atom(), orbital() and
      // electrons() read it. The parse must come first in the condition, or atom() would still
      // speak of an earlier line.
      if (data.ParseOrbitalTerm(line, false) && data.atom() == atom)
        out.emplace_back(data.orbital(), data.electrons());
    }
    return out;
  }

  std::vector<std::string> LocationLines() {
    std::vector<std::string> out;
    for (const std::string& line : WorkLines()) {
      // Searching backwards from position 0 can match only at the start of the line, so this is a
      // prefix test.
      if (line.rfind("atomlocation(", 0) == 0) out.push_back(line);
    }
    return out;
  }

  std::string EditText() { return ui.last_dialog->GetText(kPtEdit); }

  // The bench is a base class and so is complete before this member is built from its model, data
  // and ui. The dialog lives as long as the test, which lets one test open it several times.
  PeriodicTableDialog dialog{model, data, ui, document};
};

TEST_F(PeriodicTableTest, ComposingTheAtomList) {
  // Filled inside the script while the lists are showing and compared after the dialog has closed.
  std::vector<std::string> hybrids, ions;
  RunAtomCommand(
      DialogScript()
          .Press(Button(6))
          .Inspect([&](HeadlessControls& c) {
            for (int i = 0; i < c.ListCount(kPtHybrids); ++i)
              hybrids.push_back(c.ListText(kPtHybrids, i));
            for (int i = 0; i < c.ListCount(kPtIons); ++i) ions.push_back(c.ListText(kPtIons, i));
          })
          .SelectText(kPtHybrids, "sp3")
          .Inspect([](HeadlessControls& c) {
            EXPECT_EQ(c.GetText(kPtEdit), "C[sp3]");
            // Picking a hybrid empties the hybrid list but leaves the ions, so a charge can still
            // be added to the same atom.
            EXPECT_EQ(c.ListCount(kPtHybrids), 0);  // one hybrid per element
            EXPECT_EQ(c.ListCount(kPtIons), 4);
          })
          .Press(Button(8))
          .Inspect([&](HeadlessControls& c) {
            EXPECT_EQ(c.GetText(kPtEdit), "C[sp3],O");
            // The last entry is the part after the last comma, not the whole list.
            EXPECT_EQ(dialog.last_entry(), "O");
          })
          .SelectText(kPtIons, "-2")
          .SelectText(kPtHybrids, "sp3")
          .Inspect([&](HeadlessControls& c) {
            // The brackets follow the order of the picks, here the ion before the hybrid.
            EXPECT_EQ(c.GetText(kPtEdit), "C[sp3],O[-2][sp3]");
            EXPECT_EQ(dialog.last_entry(), "O[-2][sp3]");
          })
          .Press(Button(103))  // "Lw" builds nothing
          .Press(kPtAnti)      // nor does the "Anti" box
          .Inspect([](HeadlessControls& c) { EXPECT_EQ(c.GetText(kPtEdit), "C[sp3],O[-2][sp3]"); })
          .Close());
  EXPECT_EQ(hybrids,
            (std::vector<std::string>{"p", "sp", "sp2", "sp2_5", "sp3", "sp3_5", "sp3_6"}));
  // The ion list's charges, then those of a carbon that stays bonded (C- as N, C+ as B).
  EXPECT_EQ(ions, (std::vector<std::string>{"-1", "-4", "1", "4"}));
  EXPECT_EQ(WorkFile(), "");  // closed without Ok
  // The next atom number has not moved either, so a list that is thrown away uses up no numbers.
  EXPECT_EQ(model.next_atom(), 1);
}

TEST_F(PeriodicTableTest, PlaceholderItemsForElementsWithoutChoices) {
  // Neon offers neither hybrids nor ions, and each list then holds one item that says so. The item
  // can be picked like any other; the worked examples below compose "Ne[No Hybrids]" that way.
  RunAtomCommand(DialogScript().Press(Button(10)).Inspect([](HeadlessControls& c) {
    ASSERT_EQ(c.ListCount(kPtHybrids), 1);
    EXPECT_EQ(c.ListText(kPtHybrids, 0), "No Hybrids");
    ASSERT_EQ(c.ListCount(kPtIons), 1);
    EXPECT_EQ(c.ListText(kPtIons, 0), "No Ions");
  }));
}

TEST_F(PeriodicTableTest, WorkedExamplesWriteTheirOrbitals) {
  // Each case gives the picks and what must follow from them: the text, the radius as written, and
  // the radius and charge as read back. The orbitals are compared in file order, which differs
  // between elements: the sp3 lobes of carbon and nitrogen come in different sequences. Iron with
  // d2sp3 has nine terms, six lobes and three 3d orbitals, so no empty d set is added to it.
  struct Case {
    const char* entry;
    int element;
    std::vector<std::pair<int, std::string>> picks;  // list and item, in order
    const char* radius;                              // as written in the location term
    int16_t radius_x;                                // read back at the default view size
    int16_t charge;
    Orbitals orbitals;
  } const cases[] = {
      {"C[sp3]",
       6,
       {{kPtHybrids, "sp3"}},
       "0.7",
       700,
       0,
       WithEmptyD({{"sp3~", 1}, {"sp3'", 1}, {"sp3^", 1}, {"sp3`", 1}})},
      {"N[sp3]",
       7,
       {{kPtHybrids, "sp3"}},
       "0.7",
       700,
       0,
       WithEmptyD({{"sp3~", 2}, {"sp3^", 1}, {"sp3`", 1}, {"sp3'", 1}})},
      {"C[sp2]",
       6,
       {{kPtHybrids, "sp2"}},
       "0.7",
       700,
       0,
       WithEmptyD({{"sp2^", 1}, {"2p(x)", 1}, {"sp2`", 1}, {"sp2'", 1}})},
      {"Na[1]", 11, {{kPtIons, "1"}}, "1", 1000, 1, {{"+ion1'", 1}}},
      {"Na",
       11,
       {},
       "1.539",
       1539,
       0,
       WithEmptyD({{"3s", 1}, {"2p(x)", 2}, {"2p(y)", 2}, {"2p(z)", 2}})},
      {"O[-2]", 8, {{kPtIons, "-2"}}, "1.4", 1400, -2, {{"-ion2`", -2}, {"-ion2'", -2}}},
      {"Ne[No Hybrids]",
       10,
       {{kPtHybrids, "No Hybrids"}},
       "0.8",
       800,
       0,
       WithEmptyD({{"2s", 2}, {"2p(x)", 2}, {"2p(y)", 2}, {"2p(z)", 2}})},
      // Ion first, then the hybrid: the charge comes off the 4s pair.
      {"Fe[2][d2sp3]",
       26,
       {{kPtIons, "2"}, {kPtHybrids, "d2sp3"}},
       "0.8",
       800,
       0,
       {{"d2sp3~", 0},
        {"d2sp3^", 0},
        {"d2sp3`", 0},
        {"d2sp3'", 0},
        {"3d(a)", 2},
        {"3d(b)", 2},
        {"3d(c)", 2},
        {"d2sp3:", 0},
        {"d2sp3+", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // A new bench for each case makes every atom number 1 in an empty model, which is why the
    // location below is always the origin.
    test::MatterBench bench;
    PeriodicTableDialog dlg(bench.model, bench.data, bench.ui, bench.document);
    DialogScript script;
    script.Press(Button(c.element));
    for (const auto& [list, item] : c.picks) script.SelectText(list, item);
    script
        .Inspect([&](HeadlessControls& controls) { EXPECT_EQ(controls.GetText(kPtEdit), c.entry); })
        .Press(kPtOk);
    bench.ui.QueueDialog(script);
    EXPECT_EQ(bench.ui.RunModal(dlg, PeriodicTableTemplate(), Window::kMain), 1);
    EXPECT_TRUE(bench.ui.last_dialog->ended());

    const std::vector<std::string> lines = bench.WorkLines();
    ASSERT_FALSE(lines.empty());
    // The compared 20 characters hold the atom number and the x and y coordinates.
    EXPECT_EQ(lines[0].substr(0, 20), "atomlocation(1,l(0,0");
    // The first ",0," is the z coordinate and the three zeros after the radius close the match, so
    // "0.7" cannot be satisfied by a longer number such as 0.75.
    EXPECT_NE(lines[0].find(std::string(",0,") + c.radius + ",0,0,0,"), std::string::npos)
        << lines[0];
    Orbitals written;
    for (size_t i = 1; i < lines.size(); ++i) {
      ASSERT_TRUE(bench.data.ParseOrbitalTerm(lines[i], false)) << lines[i];
      EXPECT_EQ(bench.data.atom(), 1);
      written.emplace_back(bench.data.orbital(), bench.data.electrons());
    }
    EXPECT_EQ(written, c.orbitals);

    bench.Reload();
    EXPECT_EQ(bench.model.AtomCount(), 1);
    const std::string entry = c.entry;
    // For an entry without brackets, such as "Na", find gives npos and substr returns the whole
    // text.
    EXPECT_EQ(std::string(bench.model.Atom(1).symbol), entry.substr(0, entry.find('[')));
    // The model keeps the radius in thousandths at the default view size: 1.539 in the file
    // becomes 1539.
    EXPECT_EQ(bench.model.Atom(1).radius_x, c.radius_x);
    EXPECT_EQ(bench.model.Atom(1).charge, c.charge);
  }
}

TEST_F(PeriodicTableTest, EntriesThatNoButtonComposes) {
  struct Case {
    const char* entry;
    Orbitals orbitals;
  } const cases[] = {
      // The added electron goes to the empty 2p(x) first; the lobes share five.
      {"C[sp3][-1]", WithEmptyD({{"sp3~", 2}, {"sp3^", 1}, {"sp3`", 1}, {"sp3'", 1}})},
      {"C[No Hybrids]", WithEmptyD({{"2s", 2}, {"2p(x)", 0}, {"2p(y)", 1}, {"2p(z)", 1}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    test::MatterBench bench;
    PeriodicTableDialog dlg(bench.model, bench.data, bench.ui, bench.document);
    // The text goes straight to the writer, with no dialog open. For "C[sp3][-1]" the carbon
    // electrons 2, 0, 1, 1 become 2, 1, 1, 1, and these five fill the four lobes as 2, 1, 1, 1.
    // "C[No Hybrids]" keeps the same orbitals as a plain "C".
    EXPECT_EQ(dlg.WriteAtoms(c.entry), 1);
    Orbitals written;
    for (const std::string& line : bench.WorkLines()) {
      // The location line does not parse as an orbital term and is passed over here.
      if (bench.data.ParseOrbitalTerm(line, false))
        written.emplace_back(bench.data.orbital(), bench.data.electrons());
    }
    EXPECT_EQ(written, c.orbitals);
  }
}

TEST_F(PeriodicTableTest, TermsAreWrittenInTheFileLayout) {
  // Two atoms already in the model make the new one number 3 and keep it off the origin, which is
  // used for the first atom of an empty model.
  model.AddAtom(1, {0, 0, 0, 100, 100, 100, 0, 0, 0, 1, 0});
  model.AddAtom(2, {0, 0, 0, 100, 100, 100, 0, 0, 0, 1, 0});
  ASSERT_EQ(model.next_atom(), 3);
  EXPECT_EQ(dialog.WriteAtoms("C"), 1);
  // The whole file is compared byte for byte, with its CR LF ends: one location, then nine orbital
  // terms, empty orbitals included.
  EXPECT_EQ(WorkFile(),
            "atomlocation(3,l(-6000,-4500,-6000,0.7,0,0,0,-21141),0)\r\n"
            "kalveron(a(3,\"C\",o(\"2s\",2,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"2p(x)\",0,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"2p(y)\",1,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"2p(z)\",1,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"3d(a)\",0,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"3d(b)\",0,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"3d(c)\",0,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"3d(d)\",0,\"no\",0)))\r\n"
            "kalveron(a(3,\"C\",o(\"3d(e)\",0,\"no\",0)))\r\n");
  // The number advances as soon as the terms are written, before any reload.
  EXPECT_EQ(model.next_atom(), 4);
}

TEST_F(PeriodicTableTest, PlacementByViewOnAnEmptyModel) {
  // The four side views share one set of places, in which x and z change together and y gives the
  // row. Top, bottom and the unknown value 1234 put the row in z and leave y at 0. The first atom
  // is at the origin in every view.
  struct Case {
    int16_t view;
    std::vector<std::vector<int>> file;   // positions as written
    std::vector<std::vector<int>> model;  // read back at the default view size
  } const cases[] = {
      {kViewFront,
       {{0, 0, 0}, {-6000, -4500, -6000}, {-3000, -4500, -3000}},
       {{0, 0, 0}, {-4615, -3462, -4615}, {-2308, -3462, -2308}}},
      {kViewBack, {{0, 0, 0}, {-6000, -4500, -6000}, {-3000, -4500, -3000}}, {}},
      {kViewLeft, {{0, 0, 0}, {-6000, -4500, -6000}, {-3000, -4500, -3000}}, {}},
      {kViewRight, {{0, 0, 0}, {-6000, -4500, -6000}, {-3000, -4500, -3000}}, {}},
      {kViewTop,
       {{0, 0, 0}, {-6000, 0, -4500}, {-3000, 0, -4500}},
       {{0, 0, 0}, {-4615, 0, -3462}, {-2308, 0, -3462}}},
      {kViewBottom, {{0, 0, 0}, {-6000, 0, -4500}, {-3000, 0, -4500}}, {}},
      {1234, {{0, 0, 0}, {-6000, 0, -4500}, {-3000, 0, -4500}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    test::MatterBench bench;
    // The view must be set before Ok is pressed, because the places are worked out when the atoms
    // are written.
    bench.model.set_view_dir(c.view);
    PeriodicTableDialog dlg(bench.model, bench.data, bench.ui, bench.document);
    bench.ui.QueueDialog(
        DialogScript().Press(Button(6)).Press(Button(6)).Press(Button(6)).Press(kPtOk));
    bench.ui.RunModal(dlg, PeriodicTableTemplate(), Window::kMain);
    std::vector<std::vector<int>> written;
    for (const std::string& line : bench.WorkLines()) {
      if (bench.data.ParseLocation(line) == LocationKind::kLong) {
        int x = 0, y = 0, z = 0, n = 0;
        ASSERT_EQ(sscanf(line.c_str(), "atomlocation(%d,l(%d,%d,%d,", &n, &x, &y, &z), 4);
        // Atoms are numbered from 1 without gaps, so the number is one more than the places
        // collected so far.
        EXPECT_EQ(n, static_cast<int>(written.size()) + 1);
        written.push_back({x, y, z});
      }
    }
    EXPECT_EQ(written, c.file);
    // Cases without model places check just the file. In the others the read-back values are
    // smaller by a factor of 1.3: -6000 becomes -4615 and -4500 becomes -3462.
    if (c.model.empty()) continue;
    bench.Reload();
    ASSERT_EQ(bench.model.AtomCount(), 3);
    for (int i = 1; i <= 3; ++i) {
      const AtomRecord& a = bench.model.Atom(i);
      EXPECT_EQ((std::vector<int>{a.pos_x, a.pos_y, a.pos_z}), c.model[i - 1]) << i;
    }
  }
}

TEST_F(PeriodicTableTest, RowsOfFiveAndARestartOnEveryOk) {
  // Atom 1 sits at the origin; the counter starts at 2 and the seventh
  // atom written after it opens the second row.
  EXPECT_EQ(dialog.WriteAtoms("H,H,H,H,H,H,H"), 7);
  // The model is not reloaded between the two calls, yet this atom gets number 8 and a place in
  // the row instead of the origin.
  EXPECT_EQ(dialog.WriteAtoms("H"), 1);
  std::vector<std::string> expected = {
      "atomlocation(1,l(0,0,0,", "atomlocation(2,l(-6000,-4500,-6000,",
      "atomlocation(3,l(-3000,-4500,-3000,", "atomlocation(4,l(0,-4500,0,",
      "atomlocation(5,l(3000,-4500,3000,", "atomlocation(6,l(6000,-4500,6000,",
      "atomlocation(7,l(-6000,4500,-6000,",
      // A later Ok starts again at the first place of the first row.
      "atomlocation(8,l(-6000,-4500,-6000,"};
  const std::vector<std::string> lines = LocationLines();
  ASSERT_EQ(lines.size(), expected.size());
  // Only the number and the place are compared; the rest of the term is left to other tests.
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(lines[i].substr(0, expected[i].size()), expected[i]);
}

TEST_F(PeriodicTableTest, UnknownSymbolsAndEmptyEntriesUseNoAtomNumber) {
  EXPECT_EQ(dialog.WriteAtoms("Xx"), 0);
  EXPECT_EQ(WorkFile(), "");
  EXPECT_FALSE(document.modified);  // nothing was added
  // Empty pieces and unknown symbols, with or without brackets, are skipped. Of the eight pieces
  // just C and O remain, and they take numbers 1 and 2 with no gap.
  EXPECT_EQ(dialog.WriteAtoms(",,Xx,C,,Xx[sp3],O,"), 2);
  const std::vector<std::string> lines = LocationLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 15), "atomlocation(1,");
  EXPECT_EQ(lines[1].substr(0, 15), "atomlocation(2,");
  // Oxygen has nine terms: 2s, three 2p and the five empty 3d.
  EXPECT_EQ(OrbitalsOf(2).size(), 9u);
  EXPECT_EQ(model.next_atom(), 3);
}

TEST_F(PeriodicTableTest, ElementsWithoutValenceOrbitalsWriteOnlyTheirPlace) {
  // Curium has no orbital table row; an orbital term without a name would
  // read back as a bonded orbital.
  RunAtomCommand(DialogScript().Press(Button(96)).Press(kPtOk));
  const std::vector<std::string> lines = WorkLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 26), "atomlocation(1,l(0,0,0,0.8");
  EXPECT_EQ(model.AtomCount(), 1);
  // The prefix above would also match a radius such as 0.85; the value in the model settles that
  // it is 0.8.
  EXPECT_EQ(model.Atom(1).radius_x, 800);
  // The information box lists no orbital at all for it.
  EXPECT_EQ(data.DescribeOrbitals(1), "");
}

TEST_F(PeriodicTableTest, RepeatUsesTheLastEntryOfAnEarlierOpening) {
  RunAtomCommand(DialogScript()
                     .Press(Button(6))
                     .SelectText(kPtHybrids, "sp3")
                     .Press(Button(8))
                     .Press(kPtCancel));
  EXPECT_EQ(WorkFile(), "");
  // Cancel drops the list but not the last entry, which stays in the dialog object for the next
  // opening.
  EXPECT_EQ(dialog.atom_list(), "");
  EXPECT_EQ(dialog.last_entry(), "O");
  // The list starts empty again; Repeat still appends its comma.
  RunAtomCommand(DialogScript()
                     .Inspect([](HeadlessControls& c) { EXPECT_EQ(c.GetText(kPtEdit), ""); })
                     .Press(kPtRepeat)
                     .Inspect([](HeadlessControls& c) { EXPECT_EQ(c.GetText(kPtEdit), ",O"); })
                     .Press(kPtOk));
  // The text was ",O"; the empty piece before the comma yields no atom, so one atom results.
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_EQ(std::string(model.Atom(1).symbol), "O");
  EXPECT_EQ(dialog.atom_list(), "");
  EXPECT_TRUE(document.modified);
}

TEST_F(PeriodicTableTest, ClearEmptiesTheListButKeepsTheLastEntry) {
  RunAtomCommand(
      DialogScript()
          .Press(Button(6))
          .SelectText(kPtHybrids, "sp3")
          .Press(Button(1))
          .Press(kPtClear)
          .Inspect([](HeadlessControls& c) {
            EXPECT_EQ(c.GetText(kPtEdit), "");
            // Both lists are emptied with the text, so no hybrid or ion can be picked until
            // another element is pressed.
            EXPECT_EQ(c.ListCount(kPtHybrids), 0);
            EXPECT_EQ(c.ListCount(kPtIons), 0);
          })
          .Press(Button(6))
          .SelectText(kPtHybrids, "sp2")
          .Press(kPtRepeat)
          .Inspect([](HeadlessControls& c) { EXPECT_EQ(c.GetText(kPtEdit), "C[sp2],C[sp2]"); })
          .Press(kPtOk));
  EXPECT_EQ(model.AtomCount(), 2);
  // Repeat copies the entry with its brackets, so the second carbon has the same sp2 orbitals as
  // the first.
  EXPECT_EQ(OrbitalsOf(2), OrbitalsOf(1));
}

TEST_F(PeriodicTableTest, CancelAndCloseWriteNothing) {
  // Both scripts run on the same fixture. The second starts from the same state as the first
  // because nothing may have been written.
  for (const DialogScript& script : {DialogScript().Press(Button(6)).Press(kPtCancel),
                                     DialogScript().Press(Button(6)).Close()}) {
    RunAtomCommand(script);
    EXPECT_EQ(ui.last_dialog->result(), 1);
    EXPECT_EQ(WorkFile(), "");
    EXPECT_EQ(model.next_atom(), 1);
    EXPECT_EQ(dialog.atom_list(), "");
    EXPECT_FALSE(document.modified);
  }
}

TEST_F(PeriodicTableTest, AFullListRefusesMoreWithoutLosingWhatIsThere) {
  DialogScript script;
  for (int i = 0; i < 64; ++i) script.Press(Button(1));  // "H,H,...": 127 characters
  // The text that 64 presses must give: 64 letters and 63 commas make the 127 characters.
  const std::string full = [] {
    std::string s = "H";
    for (int i = 1; i < 64; ++i) s += ",H";
    return s;
  }();
  // Each of the three further steps would lengthen the text: ",He" and "[s]" by three characters,
  // ",H" by two. All must leave both the list and the last entry alone.
  script.Inspect([&](HeadlessControls& c) { EXPECT_EQ(c.GetText(kPtEdit), full); })
      .Press(Button(2))
      .Press(kPtRepeat)
      .SelectText(kPtHybrids, "s")  // the last H's list still offers it
      .Inspect([&](HeadlessControls& c) {
        EXPECT_EQ(c.GetText(kPtEdit), full);
        EXPECT_EQ(dialog.last_entry(), "H");
      })
      .Press(kPtOk);
  RunAtomCommand(script);
  // Ok still writes every atom that was accepted before the list filled up.
  EXPECT_EQ(model.AtomCount(), 64);
  EXPECT_EQ(model.next_atom(), 65);
}

// The last record takes one atom; the atoms after it are refused with one
// message and none of them reaches the work file, which a full model's next
// Atom leaves as it was.
TEST_F(PeriodicTableTest, AtomsPastTheLastRecordAreRefusedAndNeverWritten) {
  struct Case {
    const char* name;
    int model_atoms_up_to;  // the highest atom number already in use
    const char* entry;
    int written;
    const char* message;
  };
  // Record 511 is the last. With 510 in use "H,He" places H there and leaves He out. The first
  // case gets the short message although its atom is written, because that atom takes the last
  // record.
  const Case cases[] = {
      {"the last record taken", 510, "H", 1, "Maximum Number of Atoms exceeded"},
      {"one past it", 510, "H,He", 1, "Maximum Number of Atoms exceeded: 1 atom was left out."},
      {"a full model", 511, "He", 0, "Maximum Number of Atoms exceeded: 1 atom was left out."},
      {"a full model, two more", 511, "H,He", 0,
       "Maximum Number of Atoms exceeded: 2 atoms were left out."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the model, the work file and the messages are all reset;
    // otherwise atoms and messages of an earlier case would be counted again.
    model.ClearModel();
    ASSERT_TRUE(data.ReplaceWorkFile(""));
    ui.messages.clear();
    // One atom with a high number is enough, since the next number follows the highest in use and
    // not the count of atoms.
    model.AddAtom(c.model_atoms_up_to, {0, 0, 0, 100, 100, 100, 0, 0, 0, 1, 0});
    const std::string before = WorkFile();
    EXPECT_EQ(dialog.WriteAtoms(c.entry), c.written);
    // There is one message however many atoms are refused; the number left out is in its text.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.message);
    const std::vector<std::string> lines = LocationLines();
    if (c.written == 0) {
      EXPECT_EQ(WorkFile(), before);
      continue;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 17), "atomlocation(511,");
    for (const std::string& line : WorkLines())
      EXPECT_EQ(line.find("(512,"), std::string::npos) << line;
    // Reading the file back shows that the last record can be loaded as well as written.
    Reload();
    EXPECT_EQ(std::string(model.Atom(511).symbol), "H");
  }
}

}  // namespace
}  // namespace wkalv
