// Molecules made into orbital atoms: the entries chosen, the bonds recorded
// as bonding records them, lobes that point at the neighbours, groups, and
// the refusals that leave the model as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "bonding/lobe_table.h"
#include "interchange_fixture.h"
#include "persistence/bond_orbital.h"
#include "persistence/terms.h"

namespace wkalv::test {
namespace {

struct Term {
  std::string orbital;
  int electrons;
  bool bonded;
  int partner;
};

std::map<int, std::vector<Term>> Terms(const std::string& file) {
  std::map<int, std::vector<Term>> out;
  size_t at = 0;
  while (at < file.size()) {
    size_t end = file.find('\n', at);
    if (end == std::string::npos) end = file.size();
    const OrbitalFields f = ReadOrbitalFields(file.substr(at, end - at));
    if (f.is_term)
      out[static_cast<int>(f.atom)].push_back({f.orbital, static_cast<int>(f.electrons),
                                               f.state == std::string(1, kBondedMark),
                                               static_cast<int>(f.partner)});
    at = end + 1;
  }
  return out;
}

double AngleDegrees(const Vector3& p, const Vector3& q) {
  const double n =
      std::sqrt((p.x * p.x + p.y * p.y + p.z * p.z) * (q.x * q.x + q.y * q.y + q.z * q.z));
  return std::acos(std::fmax(-1.0, std::fmin(1.0, (p.x * q.x + p.y * q.y + p.z * q.z) / n))) * 180 /
         3.14159265358979;
}

// The orbital names of an atom, in file order.
std::vector<std::string> Names(const std::vector<Term>& terms) {
  std::vector<std::string> out;
  for (const Term& t : terms) out.push_back(t.orbital);
  return out;
}

TEST_F(InterchangeTest, EachAtomIsTheEntryThatFitsItsBonds) {
  // SMILES, atom number (file order: heavy atoms first), and the orbitals the
  // Periodic Table writes for the entry expected.
  struct Case {
    const char* smiles;
    int atom;
    std::vector<std::string> orbitals;
  };
  const std::vector<std::string> d = {"3d(a)", "3d(b)", "3d(c)", "3d(d)", "3d(e)"};
  const auto with_d = [&](std::vector<std::string> v) {
    v.insert(v.end(), d.begin(), d.end());
    return v;
  };
  const Case cases[] = {
      {"C", 1, with_d({"sp3~", "sp3'", "sp3^", "sp3`"})},        // C[sp3]
      {"C=C", 1, with_d({"sp2^", "2p(x)", "sp2`", "sp2'"})},     // C[sp2]
      {"C#C", 1, with_d({"sp`", "sp'", "2p(x)", "2p(z)"})},      // C[sp]
      {"O", 1, with_d({"sp3~", "sp3^", "sp3`", "sp3'"})},        // O[sp3]
      {"C=O", 2, with_d({"2s", "2p(x)", "2p(y)", "2p(z)"})},     // a plain O
      {"N", 1, with_d({"sp3~", "sp3^", "sp3`", "sp3'"})},        // N[sp3]
      {"C#N", 2, with_d({"2s", "2p(x)", "2p(y)", "2p(z)"})},     // a plain N
      {"CF", 2, with_d({"2s", "2p(x)", "2p(y)", "2p(z)"})},      // F
      {"FB(F)F", 2, with_d({"sp2^", "sp2`", "sp2'", "2p(y)"})},  // B[sp2]
      {"[Na+]", 1, {"+ion1'"}},                                  // Na[1]
      {"[Cl-]", 1, {"-ion1'"}},                                  // Cl[-1]
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smiles);
    const ImportOutcome r = Smiles(c.smiles);
    ASSERT_TRUE(r.imported) << r.message;
    EXPECT_EQ(r.message, "");
    std::vector<std::string> names = Names(Terms(WorkFile())[c.atom]);
    std::vector<std::string> want = c.orbitals;
    std::sort(names.begin(), names.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(names, want);
  }
}

TEST_F(InterchangeTest, BondsAreRecordedAsBondingRecordsThemAndLobesPointAtPartners) {
  for (const char* smiles : {"CCO", "CC(=O)O", "C#N", "c1ccncc1", "NC(N)=O", "OB(O)O", "C=C=C"}) {
    SCOPED_TRACE(smiles);
    ASSERT_TRUE(Smiles(smiles).imported);
    const std::map<int, std::vector<Term>> terms = Terms(WorkFile());
    const Molecule m = MoleculeFromSmiles(smiles, 511).molecule;
    ASSERT_EQ(model.AtomCount(), static_cast<int>(m.atoms.size()));
    for (const MolBond& b : m.bonds) {
      const int i = b.a + 1, j = b.b + 1;
      // Sigma plus pi bonds between the two, from both sides, as the bond table counts them.
      EXPECT_EQ(model.BondOrder(i, j), b.order) << i << "-" << j;
      EXPECT_EQ(model.BondOrder(j, i), b.order) << i << "-" << j;
    }
    for (const auto& [atom, list] : terms) {
      int bonded = 0;
      for (const Term& t : list) {
        if (!t.bonded) {
          EXPECT_EQ(t.partner, 0);
          continue;
        }
        ++bonded;
        EXPECT_EQ(t.electrons, 1);
        // A sigma lobe (not a p orbital taken by a pi bond) points at its partner.
        if (t.orbital.find("p(") != std::string::npos && model.BondOrder(atom, t.partner) > 1)
          continue;
        const AtomRecord& a = model.Atom(atom);
        const AtomRecord& p = model.Atom(t.partner);
        const Orientation frame{a.orient_a, a.orient_b, a.orient_c};
        const Vector3 lobe = LobeWorldDirection(t.orbital, true, frame);
        const Vector3 to{1.0 * p.pos_x - a.pos_x, 1.0 * p.pos_y - a.pos_y, 1.0 * p.pos_z - a.pos_z};
        // Plain p orbitals stand at right angles; rings and sp2 neighbours do not quite.
        EXPECT_LT(AngleDegrees(lobe, to), 20) << atom << " " << t.orbital << " -> " << t.partner;
      }
      EXPECT_EQ(bonded > 0, model.IsBonded(atom)) << atom;
    }
  }
}

TEST_F(InterchangeTest, EachMoleculeIsItsOwnGroupAndLoneIonsMoveFree) {
  ASSERT_TRUE(Smiles("O.O.[Na+]").imported);
  ASSERT_EQ(model.AtomCount(), 7);
  EXPECT_EQ(model.Atom(1).group, model.Atom(4).group);  // O and its hydrogens
  EXPECT_NE(model.Atom(1).group, model.Atom(2).group);
  EXPECT_NE(model.Atom(1).group, 0);
  EXPECT_EQ(model.Atom(3).group, 0);  // the sodium ion
  EXPECT_EQ(model.Atom(3).charge, 1);
}

TEST_F(InterchangeTest, PositionsAreAThousandUnitsPerAngstromAroundTheOrigin) {
  ASSERT_TRUE(Smiles("C#C").imported);
  const AtomRecord& c1 = model.Atom(1);
  const AtomRecord& c2 = model.Atom(2);
  const double d = std::hypot(c1.pos_x - c2.pos_x, c1.pos_y - c2.pos_y, c1.pos_z - c2.pos_z);
  EXPECT_NEAR(d, 1200, 40);  // a triple bond of 1.2 ångström
  int lo[3] = {1 << 20, 1 << 20, 1 << 20}, hi[3] = {-(1 << 20), -(1 << 20), -(1 << 20)};
  for (int i = 1; model.InUse(i); ++i) {
    const int p[3] = {model.Atom(i).pos_x, model.Atom(i).pos_y, model.Atom(i).pos_z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(lo[k] + hi[k]), 2);
  // The Periodic Table's radius for C with any hybrid: carbon's first row, 0.7 ångström.
  EXPECT_EQ(model.Atom(1).radius_x, 700);
}

TEST_F(InterchangeTest, AddedMoleculesComeBesideTheModelWithNewNumbersAndGroups) {
  ASSERT_TRUE(Smiles("O").imported);
  const ImportOutcome r = Smiles("N", ImportMode::kAdd);
  ASSERT_TRUE(r.imported);
  EXPECT_EQ(r.first_atom, 4);
  EXPECT_EQ(model.AtomCount(), 7);
  EXPECT_STREQ(model.Atom(4).symbol, "N");
  EXPECT_NE(model.Atom(4).group, model.Atom(1).group);
  int right = -100000;
  for (int i = 1; i <= 3; ++i) right = std::max(right, model.Atom(i).pos_x + 0);
  for (int i = 4; i <= 7; ++i) EXPECT_GT(model.Atom(i).pos_x, right);
  // The nitrogen's partners are its own hydrogens, renumbered.
  for (int s = 0; s < 3; ++s) EXPECT_GE(model.BondPartner(4, s), 5);
}

TEST_F(InterchangeTest, AtomsTheTableCannotBuildComeInPlainWithOneMessage) {
  // Xenon has eight electrons for at most six lobes: six bonds (XeF6, a
  // lone pair beside them) fit none of its entries.
  const ImportOutcome r = Smiles("F[Xe](F)(F)(F)(F)F");
  ASSERT_TRUE(r.imported);
  EXPECT_TRUE(r.lossy);
  EXPECT_NE(r.message.find("Xe 2 lost its 6 bonds"), std::string::npos) << r.message;
  // Its neighbours lost their one bond each, and each is named.
  for (const char* f : {"F 1 lost", "F 3 lost", "F 4 lost", "F 5 lost", "F 6 lost", "F 7 lost"})
    EXPECT_NE(r.message.find(f), std::string::npos) << r.message;
  // It keeps its element's orbitals, free, and has no bonds.
  const std::vector<Term> terms = Terms(WorkFile())[2];
  EXPECT_EQ(Names(terms).front(), "5s");
  for (const Term& t : terms) EXPECT_FALSE(t.bonded) << t.orbital;
  EXPECT_FALSE(model.IsBonded(2));
}

TEST_F(InterchangeTest, RefusalsLeaveTheModelAsItWas) {
  ASSERT_TRUE(Smiles("CCO").imported);
  const std::string before = WorkFile();
  const int atoms = model.AtomCount();
  const std::string too_many(200, 'C');  // 602 atoms with the hydrogens
  WriteFile(dir / "broken.mol", "not a molecule\n\n\n  x  y  V2000\nM  END\n");
  WriteFile(dir / "empty.sdf", "");
  WriteFile(dir / "bad.smi", "C1CC\n");
  WriteFile(dir / "big.smi", too_many + "\n");
  struct Case {
    const char* what;
    ImportOutcome outcome;
    const char* says;
  };
  const Case cases[] = {
      {"unclosed ring", Smiles("C1CC"), "SMILES"},
      {"no SMILES", Smiles("  "), "empty"},
      {"not a SMILES", Smiles("Xy(("), "SMILES"},
      {"too many", Smiles(too_many), "at most 511"},
      {"too many added", Smiles(std::string(167, 'C'), ImportMode::kAdd), "502 fit"},
      {"broken MOL", ImportFile(dir / "broken.mol", model, data, ImportMode::kReplace),
       "broken.mol"},
      {"empty SDF", ImportFile(dir / "empty.sdf", model, data, ImportMode::kReplace), "empty.sdf"},
      {"bad SMILES file", ImportFile(dir / "bad.smi", model, data, ImportMode::kReplace),
       "bad.smi"},
      {"big SMILES file", ImportFile(dir / "big.smi", model, data, ImportMode::kReplace), "511"},
      {"missing", ImportFile(dir / "none.pdb", model, data, ImportMode::kReplace), "none.pdb"},
      {"unknown type", ImportFile(dir / "x.txt", model, data, ImportMode::kReplace), "x.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.outcome.imported);
    EXPECT_NE(c.outcome.message.find(c.says), std::string::npos) << c.outcome.message;
    EXPECT_EQ(c.outcome.message.find('\n'), std::string::npos) << c.outcome.message;
  }
  EXPECT_EQ(WorkFile(), before);
  EXPECT_EQ(model.AtomCount(), atoms);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace wkalv::test
