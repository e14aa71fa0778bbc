/*
 * Checks the crystal cell arithmetic on hand-built cells. Cubic and Put fill a CellSpec,
 * ComputeCellReadout turns it into ion counts, formula, units and density, and DescribeCellReadout
 * turns that result into text. The sharing of free sites and the volume formula are also tested
 * directly, since formula and density rest on them.
 */
#include "matter/cell_readout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace wkalv {
namespace {

// Indices into the symbols and charges of a CellSpec. The four free sites follow on from kIon1,
// while their positions are indexed from 0.
enum { kCenter, kCorner, kFace, kEdge, kIon1 };

CellSpec Cubic(double edge) {
  CellSpec c;
  c.edges = {edge, edge, edge};
  return c;
}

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
  // Corners count 1/8, faces 1/2, edges 1/4 and the centre 1, so Na is 8/8 + 6/2 = 4 and Cl is
  // 12/4 + 1 = 4.
  CellSpec nacl = Cubic(5.64);  // sodium face-centred, chloride on edges and centre
  Put(nacl, kCorner, "Na", 1);
  Put(nacl, kFace, "Na", 1);
  Put(nacl, kEdge, "Cl", -1);
  Put(nacl, kCenter, "Cl", -1);
  CellSpec cscl = Cubic(4.123);
  Put(cscl, kCenter, "Cs", 1);
  Put(cscl, kCorner, "Cl", -1);
  CellSpec zns = Cubic(5.41);  // zinc blende: sulfide on four free sites
  Put(zns, kCorner, "Zn", 2);
  Put(zns, kFace, "Zn", 2);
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
    EXPECT_NEAR(r.density, c.density, 0.005) << c.name;
  }
}

TEST(CellReadout, AnionsFollowCationsAndUnequalCountsShow) {
  // The anion is put in first, so the order in the formula must come from the charges. The counts
  // are reduced as they stand, without asking for a neutral cell.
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

TEST(CellReadout, FreeSitesCountByWhereTheyLie) {
  struct Case {
    std::array<double, 3> p;
    double share;
  };
  // A coordinate on a cell boundary halves the share, and whole cells are taken off first: 1.25
  // lies inside, -1 lies on a face, giving 0.5. Being near a face, as 0.05 is, does not count.
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, 1}, {{0, 0.5, 0.5}, 0.5},   {{1, 0.5, 0.5}, 0.5},   {{0, 0, 0.5}, 0.25},
      {{0, 1, 0}, 0.125},   {{1.25, 0.5, -1}, 0.5}, {{0.05, 0.95, 0.3}, 1},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(FreeSiteShare(c.p), c.share) << c.p[0] << "," << c.p[1] << "," << c.p[2];
}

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

TEST(CellReadout, EmptyCellAndImpossibleAnglesSayWhatIsMissing) {
  EXPECT_EQ(ComputeCellReadout(Cubic(5)).formula, "");
  EXPECT_NE(DescribeCellReadout(ComputeCellReadout(Cubic(5))).find("Choose an ion"),
            std::string::npos);
  CellSpec flat = Cubic(5);
  flat.angles = {10, 10, 90};
  Put(flat, kCenter, "Na", 1);
  const CellReadout r = ComputeCellReadout(flat);
  // With zero volume the density stays 0 instead of being divided out to infinity.
  EXPECT_EQ(r.density, 0);
  EXPECT_NE(DescribeCellReadout(r).find("no volume"), std::string::npos);
}

TEST(CellReadout, DescriptionNamesFormulaVolumeAndDensity) {
  CellSpec cscl = Cubic(4.123);
  Put(cscl, kCenter, "Cs", 1);
  Put(cscl, kCorner, "Cl", -1);
  EXPECT_EQ(DescribeCellReadout(ComputeCellReadout(cscl)),
            "CsCl, Z = 1  (1 Cs + 1 Cl per cell)\nCell volume 70.087 Å³, density 3.989 g/cm³");
}

}  // namespace
}  // namespace wkalv
