// The formula read from the orbitals as they are built: lone pairs, single
// electrons and charges against the counts of the chemistry books, and a
// drawing whose atoms and bonds are the model's.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSvgRenderer>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "formula/formula_drawing.h"
#include "formula/formula_feed.h"
#include "formula/formula_painter.h"
#include "interchange/interchange_fixture.h"

namespace wkalv::test {
namespace {

// Each test puts a molecule into the fixture's model, reads it back as a `FormulaInput`, lays it
// out and checks the resulting `FormulaDrawing`. The molecule comes from an example file, from an
// edited copy of one or from a SMILES, and `Load` tells these apart. `Drawing` reads whatever the
// model holds at that moment, so `Load` has to run first. Later tests go on from the drawing to
// its text line, dot positions, painted pixels, hit testing and exported pictures. The last test
// gives inputs to `FormulaFeed` instead of calling the layout itself.
std::string Example(const std::string& name) {
  return ReadFile(std::filesystem::path(WKALV_EXAMPLES_DIR) / name);
}

// Water with its third atom taken away and the oxygen's lobe to it left with
// `electrons`: one makes the hydroxyl radical, two the hydroxide ion.
std::string HydroxylWith(int electrons) {
  std::string out, line;
  std::istringstream in(Example("water.dat"));
  while (std::getline(in, line)) {
    // Both prefixes must go: the atom's own line and the orbital lines that belong to atom 3.
    // `rfind` with position 0 matches only at the start of a line.
    if (line.rfind("atomlocation(3,", 0) == 0 || line.rfind("kalveron(a(3,", 0) == 0) continue;
    // The escape stands for one raw byte, so the match is made on the data file's bytes whatever
    // the encoding of this source. A line without this exact text passes unchanged, so it has to
    // agree with water.dat to the byte. With `electrons` 2 the match becomes o("sp3'",2,"no",0):
    // no partner, and two electrons in the lobe.
    const std::string bonded = "o(\"sp3'\",1,\"\xE5\",3)";
    if (const size_t at = line.find(bonded); at != std::string::npos)
      line.replace(at, bonded.size(), "o(\"sp3'\"," + std::to_string(electrons) + ",\"no\",0)");
    out += line + "\n";
  }
  return out;
}

class LewisTest : public InterchangeTest {
 protected:
  // The text goes the way of a work file: written to the current work path, then read by the
  // program's own loader. The model is cleared in between, so that no atom of the previous case is
  // counted in the next one.
  void LoadText(const std::string& text) {
    WriteFile(data.CurrentWorkPath(), text);
    model.ClearModel();
    data.LoadWorkFile();
  }
  void Load(const std::string& source) {
    // The prefix is seven characters long, hence `substr(7)`: "smiles:O=C=O" imports "O=C=O". Any
    // other source is taken as the text of a data file, not as its name.
    if (source.rfind("smiles:", 0) == 0) {
      // An import may succeed and still have something to say, so a message counts as failure only
      // when atom 1 is not there. The fatal assertion leaves `Load` alone; the calling test
      // carries on.
      const ImportOutcome out = Smiles(source.substr(7));
      ASSERT_TRUE(out.message.empty() || model.InUse(1)) << out.message;
    } else {
      LoadText(source);
    }
  }
  FormulaDrawing Drawing() { return LayOutFormula(FormulaInputFromModel(model, data)); }
};

// What one kind of atom of a molecule holds in its Lewis formula.
struct Holds {
  std::string symbol;
  int lone_pairs, radicals, charge;
  int atoms = 1;  // how many atoms of the molecule hold just this
};

// `holds` has to account for every atom, hydrogens included, because its atom counts are summed
// and compared with the drawing. One symbol may have several rows, as the two unlike oxygens of
// nitromethane do.
struct LewisCase {
  std::string name;
  std::string source;  // a data file's text, or "smiles:" and a SMILES
  std::vector<Holds> holds;
};

TEST_F(LewisTest, LonePairsSingleElectronsAndChargesAreTheTextbookCounts) {
  // Each row obeys charge = valence electrons - 2 * lone pairs - single electrons - bonds, a
  // double bond counting twice. Hydroxide's oxygen gives 6 - 6 - 0 - 1 = -1, ammonium's nitrogen 5
  // - 0 - 0 - 4 = +1. Check a new case against this first.
  const std::vector<LewisCase> cases = {
      {"water", Example("water.dat"), {{"O", 2, 0, 0}, {"H", 0, 0, 0, 2}}},
      {"ammonia", Example("ammonia.dat"), {{"N", 1, 0, 0}, {"H", 0, 0, 0, 3}}},
      {"methane", Example("methane.dat"), {{"C", 0, 0, 0}, {"H", 0, 0, 0, 4}}},
      {"ethane", Example("ethane.dat"), {{"C", 0, 0, 0, 2}, {"H", 0, 0, 0, 6}}},
      {"carbon dioxide", "smiles:O=C=O", {{"C", 0, 0, 0}, {"O", 2, 0, 0, 2}}},
      {"formaldehyde", "smiles:C=O", {{"C", 0, 0, 0}, {"O", 2, 0, 0}, {"H", 0, 0, 0, 2}}},
      {"nitrogen", "smiles:N#N", {{"N", 1, 0, 0, 2}}},
      {"hydrogen cyanide", "smiles:C#N", {{"C", 0, 0, 0}, {"N", 1, 0, 0}, {"H", 0, 0, 0}}},
      {"hydrogen fluoride", "smiles:F", {{"F", 3, 0, 0}, {"H", 0, 0, 0}}},
      {"hydroxyl radical", HydroxylWith(1), {{"O", 2, 1, 0}, {"H", 0, 0, 0}}},
      {"hydroxide", HydroxylWith(2), {{"O", 3, 0, -1}, {"H", 0, 0, 0}}},
      {"glycine",
       Example("glycine.ami"),
       {{"N", 1, 0, 0}, {"O", 2, 0, 0, 2}, {"C", 0, 0, 0, 2}, {"H", 0, 0, 0, 5}}},
      // Imported with their charges and radicals: the charge-separated forms.
      {"nitromethane",
       "smiles:C[N+](=O)[O-]",
       {{"C", 0, 0, 0}, {"N", 0, 0, 1}, {"O", 2, 0, 0}, {"O", 3, 0, -1}, {"H", 0, 0, 0, 3}}},
      {"nitrobenzene",
       "smiles:c1ccccc1[N+](=O)[O-]",
       {{"C", 0, 0, 0, 6}, {"N", 0, 0, 1}, {"O", 2, 0, 0}, {"O", 3, 0, -1}, {"H", 0, 0, 0, 5}}},
      {"glycine zwitterion",
       "smiles:[NH3+]CC(=O)[O-]",
       {{"N", 0, 0, 1}, {"C", 0, 0, 0, 2}, {"O", 2, 0, 0}, {"O", 3, 0, -1}, {"H", 0, 0, 0, 5}}},
      {"acetate",
       "smiles:CC(=O)[O-]",
       {{"C", 0, 0, 0, 2}, {"O", 2, 0, 0}, {"O", 3, 0, -1}, {"H", 0, 0, 0, 3}}},
      {"ammonium", "smiles:[NH4+]", {{"N", 0, 0, 1}, {"H", 0, 0, 0, 4}}},
      {"methyl radical", "smiles:[CH3]", {{"C", 0, 1, 0}, {"H", 0, 0, 0, 3}}},
      {"oxygen atom", "smiles:[O]", {{"O", 2, 2, 0}}},
  };
  for (const LewisCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.source);
    const FormulaDrawing d = Drawing();
    // The pointers lead into `d.atoms`, which is const and outlives the map within one pass of the
    // loop.
    std::map<std::string, std::vector<const FormulaAtom*>> by_symbol;
    for (const FormulaAtom& a : d.atoms) by_symbol[a.symbol].push_back(&a);
    size_t expected_atoms = 0;
    for (const Holds& h : c.holds) {
      expected_atoms += static_cast<size_t>(h.atoms);
      int matching = 0;
      // A symbol missing from the drawing gets an empty list from `operator[]`, so it shows as 0
      // matches in the check below.
      for (const FormulaAtom* a : by_symbol[h.symbol])
        if (a->lone_pairs == h.lone_pairs && a->radicals == h.radicals && a->charge == h.charge)
          ++matching;
      EXPECT_EQ(matching, h.atoms) << h.symbol << " with " << h.lone_pairs << " lone pairs, "
                                   << h.radicals << " single electrons, charge " << h.charge;
    }
    // The rows alone would not notice an extra atom that none of them describes; the total does.
    // Water expects 1 + 2 = 3.
    EXPECT_EQ(d.atoms.size(), expected_atoms);
  }
}

TEST_F(LewisTest, TheDrawingHoldsTheModelsAtomsAndBonds) {
  struct Case {
    std::string source;
    std::string hill;
    // Compared as a whole map, so an order not listed here fails too. Benzene has 6 C-H and 3
    // single ring bonds, 9 of order 1, and 3 of order 2: its ring is drawn with alternating bonds.
    std::map<int, int> bonds_of_order;  // order -> count
  };
  for (const Case& c :
       {Case{Example("glycine.ami"), "C2H5NO2", {{1, 8}, {2, 1}}},
        Case{"smiles:c1ccccc1", "C6H6", {{1, 9}, {2, 3}}}, Case{"smiles:O=C=O", "CO2", {{2, 2}}},
        Case{"smiles:C#N", "CHN", {{1, 1}, {3, 1}}}}) {
    SCOPED_TRACE(c.hill);
    Load(c.source);
    const Molecule m = MoleculeFromModel(model, data);
    const FormulaDrawing d = Drawing();
    EXPECT_EQ(d.hill, c.hill);
    // Fatal, because the loop below uses the drawing's index on the molecule's atoms.
    ASSERT_EQ(d.atoms.size(), m.atoms.size());
    for (size_t i = 0; i < d.atoms.size(); ++i) {
      // `atom` is the model's number, counted from 1, while the bond ends `a` and `b` are indices
      // from 0 into `d.atoms`.
      EXPECT_EQ(d.atoms[i].atom, static_cast<int>(i) + 1);
      EXPECT_EQ(d.atoms[i].symbol, m.atoms[i].symbol);
      EXPECT_EQ(d.atoms[i].charge, m.atoms[i].charge);
    }
    std::map<int, int> orders;
    for (const FormulaBond& b : d.bonds) ++orders[b.order];
    EXPECT_EQ(orders, c.bonds_of_order);
    EXPECT_EQ(d.bonds.size(), m.bonds.size());
    EXPECT_FALSE(d.laid_out_apart);
    // Laid out flat with every atom in a place of its own, bonds of about one length.
    for (size_t i = 0; i < d.atoms.size(); ++i)
      for (size_t j = i + 1; j < d.atoms.size(); ++j)
        EXPECT_GT(std::hypot(d.atoms[i].x - d.atoms[j].x, d.atoms[i].y - d.atoms[j].y), 0.5);
    for (const FormulaBond& b : d.bonds) {
      const double len =
          std::hypot(d.atoms[b.a].x - d.atoms[b.b].x, d.atoms[b.a].y - d.atoms[b.b].y);
      // Lengths from 1.2 to 1.8 drawing units pass, whatever the bond's order.
      EXPECT_NEAR(len, 1.5, 0.3);
    }
  }
}

TEST_F(LewisTest, AFormulaIsTheSameOnlyWithTheSameBondsElectronsAndGroups) {
  Load(Example("ethane.dat"));
  const FormulaInput ethane = FormulaInputFromModel(model, data);
  struct Case {
    const char* what;
    std::function<void(FormulaInput&)> change;
    bool same;
  };
  const Case cases[] = {
      {"nothing", [](FormulaInput&) {}, true},
      {"a position", [](FormulaInput& in) { in.molecule.atoms[0].x = 3; }, true},
      {"a bond order", [](FormulaInput& in) { in.molecule.bonds[0].order = 2; }, false},
      {"a bond's partner", [](FormulaInput& in) { in.molecule.bonds[0].b = 7; }, false},
      {"a lone pair", [](FormulaInput& in) { in.molecule.atoms[0].lone_pairs = 1; }, false},
      {"a charge", [](FormulaInput& in) { in.molecule.atoms[1].charge = 1; }, false},
      {"a group", [](FormulaInput& in) { in.groups[2] = 99; }, false},
      {"a cell", [](FormulaInput& in) { in.cell_formula = "NaCl"; }, false},
  };
  for (const Case& c : cases) {
    // Every change starts from a fresh copy, so one case cannot hide or cause the difference seen
    // in another.
    FormulaInput changed = ethane;
    c.change(changed);
    EXPECT_EQ(SameFormula(ethane, changed), c.same) << c.what;
  }
}

TEST_F(LewisTest, ACellReadFromAFileShowsItsFormulaUnit) {
  struct Case {
    // `z` ends in a space so that "Z = 1 " is not found in a text such as "Z = 12".
    std::string file, formula, z;
  };
  for (const Case& c :
       {Case{"nacl_cell.dat", "NaCl", "Z = 4 "}, Case{"cscl_cell.dat", "CsCl", "Z = 1 "}}) {
    SCOPED_TRACE(c.file);
    Load(Example(c.file));
    const FormulaDrawing d = Drawing();
    EXPECT_EQ(d.cell_formula, c.formula);
    EXPECT_TRUE(d.atoms.empty());
    EXPECT_NE(FormulaTextLine(d).find(c.formula + ", " + c.z), std::string::npos)
        << FormulaTextLine(d);
  }
  // Free atoms with their orbitals are atoms to draw, not a cell.
  Load("smiles:[He].[He]");
  // Makes sure both helium atoms arrived; an empty model could also have an empty cell formula.
  ASSERT_TRUE(model.InUse(2));
  EXPECT_EQ(Drawing().cell_formula, "");
}

TEST_F(LewisTest, TheTextLineGivesHillFormulaAndMolarMass) {
  Load(Example("glycine.ami"));
  // 2 * 12.011 + 5 * 1.008 + 14.007 + 2 * 15.999 = 75.067, shown with two decimals.
  EXPECT_EQ(FormulaTextLine(Drawing()), "C2H5NO2, 75.07 g/mol");
  model.ClearModel();
  EXPECT_EQ(FormulaTextLine(Drawing()), "No atoms");
}

TEST_F(LewisTest, DotsSitAwayFromTheBondsAndFromEachOther) {
  for (const std::string& source :
       {Example("water.dat"), Example("ammonia.dat"), HydroxylWith(1), HydroxylWith(2)}) {
    Load(source);
    const FormulaDrawing d = Drawing();
    // Index 0 is taken for the oxygen or nitrogen, here and in `DotsAround`, so these sources must
    // list that atom first.
    const FormulaAtom& heavy = d.atoms[0];
    const std::vector<ElectronDots> dots = DotsAround(d, 0);
    // One group for each lone pair and one for each single electron: the hydroxyl radical's oxygen
    // has 2 + 1 = 3.
    ASSERT_EQ(static_cast<int>(dots.size()), heavy.lone_pairs + heavy.radicals);
    int singles = 0;
    for (const ElectronDots& g : dots) singles += g.electrons == 1;
    EXPECT_EQ(singles, heavy.radicals);
    std::vector<double> used;
    for (const FormulaBond& b : d.bonds) {
      // Picks the bond's far end, which works because every bond in these molecules has atom 0 at
      // one end.
      const FormulaAtom& o = d.atoms[b.a == 0 ? b.b : b.a];
      used.push_back(std::atan2(o.y - heavy.y, o.x - heavy.x));
    }
    for (const ElectronDots& g : dots) used.push_back(g.angle);
    for (size_t i = 0; i < used.size(); ++i)
      for (size_t j = i + 1; j < used.size(); ++j) {
        double gap = std::fmod(std::fabs(used[i] - used[j]), 2 * M_PI);
        // Takes the shorter way round the circle. Angles 3.0 and -3.0 differ by 6.0, but the true
        // gap is 2 * pi - 6.0, about 0.28, which is too close.
        gap = std::min(gap, 2 * M_PI - gap);
        EXPECT_GT(gap, 0.5) << "two of the atom's bonds and dot groups point one way";
      }
  }
}

bool Dark(const QImage& image, QPointF p) {
  const QColor c = image.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
  return c.lightness() < 128;
}

TEST_F(LewisTest, LewisFormShowsTheDotsThePlainFormLeavesOut) {
  Load(Example("water.dat"));
  const FormulaDrawing d = Drawing();
  const int w = 400, h = 300;
  // The frame gets the same rectangle as the images, so that a mapped point falls on the pixel
  // where the painter put it.
  const FormulaFrame frame(d, QRectF(0, 0, w, h));
  const QImage lewis = FormulaImage(d, {true, false}, {}, w, h);
  const QImage plain = FormulaImage(d, {false, false}, {}, w, h);
  const std::vector<QPointF> dots = DotCentres(d, 0);
  // Two lone pairs of two electrons each; `DotCentres` gives single dots, where `DotsAround` gives
  // groups.
  EXPECT_EQ(dots.size(), 4u);
  for (const QPointF& c : dots) {
    const QPointF dot = frame.Map(c.x(), c.y());
    EXPECT_TRUE(Dark(lewis, dot));
    EXPECT_FALSE(Dark(plain, dot));
  }
}

TEST_F(LewisTest, PiLinesAreBlueBesideTheBlackSigmaLineInTheLewisForm) {
  for (const char* smiles : {"C=C", "C#C"}) {
    SCOPED_TRACE(smiles);
    Load(std::string("smiles:") + smiles);
    const FormulaDrawing d = Drawing();
    const int w = 500, h = 400;
    const FormulaFrame frame(d, QRectF(0, 0, w, h));
    const QImage lewis = FormulaImage(d, {true, false}, {}, w, h);
    const QImage plain = FormulaImage(d, {false, false}, {}, w, h);
    const FormulaBond* multiple = nullptr;
    for (const FormulaBond& b : d.bonds)
      if (b.order > 1) multiple = &b;
    ASSERT_NE(multiple, nullptr);
    const QPointF a = frame.Map(d.atoms[multiple->a].x, d.atoms[multiple->a].y);
    const QPointF c = frame.Map(d.atoms[multiple->b].x, d.atoms[multiple->b].y);
    // A unit vector along the bond in pixels; turned by a right angle it gives the direction in
    // which the parallel lines are spaced.
    const QPointF u = (c - a) / std::hypot(c.x() - a.x(), c.y() - a.y());
    const QPointF across(-u.y(), u.x());
    // The spacing in drawing units, scaled to pixels. It has to agree with the painter's, or the
    // samples miss the lines.
    const double gap = 0.17 * frame.scale();
    // Line k of n lies (k - (n - 1) / 2) gaps across; the first of two and the
    // middle one of three are the sigma part.
    const int n = multiple->order;
    for (int k = 0; k < n; ++k) {
      // For a double bond the offsets are -0.5 and +0.5 gaps, for a triple -1, 0 and +1. Dividing
      // by 2.0 keeps the halves that integer division would drop.
      const QPointF at = (a + c) / 2 + across * ((k - (n - 1) / 2.0) * gap);
      const QColor shown = lewis.pixelColor(at.toPoint());
      const bool sigma = k == (n == 3 ? 1 : 0);
      if (sigma) {
        EXPECT_LT(shown.lightness(), 100) << "line " << k;
        EXPECT_LT(shown.blue() - shown.red(), 40) << "line " << k;
      } else {
        // White, grey and black have equal blue and red, so a sample that misses the line fails
        // here as well.
        EXPECT_GT(shown.blue() - shown.red(), 80) << "line " << k;
      }
      EXPECT_LT(plain.pixelColor(at.toPoint()).blue() - plain.pixelColor(at.toPoint()).red(), 40)
          << "the plain form draws every line alike";
    }
  }
}

TEST_F(LewisTest, AClickFindsTheAtomUnderThePointer) {
  Load(Example("glycine.ami"));
  const FormulaDrawing d = Drawing();
  // The target does not start at the origin, so a lookup that forgets the offset fails.
  const QRectF target(10, 20, 500, 400);
  const FormulaFrame frame(d, target);
  for (const FormulaAtom& a : d.atoms)
    EXPECT_EQ(FormulaAtomAt(d, target, frame.Map(a.x, a.y) + QPointF(2, -2)), a.atom);
  // 0 means no atom, which cannot clash with a real one since atoms count from 1.
  EXPECT_EQ(FormulaAtomAt(d, target, QPointF(11, 21)), 0);
}

TEST_F(LewisTest, PicturesAreValidSvgAndPngOfTheAskedSize) {
  Load(Example("water.dat"));
  const FormulaDrawing d = Drawing();
  const FormulaMarks marks{{1, 2, 3}, {{2, 1}}};
  // An empty string means success; otherwise the return value is the message.
  ASSERT_EQ(ExportFormula(d, {}, marks, FormulaPictureFormat::kSvg, 800, 600, dir / "w.svg"), "");
  QSvgRenderer svg(QString::fromStdString((dir / "w.svg").string()));
  EXPECT_TRUE(svg.isValid());
  EXPECT_EQ(svg.defaultSize(), QSize(800, 600));
  ASSERT_EQ(ExportFormula(d, {}, marks, FormulaPictureFormat::kPng, 1234, 321, dir / "w.png"), "");
  QImage png(QString::fromStdString((dir / "w.png").string()), "PNG");
  EXPECT_EQ(png.size(), QSize(1234, 321));
  // A folder in the way is refused with a message, and stays a folder.
  std::filesystem::create_directory(dir / "taken.png");
  EXPECT_NE(ExportFormula(d, {}, marks, FormulaPictureFormat::kPng, 10, 10, dir / "taken.png"), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken.png"));
}

TEST_F(LewisTest, TheFeedHandsOutOnlyTheNewestLayout) {
  Load(Example("water.dat"));
  const FormulaInput water = FormulaInputFromModel(model, data);
  Load(Example("glycine.ami"));
  const FormulaInput glycine = FormulaInputFromModel(model, data);
  // Atomic because the callback may run on another thread than the test's, and declared before the
  // feed so that it outlives it.
  std::atomic<int> ready{0};
  FormulaFeed feed([&ready] { ++ready; });
  feed.Submit(water);
  feed.Submit(glycine);
  feed.Wait();
  std::optional<FormulaDrawing> d = feed.Take();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->hill, "C2H5NO2");
  EXPECT_FALSE(feed.Take()) << "a layout is handed out once";
  // Only a lower bound: whether water's layout also finished before glycine overtook it depends on
  // timing.
  EXPECT_GE(ready.load(), 1);
  // Overtaken while it waits: nothing until the newer one is done.
  feed.Submit(water);
  feed.Submit(glycine);
  // The last input equals the first, with another between them, so the answer must again be water
  // and not the glycine submitted before it.
  feed.Submit(water);
  feed.Wait();
  d = feed.Take();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->hill, "H2O");
}

}  // namespace
}  // namespace wkalv::test
