// A built cell known again from its work file: the frame line, the sites
// read back from the model, and the CIF that other programs read.
#include "matter/cell_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "matter/crystal_dialog.h"
#include "matter_bench.h"
#include "ui/format.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// The frame is written as one line of text and parsed back. The name is matched without regard to
// case, and a text that breaks any rule of the form gives no value instead of a partly filled
// frame.
TEST(CellLineTest, TheFrameReadsBackAndOtherTextIsRefused) {
  const CellFrame frame{{5.64, 5.64, 5.64}, {90, 90, 90}};
  EXPECT_EQ(CellLine(frame), "crystalcell(5.64,5.64,5.64,90,90,90)");
  const CellFrame odd{{3.25, 3.25, 5.207}, {90, 90, 120}};
  // Edges and angles are compared exactly below, not within a margin, so the text has to carry
  // enough digits to give back the same doubles.
  const std::optional<CellFrame> back = ParseCellLine(CellLine(odd));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->edges, odd.edges);
  EXPECT_EQ(back->angles, odd.angles);
  EXPECT_TRUE(ParseCellLine("CrystalCell(1,1,1,90,90,90)").has_value());
  // Each text breaks one rule: five numbers, seven numbers, a letter in place of a number, a zero
  // edge, angles that close no cell (10 + 10 is less than 90), a missing bracket, an atom's
  // location line, and an edge that is not a number.
  for (const char* bad :
       {"crystalcell(1,1,1,90,90)", "crystalcell(1,1,1,90,90,90,1)", "crystalcell(1,1,x,90,90,90)",
        "crystalcell(0,1,1,90,90,90)", "crystalcell(1,1,1,10,10,90)", "crystalcell(1,1,1,90,90,90",
        "1 0 0 0 1e-8 5 Na", "crystalcell(nan,1,1,90,90,90)"})
    EXPECT_FALSE(ParseCellLine(bad).has_value()) << bad;
}

// One dialog serves a whole test and works on the bench's model, data and document. It therefore
// carries its values from one Build to the next, which is why the scripts here begin with CLEAR.
class CellFileTest : public ::testing::Test, protected test::MatterBench {
 protected:
  // Takes the script by value and adds the OK press itself, so callers pass scripts that fill in
  // the cell but do not close the dialog. The script has to be queued before RunModal, which plays
  // it.
  void Build(DialogScript script) {
    ui.QueueDialog(std::move(script.Press(kCrOk)));
    ASSERT_EQ(ui.RunModal(dialog, CrystalTemplate(), Window::kMain), 1);
  }
  // Sets the edges, gamma and the group. Alpha and beta stay at the 90 degrees that CLEAR
  // restores, so a cell with other angles must set them afterwards.
  static DialogScript Cell(double a, double b, double c, double gamma, const char* group) {
    DialogScript s;
    s.Press(kCrClear);  // the dialog keeps its values from the last cell
    const double edges[] = {a, b, c};
    // Row 0 of the edits holds the edges and row 1 the angles; the free sites' positions follow
    // from row 2.
    for (int axis = 0; axis < 3; ++axis) s.SetText(CrystalEditId(0, axis), FormatG(edges[axis], 6));
    s.SetText(CrystalEditId(1, 2), FormatG(gamma, 6));
    s.SetText(kCrSpaceGroup, group);
    return s;
  }
  // Fills free site number ion, counted from 0, and returns the caller's own script. Ion 1 writes
  // its position to row 3.
  static DialogScript& Ion(DialogScript& s, int ion, const char* item, double x, double y,
                           double z) {
    const double p[] = {x, y, z};
    for (int axis = 0; axis < 3; ++axis)
      s.SetText(CrystalEditId(2 + ion, axis), FormatG(p[axis], 6));
    // The free sites' lists have ids 10 apart, so ion 1 selects in kCrIon1List + 10.
    return s.SelectText(kCrIon1List + 10 * ion, item);
  }
  CrystalDialog dialog{model, data, ui, document};
};

// Corners and faces hold sodium, 8/8 + 6/2 = 4 per cell; edges and centre hold chloride, 12/4 + 1
// = 4.
DialogScript RockSalt() {
  DialogScript s;
  s.Press(kCrClear);
  for (int axis = 0; axis < 3; ++axis) s.SetText(CrystalEditId(0, axis), "5.64");
  return s.SelectText(kCrCornerList, "Na 1 ")
      .SelectText(kCrFaceList, "Na 1 ")
      .SelectText(kCrEdgeList, "Cl -1 ")
      .SelectText(kCrCenterList, "Cl -1 ");
}

