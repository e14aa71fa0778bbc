// The file types Import reads: MOL in both versions, a flat drawing given
// depth and a planar molecule kept as written, SDF records side by side, PDB
// without its hydrogens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bonding/measure.h"
#include "interchange_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

// Formaldehyde with its hydrogens, flat in the x-y plane, the header's
// dimension code left blank.
const char kFormaldehydeV2000[] =
    "formaldehyde\n  drawn\n\n"
    "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.2100    0.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.5500    0.9500    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "   -0.5500   -0.9500    0.0000 H   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  2  0\n  1  3  1  0\n  1  4  1  0\nM  END\n";

// Ethyne in the V3000 layout, hydrogens left to the reader.
const char kEthyneV3000[] =
    "ethyne\n  written by hand\n\n"
    "  0  0  0     0  0            999 V3000\n"
    "M  V30 BEGIN CTAB\n"
    "M  V30 COUNTS 2 1 0 0 0\n"
    "M  V30 BEGIN ATOM\n"
    "M  V30 1 C -0.6 0.1 0.2 0\n"
    "M  V30 2 C 0.6 0.1 0.2 0\n"
    "M  V30 END ATOM\n"
    "M  V30 BEGIN BOND\n"
    "M  V30 1 3 1 2\n"
    "M  V30 END BOND\n"
    "M  V30 END CTAB\n"
    "M  END\n";

// Ethanol's heavy atoms as a structure file gives them, without hydrogens.
const char kEthanolPdb[] =
    "HETATM    1  C1  EOH A   1      -1.200   0.300   0.000  1.00  0.00           C\n"
    "HETATM    2  C2  EOH A   1       0.200  -0.300   0.000  1.00  0.00           C\n"
    "HETATM    3  O   EOH A   1       1.200   0.700   0.000  1.00  0.00           O\n"
    "CONECT    1    2\nCONECT    2    3\nEND\n";

TEST_F(InterchangeTest, MolFilesOfBothVersionsComeInWithTheirBondsAndHydrogens) {
  WriteFile(dir / "formaldehyde.mol", kFormaldehydeV2000);
  WriteFile(dir / "ethyne.mol", kEthyneV3000);
  ImportOutcome r = ImportFile(dir / "formaldehyde.mol", model, data, ImportMode::kReplace);
  ASSERT_TRUE(r.imported) << r.message;
  EXPECT_EQ(model.AtomCount(), 4);
  EXPECT_EQ(model.BondOrder(1, 2), 2);
  // A planar molecule at its own lengths comes in as written.
  const AtomRecord& c = model.Atom(1);
  const AtomRecord& o = model.Atom(2);
  EXPECT_NEAR(std::hypot(c.pos_x - o.pos_x, c.pos_y - o.pos_y, c.pos_z - o.pos_z), 1210, 60);

  r = ImportFile(dir / "ethyne.mol", model, data, ImportMode::kReplace);
  ASSERT_TRUE(r.imported) << r.message;
  EXPECT_EQ(model.AtomCount(), 4);  // the two hydrogens added
  EXPECT_EQ(model.BondOrder(1, 2), 3);
  EXPECT_STREQ(model.Atom(3).symbol, "H");
}

