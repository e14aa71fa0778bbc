// Molecules whose atoms need more than the element tables' own entries:
// charged atoms, atoms with more bonds than an octet (built charge-separated
// or with promoted hybrids), radicals. Each comes in with every bond, its
// charges and radicals, says nothing, and comes back as the same molecule
// from every type Export writes and a second import.
#include <gtest/gtest.h>

#include <string>

#include "interchange/formats.h"
#include "interchange_fixture.h"
#include "support/test_support.h"

namespace wkalv::test {
namespace {

const char* const kKept[] = {
    "[NH4+]",                 // ammonium: N+ bonds as C
    "C[NH3+]",                // a protonated amine
    "CC(=O)[O-]",             // acetate: O- as F
    "[NH3+]CC(=O)[O-]",       // glycine as a zwitterion
    "C[N+](C)(C)CC(=O)[O-]",  // a betaine
    "C[O-]",                  // methoxide
    "[OH3+]",                 // hydronium: O+ as N
    "C[N+](=O)[O-]",          // nitromethane
    "C[N+](C)(C)[O-]",        // an N-oxide
    "[C-]#[O+]",              // carbon monoxide
    "[O-][O+]=O",             // ozone
    "[N-]=[N+]=O",            // nitrous oxide
    "C[C-](C)C",              // a carbanion: C- as N
    "F[B-](F)(F)F",           // tetrafluoroborate: B- as C
    "CS(C)=O",                // DMSO, built S+ O-
    "CS(=O)(=O)C",            // a sulfone, S2+
    "CS(N)(=O)=O",            // a sulfonamide
    "OS(=O)(=O)O",            // sulfuric acid
    "CS(=O)(=O)[O-]",         // a sulfonate
    "OP(O)(O)=O",             // phosphoric acid
    "COP(=O)([O-])[O-]",      // a phosphate ester
    "O=S=O",                  // sulfur dioxide
    "O=S(=O)=O",              // sulfur trioxide
    "[O-]Cl(=O)(=O)=O",       // perchlorate
    "ClP(Cl)(Cl)(Cl)Cl",      // PCl5: sp3d
    "FS(F)(F)F",              // SF4: sp3d with a lone pair
    "FS(F)(F)(F)(F)F",        // SF6: octahedral
    "[CH3]",                  // the methyl radical
    "[OH]",                   // hydroxyl
    "[N]=O",                  // nitric oxide
    "[O][O]",                 // triplet oxygen
    "CC1(C)CCCC(C)(C)N1[O]",  // TEMPO
    "C[CH2]",                 // ethyl
};

TEST_F(InterchangeTest, ChargedHypervalentAndRadicalAtomsKeepEverything) {
  for (const char* smiles : kKept) {
    SCOPED_TRACE(smiles);
    const std::string want = CanonicalSmiles(smiles);
    const ImportOutcome r = Smiles(smiles);
    ASSERT_TRUE(r.imported) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_FALSE(r.lossy);
    // Every export type that holds the chemistry gives it back.
    for (const MoleculeFormatRow& row : MoleculeFormats()) {
      if (!row.write || row.format == MoleculeFormat::kXyz) continue;
      const std::string file = (dir / (std::string("m") + row.extensions.front())).string();
      ASSERT_EQ(ExportModel(model, data, file, row.format), "") << row.name;
      if (row.format == MoleculeFormat::kSmiles) {
        std::string text = ReadFile(file);
        text.resize(text.find('\n'));
        EXPECT_EQ(CanonicalSmiles(text), want) << row.name;
      }
      if (row.format == MoleculeFormat::kPdb) continue;  // no radicals in PDB
      // A second import of the file is the same molecule again.
      HeadlessUi ui2;
      DisplayModel model2{ui2};
      TempDir dir2;
      DataFile data2{dir2.path(), model2, ui2};
      ASSERT_TRUE(data2.ResetWorkFiles());
      const ImportOutcome again = ImportFile(file, model2, data2, ImportMode::kReplace);
      ASSERT_TRUE(again.imported) << row.name << ": " << again.message;
      EXPECT_EQ(again.message, "") << row.name;
      const std::string back = (dir2 / "back.smi").string();
      ASSERT_EQ(ExportModel(model2, data2, back, MoleculeFormat::kSmiles), "");
      std::string text = ReadFile(back);
      text.resize(text.find('\n'));
      EXPECT_EQ(CanonicalSmiles(text), want) << "through " << row.name;
    }
  }
}

}  // namespace
}  // namespace wkalv::test
