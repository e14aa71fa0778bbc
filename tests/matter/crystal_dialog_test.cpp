/*
 * Drives the crystal dialog through scripts, with no window on screen, and checks what it shows,
 * keeps and builds. A test chains presses, typed text and Inspect steps into a DialogScript;
 * RunCrystal queues it and opens the dialog, which plays it. The outcome is then read in three
 * places: the values kept in the dialog object, the work file as parsed by Lattice, and the model
 * loaded from it. The dialog lives as long as its test, so a second run opens with what the first
 * one left. FitCellSize is also tested directly.
 */
#include "matter/crystal_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "matter_bench.h"
#include "ui/format.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// One short location line as the builder writes it.
struct LatticeLine {
  // The coordinates and radius are kept as text, so a test can check the digits as written; X, Y
  // and Z give their numbers.
  int atom = 0;
  std::string x, y, z, radius;
  int color = 0;
  std::string symbol;
  double X() const { return ParseDouble(x); }
  double Y() const { return ParseDouble(y); }
  double Z() const { return ParseDouble(z); }
};

// Fields are split at blanks, and whatever follows the symbol on the line is ignored.
LatticeLine ParseLatticeLine(const std::string& line) {
  LatticeLine l;
  std::istringstream in(line);
  in >> l.atom >> l.x >> l.y >> l.z >> l.radius >> l.color >> l.symbol;
  return l;
}

// The dialog shares the bench's model, data and document, so a test can look at all of them after
// a run.
class CrystalTest : public ::testing::Test, protected test::MatterBench {
 protected:
  // The result is 1 after OK, after CANCEL and for scripts that press neither, so it shows that
  // the dialog ran, not how it was closed.
  void RunCrystal(DialogScript script) {
    ui.QueueDialog(std::move(script));
    EXPECT_EQ(ui.RunModal(dialog, CrystalTemplate(), Window::kMain), 1);
  }

  // Gives the ions in the order of the work file, which the tests rely on when they index into the
  // result. The frame line is left out wherever it stands.
  std::vector<LatticeLine> Lattice() {
    std::vector<LatticeLine> out;
    // The first line names the cell's frame; the ions follow.
    for (const std::string& line : WorkLines())
      if (!line.starts_with("crystalcell(")) out.push_back(ParseLatticeLine(line));
    return out;
  }

  // Types the same text into all three edges, for a cubic cell. The script is taken and returned
  // by value, so a temporary can be passed in.
  static DialogScript Sizes(DialogScript script, const char* text) {
    for (int axis = 0; axis < 3; ++axis) script.SetText(CrystalEditId(0, axis), text);
    return script;
  }

  CrystalDialog dialog{model, data, ui, document};
};

TEST_F(CrystalTest, OpeningShowsTheValuesAndTheSameIonsInEveryList) {
  RunCrystal(DialogScript().Inspect([](HeadlessControls& c) {
    for (int row = 0; row < kCrystalRows; ++row) {
      // Row 0 holds the edges, row 1 the angles and the remaining rows the free sites' positions.
      const char* shown = row == 0 ? "1" : row == 1 ? "90" : "0";
      for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(c.GetText(CrystalEditId(row, axis)), shown) << row << "," << axis;
    }
    const int lists[] = {kCrCenterList, kCrCornerList, kCrEdgeList, kCrFaceList,
                         kCrIon1List,   kCrIon2List,   kCrIon3List, kCrIon4List};
    const int n = c.ListCount(kCrCenterList);
    ASSERT_GT(n, 5);
    const std::vector<std::string> first = {"H -1 ", "Be 2 ", "B 3 ", "C -4 ", "C 4 "};
    // The items end in a blank, which is part of the text that SelectText and ListFind are given
    // throughout these tests.
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(c.ListText(kCrCenterList, i), first[i]);
    EXPECT_EQ(c.ListText(kCrCenterList, n - 1), "Am 4 ");
    EXPECT_GE(c.ListFind(kCrCenterList, "Na 1 "), 0);
    EXPECT_GE(c.ListFind(kCrCenterList, "Cl -1 "), 0);
    // A result below 0 means not found: there is no item for an empty site, which is shown by
    // having no selection, -1.
    EXPECT_LT(c.ListFind(kCrCenterList, "No Ions"), 0);
    for (int list : lists) {
      ASSERT_EQ(c.ListCount(list), n) << list;
      for (int i = 0; i < n; ++i) EXPECT_EQ(c.ListText(list, i), c.ListText(kCrCenterList, i));
      EXPECT_EQ(c.ListSelection(list), -1);
    }
  }));
}

