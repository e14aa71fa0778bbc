// The crystal a cell stands for: space group, neighbours, Madelung constant
// and lattice energy of the classic salts, the size at which unlike ions
// touch, and cells built from a space group's asymmetric unit.
#include <gtest/gtest.h>

#include <cmath>

#include "matter/cell_readout.h"
#include "matter/crystal_cell.h"
#include "matter/space_group.h"
#include "model/element_tables.h"

namespace wkalv {
namespace {

enum { kCenter, kCorner, kFace, kEdge, kIon1 };

void Put(CellSpec& c, int site, const char* symbol, int charge) {
  c.symbols[site] = symbol;
  c.charges[site] = charge;
}

CellSpec Cubic(double edge) {
  CellSpec c;
  c.edges = {edge, edge, edge};
  return c;
}

CellSpec RockSalt(double a) {
  CellSpec c = Cubic(a);
  Put(c, kCorner, "Na", 1);
  Put(c, kFace, "Na", 1);
  Put(c, kEdge, "Cl", -1);
  Put(c, kCenter, "Cl", -1);
  return c;
}

CellSpec CaesiumChloride(double a) {
  CellSpec c = Cubic(a);
  Put(c, kCenter, "Cs", 1);
  Put(c, kCorner, "Cl", -1);
  return c;
}

// Zinc blende and fluorite: the cation face-centred, the anion on the
// tetrahedral holes (four of the eight in zinc blende, all eight in fluorite).
CellSpec FaceCentredWithHoles(double a, const char* cation, int qc, const char* anion, int qa,
                              bool all_holes) {
  CellSpec c = Cubic(a);
  Put(c, kCorner, cation, qc);
  Put(c, kFace, cation, qc);
  if (!all_holes) {
    const std::array<std::array<double, 3>, 4> holes = {
        {{0.25, 0.25, 0.25}, {0.75, 0.75, 0.25}, {0.75, 0.25, 0.75}, {0.25, 0.75, 0.75}}};
    for (int k = 0; k < 4; ++k) {
      Put(c, kIon1 + k, anion, qa);
      c.positions[k] = holes[k];
    }
    return c;
  }
  // Eight holes need the group: the anion at (1/4, 1/4, 1/4) of Fm-3m.
  c.space_group = "225";
  Put(c, kIon1, anion, qa);
  c.positions[0] = {0.25, 0.25, 0.25};
  return c;
}

struct Salt {
  const char* name;
  CellSpec cell;
  const char* formula;
  double units;
  double density;  // published, g/cm³
  const char* group;
  int cation_neighbours, anion_neighbours;
  double madelung;  // published, referred to the closest cation-anion distance
};

std::vector<Salt> Salts() {
  return {
      {"rock salt", RockSalt(5.640), "NaCl", 4, 2.165, "Fm-3m (225)", 6, 6, 1.74756},
      {"caesium chloride", CaesiumChloride(4.123), "CsCl", 1, 3.99, "Pm-3m (221)", 8, 8, 1.76267},
      {"zinc blende", FaceCentredWithHoles(5.409, "Zn", 2, "S", -2, false), "ZnS", 4, 4.09,
       "F-43m (216)", 4, 4, 1.63806},
      {"fluorite", FaceCentredWithHoles(5.463, "Ca", 2, "F", -1, true), "CaF2", 4, 3.18,
       "Fm-3m (225)", 8, 4, 2.51939},
  };
}

TEST(CrystalStructure, ClassicSaltsHaveTheirGroupNeighboursDensityAndMadelungConstant) {
  for (const Salt& s : Salts()) {
    const CellReadout r = ComputeCellReadout(s.cell);
    EXPECT_EQ(r.formula, s.formula) << s.name;
    EXPECT_DOUBLE_EQ(r.units, s.units) << s.name;
    EXPECT_NEAR(r.density, s.density, 0.01 * s.density) << s.name;
    EXPECT_EQ(r.space_group, s.group) << s.name;
    ASSERT_EQ(r.coordination.size(), 2u) << s.name;
    EXPECT_EQ(r.coordination[0].c.count, s.cation_neighbours) << s.name;
    EXPECT_EQ(r.coordination[1].c.count, s.anion_neighbours) << s.name;
    ASSERT_TRUE(r.madelung.has_value()) << s.name;
    EXPECT_NEAR(*r.madelung, s.madelung, 5e-5) << s.name;
  }
}

TEST(CrystalStructure, NeighbourDistancesFollowTheLattice) {
  const CellReadout nacl = ComputeCellReadout(RockSalt(5.64));
  EXPECT_NEAR(nacl.coordination[0].c.distance, 2.82, 1e-9);
  EXPECT_EQ(nacl.coordination[0].c.neighbour, "Cl");
  const CellReadout cscl = ComputeCellReadout(CaesiumChloride(4.123));
  EXPECT_NEAR(cscl.coordination[0].c.distance, 4.123 * std::sqrt(3.0) / 2, 1e-9);
}

// Rock salt at its real size: the lattice energy of the chemistry books.
TEST(CrystalStructure, RockSaltLatticeEnergyIsAboutMinus750) {
  const CellReadout r = ComputeCellReadout(RockSalt(5.64));
  ASSERT_TRUE(r.lattice_energy.has_value());
  EXPECT_DOUBLE_EQ(r.born_exponent, 8);  // neon and argon shells
  EXPECT_NEAR(*r.lattice_energy, -1.74756 * kCoulombKjPerMol / 2.82 * (1 - 1.0 / 8), 0.5);
  EXPECT_NEAR(*r.lattice_energy, -750, 10);
}

// The Ewald energy against a direct sum: the potential at a sodium site of a
// large block of cells around it, with the charges on the block's faces,
// edges and corners shared as the cells share them (so the block is neutral).
TEST(CrystalStructure, EwaldEnergyMatchesADirectSumOverALargeBlock) {
  const double a = 5.64;
  const CellSpec cell = RockSalt(a);
  const std::vector<CellIon> sites = CrystalSites(cell);
  const std::optional<Lattice> lattice = StandardLattice(cell.edges, cell.angles);
  const std::optional<double> ewald = EwaldEnergy(*lattice, sites);
  ASSERT_TRUE(ewald.has_value());
  // Energy per ion pair = half the sum of q times the potential at each site;
  // in rock salt every site has the same |potential|.
  const int n = 12;  // half the block's edge, in half cells
  double potential = 0;
  for (int i = -n; i <= n; ++i)
    for (int j = -n; j <= n; ++j)
      for (int k = -n; k <= n; ++k) {
        if (i == 0 && j == 0 && k == 0) continue;
        const double q = ((i + j + k) % 2 == 0) ? 1 : -1;
        double w = 1;
        for (int m : {i, j, k})
          if (std::abs(m) == n) w *= 0.5;
        potential += w * q / (0.5 * a * std::sqrt(double(i * i + j * j + k * k)));
      }
  // Half the sum of charge times potential over the cell's eight ions.
  const double direct = 4 * potential;
  EXPECT_LT(direct, 0);
  EXPECT_NEAR(*ewald, direct, 1e-4 * std::fabs(direct));
}

TEST(CrystalStructure, ACellThatIsNotNeutralHasNoLatticeEnergy) {
  CellSpec c = Cubic(5);
  Put(c, kCorner, "Ca", 2);
  Put(c, kCenter, "F", -1);
  const CellReadout r = ComputeCellReadout(c);
  EXPECT_FALSE(r.madelung.has_value());
  EXPECT_NE(DescribeCellReadout(r).find("do not add up to 0"), std::string::npos);
}

// SIZE: the closest cation and anion are exactly their radii apart.
TEST(CrystalStructure, TouchingSizeMakesTheClosestUnlikeIonsTouch) {
  for (Salt s : Salts()) {
    s.cell.edges = {1, 1, 1};
    const std::optional<TouchingSize> t = SizeForTouchingIons(s.cell);
    ASSERT_TRUE(t.has_value()) << s.name;
    CellSpec sized = s.cell;
    sized.edges = t->edges;
    const CellReadout r = ComputeCellReadout(sized);
    const std::vector<CellIon> sites = CrystalSites(sized);
    const CellIon& cation = sites[r.closest->cation];
    const CellIon& anion = sites[r.closest->anion];
    const double radii = AtomRadius(cation.symbol, std::to_string(cation.charge)) +
                         AtomRadius(anion.symbol, std::to_string(anion.charge));
    EXPECT_NEAR(r.closest->distance, radii, 1e-9) << s.name;
    EXPECT_NEAR(t->distance, radii, 1e-12) << s.name;
  }
  // The textbook formulas for the two cubic salts.
  const double na = AtomRadius("Na", "1"), cl = AtomRadius("Cl", "-1"), cs = AtomRadius("Cs", "1");
  EXPECT_NEAR(SizeForTouchingIons(RockSalt(1))->edges[0], 2 * (na + cl), 1e-9);
  EXPECT_NEAR(SizeForTouchingIons(CaesiumChloride(1))->edges[0], 2 * (cs + cl) / std::sqrt(3.0),
              1e-9);
  EXPECT_EQ(SizeForTouchingIons(RockSalt(1))->pair, "Na+ and Cl-");
  // A hexagonal cell keeps its c/a.
  CellSpec hex;
  hex.edges = {1, 1, 1.6};
  hex.angles = {90, 90, 120};
  Put(hex, kIon1, "Zn", 2);
  Put(hex, kIon1 + 1, "O", -2);
  hex.positions[0] = {1.0 / 3, 2.0 / 3, 0};
  hex.positions[1] = {1.0 / 3, 2.0 / 3, 0.382};
  hex.space_group = "P6_3mc";
  const std::optional<TouchingSize> t = SizeForTouchingIons(hex);
  ASSERT_TRUE(t.has_value());
  EXPECT_NEAR(t->edges[2] / t->edges[0], 1.6, 1e-12);
  // Without both a cation and an anion there is nothing to touch.
  CellSpec metal = Cubic(1);
  Put(metal, kCorner, "Na", 1);
  EXPECT_FALSE(SizeForTouchingIons(metal).has_value());
}

// Cells built from a space group and its asymmetric unit.
TEST(CrystalStructure, SpaceGroupsBuildRutilePerovskiteWurtziteAndFluorite) {
  struct Case {
    const char* name;
    CellSpec cell;
    const char* formula;
    double units;
    const char* group;
    int cation_neighbours, anion_neighbours;
    double density;
  };
  CellSpec rutile;
  rutile.edges = {4.594, 4.594, 2.959};
  rutile.space_group = "P4_2/mnm";
  Put(rutile, kIon1, "Ti", 4);
  Put(rutile, kIon1 + 1, "O", -2);
  rutile.positions[0] = {0, 0, 0};
  rutile.positions[1] = {0.305, 0.305, 0};
  CellSpec perovskite = Cubic(3.905);
  perovskite.space_group = "221";
  Put(perovskite, kCenter, "Ti", 4);  // written first, listed after Sr
  Put(perovskite, kCorner, "Sr", 2);
  Put(perovskite, kIon1, "O", -2);
  perovskite.positions[0] = {0.5, 0.5, 0};
  CellSpec wurtzite;
  wurtzite.edges = {3.25, 3.25, 5.207};
  wurtzite.angles = {90, 90, 120};
  wurtzite.space_group = "p 63 m c";
  Put(wurtzite, kIon1, "Zn", 2);
  Put(wurtzite, kIon1 + 1, "O", -2);
  wurtzite.positions[0] = {0.333, 0.667, 0};  // as the edits show thirds
  wurtzite.positions[1] = {0.333, 0.667, 0.382};
  const Case cases[] = {
      {"rutile", rutile, "TiO2", 2, "P4_2/mnm (136)", 6, 3, 4.25},
      {"perovskite", perovskite, "SrTiO3", 1, "Pm-3m (221)", 6, 2, 5.12},  // Ti6, O2 Ti
      {"wurtzite", wurtzite, "ZnO", 2, "P6_3mc (186)", 4, 4, 5.674},
      {"fluorite", FaceCentredWithHoles(5.463, "Ca", 2, "F", -1, true), "CaF2", 4, "Fm-3m (225)", 8,
       4, 3.18},
  };
  for (const Case& c : cases) {
    const CellReadout r = ComputeCellReadout(c.cell);
    EXPECT_EQ(r.error, "") << c.name;
    EXPECT_EQ(r.formula, c.formula) << c.name;
    EXPECT_DOUBLE_EQ(r.units, c.units) << c.name;
    EXPECT_EQ(r.space_group, c.group) << c.name;
    ASSERT_GE(r.coordination.size(), 2u) << c.name;
    EXPECT_EQ(r.coordination.front().c.count, c.cation_neighbours) << c.name;
    EXPECT_EQ(r.coordination.back().c.count, c.anion_neighbours) << c.name;
    EXPECT_NEAR(r.density, c.density, 0.01 * c.density) << c.name;
  }
  // Rutile's cell shows its ions with their images on the faces and corners:
  // 8 corners and the centre of titanium, 6 oxygens.
  const std::vector<BuiltIon> ions = CellIons(rutile);
  EXPECT_EQ(std::count_if(ions.begin(), ions.end(), [](auto& b) { return b.ion.symbol == "Ti"; }),
            9);
  EXPECT_EQ(std::count_if(ions.begin(), ions.end(), [](auto& b) { return b.ion.symbol == "O"; }),
            6);
  for (const BuiltIon& b : ions)
    for (double f : b.ion.frac) {
      EXPECT_GE(f, 0);
      EXPECT_LE(f, 1);
    }
}

TEST(CrystalStructure, SpaceGroupsAreFoundByNumberOrSymbolAndOthersAreRefused) {
  struct Case {
    const char* name;
    int number;  // 0: none
    size_t operations;
  };
  const Case cases[] = {
      {"225", 225, 192}, {"Fm-3m", 225, 192}, {"fm-3m", 225, 192}, {"P42/mnm", 136, 16},
      {"1", 1, 1},       {"230", 230, 96},    {"0", 0, 0},         {"231", 0, 0},
      {"Xy-1", 0, 0},    {"", 0, 0},          {"00225", 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<SpaceGroup> g = LookUpSpaceGroup(c.name);
    EXPECT_EQ(g ? g->number : 0, c.number) << c.name;
    if (g) {
      EXPECT_EQ(g->operations.size(), c.operations) << c.name;
    }
  }
  CellSpec c = Cubic(5);
  c.space_group = "Q99";
  Put(c, kIon1, "Na", 1);
  const CellReadout r = ComputeCellReadout(c);
  EXPECT_EQ(r.formula, "");
  EXPECT_EQ(DescribeCellReadout(r), "No space group is called Q99.");
}

TEST(CrystalStructure, OperationsReadAsCrystallographicFilesWriteThem) {
  const std::optional<SpaceGroup> g = LookUpSpaceGroup("P4_2/mnm");
  ASSERT_TRUE(g.has_value());
  std::vector<std::string> texts;
  for (const SymmetryOperation& op : g->operations) texts.push_back(op.Text());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "x,y,z"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "-y+1/2,x+1/2,z+1/2"), texts.end());
}

}  // namespace
}  // namespace wkalv
