// The read-outs of measuring on the bundled models: the angles and lengths
// they show are the ones the models were built with.
#include <cmath>
#include <numbers>

#include "bonding/measure.h"
#include "dispatch_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

class MeasureExamplesTest : public DispatchTest {
 protected:
  void Open(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(WKALV_EXAMPLES_DIR) / name, dir.path() / name);
    OpenFile(name);
  }
};

TEST_F(MeasureExamplesTest, WaterShowsTheAngleItsOxygenHolds) {
  Open("water.dat");
  ASSERT_EQ(model.AtomCount(), 3);
  ASSERT_EQ(std::string(model.Atom(1).symbol), "O");
  // The hydrogens sit on two of the oxygen's sp3 lobes, a tetrahedral angle apart.
  EXPECT_NEAR(AtomAngle(model, 2, 1, 3), std::acos(-1.0 / 3) * 180 / std::numbers::pi, 0.2);
  const std::string text = BondGeometryText(model, 1);
  EXPECT_NE(text.find("Angle H2-O1-H3  " + Format("%.1f", AtomAngle(model, 2, 1, 3)) + "°"),
            std::string::npos)
      << text;
}

TEST_F(MeasureExamplesTest, MethaneBondsAreEqualAndTetrahedral) {
  Open("methane.dat");
  ASSERT_EQ(model.AtomCount(), 5);
  const double first = AtomDistance(model, 1, 2);
  for (int h = 3; h <= 5; ++h) EXPECT_NEAR(AtomDistance(model, 1, h), first, 0.003);
  for (int h = 2; h <= 5; ++h)
    for (int k = h + 1; k <= 5; ++k) EXPECT_NEAR(AtomAngle(model, h, 1, k), 109.47, 0.2);
}

}  // namespace
}  // namespace wkalv::test