TEST_F(CrystalTest, StepButtons) {
  // Edges and positions step by 0.05 and angles by 1, and a step stops at 0, as for 0.03 - 0.05.
  // Results are shown to three digits: 0.999 + 0.05 = 1.049 becomes 1.05, and 1000 + 1 still reads
  // 1e+03. Text that is not a number counts as 0, so abc steps up to 0.05.
  struct Case {
    int edit;
    const char* before;
    // Also the distance from the edit's id to the button's id, so the ids of an edit and its two
    // buttons must stay consecutive.
    int button;  // 1 "+", 2 "-"
    const char* after;
  } const cases[] = {
      {CrystalEditId(0, 0), "1", 1, "1.05"},     {CrystalEditId(0, 1), "0.03", 2, "0"},
      {CrystalEditId(1, 0), "90", 1, "91"},      {CrystalEditId(1, 2), "0.5", 2, "0"},
      {CrystalEditId(2, 1), "0.25", 1, "0.3"},   {CrystalEditId(5, 2), "1", 2, "0.95"},
      {CrystalEditId(3, 0), "abc", 1, "0.05"},   {CrystalEditId(1, 1), "1e+03", 1, "1e+03"},
      {CrystalEditId(4, 0), "0.999", 1, "1.05"},
  };
  DialogScript script;
  for (const Case& c : cases) {
    // The step runs later, when RunCrystal plays the script, so it captures a copy of its case and
    // not the loop's reference.
    script.SetText(c.edit, c.before).Press(c.edit + c.button).Inspect([c](HeadlessControls& m) {
      EXPECT_EQ(m.GetText(c.edit), c.after) << c.edit << " " << c.before;
    });
  }
  RunCrystal(script.Press(kCrCancel));
  // The steps only change the edits.
  EXPECT_EQ(dialog.value(0, 0), 1.0f);
  EXPECT_EQ(dialog.value(1, 0), 90.0f);
}