// The model read back as a crystal, after a save and an open as well, gives
// the read-out the dialog gave when it built the cell.
TEST_F(CellFileTest, TheModelReadsBackAsTheCellItWasBuiltAs) {
  DialogScript rutile = Cell(4.594, 4.594, 2.959, 90, "P4_2/mnm");
  Ion(rutile, 0, "Ti 4 ", 0, 0, 0);
  Ion(rutile, 1, "O -2 ", 0.305, 0.305, 0);
  Build(rutile);
  ASSERT_TRUE(dialog.built_cell().has_value());
  // Titanium stands on 8 corners and in the centre. Oxygen has two sites on the base, each
  // repeated at the top face, and two at half height: 4 + 2 = 6.
  EXPECT_EQ(model.AtomCount(), 15);  // 9 Ti with the corners' images, 6 O
  for (int i = 1; i <= model.AtomCount(); ++i)
    EXPECT_EQ(model.Atom(i).charge, std::string(model.Atom(i).symbol) == "Ti" ? 4 : -2) << i;
  ASSERT_EQ(data.SaveToFile(dir.path() / "rutile.dat"), 1);
  // Emptied first, so that what is read back below can come from the saved file alone.
  model.ClearModel();
  ASSERT_EQ(data.LoadFromFile(dir.path() / "rutile.dat"), 1);
  Reload();
  const std::optional<ModelCell> cell = CellOfModel(model, data);
  ASSERT_TRUE(cell.has_value());
  // The 15 atoms on screen fold back to 2 Ti and 4 O once images a whole edge apart count as one
  // site, which makes two units of TiO2.
  EXPECT_EQ(cell->sites.size(), 6u);
  const CellReadout r = ReadoutOfCell(*cell);
  EXPECT_EQ(r.formula, "TiO2");
  EXPECT_EQ(r.units, 2);
  EXPECT_EQ(r.space_group, "P4_2/mnm (136)");
  EXPECT_NEAR(r.density, dialog.built_cell()->density, 1e-6);
  ASSERT_TRUE(r.madelung.has_value());
  // The margin is wider than for the density because the Madelung constant also depends on the
  // positions, which have passed through rounded text.
  EXPECT_NEAR(*r.madelung, *dialog.built_cell()->madelung, 2e-3);
}

// Checked first with the bench's untouched model, then with a work file that holds an atom but no
// frame line: atoms alone do not make a cell.
TEST_F(CellFileTest, AModelWithoutACellLineIsNoCell) {
  EXPECT_FALSE(CellOfModel(model, data).has_value());
  ASSERT_TRUE(data.ReplaceWorkFile("1 0.000e+00 0.000e+00 0.000e+00 1.000e-08 5 Na 0 1\n"));
  Reload();
  EXPECT_FALSE(CellOfModel(model, data).has_value());
}

// What Open Babel makes of a CIF: its formula, cell edges and angles, and
// the number of sites once its symmetry operations have filled the cell.
struct BabelView {
  // The defaults matter: a value that cannot be read stays empty or 0 and then fails the
  // comparison with the real cell.
  std::map<std::string, int> formula;
  double a = 0, b = 0, c = 0, gamma = 0;
  int sites = 0;
};

// Returns what the command prints to standard output. The exit status is dropped, so a command
// that cannot start or prints nothing looks the same to the caller: an empty string.
std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// A symbol without a number counts once, and a repeated symbol adds up: TiO2 gives Ti 1 and O 2.
std::map<std::string, int> Counts(const std::string& formula) {
  std::map<std::string, int> counts;
  const std::regex term("([A-Z][a-z]?)([0-9]*)");
  for (auto it = std::sregex_iterator(formula.begin(), formula.end(), term);
       it != std::sregex_iterator(); ++it)
    counts[(*it)[1]] += (*it)[2].length() ? std::stoi((*it)[2]) : 1;
  return counts;
}

// Runs obabel twice on the same file, once for the formula and once for a CIF with the cell
// filled, from which the edges, gamma and sites are taken.
BabelView ReadWithBabel(const std::filesystem::path& cif) {
  BabelView v;
  const std::string q = "'" + cif.string() + "'";
  std::istringstream title(
      RunCommand("obabel -icif " + q + " -otxt --fillUC strict --append formula 2>/dev/null"));
  std::string name, formula;
  // Extraction splits at blanks, so the title must be a single word for the second word to be the
  // formula.
  title >> name >> formula;
  v.formula = Counts(formula);
  const std::string out = RunCommand("obabel -icif " + q + " -ocif --fillUC strict 2>/dev/null");
  // Takes the first unsigned decimal number after the key, and 0 if the key does not occur.
  const auto number = [&](const char* key) {
    std::smatch m;
    return std::regex_search(out, m, std::regex(std::string(key) + "\\s+([0-9.]+)"))
               ? std::stod(m[1])
               : 0.0;
  };
  v.a = number("_cell_length_a");
  v.b = number("_cell_length_b");
  v.c = number("_cell_length_c");
  v.gamma = number("_cell_angle_gamma");
  std::istringstream lines(out);
  bool in_sites = false;
  for (std::string line; std::getline(lines, line);) {
    // Counting starts after this heading, so earlier lines of the CIF cannot pass for sites.
    if (line.find("_atom_site_occupancy") != std::string::npos) {
      in_sites = true;
      continue;
    }
    // A site's row begins with a label and then an element symbol, as in Na1 Na.
    if (in_sites && std::regex_search(line, std::regex("^\\s*[A-Z][a-z]?[0-9]*\\s+[A-Z]")))
      ++v.sites;
  }
  return v;
}

