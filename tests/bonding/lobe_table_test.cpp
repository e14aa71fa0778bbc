/*
 * Checks the table of named lobe directions, first as data and then through the lookups built on
 * it. FindLobe gives a record by its exact table name, LobeTheta and LobePhi accept full orbital
 * names, and LobeVector turns the two angles into a direction. The geometry tests collect all
 * lobes of one kind with LobesOfKind and compare the angles between them, so a wrong record shows
 * up as a bent shape.
 */
#include "bonding/lobe_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace wkalv {
namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

double AngleBetweenDegrees(const Vector3& p, const Vector3& q) {
  const double dot = p.x * q.x + p.y * q.y + p.z * q.z;
  const double lengths =
      std::sqrt((p.x * p.x + p.y * p.y + p.z * p.z) * (q.x * q.x + q.y * q.y + q.z * q.z));
  // Rounding can push the quotient just past 1 for parallel vectors, where acos would return NaN,
  // hence the clamp. A zero vector gives 0/0, which fmin replaces by 1, so the result is 0
  // degrees.
  return std::acos(std::fmax(-1.0, std::fmin(1.0, dot / lengths))) * kDegrees;
}

// Directions of all lobes of one hybrid or ion kind, in lobe order.
std::vector<Vector3> LobesOfKind(const std::string& kind) {
  std::vector<Vector3> lobes;
  // The suffix order fixes the index: ' comes first and ` second, which the shape tests rely on.
  // Suffixes a kind does not have are skipped, so the result can hold fewer than six lobes.
  for (char suffix : std::string("'`^~+:")) {
    if (const LobeDirection* lobe = FindLobe(kind + suffix)) {
      lobes.push_back(LobeVector(lobe->theta, lobe->phi));
    }
  }
  return lobes;
}

TEST(LobeTableTest, HoldsItsUniqueWellFormedNames) {
  ASSERT_EQ(LobeTable.size(), 109u);
  std::set<std::string> names;
  for (const LobeDirection& lobe : LobeTable) {
    // The length is bounded by the array, so a name that fills it without a terminator fails the
    // next check instead of being read past its end.
    const std::size_t length = strnlen(lobe.name, sizeof lobe.name);
    ASSERT_LT(length, sizeof lobe.name) << "name not terminated";
    const std::string name(lobe.name, length);
    EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    const bool plain = name == "s" || name.starts_with("p(");
    if (!plain) {
      EXPECT_NE(std::string("'`^~+:").find(name.back()), std::string::npos) << name;
    }
  }
}

// The values are compared exactly, so the literals carry the f suffix to round the same way as the
// table's.
TEST(LobeTableTest, SampleRecordsHoldSinglePrecisionAngles) {
  struct Case {
    const char* name;
    float theta;
    float phi;
  };
  const Case cases[] = {
      {"ion1'", 0.0f, 0.0f},
      {"ion3^", 3.66519143f, 0.0f},
      {"ion6`", 0.0f, -1.57079633f},
      {"s", 3.14159264f, 0.0f},
      {"p(y)", 0.0f, 1.57079633f},
      {"sp_6`", 1.88495559f, 0.0f},
      {"sp2_4^", 3.92699082f, 0.0f},
      {"sp3`", 0.52359878f, -0.34f},
      {"sp3_5~", 4.08407045f, -0.785f},
      {"dsp2'", 1.57079633f, 0.0f},
      {"dsp3+", 4.18879021f, 0.0f},
      {"d2sp3:", 4.71238898f, 0.0f},
      {"d4s+", 4.71238898f, -0.5f},
  };
  for (const Case& c : cases) {
    const LobeDirection* lobe = FindLobe(c.name);
    ASSERT_NE(lobe, nullptr) << c.name;
    EXPECT_EQ(lobe->theta, c.theta) << c.name;
    EXPECT_EQ(lobe->phi, c.phi) << c.name;
  }
}

// Shell numbers and ion signs are not stripped here; that is left to LobeTheta and LobePhi, which
// do accept names such as 2p(x).
TEST(LobeTableTest, FindLobeWantsTheExactName) {
  for (const char* name : {"sp3", "sp3'x", "2p(x)", "+ion1'", "SP3'", "", "d(a)"}) {
    EXPECT_EQ(FindLobe(name), nullptr) << name;
  }
}

TEST(LobeTableTest, LobesOfOneKindPointApart) {
  std::set<std::string> kinds;
  for (const LobeDirection& lobe : LobeTable) {
    std::string name = lobe.name;
    // These names have no lobe suffix, so dropping their last character would produce a false
    // kind.
    if (name == "s" || name.starts_with("p(")) continue;
    name.pop_back();
    kinds.insert(name);
  }
  EXPECT_EQ(kinds.size(), 27u);
  for (const std::string& kind : kinds) {
    const std::vector<Vector3> lobes = LobesOfKind(kind);
    for (std::size_t i = 0; i < lobes.size(); ++i) {
      for (std::size_t j = i + 1; j < lobes.size(); ++j) {
        // The limit lies just under 60 degrees because the three-ring kinds have lobes exactly
        // that far apart, less rounding.
        EXPECT_GT(AngleBetweenDegrees(lobes[i], lobes[j]), 59.9) << kind << " " << i << " " << j;
      }
    }
  }
}