// The largest candidate wins. Corner ions of 1.81 give 2 x 1.81 x sqrt(2) = 5.119, which beats the
// 2 x (1.81 + 1.7) / sqrt(3) = 4.053 of corner and centre. For radii 1 and 2 the diagonal wins
// instead, 3.464 against 2.828.
TEST(FitCellSizeTest, LargestTouchingDistance) {
  struct Case {
    const char* what;
    // The radii of the ions on each kind of site, in the order FitCellSize takes them; 0 stands
    // for no ion.
    double edge, face, corner, center;
    float expected;
  } const cases[] = {
      {"nothing chosen", 0, 0, 0, 0, 0.0f},
      {"two corner ions", 0, 0, 1.81, 1.7, 5.1194529f},
      {"corner and body centre", 0, 0, 1, 2, 3.4641016f},
      {"two face ions", 0, 1.81, 0, 0, 5.1194529f},
      {"two edge ions", 1, 0, 0.5, 0, 2.828427f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(FitCellSize(c.edge, c.face, c.corner, c.center), c.expected) << c.what;
}

// SIZE makes the closest cation and anion touch: caesium in the centre and
// chloride on the corners touch along the body diagonal.
TEST_F(CrystalTest, SizeStoresTheEdgeAtOnce) {
  // Half the body diagonal, edge x sqrt(3) / 2, must equal the two radii, 3.51 Å, which gives an
  // edge of 4.053. FitCellSize would give 5.119 for the same radii, so this also shows that SIZE
  // goes by the pair of opposite sign.
  const float touching = static_cast<float>(2 * (1.7 + 1.81) / std::sqrt(3.0));
  RunCrystal(DialogScript()
                 .SelectText(kCrCenterList, "Cs 1 ")
                 .SelectText(kCrCornerList, "Cl -1 ")
                 .Press(kCrSize)
                 .Inspect([](HeadlessControls& c) {
                   for (int axis = 0; axis < 3; ++axis)
                     EXPECT_EQ(c.GetText(CrystalEditId(0, axis)), "4.053");
                   EXPECT_NE(c.GetText(kCrReadout)
                                 .find("Closest: Cs+ and Cl- at 3.510 Å; their "
                                       "radii add up to 3.510 Å."),
                             std::string::npos)
                       << c.GetText(kCrReadout);
                 })
                 .Press(kCrCancel));
  // The edge is kept at full precision although the dialog was cancelled, while the ion chosen in
  // the same run is dropped.
  EXPECT_FLOAT_EQ(dialog.value(0, 2), touching);
  EXPECT_EQ(dialog.selection(kSiteCenter), -1);  // the selection was not kept
  RunCrystal(DialogScript().Inspect([](HeadlessControls& c) {
    // On opening, the kept 4.053 is shown to three digits, where SIZE itself had shown four.
    EXPECT_EQ(c.GetText(CrystalEditId(0, 1)), "4.05");
    EXPECT_EQ(c.ListSelection(kCrCenterList), -1);
  }));
}

// Ions of one sign alone have no pair to touch: the rule of thumb stays.
TEST_F(CrystalTest, SizeOfLikeIonsAloneKeepsTheOldRule) {
  // Two chlorides give 2 x 1.81 x sqrt(2) = 5.119, shown as 5.12.
  RunCrystal(
      DialogScript()
          .SelectText(kCrCornerList, "Cl -1 ")
          .Press(kCrSize)
          .Inspect([](HeadlessControls& c) { EXPECT_EQ(c.GetText(CrystalEditId(0, 0)), "5.12"); })
          .Press(kCrCancel));
}

// OK builds the cell SIZE gave: the rock salt's sodium and chloride touch.
TEST_F(CrystalTest, SizeThenOkBuildsTouchingIons) {
  RunCrystal(DialogScript()
                 .SelectText(kCrCornerList, "Na 1 ")
                 .SelectText(kCrFaceList, "Na 1 ")
                 .SelectText(kCrEdgeList, "Cl -1 ")
                 .SelectText(kCrCenterList, "Cl -1 ")
                 .Press(kCrSize)
                 .Press(kCrOk));
  // One centre, 8 corners, 12 edges and 6 faces. The centre is written first, which is why atom 1
  // is taken as the centre chloride below.
  ASSERT_EQ(model.AtomCount(), 27);
  // The centre chloride and the face sodium (1, 0, 0) of the written cell.
  const AtomRecord& centre = model.Atom(1);
  EXPECT_EQ(std::string(centre.symbol), "Cl");
  // Starts above any distance in the cell, so the first sodium found replaces it.
  double closest = 1e9;
  for (int i = 2; i <= 27; ++i) {
    const AtomRecord& a = model.Atom(i);
    if (std::string(a.symbol) != "Na") continue;
    closest = std::min(closest, std::hypot(a.pos_x - centre.pos_x, a.pos_y - centre.pos_y,
                                           a.pos_z - centre.pos_z));
  }
  // The small margin leaves room for positions being whole units.
  EXPECT_NEAR(closest, 2810, 2);  // 1.00 + 1.81 Å, at 1000 units per Å
}

TEST_F(CrystalTest, FaceIonsOfACellOfSizeTwo) {
  RunCrystal(Sizes(DialogScript(), "2").SelectText(kCrFaceList, "Na 1 ").Press(kCrOk));
  const std::vector<LatticeLine> lines = Lattice();
  // The faces come in pairs along z, y and x, the positive side first. Half of the edge of 2 Å is
  // 1 Å, written as 1e-8 in the work file.
  const double expected[6][3] = {{0, 0, 1e-8},  {0, 0, -1e-8}, {0, 1e-8, 0},
                                 {0, -1e-8, 0}, {1e-8, 0, 0},  {-1e-8, 0, 0}};
  ASSERT_EQ(lines.size(), 6u);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].atom, static_cast<int>(i) + 1);
    EXPECT_NEAR(lines[i].X(), expected[i][0], 1e-12);
    EXPECT_NEAR(lines[i].Y(), expected[i][1], 1e-12);
    EXPECT_NEAR(lines[i].Z(), expected[i][2], 1e-12);
    EXPECT_EQ(lines[i].radius, "1.000e-08");
    EXPECT_EQ(lines[i].color, -993);
    EXPECT_EQ(lines[i].symbol, "Na");
  }
  EXPECT_EQ(WorkLines()[0].substr(0, 2), "1 ");
  // The frame is written from the typed values as the last line, after the ions.
  EXPECT_EQ(WorkLines().back(), "crystalcell(2,2,2,90,90,90)");

  // Reloaded at the default view size: 1000 position units per angstrom.
  ASSERT_EQ(model.AtomCount(), 6);
  const int positions[6][3] = {{0, 0, 1000},  {0, 0, -1000}, {0, 1000, 0},
                               {0, -1000, 0}, {1000, 0, 0},  {-1000, 0, 0}};
  for (int i = 1; i <= 6; ++i) {
    const AtomRecord& a = model.Atom(i);
    // The extra brackets keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<int>{a.pos_x, a.pos_y, a.pos_z}),
              (std::vector<int>(positions[i - 1], positions[i - 1] + 3)))
        << i;
    EXPECT_EQ(a.radius_x, 1000);
    EXPECT_EQ(std::string(a.symbol), "Na");
  }
  // OK must both mark the document as changed and have the view drawn again.
  EXPECT_TRUE(document.modified);
  EXPECT_GT(ui.view_repaints, 0);
}

