// The export types say the same thing about one model: read back by outside
// programs, XYZ and CML give the MOL file's atoms in its order at its
// coordinates (a swapped or mirrored axis would be a mirror image), and CML
// its bonds with their orders.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/formats.h"
#include "interchange_fixture.h"

namespace wkalv::test {
namespace {

struct Read {
  std::string symbol;
  double x = 0, y = 0, z = 0;
};

// Atoms "S x y z" and bonds "B i j order" as RDKit reads each file; CML
// through Open Babel into an SD record first (RDKit has no CML reader).
constexpr char kReadBack[] = R"(
import subprocess, sys
from rdkit import Chem, RDLogger
RDLogger.DisableLog('rdApp.*')
mol_file, xyz_file, cml_file = sys.argv[1:4]
def show(tag, m):
    c = m.GetConformer()
    for a in m.GetAtoms():
        p = c.GetAtomPosition(a.GetIdx())
        print(tag, 'A', a.GetSymbol(), p.x, p.y, p.z)
    for b in m.GetBonds():
        print(tag, 'B', b.GetBeginAtomIdx(), b.GetEndAtomIdx(), int(b.GetBondTypeAsDouble()))
show('mol', Chem.MolFromMolFile(mol_file, removeHs=False))
show('xyz', Chem.MolFromXYZFile(xyz_file))
sdf = subprocess.run(['obabel', '-icml', cml_file, '-osdf'], capture_output=True, text=True).stdout
show('cml', Chem.MolFromMolBlock(sdf, removeHs=False))
)";

struct Seen {
  std::vector<Read> atoms;
  std::vector<std::string> bonds;  // "i j order", as listed
};

TEST_F(InterchangeTest, XyzAndCmlGiveTheMolFilesAtomsInOrderAtItsCoordinates) {
  // Chiral, unsymmetric, with a double bond: a mirror, a swap or a shuffle shows.
  ASSERT_TRUE(Smiles("N[C@@H](CC=O)C(=O)O").imported);
  for (const char* type : {"mol", "xyz", "cml"}) {
    const std::string file = (dir / (std::string("m.") + type)).string();
    ASSERT_EQ(ExportModel(model, data, file, *FormatOfPath(file)), "") << type;
  }
  WriteFile(dir / "read_back.py", kReadBack);
  int status = 0;
  const std::string out = RunCommand("/usr/bin/python3 " + (dir / "read_back.py").string() + " " +
                                         (dir / "m.mol").string() + " " + (dir / "m.xyz").string() +
                                         " " + (dir / "m.cml").string(),
                                     &status);
  ASSERT_EQ(status, 0) << out;
  std::map<std::string, Seen> seen;
  for (const std::string& line : Lines(out)) {
    std::istringstream in(line);
    std::string tag, kind;
    in >> tag >> kind;
    if (kind == "A") {
      Read r;
      in >> r.symbol >> r.x >> r.y >> r.z;
      seen[tag].atoms.push_back(r);
    } else if (kind == "B") {
      std::string rest;
      std::getline(in, rest);
      seen[tag].bonds.push_back(rest);
    }
  }
  const Seen& mol = seen["mol"];
  ASSERT_EQ(mol.atoms.size(), static_cast<size_t>(model.AtomCount()));
  for (const char* type : {"xyz", "cml"}) {
    SCOPED_TRACE(type);
    const Seen& other = seen[type];
    ASSERT_EQ(other.atoms.size(), mol.atoms.size());
    for (size_t k = 0; k < mol.atoms.size(); ++k) {
      EXPECT_EQ(other.atoms[k].symbol, mol.atoms[k].symbol) << "atom " << k + 1;
      EXPECT_NEAR(other.atoms[k].x, mol.atoms[k].x, 1e-3) << "atom " << k + 1;
      EXPECT_NEAR(other.atoms[k].y, mol.atoms[k].y, 1e-3) << "atom " << k + 1;
      EXPECT_NEAR(other.atoms[k].z, mol.atoms[k].z, 1e-3) << "atom " << k + 1;
    }
  }
  EXPECT_EQ(seen["cml"].bonds, mol.bonds);
  EXPECT_EQ(mol.bonds.size(), static_cast<size_t>(model.AtomCount()) - 1)
      << "a tree: one bond fewer than atoms";
}

}  // namespace
}  // namespace wkalv::test