// A flat record with a blank dimension code: a planar molecule keeps its
// file's lengths and angles, a drawing is laid out in space anew.
TEST_F(InterchangeTest, AFlatRecordKeepsItsGeometryUnlessItIsADrawing) {
  struct Atom {
    const char* symbol;
    double x, y;
  };
  struct Case {
    const char* what;
    const char* dimension;  // the header's columns 21-22
    std::vector<Atom> atoms;
    std::vector<std::pair<int, int>> bonds;  // from 1
    bool kept;
  };
  const std::vector<Case> cases = {
      {"water as written",
       "  ",
       {{"O", 0, 0}, {"H", 0.98, 0}, {"H", -0.2455, 0.9487}},
       {{1, 2}, {1, 3}},
       true},
      {"the same water, called a drawing",
       "2D",
       {{"O", 0, 0}, {"H", 0.98, 0}, {"H", -0.2455, 0.9487}},
       {{1, 2}, {1, 3}},
       false},
      {"water drawn at one bond length",
       "  ",
       {{"O", 0, 0}, {"H", 1.5, 0}, {"H", -0.75, 1.299}},
       {{1, 2}, {1, 3}},
       false},
      {"methane with its four bonds in the plane",
       "  ",
       {{"C", 0, 0}, {"H", 1.09, 0}, {"H", -1.09, 0}, {"H", 0, 1.09}, {"H", 0, -1.09}},
       {{1, 2}, {1, 3}, {1, 4}, {1, 5}},
       false},
      {"ethanol's heavy atoms, hydrogens left to the reader",
       "  ",
       {{"C", 0, 0}, {"C", 1.52, 0}, {"O", 2.2, 1.27}},
       {{1, 2}, {2, 3}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = std::string("flat\n  test              ") + c.dimension + "\n\n";
    text += Format("%3d%3d  0  0  0  0  0  0  0  0999 V2000\n", static_cast<int>(c.atoms.size()),
                   static_cast<int>(c.bonds.size()));
    for (const Atom& a : c.atoms)
      text += Format("%10.4f%10.4f    0.0000 %-3s 0  0  0  0  0  0  0  0  0  0  0  0\n", a.x, a.y,
                     a.symbol);
    for (const auto& [i, j] : c.bonds) text += Format("%3d%3d  1  0\n", i, j);
    WriteFile(dir / "flat.sdf", text + "M  END\n$$$$\n");
    const ImportOutcome r = ImportFile(dir / "flat.sdf", model, data, ImportMode::kReplace);
    ASSERT_TRUE(r.imported) << r.message;
    bool as_written = model.AtomCount() == static_cast<int>(c.atoms.size());
    for (int i = 1; as_written && i <= model.AtomCount(); ++i) {
      for (int j = i + 1; j <= model.AtomCount(); ++j) {
        const Atom& a = c.atoms[i - 1];
        const Atom& b = c.atoms[j - 1];
        as_written &= std::abs(AtomDistance(model, i, j) - std::hypot(a.x - b.x, a.y - b.y)) <
                      1.5 * model.angstroms_per_unit();  // rounded to whole units
      }
    }
    EXPECT_EQ(as_written, c.kept);
  }
}

TEST_F(InterchangeTest, SdfRecordsComeSideBySideEachItsOwnGroup) {
  WriteFile(dir / "two.sdf",
            std::string(kFormaldehydeV2000) + "$$$$\n" + kFormaldehydeV2000 + "$$$$\n");
  const ImportOutcome r = ImportFile(dir / "two.sdf", model, data, ImportMode::kReplace);
  ASSERT_TRUE(r.imported) << r.message;
  ASSERT_EQ(model.AtomCount(), 8);
  EXPECT_NE(model.Atom(1).group, model.Atom(5).group);
  int right = -100000, left = 100000;
  for (int i = 1; i <= 4; ++i) right = std::max<int>(right, model.Atom(i).pos_x);
  for (int i = 5; i <= 8; ++i) left = std::min<int>(left, model.Atom(i).pos_x);
  EXPECT_GT(left - right, 2000);  // apart, not on top of each other
}

TEST_F(InterchangeTest, PdbAtomsGetTheirHydrogensWhereTheyBelong) {
  WriteFile(dir / "ethanol.pdb", kEthanolPdb);
  const ImportOutcome r = ImportFile(dir / "ethanol.pdb", model, data, ImportMode::kReplace);
  ASSERT_TRUE(r.imported) << r.message;
  EXPECT_EQ(r.message, "");
  EXPECT_EQ(model.AtomCount(), 9);
  // The given atoms keep their places (centred): C1 to C2 as in the file.
  const AtomRecord& c1 = model.Atom(1);
  const AtomRecord& c2 = model.Atom(2);
  EXPECT_EQ(c2.pos_x - c1.pos_x, 1400);
  EXPECT_EQ(c2.pos_y - c1.pos_y, -600);
  // Every hydrogen is bonded at a C-H or O-H distance.
  for (int i = 4; i <= 9; ++i) {
    ASSERT_STREQ(model.Atom(i).symbol, "H");
    const int p = model.BondPartner(i, 0);
    ASSERT_GT(p, 0);
    const AtomRecord& h = model.Atom(i);
    const AtomRecord& x = model.Atom(p);
    EXPECT_NEAR(std::hypot(h.pos_x - x.pos_x, h.pos_y - x.pos_y, h.pos_z - x.pos_z), 1050, 100);
  }
}

}  // namespace
}  // namespace wkalv::test