// With gamma 60 degrees, the face site (1, 0, 0) lies half an edge along a
// from the cell's centre, on the x axis.
TEST_F(CrystalTest, OblongCellAngleMovesTheFaceSite) {
  RunCrystal(DialogScript()
                 .SetText(CrystalEditId(1, 2), "60")
                 .SelectText(kCrFaceList, "Na 1 ")
                 .Press(kCrOk));
  const std::vector<LatticeLine> lines = Lattice();
  // Index 4 is the face on the positive side of a. The edge is still the opening value of 1 Å, so
  // half of it is written as 5.000e-09, and the a axis stays on x whatever gamma is.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4].x, "5.000e-09");
  EXPECT_NEAR(lines[4].Y(), 0, 1e-20);
  EXPECT_NEAR(lines[4].Z(), 0, 1e-20);
}

// Three angles of 60 degrees: the corners written span a cell whose every
// edge has the typed length and whose volume is the read-out's.
TEST_F(CrystalTest, TriclinicCornersSpanTheCellTheReadoutDescribes) {
  DialogScript script = Sizes(DialogScript(), "5");
  for (int axis = 0; axis < 3; ++axis) script.SetText(CrystalEditId(1, axis), "60");
  RunCrystal(script.SelectText(kCrCornerList, "Na 1 ").Press(kCrOk));
  const std::vector<LatticeLine> c = Lattice();
  ASSERT_EQ(c.size(), 8u);
  // Corner order: (1,1,1), (1,1,-1), (1,-1,1), (1,-1,-1), (-1,1,1), ...
  const auto edge = [&](int from, int to) {
    // Dividing by 1e-8 turns the work file's lengths into Å.
    return std::hypot(c[to].X() - c[from].X(), c[to].Y() - c[from].Y(), c[to].Z() - c[from].Z()) /
           1e-8;
  };
  // In this order the index is 4 for a negative x, plus 2 for a negative y, plus 1 for a negative
  // z. All three negative is 7, and turning one sign back to positive gives 3, 5 or 6.
  const int origin = 7;                       // (-1, -1, -1)
  const std::array<int, 3> ends = {3, 5, 6};  // (1,-1,-1), (-1,1,-1), (-1,-1,1)
  std::array<std::array<double, 3>, 3> v;
  for (int k = 0; k < 3; ++k) {
    // The margin covers coordinates written with four digits.
    EXPECT_NEAR(edge(origin, ends[k]), 5, 0.002) << k;
    v[k] = {(c[ends[k]].X() - c[origin].X()) / 1e-8, (c[ends[k]].Y() - c[origin].Y()) / 1e-8,
            (c[ends[k]].Z() - c[origin].Z()) / 1e-8};
  }
  // The determinant of the three edge vectors. Its sign depends on their handedness, so the size
  // alone is compared.
  const double volume = v[0][0] * (v[1][1] * v[2][2] - v[1][2] * v[2][1]) -
                        v[0][1] * (v[1][0] * v[2][2] - v[1][2] * v[2][0]) +
                        v[0][2] * (v[1][0] * v[2][1] - v[1][1] * v[2][0]);
  EXPECT_NEAR(std::fabs(volume), 88.388, 0.1);
  ASSERT_TRUE(dialog.built_cell().has_value());
  // The read-out works from the typed values, not from the rounded lines, so it is held to a much
  // closer margin.
  EXPECT_NEAR(dialog.built_cell()->volume, 88.388, 1e-3);
}