TEST(LobeTableTest, TetrahedralKindsAreTetrahedra) {
  for (const char* kind : {"sp3", "ion4", "d3s"}) {
    const std::vector<Vector3> lobes = LobesOfKind(kind);
    ASSERT_EQ(lobes.size(), 4u) << kind;
    EXPECT_NEAR(lobes[0].y, 1.0, 1e-7) << kind;
    for (std::size_t i = 0; i < 4; ++i) {
      for (std::size_t j = i + 1; j < 4; ++j) {
        // The tolerance allows for rounded table angles: with a phi of -0.34, the first sp3 lobe
        // stands at 109.48 degrees to the others, and those at 109.46 to each other.
        EXPECT_NEAR(AngleBetweenDegrees(lobes[i], lobes[j]), 109.47, 0.05) << kind;
      }
    }
  }
}

TEST(LobeTableTest, OctahedralKindsAreOctahedra) {
  for (const char* kind : {"d2sp3", "sp3d2", "ion6"}) {
    const std::vector<Vector3> lobes = LobesOfKind(kind);
    ASSERT_EQ(lobes.size(), 6u) << kind;
    EXPECT_NEAR(lobes[0].y, 1.0, 1e-7) << kind;
    EXPECT_NEAR(lobes[1].y, -1.0, 1e-7) << kind;
    for (std::size_t i = 0; i < 6; ++i) {
      // Each lobe must have exactly one partner at 180 degrees and the other four at right angles.
      // Counting the partners also catches two lobes sharing an opposite.
      int opposite = 0;
      for (std::size_t j = 0; j < 6; ++j) {
        if (i == j) continue;
        const double angle = AngleBetweenDegrees(lobes[i], lobes[j]);
        if (std::fabs(angle - 180.0) < 0.01) {
          ++opposite;
        } else {
          EXPECT_NEAR(angle, 90.0, 0.01) << kind << " " << i << " " << j;
        }
      }
      EXPECT_EQ(opposite, 1) << kind << " " << i;
    }
  }
}

TEST(LobeTableTest, RingKindsCloseTheirFirstAngleToTheRing) {
  struct Case {
    const char* kind;
    double degrees;
  };
  const Case cases[] = {
      {"sp2_3", 60}, {"sp2_4", 90},  {"sp2_5", 108}, {"sp2", 120},  {"sp3_3", 60},
      {"sp3_4", 90}, {"sp3_5", 108}, {"sp3_6", 120}, {"sp_5", 108}, {"sp_6", 108},
  };
  for (const Case& c : cases) {
    const std::vector<Vector3> lobes = LobesOfKind(c.kind);
    // Stops the test before the two lobes are indexed if a kind is missing from the table.
    ASSERT_GE(lobes.size(), 2u) << c.kind;
    EXPECT_NEAR(AngleBetweenDegrees(lobes[0], lobes[1]), c.degrees, 1e-4) << c.kind;
  }
}

// An unknown name, a d orbital or a kind without its suffix gives 0 for both angles. That is also
// the direction of ion1', so a caller can't recognise a failed lookup by the result.
TEST(LobeLookupTest, AnglesOfOrbitalNames) {
  struct Case {
    const char* orbital;
    double theta;
    double phi;
  };
  const Case cases[] = {
      {"sp3^", 2.61799388f, -0.34f},
      {"2p(z)", 1.57079633f, 0.0},   // shell number dropped
      {"+ion3^", 3.66519143f, 0.0},  // sign of the ion dropped
      {"-ion4`", 0.52359878f, -0.34f},
      {"1s", 3.14159264f, 0.0},
      {"2s", 3.14159264f, 0.0},
      {"3sp3d2:", 4.71238898f, 0.0},
      {"d2sp3`", 0.0, -1.57079633f},  // starts at its own d
      {"d(b)", 0.0, 0.0},             // d orbitals have no direction of their own
      {"3d(a)", 0.0, 0.0},
      {"sp3", 0.0, 0.0},  // kind without a lobe suffix
      {"sp3^ ", 0.0, 0.0},
      {"XYZ", 0.0, 0.0},  // none of s, p, d, i
      {"", 0.0, 0.0},
  };
  for (const Case& c : cases) {
    // Exact again, with the float literals widened to double: -0.34f becomes about -0.3400000036,
    // so a plain -0.34 in the table above would not match.
    EXPECT_EQ(LobeTheta(c.orbital), c.theta) << c.orbital;
    EXPECT_EQ(LobePhi(c.orbital), c.phi) << c.orbital;
  }
}

// Phi lifts the vector towards y, and theta turns it in the x-z plane from x towards z. The s
// orbital, with theta at half a turn, therefore points along negative x.
TEST(LobeVectorTest, PointsAlongThetaAndPhi) {
  struct Case {
    const char* orbital;
    Vector3 expected;
  };
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {"p(x)", {1, 0, 0}},
      {"p(y)", {0, 1, 0}},
      {"p(z)", {0, 0, 1}},
      {"1s", {-1, 0, 0}},
      {"sp2_4^", {-h, 0, -h}},
      {"sp3`", {std::cos(0.34) * std::sqrt(0.75), -std::sin(0.34), std::cos(0.34) * 0.5}},
  };
  for (const Case& c : cases) {
    const Vector3 v = LobeVector(LobeTheta(c.orbital), LobePhi(c.orbital));
    // The tolerance has to cover single-precision angles: the stored half turn of 1s misses pi by
    // about 9e-8, which appears in z.
    EXPECT_NEAR(v.x, c.expected.x, 1e-7) << c.orbital;
    EXPECT_NEAR(v.y, c.expected.y, 1e-7) << c.orbital;
    EXPECT_NEAR(v.z, c.expected.z, 1e-7) << c.orbital;
  }
}

}  // namespace
}  // namespace wkalv
