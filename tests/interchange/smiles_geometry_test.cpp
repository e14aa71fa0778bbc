// The coordinates a SMILES import makes for itself: as good as the force
// field's own minimum (every bond within 0.02 angstrom of the minimum the
// force field reaches from them), no two atoms in each other's way, and the
// stereochemistry the SMILES asks for. Large chains are built as an extended
// tree and finished by the force field; the rest by distance geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interchange/rdkit_io.h"

namespace wkalv::test {
namespace {

std::string Polyalanine(int residues) {
  std::string s;
  for (int k = 0; k < residues; ++k) s += "N[C@@H](C)C(=O)";
  return s + "O";
}

double Distance(const MolAtom& a, const MolAtom& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

// Atoms further apart than this many bonds are in each other's way when
// closer than the shortest contact.
constexpr double kShortestContact = 1.5;

struct Case {
  const char* what;
  std::string smiles;
};

TEST(SmilesGeometryTest, BondsAsTheForceFieldsMinimumNoClashesStereoKept) {
  const Case cases[] = {
      {"a peptide of thirty alanines, 303 atoms", Polyalanine(30)},
      // 167 atoms without rings: a stereocentre and three Z double bonds.
      {"triolein",
       "CCCCCCCC/C=C\\CCCCCCCC(=O)OC[C@@H](OC(=O)CCCCCCC/C=C\\CCCCCCCC)COC(=O)CCCCCCC/"
       "C=C\\CCCCCCCC"},
      // Both kinds of double bond and centres of both hands on one chain.
      {"a branched chain", "C/C=C/[C@H](O)[C@@H](N)C/C=C\\" + std::string(40, 'C') + "[C@H](F)" +
                               std::string(20, 'C') + "/C=C/C"},
      {"ibuprofen, with a ring", "CC(C)Cc1ccc(cc1)[C@@H](C)C(=O)O"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MoleculeRead ours = MoleculeFromSmiles(c.smiles, 511);
    ASSERT_TRUE(ours.ok()) << ours.error;
    const Molecule& m = ours.molecule;
    std::string error;
    EXPECT_EQ(CanonicalSmiles(SmilesText(m, &error)), CanonicalSmiles(c.smiles)) << error;

    const Molecule best = FullyRelaxed(m);
    double worst = 0;
    for (const MolBond& b : m.bonds)
      worst = std::max(worst, std::abs(Distance(m.atoms[b.a], m.atoms[b.b]) -
                                       Distance(best.atoms[b.a], best.atoms[b.b])));
    EXPECT_LE(worst, 0.02);

    // Bonds apart: 1 for bonded atoms, 2 across an angle.
    const size_t n = m.atoms.size();
    std::vector<std::vector<int>> near(n);
    for (const MolBond& b : m.bonds) {
      near[b.a].push_back(b.b);
      near[b.b].push_back(b.a);
    }
    std::vector<char> close(n * n, 0);
    for (size_t i = 0; i < n; ++i)
      for (int j : near[i]) {
        close[i * n + j] = 1;
        for (int k : near[j]) close[i * n + k] = 1;
      }
    double shortest = 1e9;
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j)
        if (!close[i * n + j]) shortest = std::min(shortest, Distance(m.atoms[i], m.atoms[j]));
    EXPECT_GE(shortest, kShortestContact);
  }
}

}  // namespace
}  // namespace wkalv::test