// Free positions are fractions counted from a corner, while the model's origin is the middle of
// the cell, so 0.5 on each axis lands on (0, 0, 0). Two different ions on one place are both
// written; neither replaces the other.
TEST_F(CrystalTest, AFreeSiteAtTheMiddleMeetsTheCentre) {
  DialogScript script;
  for (int axis = 0; axis < 3; ++axis) script.SetText(CrystalEditId(2, axis), "0.5");
  RunCrystal(
      script.SelectText(kCrCenterList, "Na 1 ").SelectText(kCrIon1List, "Cl -1 ").Press(kCrOk));
  ASSERT_EQ(model.AtomCount(), 2);
  for (int i = 1; i <= 2; ++i) {
    const AtomRecord& a = model.Atom(i);
    EXPECT_EQ((std::vector<int>{a.pos_x, a.pos_y, a.pos_z}), (std::vector<int>{0, 0, 0})) << i;
  }
  EXPECT_EQ(std::string(model.Atom(2).symbol), "Cl");
  EXPECT_EQ(model.Atom(2).radius_x, 1810);
}

// The order is centre, corners, edges, faces and then the free sites, whatever the order of the
// selections. The second and third free sites have no ion and add no line: 1 + 8 + 12 + 6 + 2 =
// 29.
TEST_F(CrystalTest, SitesAreWrittenListByList) {
  RunCrystal(DialogScript()
                 .SelectText(kCrCenterList, "Cs 1 ")
                 .SelectText(kCrCornerList, "Cl -1 ")
                 .SelectText(kCrEdgeList, "Na 1 ")
                 .SelectText(kCrFaceList, "K 1 ")
                 .SelectText(kCrIon1List, "F -1 ")
                 .SelectText(kCrIon4List, "Br -1 ")
                 .Press(kCrOk));
  std::vector<std::string> symbols;
  const std::vector<LatticeLine> lines = Lattice();
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].atom, static_cast<int>(i) + 1);
    symbols.push_back(lines[i].symbol);
  }
  std::vector<std::string> expected = {"Cs"};
  expected.insert(expected.end(), 8, "Cl");
  expected.insert(expected.end(), 12, "Na");
  expected.insert(expected.end(), 6, "K");
  expected.push_back("F");
  expected.push_back("Br");
  EXPECT_EQ(symbols, expected);
  ASSERT_EQ(lines.size(), 29u);
  // The first corner is (1, 1, 1); a free site at position 0 is the corner (-1, -1, -1).
  EXPECT_EQ(lines[1].x + lines[1].y + lines[1].z, "5.000e-095.000e-095.000e-09");
  // Index 27 is the first free site, after the 27 fixed ones. The edge is 1 Å, so a corner lies
  // half an Å out along each axis.
  EXPECT_EQ(lines[27].x + lines[27].y + lines[27].z, "-5.000e-09-5.000e-09-5.000e-09");
  EXPECT_EQ(model.AtomCount(), 29);
}

