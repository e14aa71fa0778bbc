// A panel of molecules goes SMILES -> orbital model -> exported files, and
// outside programs read the files back: RDKit (through its Python binding)
// gives the input's canonical SMILES from the exported MOL, and Open Babel
// reads every exported type with the input's formula.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "interchange_fixture.h"

namespace wkalv::test {
namespace {

const char* const kPanel[] = {
    "O",                                            // water
    "N",                                            // ammonia
    "C",                                            // methane
    "CC",                                           // ethane
    "C=C",                                          // ethene
    "C#C",                                          // ethyne
    "O=C=O",                                        // carbon dioxide
    "C#N",                                          // hydrogen cyanide
    "C=O",                                          // formaldehyde
    "CO",                                           // methanol
    "CCO",                                          // ethanol
    "CC(=O)O",                                      // acetic acid
    "NCC(=O)O",                                     // glycine
    "C[C@@H](C(=O)O)N",                             // L-alanine
    "NC(N)=O",                                      // urea
    "c1ccccc1",                                     // benzene
    "c1ccncc1",                                     // pyridine
    "[Na+].[Cl-]",                                  // sodium chloride
    "CC(C)=O",                                      // acetone
    "CC#N",                                         // acetonitrile
    "ClC(Cl)Cl",                                    // chloroform
    "Fc1ccccc1",                                    // fluorobenzene
    "CCBr",                                         // bromoethane
    "CI",                                           // iodomethane
    "Oc1ccccc1",                                    // phenol
    "c1cc[nH]c1",                                   // pyrrole
    "c1ccoc1",                                      // furan
    "OB(O)O",                                       // boric acid
    "C/C=C/C",                                      // (E)-2-butene
    "C=CC=C",                                       // butadiene
    "C1CCCCC1",                                     // cyclohexane
    "c1ccc2ccccc2c1",                               // naphthalene
    "Cn1cnc2c1c(=O)n(C)c(=O)n2C",                   // caffeine
    "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O",              // (S)-ibuprofen
    "OC[C@H]1O[C@@H](O)[C@H](O)[C@@H](O)[C@@H]1O",  // beta-D-glucose
    // cholesterol, 74 atoms
    "CC(C)CCC[C@@H](C)[C@H]1CC[C@@H]2[C@@]1(CC[C@H]3[C@H]2CC=C4[C@@]3(CC[C@@H](C4)O)C)C",
    // a peptide of twelve alanines, 123 atoms
    "C[C@@H](C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)"
    "C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N[C@@H](C)C(=O)N"
    "[C@@H](C)C(=O)O)N",
    // a hundred-carbon chain, 302 atoms
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"
    "CCCCCCCCCC",
};

// The last word Open Babel writes for a file with --append formula.
std::string BabelFormula(const std::string& args) {
  int status = 0;
  const std::string out =
      RunCommand("obabel " + args + " -otxt --append formula 2>/dev/null", &status);
  if (status != 0) return "obabel failed";
  const size_t end = out.find_last_not_of(" \t\r\n");
  if (end == std::string::npos) return "";
  const size_t start = out.find_last_of(" \t\n", end);
  return out.substr(start == std::string::npos ? 0 : start + 1,
                    end - (start == std::string::npos ? 0 : start + 1) + 1);
}

TEST_F(InterchangeTest, PanelComesBackAsItsOwnSmilesAndEveryTypeReadsWithItsFormula) {
  const char* const types[] = {"mol", "sdf", "xyz", "pdb", "cml", "smi"};
  std::vector<std::string> mol_files;
  for (size_t k = 0; k < std::size(kPanel); ++k) {
    SCOPED_TRACE(kPanel[k]);
    const ImportOutcome r = Smiles(kPanel[k]);
    ASSERT_TRUE(r.imported) << r.message;
    EXPECT_EQ(r.message, "") << "every atom of the panel is built from the Periodic Table";
    for (const char* type : types) {
      const std::string file = (dir / ("m" + std::to_string(k) + "." + type)).string();
      const std::string error = ExportModel(model, data, file, *FormatOfPath(file));
      ASSERT_EQ(error, "") << type;
    }
    mol_files.push_back((dir / ("m" + std::to_string(k) + ".mol")).string());
  }

  // RDKit's canonical SMILES of the input and of each exported MOL file.
  std::string script =
      "import sys\nfrom rdkit import Chem\nfrom rdkit import RDLogger\n"
      "RDLogger.DisableLog('rdApp.*')\n"
      "for s, f in zip(sys.argv[1::2], sys.argv[2::2]):\n"
      "    m = Chem.MolFromMolFile(f)\n"
      "    print(Chem.MolToSmiles(Chem.MolFromSmiles(s)) + ' ' + "
      "(Chem.MolToSmiles(m) if m else 'unreadable'))\n";
  WriteFile(dir / "canon.py", script);
  std::string command = "/usr/bin/python3 " + (dir / "canon.py").string();
  for (size_t k = 0; k < std::size(kPanel); ++k)
    command += " '" + std::string(kPanel[k]) + "' " + mol_files[k];
  int status = 0;
  const std::vector<std::string> canon = Lines(RunCommand(command, &status));
  ASSERT_EQ(status, 0);
  ASSERT_EQ(canon.size(), std::size(kPanel));
  for (size_t k = 0; k < canon.size(); ++k) {
    const size_t space = canon[k].find(' ');
    EXPECT_EQ(canon[k].substr(space + 1), canon[k].substr(0, space)) << kPanel[k];
  }

  // Open Babel reads every type, with the input's formula.
  for (size_t k = 0; k < std::size(kPanel); ++k) {
    const std::string want = BabelFormula("-:'" + std::string(kPanel[k]) + "'");
    for (const char* type : types) {
      const std::string file = (dir / ("m" + std::to_string(k) + "." + type)).string();
      EXPECT_EQ(BabelFormula(file), want) << kPanel[k] << " as " << type;
    }
  }
}

TEST_F(InterchangeTest, ExportWritesBondOrdersChargesAndIonsAsTheModelHasThem) {
  ASSERT_TRUE(Smiles("C=O.[Na+].[Cl-]").imported);
  const Molecule m = Exported();
  ASSERT_EQ(m.atoms.size(), 6u);
  EXPECT_EQ(m.atoms[2].symbol, "Na");
  EXPECT_EQ(m.atoms[2].charge, 1);
  EXPECT_EQ(m.atoms[3].charge, -1);
  int double_bonds = 0;
  for (const MolBond& b : m.bonds) {
    EXPECT_FALSE(b.a == 2 || b.b == 2 || b.a == 3 || b.b == 3) << "ions have no bond";
    double_bonds += b.order == 2;
  }
  EXPECT_EQ(double_bonds, 1);
  EXPECT_EQ(m.bonds.size(), 3u);
  for (const MolAtom& a : m.atoms) EXPECT_EQ(a.radicals, 0) << a.symbol;
  // Coordinates in ångström: C=O is about 1.2 long.
  EXPECT_NEAR(std::hypot(m.atoms[0].x - m.atoms[1].x, m.atoms[0].y - m.atoms[1].y,
                         m.atoms[0].z - m.atoms[1].z),
              1.21, 0.05);
}

TEST_F(InterchangeTest, AFailedExportLeavesTheFileThatWasThere) {
  ASSERT_TRUE(Smiles("CCO").imported);
  std::filesystem::create_directory(dir / "folder.mol");
  EXPECT_NE(ExportModel(model, data, dir / "folder.mol", MoleculeFormat::kMol), "");
  WriteFile(dir / "old.xyz", "old");
  EXPECT_NE(ExportModel(model, data, dir / "missing" / "new.xyz", MoleculeFormat::kXyz), "");
  EXPECT_EQ(ExportModel(model, data, dir / "old.xyz", MoleculeFormat::kXyz), "");
  EXPECT_EQ(ReadFile(dir / "old.xyz").substr(0, 2), "9\n");
  // Nothing half-written is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    files += e.path().filename().string().rfind(".old.xyz", 0) == 0;
  EXPECT_EQ(files, 0);
}

}  // namespace
}  // namespace wkalv::test
