#include "bonding/measure.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bond_builder_fixture.h"
#include "ui/ids.h"

namespace wkalv::test {
namespace {

class MeasureTest : public BondBuilderTest {
 protected:
  // Methane built by hand: four hydrogens dropped on an sp3 carbon.
  void BuildMethane() {
    std::string lines = AtomLines(1, "C", 0, 0, 0, 772, 0,
                                  {{"2sp3'", 1}, {"2sp3`", 1}, {"2sp3^", 1}, {"2sp3~", 1}});
    for (int h = 2; h <= 5; ++h) lines += AtomLines(h, "H", 5000, 1000 * h, 0, 375, 0, {{"1s", 1}});
    Load(lines);
    for (int h = 2; h <= 5; ++h) ASSERT_EQ(Form(h, 1, DialogScript().Press(kBsOk)), 1);
  }
};

TEST_F(MeasureTest, MethaneBondsAreTheBondLengthAndTetrahedral) {
  BuildMethane();
  // The bond length the builder places a partner at is the two radii; the
  // placed positions are whole units, a few units off the lobe tip.
  const double bond = (772 + 375) * model_.angstroms_per_unit();
  for (int h = 2; h <= 5; ++h) {
    EXPECT_NEAR(AtomDistance(model_, 1, h), bond, 0.003) << h;
    const AtomRecord& c = Atom(1);
    const AtomRecord& hr = Atom(h);
    EXPECT_DOUBLE_EQ(AtomDistance(model_, 1, h) / model_.angstroms_per_unit(), Distance(c, hr))
        << h;
  }
  for (int h = 2; h <= 5; ++h)
    for (int k = h + 1; k <= 5; ++k) EXPECT_NEAR(AtomAngle(model_, h, 1, k), 109.47, 0.15);

  const std::string text = BondGeometryText(model_, 1);
  for (int h = 2; h <= 5; ++h)
    EXPECT_NE(text.find("Bond to H" + std::to_string(h) + "  1.14"), std::string::npos) << text;
  int angles = 0;
  for (size_t at = text.find("Angle H"); at != std::string::npos; at = text.find("Angle H", at + 1))
    ++angles;
  EXPECT_EQ(angles, 6) << text;
  EXPECT_NE(text.find("109.5°"), std::string::npos) << text;
  // A hydrogen has one partner and no angle.
  const std::string h_text = BondGeometryText(model_, 2);
  EXPECT_EQ(h_text.rfind("Bond to C1  1.14", 0), 0u) << h_text;
  EXPECT_EQ(h_text.find("Angle"), std::string::npos);
}

TEST_F(MeasureTest, DihedralOfAKnownConformation) {
  // a above b, c along x from b, d below or beside c.
  Load(AtomLines(1, "H", 0, 1000, 0, 300, 0, {}) + AtomLines(2, "C", 0, 0, 0, 300, 0, {}) +
       AtomLines(3, "C", 1500, 0, 0, 300, 0, {}) + AtomLines(4, "H", 1500, 0, 1000, 300, 0, {}) +
       AtomLines(5, "H", 1500, -1000, 0, 300, 0, {}));
  EXPECT_NEAR(std::fabs(AtomDihedral(model_, 1, 2, 3, 5)), 180, 0.1);
  EXPECT_NEAR(AtomDistance(model_, 2, 3), 1.5, 0.002);
  EXPECT_NEAR(AtomAngle(model_, 1, 2, 3), 90, 0.1);
  // Coincident atoms give 0, not NaN.
  EXPECT_EQ(AtomAngle(model_, 2, 2, 3), 0);
  EXPECT_EQ(AtomDihedral(model_, 1, 2, 2, 3), 0);
}

TEST(MeasureDihedralTest, SignedAsChemistsSignIt) {
  HeadlessUi ui;
  DisplayModel model(ui);
  const struct {
    int16_t p[4][3];
    double degrees;
  } cases[] = {
      // Seen along b to c, a turning clockwise onto d is positive.
      {{{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {0, 1000, 1000}}, -90},
      {{{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {0, 1000, -1000}}, 90},
      {{{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {1000, 1000, 0}}, 0},
      {{{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {1000, 1000, -1000}}, 45},
      {{{1000, 0, 0}, {0, 0, 0}, {0, 1000, 0}, {-1000, 1000, 1}}, -179.94},
      // a, b and c exactly in line: no plane, 0 as documented, not a rounding angle.
      {{{-2, -5, -8}, {1, 1, 1}, {3, 5, 7}, {6, -6, 12}}, 0},
      // b, c and d in line.
      {{{6, -6, 12}, {3, 5, 7}, {1, 1, 1}, {-2, -5, -8}}, 0},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 4; ++i)
      model.AddAtom(i + 1, {c.p[i][0], c.p[i][1], c.p[i][2], 100, 100, 100});
    EXPECT_NEAR(AtomDihedral(model, 1, 2, 3, 4), c.degrees, 0.01)
        << c.p[3][0] << " " << c.p[3][1] << " " << c.p[3][2];
  }
}

TEST_F(MeasureTest, PicksFollowADelete) {
  BuildMethane();
  MeasurePicks picks;
  picks.Pick(2);
  picks.Pick(1);
  picks.Pick(4);
  const std::string before = picks.Describe(model_);
  EXPECT_EQ(before.rfind("H2-C1-H4 109.", 0), 0u) << before;

  // Deleting hydrogen 3 renumbers 4 as 3; deleting a picked atom drops it.
  picks.AtomDeleted(3);
  EXPECT_EQ(picks.atoms(), (std::vector<int>{2, 1, 3}));
  picks.AtomDeleted(2);
  EXPECT_EQ(picks.atoms(), (std::vector<int>{1, 2}));
  model_.ClearModel();
  picks.Validate(model_);
  EXPECT_TRUE(picks.empty());
}

TEST(MeasurePicksTest, AFifthPickStartsAgainAndAPickedAtomTrimsTheChain) {
  MeasurePicks picks;
  for (int a : {7, 3, 9, 4}) picks.Pick(a);
  EXPECT_EQ(picks.PlaceOf(9), 3);
  picks.Pick(11);
  EXPECT_EQ(picks.atoms(), (std::vector<int>{11}));
  for (int a : {5, 6, 8}) picks.Pick(a);
  picks.Pick(6);
  EXPECT_EQ(picks.atoms(), (std::vector<int>{11, 5}));
  EXPECT_EQ(picks.PlaceOf(6), 0);
}

}  // namespace
}  // namespace wkalv::test