TEST_F(CrystalTest, OkWithNothingChosenEmptiesTheModel) {
  // An atom is loaded first, so that the empty model at the end is the work of OK and not just how
  // the test began.
  test::WriteFile(data.CurrentWorkPath(), "atomlocation(1,l(0,0,0,0.5,0,0,0,1),0)\r\n");
  Reload();
  ASSERT_EQ(model.AtomCount(), 1);
  RunCrystal(DialogScript().Press(kCrOk));
  // With no ions chosen, not even the frame line is written.
  EXPECT_EQ(WorkFile(), "");
  EXPECT_EQ(model.AtomCount(), 0);
  // Numbering starts again at 1, as in a new model.
  EXPECT_EQ(model.next_atom(), 1);
  EXPECT_TRUE(document.modified);
}

// OK keeps the typed values and selections for the next opening, and CANCEL drops them. CLEAR
// takes effect on the kept values at once, so a CANCEL after it does not bring them back.
TEST_F(CrystalTest, ValuesSurviveOkAndClearButNotCancel) {
  // Filled in while the script plays, through a capture by reference, and used afterwards as the
  // expected index. It has to outlive the runs that refer to it.
  int na = -1;
  RunCrystal(DialogScript()
                 .SetText(CrystalEditId(1, 1), "75")
                 .SetText(CrystalEditId(3, 2), "0.4")
                 .SelectText(kCrCenterList, "Na 1 ")
                 .Inspect([&](HeadlessControls& c) { na = c.ListSelection(kCrCenterList); })
                 .Press(kCrOk));
  EXPECT_EQ(dialog.value(1, 1), 75.0f);
  EXPECT_FLOAT_EQ(dialog.value(3, 2), 0.4f);
  EXPECT_EQ(dialog.selection(kSiteCenter), na);

  // Typing is lost on CANCEL.
  RunCrystal(DialogScript().SetText(CrystalEditId(0, 0), "3").Press(kCrCancel));
  RunCrystal(DialogScript()
                 .Inspect([&](HeadlessControls& c) {
                   // The 3 typed before CANCEL is gone, and the edge from the run closed with OK
                   // is back.
                   EXPECT_EQ(c.GetText(CrystalEditId(0, 0)), "1");
                   EXPECT_EQ(c.GetText(CrystalEditId(1, 1)), "75");
                   EXPECT_EQ(c.GetText(CrystalEditId(3, 2)), "0.4");
                   EXPECT_EQ(c.ListSelection(kCrCenterList), na);
                 })
                 .Press(kCrClear)
                 .Inspect([](HeadlessControls& c) {
                   // CLEAR writes 1.0 into the edges, while opening the dialog shows the same
                   // value as 1.
                   EXPECT_EQ(c.GetText(CrystalEditId(0, 2)), "1.0");
                   EXPECT_EQ(c.GetText(CrystalEditId(1, 1)), "90");
                   EXPECT_EQ(c.GetText(CrystalEditId(3, 2)), "0");
                   EXPECT_EQ(c.ListSelection(kCrCenterList), -1);
                 })
                 .Press(kCrCancel));
  // CLEAR has reset the object even though the dialog was cancelled.
  EXPECT_EQ(dialog.value(1, 1), 90.0f);
  EXPECT_EQ(dialog.selection(kSiteCenter), -1);
  RunCrystal(DialogScript().Inspect([](HeadlessControls& c) {
    EXPECT_EQ(c.GetText(CrystalEditId(3, 2)), "0");
    EXPECT_EQ(c.ListSelection(kCrCenterList), -1);
  }));
}