TEST_F(CellFileTest, OpenBabelReadsTheCifBackWithTheSameFormulaCellAndSites) {
  // The shell prints where it finds the program, or nothing. Without it the test is skipped, not
  // failed.
  if (RunCommand("command -v obabel").empty()) GTEST_SKIP() << "obabel is not installed";
  struct Case {
    const char* name;
    DialogScript script;
  };
  // The group is given by its number here and by its symbol in the read-back test above; the
  // dialog takes both.
  DialogScript rutile = Cell(4.594, 4.594, 2.959, 90, "136");
  Ion(rutile, 0, "Ti 4 ", 0, 0, 0);
  Ion(rutile, 1, "O -2 ", 0.305, 0.305, 0);
  // The positions are thirds cut to three digits, so the threefold image (-y, x-y) of (0.333,
  // 0.667) is (0.333, 0.666), beside the site and not exactly on it.
  DialogScript wurtzite = Cell(3.25, 3.25, 5.207, 120, "P6_3mc");
  Ion(wurtzite, 0, "Zn 2 ", 0.333, 0.667, 0);
  Ion(wurtzite, 1, "O -2 ", 0.333, 0.667, 0.382);
  // Three different edges, so that a swapped axis would show in the comparison.
  DialogScript triclinic = Cell(5, 6, 7, 100, "");
  triclinic.SetText(CrystalEditId(1, 0), "80").SetText(CrystalEditId(1, 1), "70");
  Ion(triclinic, 0, "Na 1 ", 0.1, 0.2, 0.3);
  Ion(triclinic, 1, "Cl -1 ", 0.6, 0.7, 0.8);
  // What the Open Babel version at hand reads: the cell filled from the
  // operations, its own atoms counted once.
  const Case cases[] = {
      {"rock salt", RockSalt()},
      {"rutile", rutile},
      {"wurtzite", wurtzite},
      {"triclinic", triclinic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.script);
    const std::optional<ModelCell> cell = CellOfModel(model, data);
    ASSERT_TRUE(cell.has_value());
    const CellReadout r = ReadoutOfCell(*cell);
    const std::filesystem::path path = dir.path() / "cell.cif";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before obabel opens it.
    std::ofstream(path) << CellCif(*cell, "test");
    const BabelView v = ReadWithBabel(path);
    std::map<std::string, int> ours;
    for (const auto& [symbol, count] : r.atoms) ours[symbol] = static_cast<int>(count);
    EXPECT_EQ(v.formula, ours);
    EXPECT_NEAR(v.a, cell->frame.edges[0], 1e-4);
    EXPECT_NEAR(v.b, cell->frame.edges[1], 1e-4);
    EXPECT_NEAR(v.c, cell->frame.edges[2], 1e-4);
    EXPECT_NEAR(v.gamma, cell->frame.angles[2], 1e-3);
    // Both sides count the whole filled cell, not just the asymmetric unit written in the CIF.
    EXPECT_EQ(v.sites, static_cast<int>(cell->sites.size()));
  }
}

TEST_F(CellFileTest, TheCifNamesTheGroupItsOperationsAndTheIonsCharges) {
  Build(RockSalt());
  const std::optional<ModelCell> cell = CellOfModel(model, data);
  ASSERT_TRUE(cell.has_value());
  const std::string cif = CellCif(*cell, "t");
  for (const char* part :
       {"_symmetry_space_group_name_H-M 'F m -3 m'", "_space_group_IT_number 225", "'x,y,z'",
        "'-x,-y,-z'", "Na1+ 1", "Cl1- -1", "_cell_formula_units_Z 4"})
    EXPECT_NE(cif.find(part), std::string::npos) << part;
  // The asymmetric unit: one sodium and one chloride.
  EXPECT_NE(cif.find("Na1 Na1+"), std::string::npos);
  EXPECT_NE(cif.find("Cl1 Cl1-"), std::string::npos);
  // A second sodium row would carry this label; the other sodium sites must come from the symmetry
  // operations.
  EXPECT_EQ(cif.find("Na2 "), std::string::npos);
}

}  // namespace
}  // namespace wkalv
