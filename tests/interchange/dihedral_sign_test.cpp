// Dihedrals as Measure shows them against RDKit's on the exported file: the
// same sign and size for the same four atoms.
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bonding/measure.h"
#include "conversion/model_export.h"
#include "interchange_fixture.h"

namespace wkalv::test {
namespace {

// One test gives the same four atoms twenty random poses, notes each dihedral from the model and
// exports each pose. A single Python run then prints one RDKit angle per file, in argument order.
constexpr char kDihedrals[] = R"(
import sys
from rdkit import Chem, RDLogger
from rdkit.Chem import rdMolTransforms
RDLogger.DisableLog('rdApp.*')
for name in sys.argv[1:]:
    m = Chem.MolFromXYZFile(name)
    print(rdMolTransforms.GetDihedralDeg(m.GetConformer(), 0, 1, 2, 3))
)";

TEST_F(InterchangeTest, DihedralsAreSignedAsRdkitSignsThemOnTheExport) {
  ASSERT_TRUE(Smiles("CCCC").imported);
  std::mt19937 random(25);
  // Up to 3000 either way fits int16_t, so the casts below lose nothing.
  std::uniform_int_distribution<int> coordinate(-3000, 3000);
  std::vector<double> ours;
  std::string files;
  for (int k = 0; k < 20; ++k) {
    for (int i = 1; i <= 4; ++i) {
      AtomRecord& a = model.Atom(i);
      a.pos_x = static_cast<int16_t>(coordinate(random));
      a.pos_y = static_cast<int16_t>(coordinate(random));
      a.pos_z = static_cast<int16_t>(coordinate(random));
    }
    // Model atoms count from 1 and RDKit's from 0, so these are the script's 0, 1, 2, 3.
    ours.push_back(AtomDihedral(model, 1, 2, 3, 4));
    const std::string file = (dir / ("c" + std::to_string(k) + ".xyz")).string();
    // Exported before the next pass overwrites the coordinates.
    ASSERT_EQ(ExportModel(model, data, file, MoleculeFormat::kXyz), "");
    files += " " + file;
  }
  WriteFile(dir / "dihedrals.py", kDihedrals);
  int status = 0;
  const std::string out =
      RunCommand("/usr/bin/python3 " + (dir / "dihedrals.py").string() + files, &status);
  ASSERT_EQ(status, 0) << out;
  std::istringstream in(out);
  // Angles pair up by position. 179.99 against -179.99 differs by 359.98, which remainder folds to
  // -0.02; 60 against -60 stays 120 and fails.
  for (size_t k = 0; k < ours.size(); ++k) {
    double theirs = 0;
    ASSERT_TRUE(in >> theirs) << out;
    // The same angle, sign included; -180 and 180 are one.
    EXPECT_NEAR(std::remainder(ours[k] - theirs, 360.0), 0, 0.05) << "conformer " << k;
  }
}

}  // namespace
}  // namespace wkalv::test