// The German locale writes a decimal comma. Edits, work file and model must all keep to the point,
// or 1.5 could be read as 1.
TEST_F(CrystalTest, NumbersKeepTheirDecimalPointUnderAnyLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  RunCrystal(
      Sizes(DialogScript(), "1.5")
          .Press(CrystalEditId(0, 0) + 1)
          .Inspect([](HeadlessControls& c) { EXPECT_EQ(c.GetText(CrystalEditId(0, 0)), "1.55"); })
          .SelectText(kCrCenterList, "Cl -1 ")
          .Press(kCrOk));
  // Restored before the checks, since a failing ASSERT leaves the test at once and would carry the
  // German locale into the tests that follow.
  std::setlocale(LC_ALL, previous.c_str());
  const std::vector<LatticeLine> lines = Lattice();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].radius, "1.810e-08");
  EXPECT_NEAR(lines[0].X(), 0, 1e-20);
  EXPECT_EQ(lines[0].x.find(','), std::string::npos) << lines[0].x;
  // The second edge, as the plus button was pressed for the first one alone.
  EXPECT_FLOAT_EQ(dialog.value(0, 1), 1.5f);
  EXPECT_EQ(model.Atom(1).radius_x, 1810);
}

TEST_F(CrystalTest, ReadoutFollowsTheListsAndEditsAndNamesTheBuiltCell) {
  std::vector<std::string> seen;
  // Each Inspect with this step adds the read-out as it stands at that moment, so seen holds the
  // texts in the order of the script.
  const auto note = [&seen](HeadlessControls& c) { seen.push_back(c.GetText(kCrReadout)); };
  RunCrystal(Sizes(DialogScript(), "5.64")
                 .Inspect(note)
                 .SelectText(kCrCornerList, "Na 1 ")
                 .SelectText(kCrFaceList, "Na 1 ")
                 .SelectText(kCrEdgeList, "Cl -1 ")
                 .SelectText(kCrCenterList, "Cl -1 ")
                 .Inspect(note)
                 .SetText(CrystalEditId(0, 2), "11.28")
                 .Inspect(note)
                 .Press(CrystalEditId(0, 2) + 2)
                 .Inspect(note)
                 .Press(kCrOk));
  ASSERT_EQ(seen.size(), 4u);
  // Searching backwards from position 0 can match just at the start, so a result of 0 means the
  // text begins with these words.
  EXPECT_EQ(seen[0].rfind("Choose an ion", 0), 0u) << seen[0];
  EXPECT_EQ(seen[1].rfind("NaCl, Z = 4  (4 Na + 4 Cl per cell)\n", 0), 0u) << seen[1];
  EXPECT_NE(seen[1].find("density 2.164 g/cm"), std::string::npos) << seen[1];
  // Doubling one edge doubles the volume with the ions unchanged, so the density falls to half of
  // 2.164.
  EXPECT_NE(seen[2].find("density 1.082 g/cm"), std::string::npos) << seen[2];
  // The minus button takes 11.28 to 11.23, which the edit shows as 11.2. The read-out goes by the
  // shown text: 5.64 x 5.64 x 11.2 = 356.267.
  EXPECT_NE(seen[3].find("Cell volume 356.267"), std::string::npos) << seen[3];

  ASSERT_TRUE(dialog.built_cell().has_value());
  EXPECT_EQ(dialog.built_cell()->formula, "NaCl");
  // Still true after OK has closed the dialog, as the model holds just the 27 atoms that were
  // written.
  EXPECT_TRUE(dialog.ModelIsBuiltCell());
  // Another atom on screen and the model is no longer that cell.
  model.Atom(28) = model.Atom(27);
  EXPECT_FALSE(dialog.ModelIsBuiltCell());
}

}  // namespace
}  // namespace wkalv
