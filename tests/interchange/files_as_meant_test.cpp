// Files read as their writers meant them: hydrogens given are all there is,
// bond orders from valences, several molecules each their own, the ions of
// a salt apart, molecules the embedding cannot place still in good 3-D, and
// input that is no geometry refused as what it is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

#include "interchange/formats.h"
#include "interchange_fixture.h"

namespace wkalv::test {
namespace {

// Benzene as structure files give it: every hydrogen, CONECT records, no bond orders.
const char kBenzenePdb[] =
    "HETATM    1 C1   BNZ A   1       1.390   0.000   0.000  1.00  0.00           C\n"
    "HETATM    2 C2   BNZ A   1       0.695   1.204   0.000  1.00  0.00           C\n"
    "HETATM    3 C3   BNZ A   1      -0.695   1.204   0.000  1.00  0.00           C\n"
    "HETATM    4 C4   BNZ A   1      -1.390   0.000   0.000  1.00  0.00           C\n"
    "HETATM    5 C5   BNZ A   1      -0.695  -1.204   0.000  1.00  0.00           C\n"
    "HETATM    6 C6   BNZ A   1       0.695  -1.204   0.000  1.00  0.00           C\n"
    "HETATM    7 H1   BNZ A   1       2.470   0.000   0.000  1.00  0.00           H\n"
    "HETATM    8 H2   BNZ A   1       1.235   2.139   0.000  1.00  0.00           H\n"
    "HETATM    9 H3   BNZ A   1      -1.235   2.139   0.000  1.00  0.00           H\n"
    "HETATM   10 H4   BNZ A   1      -2.470   0.000   0.000  1.00  0.00           H\n"
    "HETATM   11 H5   BNZ A   1      -1.235  -2.139   0.000  1.00  0.00           H\n"
    "HETATM   12 H6   BNZ A   1       1.235  -2.139   0.000  1.00  0.00           H\n"
    "CONECT    1    2    6    7\nCONECT    2    3    1    8\nCONECT    3    4    2    9\n"
    "CONECT    4    5    3   10\nCONECT    5    6    4   11\nCONECT    6    1    5   12\n"
    "CONECT    7    1\nCONECT    8    2\nCONECT    9    3\nCONECT   10    4\n"
    "CONECT   11    5\nCONECT   12    6\nEND\n";

// The same atoms as an XYZ file: no bonds at all.
std::string BenzeneXyz() {
  std::string out = "12\nbenzene\n";
  for (const char* line = kBenzenePdb; *line; line = std::strchr(line, '\n') + 1) {
    const std::string l(line, std::strchr(line, '\n'));
    if (l.rfind("HETATM", 0) != 0) break;
    out += l.substr(76, 2) + " " + l.substr(30, 24) + "\n";
  }
  return out;
}

double Distance(const AtomRecord& a, const AtomRecord& b) {
  return std::hypot(a.pos_x - b.pos_x, a.pos_y - b.pos_y, a.pos_z - b.pos_z);
}

TEST_F(InterchangeTest, BenzeneWithItsHydrogensGetsNoMoreAndAlternatingDoubleBonds) {
  WriteFile(dir / "benzene.pdb", kBenzenePdb);
  WriteFile(dir / "benzene.xyz", BenzeneXyz());
  for (const char* name : {"benzene.pdb", "benzene.xyz"}) {
    SCOPED_TRACE(name);
    const ImportOutcome r = ImportFile(dir / name, model, data, ImportMode::kReplace);
    ASSERT_TRUE(r.imported) << r.message;
    EXPECT_EQ(r.message, "");
    const Molecule m = Exported();
    EXPECT_EQ(HillFormula(m), "C6H6");
    // Each carbon has one double bond, to a ring neighbour.
    int doubles[6] = {};
    for (const MolBond& b : m.bonds)
      if (b.order == 2) {
        ASSERT_LT(b.a, 6);
        ASSERT_LT(b.b, 6);
        ++doubles[b.a];
        ++doubles[b.b];
      }
    for (int d : doubles) EXPECT_EQ(d, 1);
    EXPECT_EQ(CanonicalSmiles(MoleculeText(m, MoleculeFormat::kSmiles, nullptr)), "c1ccccc1");
  }
}

TEST_F(InterchangeTest, EachRecordComesInAsItsOwnMoleculeAsManyAsFit) {
  // Five chains of 182 atoms with their hydrogens: two fit in 511.
  const std::string chain(60, 'C');
  std::string list;
  for (int k = 0; k < 5; ++k) list += chain + " chain" + std::to_string(k) + "\n";
  WriteFile(dir / "chains.smi", list);
  const ImportOutcome r = ImportFile(dir / "chains.smi", model, data, ImportMode::kReplace);
  ASSERT_TRUE(r.imported) << r.message;
  EXPECT_EQ(model.AtomCount(), 364);
  EXPECT_TRUE(r.lossy);
  EXPECT_NE(r.message.find("3 more molecules did not fit"), std::string::npos) << r.message;
  EXPECT_NE(model.Atom(1).group, model.Atom(183).group);
  int right = -100000, left = 100000;
  for (int i = 1; i <= 182; ++i) right = std::max<int>(right, model.Atom(i).pos_x);
  for (int i = 183; i <= 364; ++i) left = std::min<int>(left, model.Atom(i).pos_x);
  EXPECT_GT(left, right);  // side by side, not on top of each other

  // One record of several, by its number.
  WriteFile(dir / "two.smi", "CCO ethanol\nO water\n");
  const ImportOutcome second = ImportFile(dir / "two.smi", model, data, ImportMode::kReplace, 2);
  ASSERT_TRUE(second.imported) << second.message;
  EXPECT_EQ(HillFormula(Exported()), "H2O");
  EXPECT_FALSE(ImportFile(dir / "two.smi", model, data, ImportMode::kReplace, 3).imported);
}

TEST_F(InterchangeTest, TheIonsOfASaltArePlacedApart) {
  for (const char* salt : {"[K+].[Br-]", "[Mg+2].[Cl-].[Cl-]", "[Na+].[Cl-]"}) {
    SCOPED_TRACE(salt);
    ASSERT_TRUE(Smiles(salt).imported);
    const int n = model.AtomCount();
    for (int i = 1; i <= n; ++i)
      for (int j = i + 1; j <= n; ++j)
        EXPECT_GT(Distance(model.Atom(i), model.Atom(j)), 2.0 / model.angstroms_per_unit())
            << i << " " << j;
    // Each keeps its charge.
    const Molecule m = Exported();
    int total = 0;
    for (const MolAtom& a : m.atoms) {
      EXPECT_NE(a.charge, 0) << a.symbol;
      total += a.charge;
    }
    EXPECT_EQ(total, 0);
  }
}

TEST_F(InterchangeTest, MoleculesTheEmbeddingCannotPlaceStillComeInIn3D) {
  const double k = model.angstroms_per_unit();
  // SF6: six fluorines at one distance, at right angles or opposite.
  ASSERT_TRUE(Smiles("FS(F)(F)(F)(F)F").imported);
  const AtomRecord& s = model.Atom(2);
  for (int i : {1, 3, 4, 5, 6, 7}) {
    EXPECT_NEAR(Distance(model.Atom(i), s) * k, 1.6, 0.15) << i;
    for (int j : {1, 3, 4, 5, 6, 7}) {
      if (j <= i) continue;
      const double c = Distance(model.Atom(i), model.Atom(j)) / Distance(model.Atom(i), s);
      EXPECT_TRUE(std::abs(c - std::sqrt(2.0)) < 0.1 || std::abs(c - 2) < 0.1) << i << " " << j;
    }
  }
  // C60: every carbon bonded to three at a C-C distance, none crushed together.
  const ImportOutcome r = Smiles(
      "c12c3c4c5c1c6c7c8c2c9c1c3c2c3c4c4c%10c5c5c6c6c7c7c%11c8c9c8c9c1c2c1c2c3c4c3c4c%10c5c5c6c6c7"
      "c7c%11c8c8c9c1c1c2c3c2c4c5c6c3c7c8c1c23");
  ASSERT_TRUE(r.imported) << r.message;
  EXPECT_EQ(r.message, "");
  ASSERT_EQ(model.AtomCount(), 60);
  for (int i = 1; i <= 60; ++i) {
    int near = 0;
    for (int j = 1; j <= 60; ++j) {
      if (j == i) continue;
      const double d = Distance(model.Atom(i), model.Atom(j)) * k;
      EXPECT_GT(d, 1.2) << i << " " << j;
      near += d < 1.6;
    }
    EXPECT_EQ(near, 3) << i;
  }
}

TEST_F(InterchangeTest, CoordinatesThatAreNoNumbersAreRefusedAsSuch) {
  struct Case {
    const char* name;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"nan.xyz", "2\n\nH 0 0 0\nH nan 0 0\n", "Line 4 has a coordinate that is not a number"},
      {"inf.xyz", "2\n\nH 0 0 0\nH 0 inf 0\n", "Line 4 has an infinite coordinate"},
      {"ctrl.smi", "C\x1b[2JC(\n", "SMILES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / c.name, c.text);
    const ImportOutcome r = ImportFile(dir / c.name, model, data, ImportMode::kReplace);
    EXPECT_FALSE(r.imported);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    for (char ch : r.message) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << r.message;
  }
}

TEST_F(InterchangeTest, TooManyAtomsAreRefusedFromTheTextWithTheirCount) {
  std::string pdb;
  for (int i = 1; i <= 2000; ++i)
    pdb += "HETATM" + std::string(5 - std::to_string(i % 100000).size(), ' ') + std::to_string(i) +
           "  C   UNK A   1       0.000   0.000   0.000  1.00  0.00           C\n";
  WriteFile(dir / "big.pdb", pdb);
  const ImportOutcome r = ImportFile(dir / "big.pdb", model, data, ImportMode::kReplace);
  EXPECT_FALSE(r.imported);
  EXPECT_NE(r.message.find("2000 atoms"), std::string::npos) << r.message;
  // A SMILES far too long is counted before it is parsed.
  const ImportOutcome s = Smiles(std::string(5000, 'C'));
  EXPECT_FALSE(s.imported);
  EXPECT_NE(s.message.find("5000 atoms"), std::string::npos) << s.message;
}

// The count comes from the text before any parser runs: each file below is
// broken past its atom count in a way every parser would report, and the
// refusal names the count instead.
TEST_F(InterchangeTest, TheCountRefusesBeforeAnyParserReadsTheText) {
  std::string xyz = "5000\nbig\n", pdb,
              mol = "big\n  made by hand\n\n600  0  0  0  0  0  0  0  0  0999 V2000\n";
  for (int i = 0; i < 5000; ++i) xyz += "C nan nan nan\n";
  for (int i = 1; i <= 3000; ++i)
    pdb += "HETATM" + std::string(5 - std::to_string(i).size(), ' ') + std::to_string(i) +
           "  C   UNK A   1         nan     nan     nan  1.00  0.00           C\n";
  mol += "M  END\n";  // not one of its 600 atom lines
  struct Case {
    const char* name;
    std::string text;
    const char* count;
  } const cases[] = {
      {"big.smi", std::string(5000, 'C') + "(((\n", "5000 atoms"},
      {"big.xyz", xyz, "5000 atoms"},
      {"big.pdb", pdb, "3000 atoms"},
      {"big.mol", mol, "600 atoms"},
      {"big.sdf", mol + "$$$$\n" + mol + "$$$$\n", "600 atoms"},
      {"big.mol2", "@<TRIPOS>MOLECULE\nbig\n 700 0 0 0 0\nSMALL\n", "700 atoms"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / c.name, c.text);
    const ImportOutcome r = ImportFile(dir / c.name, model, data, ImportMode::kReplace);
    EXPECT_FALSE(r.imported);
    EXPECT_NE(r.message.find("at least " + std::string(c.count)), std::string::npos) << r.message;
  }
  // A file far larger than any molecule of the model's size is refused by
  // its size, unread (a sparse file: nothing of it is on the disk).
  const std::filesystem::path huge = dir / "huge.pdb";
  WriteFile(huge, "");
  std::filesystem::resize_file(huge, 300ull << 20);
  const ImportOutcome h = ImportFile(huge, model, data, ImportMode::kReplace);
  EXPECT_FALSE(h.imported);
  EXPECT_NE(h.message.find("300 MB"), std::string::npos) << h.message;
}

}  // namespace
}  // namespace wkalv::test
