// The format table: every name it gives leads back to its row, and every
// type the program both writes and reads gives back, atom for atom in the
// same order and place, what it wrote, with as much of the chemistry as the
// type can hold.
#include "interchange/formats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "interchange/rdkit_io.h"

namespace wkalv::test {
namespace {

TEST(FormatTableTest, EveryExtensionAndFilterLeadsToItsOwnRow) {
  std::set<std::string> seen;
  for (const MoleculeFormatRow& row : MoleculeFormats()) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(&FormatRow(row.format), &row);
    ASSERT_FALSE(row.extensions.empty());
    EXPECT_TRUE(row.read || row.write);
    for (const std::string& e : row.extensions) {
      EXPECT_TRUE(seen.insert(e).second) << e << " belongs to two rows";
      std::string upper = e;
      for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_EQ(FormatOfPath("dir.d/Name" + upper), row.format) << upper;
    }
    // The dialog's pattern is the row's first extension.
    EXPECT_EQ(std::string(row.filter).substr(std::string(row.filter).find("*.") + 1),
              row.extensions.front());
  }
  EXPECT_FALSE(FormatOfPath("water.dat"));
  EXPECT_FALSE(FormatOfPath("mol"));
  // The dialogs list exactly the rows that read or write, Import with all files last.
  size_t readable = 0, writable = 0;
  for (const MoleculeFormatRow& row : MoleculeFormats()) {
    readable += row.read != nullptr;
    writable += row.write != nullptr;
  }
  ASSERT_EQ(ImportTypeLines().size(), readable + 1);
  EXPECT_STREQ(ImportTypeLines().back(), "all_files  *.*");
  EXPECT_EQ(ExportTypeLines().size(), writable);
  const std::string html = FormatsHtml();
  for (const MoleculeFormatRow& row : MoleculeFormats())
    EXPECT_NE(html.find(std::string("<td>") + row.name + "</td>"), std::string::npos);
}

struct Keeps {
  MoleculeFormat format;
  bool charges, isotopes, radicals;
};

// What each type can carry besides elements, coordinates and bonds.
const Keeps kKeeps[] = {
    {MoleculeFormat::kMol, true, true, true},    {MoleculeFormat::kSdf, true, true, true},
    {MoleculeFormat::kPdb, true, false, false},  {MoleculeFormat::kCml, true, true, true},
    {MoleculeFormat::kXyz, false, false, false},
};

const char* const kMolecules[] = {
    "CC(=O)[O-].[NH4+]",     // charges on two pieces
    "[CH3]",                 // a radical
    "[2H]O[2H]",             // isotopes
    "c1ccccc1O",             // alternating double bonds
    "C[C@@H](N)C(=O)O",      // a stereo centre, in the coordinates
    "O=[N+]([O-])c1ccccc1",  // a nitro group
};

TEST(FormatTableTest, WrittenFilesReadBackAtomForAtom) {
  for (const Keeps& keeps : kKeeps) {
    const MoleculeFormatRow& row = FormatRow(keeps.format);
    ASSERT_TRUE(row.read && row.write) << row.name;
    for (const char* smiles : kMolecules) {
      SCOPED_TRACE(std::string(row.name) + " " + smiles);
      const MoleculeRead in = MoleculeFromSmiles(smiles, 511);
      ASSERT_TRUE(in.ok()) << in.error;
      const Molecule& m = in.molecule;
      const bool charged = std::any_of(m.atoms.begin(), m.atoms.end(),
                                       [](const MolAtom& a) { return a.charge != 0; });
      // Bonds from distances and valences cannot know where charges were.
      if (charged && !keeps.charges) continue;
      std::string error;
      const std::string text = row.write(m, &error);
      ASSERT_FALSE(text.empty()) << error;
      const MoleculeRecords back = row.read(text, {});
      ASSERT_TRUE(back.ok()) << back.error;
      ASSERT_EQ(back.records.size(), 1u);
      const Molecule& r = back.records.front();
      ASSERT_EQ(r.atoms.size(), m.atoms.size());
      for (size_t i = 0; i < m.atoms.size(); ++i) {
        EXPECT_EQ(r.atoms[i].symbol, m.atoms[i].symbol) << i;
        // Same place: a swapped or mirrored axis would show here.
        EXPECT_NEAR(r.atoms[i].x, m.atoms[i].x, 1e-3) << i;
        EXPECT_NEAR(r.atoms[i].y, m.atoms[i].y, 1e-3) << i;
        EXPECT_NEAR(r.atoms[i].z, m.atoms[i].z, 1e-3) << i;
        if (keeps.charges) {
          EXPECT_EQ(r.atoms[i].charge, m.atoms[i].charge) << i;
        }
        if (keeps.isotopes) {
          EXPECT_EQ(r.atoms[i].isotope, m.atoms[i].isotope) << i;
        }
        if (keeps.radicals) {
          EXPECT_EQ(r.atoms[i].radicals, m.atoms[i].radicals) << i;
        }
      }
      std::set<std::tuple<int, int, int>> want, got;
      for (const MolBond& b : m.bonds)
        want.insert({std::min(b.a, b.b), std::max(b.a, b.b), b.order});
      for (const MolBond& b : r.bonds)
        got.insert({std::min(b.a, b.b), std::max(b.a, b.b), b.order});
      // Where the Kekulé form may fall the other way round the ring, the
      // bond orders' sum stays.
      if (want != got) {
        std::set<std::pair<int, int>> wp, gp;
        int ws = 0, gs = 0;
        for (auto [a, b, o] : want) wp.insert({a, b}), ws += o;
        for (auto [a, b, o] : got) gp.insert({a, b}), gs += o;
        EXPECT_EQ(wp, gp);
        EXPECT_EQ(ws, gs);
        EXPECT_NE(std::string(smiles).find('c'), std::string::npos) << "bond orders changed";
      }
    }
  }
}

TEST(FormatTableTest, SmilesFilesReadEveryLineAsAMoleculeOfItsOwn) {
  const MoleculeRecords r =
      ReadSmilesText("# a comment\nCCO ethanol\n\nO water\n[Na+].[Cl-]\n", {});
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(HillFormula(r.records[0]), "C2H6O");
  EXPECT_EQ(HillFormula(r.records[1]), "H2O");
  EXPECT_EQ(HillFormula(r.records[2]), "ClNa");
  const MoleculeRecords second = ReadSmilesText("CCO\nO\n", {.record = 2});
  ASSERT_EQ(second.records.size(), 1u);
  EXPECT_EQ(HillFormula(second.records[0]), "H2O");
  EXPECT_NE(ReadSmilesText("CCO\nO\n", {.record = 3}).error, "");
}

}  // namespace
}  // namespace wkalv::test
