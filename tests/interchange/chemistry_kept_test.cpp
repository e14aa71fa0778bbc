// Molecules whose atoms need more than the element tables' own entries:
// charged atoms, atoms with more bonds than an octet (built charge-separated
// or with promoted hybrids), radicals. Each comes in with every bond, its
// charges and radicals, says nothing, and comes back as the same molecule
// from every type Export writes and a second import.
#include <gtest/gtest.h>

#include <string>

#include "interchange/formats.h"
#include "interchange_fixture.h"
#include "model/element_tables.h"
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
    "F[Xe]F",                 // XeF2: sp3d of the outer 5d, three lone pairs
    "F[Xe](F)(F)F",           // XeF4: sp3d2h, square with two lone pairs
    "FBr(F)F",                // BrF3: sp3d, T-shaped
    "FBr(F)(F)(F)F",          // BrF5: sp3d2h, square pyramid
    "FBr1CCCC1",              // a ring through a T-shaped bromine, embedded
    "FI(F)(F)(F)F",           // IF5
    "F[Se](F)(F)F",           // SeF4
    "F[Se](F)(F)(F)(F)F",     // SeF6
    "F[Te](F)(F)(F)(F)F",     // TeF6
    "F[As](F)(F)(F)F",        // AsF5
    "Cl[Sb](Cl)(Cl)(Cl)Cl",   // SbCl5
    "[2H]O[2H]",              // heavy water
    "[13CH3][2H]",            // isotopes of two elements
    "[18O]=C=O",              // an isotope on a double bond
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

// An isotope is held as the atom's mass: the model's symbol carries the mass
// number in front, which gives the atom its mass on every reload of the work
// file. One whose symbol would not fit the model's four characters comes in
// as its element, and the message says so.
TEST_F(InterchangeTest, AnIsotopeIsTheAtomsMass) {
  struct Case {
    const char* smiles;
    const char* symbol;  // of atom 1 in the model
    int mass;
    bool kept;
  };
  const Case cases[] = {
      {"[2H]O", "2H", 2, true},      {"[13CH4]", "13C", 13, true}, {"[235U]", "235U", 235, true},
      {"[197Au]", "Au", 196, false},  // "197Au" is one character too long
      {"[1H]O", "1H", 1, true},       // protium, named as such
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    const ImportOutcome r = Smiles(c.smiles);
    ASSERT_TRUE(r.imported) << r.message;
    EXPECT_EQ(r.lossy, !c.kept) << r.message;
    EXPECT_EQ(std::string(model.Atom(1).symbol), c.symbol);
    EXPECT_EQ(model.Atom(1).mass, c.mass);
    if (!c.kept) {
      EXPECT_NE(r.message.find("its isotope 197Au"), std::string::npos) << r.message;
    }
    const Molecule out = Exported();
    ASSERT_FALSE(out.atoms.empty());
    EXPECT_EQ(out.atoms[0].isotope, c.kept ? MassNumber(c.symbol) : 0);
    EXPECT_EQ(out.atoms[0].symbol,
              std::string(c.symbol).substr(
                  c.kept ? std::string(c.symbol).find_first_not_of("0123456789") : 0));
  }
  // The model's total mass counts the isotope's, and its formula names it.
  ASSERT_TRUE(Smiles("[2H]O[2H]").imported);
  EXPECT_EQ(HillFormula(Exported()), "[2H]2O");
  model.RecomputeTotalMass();
  EXPECT_NEAR(model.total_mass() / kAtomicMassKg, 2 + 2 + ElementMass("O"), 1e-3);
}

}  // namespace
}  // namespace wkalv::test
