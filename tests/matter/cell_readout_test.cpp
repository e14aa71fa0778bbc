/*
 * Checks the figures worked out for a crystal cell against known salts and against geometry
 * computed by hand. Most tests fill a CellSpec through Cubic and Put, pass it to
 * ComputeCellReadout and compare the formula, units and density; DescribeCellReadout then turns
 * the same result into the text shown to the user. Two tests go below that, to StandardLattice and
 * CellVolume, which have to agree with each other on the same edges and angles. The tests share no
 * state, as each builds its own cells.
 */
#include "matter/cell_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace wkalv {
namespace {

// Indexes into the symbols and charges of a CellSpec, so the order must match its arrays. Free
// site k uses kIon1 + k there, but plain k in positions.
enum { kCenter, kCorner, kFace, kEdge, kIon1 };

// Leaves the angles at their defaults, which the cubic volumes expected below need to be 90
// degrees.
CellSpec Cubic(double edge) {
  CellSpec c;
  c.edges = {edge, edge, edge};
  return c;
}

// Sets the symbol and charge together. A free site also needs its position, which is not touched
// here.
void Put(CellSpec& c, int site, const char* symbol, int charge) {
  c.symbols[site] = symbol;
  c.charges[site] = charge;
}

// Published densities, to three digits.
TEST(CellReadout, SaltsHaveTheirFormulaUnitsAndPublishedDensities) {
  struct Case {
    const char* name;
    CellSpec cell;
    const char* formula;
    double units;
    double density;
  };
  CellSpec nacl = Cubic(5.64);  // sodium face-centred, chloride on edges and centre
  Put(nacl, kCorner, "Na", 1);
  Put(nacl, kFace, "Na", 1);
  Put(nacl, kEdge, "Cl", -1);
  Put(nacl, kCenter, "Cl", -1);
  // One ion in the centre and 8/8 on the corners make a single formula unit.
  CellSpec cscl = Cubic(4.123);
  Put(cscl, kCenter, "Cs", 1);
  Put(cscl, kCorner, "Cl", -1);
  CellSpec zns = Cubic(5.41);  // zinc blende: sulfide on four free sites
  Put(zns, kCorner, "Zn", 2);
  Put(zns, kFace, "Zn", 2);
  // These are alternate eighths of the cube, so each sulfide has four zinc neighbours. All four
  // lie inside the cell and match the four zinc ions, 8/8 + 6/2.
  const double free_sites[4][3] = {
      {0.25, 0.25, 0.25}, {0.75, 0.75, 0.25}, {0.75, 0.25, 0.75}, {0.25, 0.75, 0.75}};
  for (int k = 0; k < 4; ++k) {
    Put(zns, kIon1 + k, "S", -2);
    zns.positions[k] = {free_sites[k][0], free_sites[k][1], free_sites[k][2]};
  }
  const Case cases[] = {
      {"rock salt", nacl, "NaCl", 4, 2.16},
      {"caesium chloride", cscl, "CsCl", 1, 3.99},
      {"zinc blende", zns, "ZnS", 4, 4.09},
  };
  for (const Case& c : cases) {
    const CellReadout r = ComputeCellReadout(c.cell);
    EXPECT_EQ(r.formula, c.formula) << c.name;
    EXPECT_DOUBLE_EQ(r.units, c.units) << c.name;
    // For rock salt, 4 x 58.44 g/mol over 0.6022 x 179.41 Å³ gives 2.164, within the margin of
    // 2.16.
    EXPECT_NEAR(r.density, c.density, 0.005) << c.name;
  }
}

// The charges, +2 against three times -1, do not balance. The formula follows the counts all the
// same, with the cation named first.
TEST(CellReadout, AnionsFollowCationsAndUnequalCountsShow) {
  CellSpec c = Cubic(4);
  Put(c, kFace, "F", -1);    // 3 per cell
  Put(c, kCenter, "Ca", 2);  // 1 per cell
  const CellReadout r = ComputeCellReadout(c);
  EXPECT_EQ(r.formula, "CaF3");
  EXPECT_DOUBLE_EQ(r.units, 1);
  ASSERT_EQ(r.atoms.size(), 2u);
  EXPECT_EQ(r.atoms[0].first, "Ca");
  EXPECT_DOUBLE_EQ(r.atoms[1].second, 3);
}

// Each free site stands for its whole orbit in the crystal: one ion on a face,
// edge or corner is one site, not a half, quarter or eighth of one.
TEST(CellReadout, FreeSitesCountOnceWhereverTheyLie) {
  struct Case {
    const char* name;
    CellSpec cell;
    const char* formula;
    double units;
  };
  // If the ion on the face were shared between two cells it would count as a half, and the formula
  // would come out as NaCl2.
  CellSpec face = Cubic(4);
  Put(face, kCenter, "Cl", -1);
  Put(face, kIon1, "Na", 1);
  face.positions[0] = {0.5, 0.5, 0};
  CellSpec corner = face;
  // Position (1, 1, 0) is the origin moved by whole edges. Counted as an eighth it would give
  // NaCl8.
  corner.positions[0] = {1, 1, 0};
  // Two free sites on the same place modulo the lattice are one site.
  CellSpec twice = face;
  Put(twice, kIon1 + 1, "Na", 1);
  twice.positions[1] = {0.5, 0.5, 1};
  const Case cases[] = {
      {"face", face, "NaCl", 1},
      {"corner", corner, "NaCl", 1},
      {"same site twice", twice, "NaCl", 1},
  };
  for (const Case& c : cases) {
    const CellReadout r = ComputeCellReadout(c.cell);
    EXPECT_EQ(r.formula, c.formula) << c.name;
    EXPECT_DOUBLE_EQ(r.units, c.units) << c.name;
  }
}

// Wurtzite in its standard setting, zinc at z = 0, from four free sites.
TEST(CellReadout, WurtziteWithZincOnTheBaseIsZnOWithTwoUnits) {
  CellSpec c;
  c.edges = {3.25, 3.25, 5.207};
  c.angles = {90, 90, 120};
  // Full-precision thirds put the ions on the symmetry axes. The second ion of each kind is the
  // first one turned by the screw axis: x and y change places and z grows by one half, as from
  // 0.382 to 0.882.
  const double third = 1.0 / 3, two = 2.0 / 3;
  const std::array<std::array<double, 3>, 4> p = {
      {{third, two, 0}, {two, third, 0.5}, {third, two, 0.382}, {two, third, 0.882}}};
  for (int k = 0; k < 4; ++k) {
    Put(c, kIon1 + k, k < 2 ? "Zn" : "O", k < 2 ? 2 : -2);
    c.positions[k] = p[k];
  }
  const CellReadout r = ComputeCellReadout(c);
  EXPECT_EQ(r.formula, "ZnO");
  EXPECT_DOUBLE_EQ(r.units, 2);
  EXPECT_NEAR(r.density, 5.674, 0.01);
  EXPECT_EQ(r.space_group, "P6_3mc (186)");
  ASSERT_EQ(r.coordination.size(), 2u);
  // The four neighbours are not equally far: three at about 1.974 Å and one along c at 0.382 x
  // 5.207 = 1.989 Å. They must be taken as one shell to give 4.
  EXPECT_EQ(r.coordination[0].c.count, 4);
  EXPECT_EQ(r.coordination[1].c.count, 4);
}

// The lattice vectors have the typed edges and span the volume the read-out gives.
TEST(CellReadout, LatticeVectorsHaveTheTypedEdgesAndVolume) {
  struct Case {
    Vec3 edges, angles;
  };
  const Case cases[] = {
      {{5, 5, 5}, {60, 60, 60}},
      {{5.1, 6.2, 7.3}, {75, 85, 100}},
      {{3.25, 3.25, 5.207}, {90, 90, 120}},
  };
  for (const Case& c : cases) {
    const std::optional<Lattice> l = StandardLattice(c.edges, c.angles);
    ASSERT_TRUE(l.has_value());
    for (int k = 0; k < 3; ++k) {
      const Vec3& v = l->v[k];
      EXPECT_NEAR(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), c.edges[k], 1e-9);
    }
    // Divides by the typed edges, which is sound because the loop above has just compared them
    // with the vectors' lengths. The first angle lies between the second and third vectors, and so
    // on round.
    const auto angle = [&](int i, int j) {
      const Vec3 &a = l->v[i], &b = l->v[j];
      return std::acos((a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / (c.edges[i] * c.edges[j])) *
             180 / std::numbers::pi;
    };
    EXPECT_NEAR(angle(1, 2), c.angles[0], 1e-9);
    EXPECT_NEAR(angle(0, 2), c.angles[1], 1e-9);
    EXPECT_NEAR(angle(0, 1), c.angles[2], 1e-9);
    EXPECT_NEAR(l->Volume(), CellVolume(c.edges, c.angles), 1e-9);
  }
  // With every cosine at one half, the volume is 125 x sqrt(1 - 0.75 + 0.25) = 88.388.
  EXPECT_NEAR(CellVolume({5, 5, 5}, {60, 60, 60}), 88.388, 1e-3);
  EXPECT_FALSE(StandardLattice({1, 1, 1}, {10, 10, 90}).has_value());
}

// Compares against the general formula written out in full, then a right-angled cell where the
// root is 1 and just 2 x 3 x 4 remains.
TEST(CellReadout, TriclinicVolumeFollowsTheEdgesAndAngles) {
  const std::array<double, 3> edges{5.1, 6.2, 7.3};
  const std::array<double, 3> angles{75, 85, 100};
  const double r = std::numbers::pi / 180;
  const double ca = std::cos(75 * r), cb = std::cos(85 * r), cg = std::cos(100 * r);
  EXPECT_NEAR(CellVolume(edges, angles),
              5.1 * 6.2 * 7.3 * std::sqrt(1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg),
              1e-9);
  EXPECT_NEAR(CellVolume({2, 3, 4}, {90, 90, 90}), 24, 1e-9);
  // Angles whose sum of two is below the third span no cell.
  EXPECT_EQ(CellVolume({1, 1, 1}, {10, 10, 90}), 0);
}

// Both cases still give a result that can be described: an empty formula asks for an ion, and
// angles that span no cell leave the density at 0 instead of dividing by a zero volume.
TEST(CellReadout, EmptyCellAndImpossibleAnglesSayWhatIsMissing) {
  EXPECT_EQ(ComputeCellReadout(Cubic(5)).formula, "");
  EXPECT_NE(DescribeCellReadout(ComputeCellReadout(Cubic(5))).find("Choose an ion"),
            std::string::npos);
  CellSpec flat = Cubic(5);
  flat.angles = {10, 10, 90};
  Put(flat, kCenter, "Na", 1);
  const CellReadout r = ComputeCellReadout(flat);
  EXPECT_EQ(r.density, 0);
  EXPECT_NE(DescribeCellReadout(r).find("no volume"), std::string::npos);
}

// Pins the whole text, so any change of wording or rounding shows here. The distance is half the
// body diagonal, 4.123 x sqrt(3) / 2 = 3.571 Å, and the volume is 4.123 cubed.
TEST(CellReadout, DescriptionNamesFormulaVolumeAndDensity) {
  CellSpec cscl = Cubic(4.123);
  Put(cscl, kCenter, "Cs", 1);
  Put(cscl, kCorner, "Cl", -1);
  EXPECT_EQ(DescribeCellReadout(ComputeCellReadout(cscl)),
            "CsCl, Z = 1  (1 Cs + 1 Cl per cell)\nCell volume 70.087 Å³, density 3.989 g/cm³\n"
            "Space group Pm-3m (221). Cs+: 8 Cl at 3.571 Å. Cl-: 8 Cs at 3.571 Å.\n"
            "Madelung constant 1.7627 (to Cs+ and Cl- at 3.571 Å), lattice energy -621 kJ/mol "
            "(Born-Landé, n = 10.5).");
}

}  // namespace
}  // namespace wkalv
