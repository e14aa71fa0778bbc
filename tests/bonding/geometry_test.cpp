/*
 * Pins the turning maths behind bonding: plane angles, rotations about the axes, the three-angle
 * Orientation and the lobe directions turned by it. OrientationFromVectors yields angles meant to
 * carry one vector onto another, and ApplyOrientation replays them; several tests run the pair
 * together and compare the result with the target. Both must agree on the order of the axes, which
 * travels inside the middle angle b as an offset. The helpers at the top wrap the in-place
 * rotations and measure vectors and angles, so that results can be compared within tolerances.
 */
#include "bonding/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "bonding/lobe_table.h"

namespace wkalv {
namespace {

// A short decimal, not full precision: three turns of this value differ from three exact turns by
// about 2.5e-9, which the 1e-12 tolerance of the WrapAngle cases would notice.
constexpr double kTwoPi = 6.283185308;
constexpr double kHalfPi = 1.57079633;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double Length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector3 Normalized(const Vector3& v) { return v * (1.0 / Length(v)); }

double AngleBetween(const Vector3& p, const Vector3& q) {
  const double cosine = (p.x * q.x + p.y * q.y + p.z * q.z) / (Length(p) * Length(q));
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN, so it is
  // clamped first.
  return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine)));
}

// Distance of two angles on the circle.
double CircularDistance(double a, double b) {
  // The remainder is taken to the nearest whole turn, so angles on either side of zero count as
  // close: 0.1 and 6.2 are 0.183 apart, not 6.1.
  return std::fabs(std::remainder(a - b, 2 * 3.14159265358979323846));
}

void ExpectVectorNear(const Vector3& actual, const Vector3& expected, double tolerance,
                      const std::string& context) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << context;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << context;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << context;
}

std::string Describe(const Vector3& v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// Takes v by value because ApplyOrientation changes its argument; the caller keeps the start
// vector for comparison.
Vector3 Turned(const Orientation& o, Vector3 v) {
  ApplyOrientation(o, v);
  return v;
}

enum class Axis { kX, kY, kZ };

void Rotate(Axis axis, float angle, Vector3& v) {
  switch (axis) {
    case Axis::kX:
      RotateX(angle, v);
      break;
    case Axis::kY:
      RotateY(angle, v);
      break;
    case Axis::kZ:
      RotateZ(angle, v);
      break;
  }
}

double PlaneAngleAbout(Axis axis, const Vector3& v) {
  switch (axis) {
    case Axis::kX:
      return PlaneAngleAboutX(v);
    case Axis::kY:
      return PlaneAngleAboutY(v);
    case Axis::kZ:
      return PlaneAngleAboutZ(v);
  }
  return 0;
}

TEST(RotationTest, TurnsThePlaneAngleBackByTheAngle) {
  struct Case {
    Axis axis;
    float angle;
    Vector3 v;
  };
  const Case cases[] = {
      {Axis::kX, 0.5f, {0.3, 1.0, 2.0}},   {Axis::kX, -2.0f, {-1.0, -0.4, 0.7}},
      {Axis::kY, 1.25f, {1.0, 5.0, 0.5}},  {Axis::kY, -3.0f, {-0.2, 0.0, -1.5}},
      {Axis::kZ, 3.0f, {0.6, -0.8, 9.0}},  {Axis::kZ, -0.75f, {-2.0, 1.0, 0.0}},
      {Axis::kX, 6.0f, {0.0, -1.0, -1.0}}, {Axis::kZ, 0.0f, {1.0, 1.0, 1.0}},
  };
  for (const Case& c : cases) {
    Vector3 v = c.v;
    // Read before the turn, since Rotate changes v in place.
    const double before = PlaneAngleAbout(c.axis, v);
    Rotate(c.axis, c.angle, v);
    const std::string context = Describe(c.v) + " by " + std::to_string(c.angle);
    // The plain difference can leave the range of plane angles. Turning (0.6, -0.8, 9) about z by
    // 3 takes 2.498 to -0.502, while the function reports 5.781, so the two are compared on the
    // circle.
    EXPECT_NEAR(CircularDistance(PlaneAngleAbout(c.axis, v), before - c.angle), 0.0, 1e-9)
        << context;
    EXPECT_NEAR(Length(v), Length(c.v), 1e-12) << context;
    // The rotation axis component stays.
    const double along = c.axis == Axis::kX   ? v.x - c.v.x
                         : c.axis == Axis::kY ? v.y - c.v.y
                                              : v.z - c.v.z;
    EXPECT_EQ(along, 0.0) << context;
  }
}

TEST(RotationTest, AngleIsNarrowedToSinglePrecision) {
  // sin of pi rounded to float is -8.74e-8, far from the 1.2e-16 of the double.
  Vector3 v{0, 1, 0};
  RotateX(3.14159265358979323846, v);
  EXPECT_NEAR(v.z, -8.742278e-8, 1e-13);
  EXPECT_NEAR(v.y, -1.0, 1e-14);
}

TEST(RotationTest, OnlyTheYRotationHasAWindow) {
  struct Case {
    double angle;
    bool rotates;
  };
  // RotateY leaves the vector alone unless the narrowed angle lies strictly between -10 and 10,
  // and NaN fails that test too. The b = 20 case of ApplyOrientation likewise has no y turn, while
  // x and z still act.
  const Case cases[] = {
      {9.99, true},  {-9.99, true},  {0.5, true},   {10.0, false},      {-10.0, false},
      {31.4, false}, {-62.0, false}, {kNaN, false}, {9.9999999, false},  // rounds to 10 in single
                                                                         // precision
  };
  const Vector3 start{1.0, 2.0, 3.0};
  for (const Case& c : cases) {
    Vector3 v = start;
    RotateY(c.angle, v);
    EXPECT_EQ(v != start, c.rotates) << c.angle;
  }
  for (double angle : {10.0, -10.0, 31.4}) {
    Vector3 x = start;
    RotateX(angle, x);
    EXPECT_NE(x, start) << angle;
    Vector3 z = start;
    RotateZ(angle, z);
    EXPECT_NE(z, start) << angle;
  }
}

TEST(ApplyOrientationTest, OrientBSelectsTheOrder) {
  // Quarter turns about all three axes; each order sends the two probes somewhere else.
  struct Case {
    const char* order;
    double b;
    Vector3 x_goes_to;
    Vector3 z_goes_to;
  };
  // Following the x probe through Y-X-Z: the y turn takes +x to -z, the x turn takes that to +y,
  // and the z turn ends at -x. Two probes are needed because the last two rows send x to the same
  // place and only z tells them apart.
  const Case cases[] = {
      {"Y-X-Z", kHalfPi, {-1, 0, 0}, {0, 1, 0}},
      {"X-Y-Z", kOrderXyzOffset + kHalfPi, {0, 0, -1}, {1, 0, 0}},
      {"X-Z-Y", kOrderXzyOffset + kHalfPi, {0, 1, 0}, {0, 0, -1}},
      {"X-Z, no Y", 20.0, {0, 1, 0}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    const Orientation o{kHalfPi, c.b, kHalfPi};
    ExpectVectorNear(Turned(o, {1, 0, 0}), c.x_goes_to, 1e-5, c.order);
    ExpectVectorNear(Turned(o, {0, 0, 1}), c.z_goes_to, 1e-5, c.order);
  }
}

TEST(ApplyOrientationTest, FreeFrameMarkerIsAlmostTheIdentity) {
  const Vector3 start = Normalized({1.0, -2.0, 3.0});
  const Vector3 turned = Turned(kUnoriented, start);
  EXPECT_NE(turned, start);
  // A turn by 6.2832 overshoots a full circle by about 1.5e-5 radians, so the marker still moves a
  // unit vector a little, and results under it need a tolerance.
  const double moved = Length(turned - start);
  EXPECT_GT(moved, 5e-6);
  EXPECT_LT(moved, 5e-5);
}

TEST(PlaneAngleTest, SnapsToTheAxesWithinAThousandth) {
  struct Case {
    double u;
    double w;
    double expected;
  };
  // A component smaller than 0.001 in size counts as zero. So (0.0009, 7) lies on the positive w
  // axis and gives pi/2, and two small components give 0. The results are fixed constants, not arc
  // tangents, which is why they can be compared exactly.
  const Case cases[] = {
      {0.0, 0.0, 0.0},
      {0.0005, -0.0005, 0.0},
      {-0.000999, 0.000999, 0.0},
      {0.0, 1.0, 1.57079633},
      {0.0009, 7.0, 1.57079633},
      {0.0, -1.0, -1.57079633},  // the one result below zero
      {-0.0009, -0.5, -1.57079633},
      {1.0, 0.0, 0.0},
      {3.0, -0.0009, 0.0},
      {-1.0, 0.0, 3.141592654},
      {-0.2, 0.0009, 3.141592654},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaneAngle(c.u, c.w), c.expected) << c.u << ", " << c.w;
  }
}

TEST(PlaneAngleTest, OffTheAxesIsTheFullCircleArcTangent) {
  EXPECT_NEAR(PlaneAngle(-1, -1), 3.92699082, 1e-8);
  EXPECT_NEAR(PlaneAngle(1, -1), 5.49778714, 1e-8);
  // Just outside the snap zone a point below the axis is near 3 pi/2, not -pi/2.
  EXPECT_NEAR(PlaneAngle(0.001, -1), 4.71338898, 1e-8);

  const double values[] = {-2.5, -1.0, -0.3, -0.01, -0.001, 0.001, 0.01, 0.3, 1.0, 2.5};
  for (double u : values) {
    for (double w : values) {
      double expected = std::atan2(w, u);
      // The result of atan2 runs from -pi to pi; its lower half moves up one turn to match the
      // full circle.
      if (expected < 0) expected += 2 * 3.14159265358979323846;
      const double angle = PlaneAngle(u, w);
      EXPECT_NEAR(angle, expected, 1e-8) << u << ", " << w;
      EXPECT_GT(angle, 0.0) << u << ", " << w;
      EXPECT_LT(angle, kTwoPi) << u << ", " << w;
    }
  }
}

TEST(WrapAngleTest, BringsAnglesIntoOneTurn) {
  struct Case {
    double t;
    double expected;
  };
  // Whole turns are added or taken off: 20 - 3 * 6.283185308 = 1.150444076. A full turn stays as
  // it is, so the range includes both ends.
  const Case cases[] = {
      {-0.5, 5.783185308}, {kTwoPi, kTwoPi},    {0.0, 0.0},           {3.0, 3.0},
      {7.0, 0.716814692},  {20.0, 1.150444076}, {-13.0, 5.849555924},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(WrapAngle(c.t), c.expected, 1e-12) << c.t;
  }
  for (double t = -50.0; t < 50.0; t += 0.37) {
    const double wrapped = WrapAngle(t);
    EXPECT_GE(wrapped, 0.0) << t;
    EXPECT_LE(wrapped, kTwoPi) << t;
    const double turns = (t - wrapped) / kTwoPi;
    EXPECT_NEAR(turns, std::round(turns), 1e-9) << t;
  }
}

TEST(WrapAngleTest, HugeAndNonFiniteAnglesReturn) {
  // Taking off one turn at a time would never end at 1e300, where a turn is far below the spacing
  // of doubles. The digits below one turn are lost at that size, so only the range is checked.
  for (double t : {1e12, -1e12, 1e300, -1e300}) {
    const double wrapped = WrapAngle(t);
    EXPECT_GE(wrapped, 0.0) << t;
    EXPECT_LE(wrapped, kTwoPi) << t;
  }
  EXPECT_TRUE(std::isnan(WrapAngle(kNaN)));
  EXPECT_TRUE(std::isnan(WrapAngle(std::numeric_limits<double>::infinity())));
  EXPECT_TRUE(std::isnan(WrapAngle(-std::numeric_limits<double>::infinity())));
}

TEST(OrientationFromVectorsTest, EqualVectorsGiveTheBareOrder) {
  struct Case {
    Vector3 v;
    Orientation expected;
  };
  // The component largest in size picks the order, and equal vectors leave nothing to turn, so
  // only the offset in b remains. For (-2, 1, 2) x and z tie at 2, and x wins.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 0}},
      {{1, 1, 1}, {0, 0, 0}},  // ties go to x
      {{-2, 1, 2}, {0, 0, 0}},
      {{0, 1, 0}, {0, kOrderXyzOffset, 0}},
      {{0.5, -1, 1}, {0, kOrderXyzOffset, 0}},  // then to y
      {{0, 0, 1}, {0, kOrderXzyOffset, 0}},
      {{0.3, -0.5, -0.9}, {0, kOrderXzyOffset, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrientationFromVectors(c.v, c.v), c.expected) << Describe(c.v);
  }
}

TEST(OrientationFromVectorsTest, AxisToAxis) {
  struct Case {
    Vector3 v;
    Vector3 w;
    Orientation expected;
  };
  // Each angle is the plane angle of V as turned so far minus that of W, wrapped into one turn.
  // For x onto z that is 0 - pi/2 about y, stored as 3 pi/2. For y onto x, the x turn first brings
  // y to z and the y turn then brings z to x, both by pi/2.
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, kTwoPi - kHalfPi, 0}},
      {{0, 1, 0}, {1, 0, 0}, {kHalfPi, kOrderXyzOffset + kHalfPi, 0}},
      {{0, 0, 1}, {0, 1, 0}, {kTwoPi - kHalfPi, kOrderXzyOffset, 0}},
  };
  for (const Case& c : cases) {
    const Orientation o = OrientationFromVectors(c.v, c.w);
    const std::string context = Describe(c.v) + " onto " + Describe(c.w);
    EXPECT_NEAR(o.a, c.expected.a, 1e-12) << context;
    EXPECT_NEAR(o.b, c.expected.b, 1e-12) << context;
    EXPECT_NEAR(o.c, c.expected.c, 1e-12) << context;
    ExpectVectorNear(Turned(o, c.v), c.w, 1e-5, context);
  }
}

TEST(OrientationFromVectorsTest, ZeroSourceTakesTheXOrder) {
  // Nothing to turn: the angles are W's own plane angles, negated and wrapped.
  const Orientation o = OrientationFromVectors({0, 0, 0}, {0.6, 0.8, 0});
  // About x, W has 0.8 on y and nothing on z, an angle of pi/2, which wraps to 3 pi/2 once
  // negated. About z its angle is atan(0.6 / 0.8).
  EXPECT_NEAR(o.a, kTwoPi - kHalfPi, 1e-12);
  EXPECT_EQ(o.b, 0.0);
  EXPECT_NEAR(o.c, kTwoPi - std::atan(0.75), 1e-12);

  EXPECT_EQ(OrientationFromVectors({0, 0, 0}, {0, 0, 0}), (Orientation{0, 0, 0}));
}

TEST(OrientationFromVectorsTest, DegenerateVectorsGiveFiniteAngles) {
  // Each pair holds a zero or tiny vector whose direction is lost in the snapping, so the test
  // asks only for finite angles and a finite vector after applying them.
  const Vector3 cases[][2] = {
      {{1, 2, 3}, {0, 0, 0}},
      {{0, 0, 0}, {-1, 0.5, 0.2}},
      {{1e-5, -1e-6, 3e-6}, {0, 1, 0}},
      {{0, 0, -1}, {2e-6, 0, 1e-4}},
      {{1e-300, 0, 0}, {1e-300, 1e-300, 0}},
  };
  for (const auto& c : cases) {
    const Orientation o = OrientationFromVectors(c[0], c[1]);
    const std::string context = Describe(c[0]) + " onto " + Describe(c[1]);
    EXPECT_TRUE(std::isfinite(o.a) && std::isfinite(o.b) && std::isfinite(o.c)) << context;
    const Vector3 turned = Turned(o, {0.3, -0.4, 0.5});
    EXPECT_TRUE(std::isfinite(turned.x) && std::isfinite(turned.y) && std::isfinite(turned.z))
        << context;
  }
}

TEST(OrientationFromVectorsTest, PairsSharingAPlaneLandExactly) {
  const Vector3 cases[][2] = {
      {{1, 0, 0.3}, {-0.2, 0, -1}},   // x order, x-z plane
      {{-1, 0.5, 0}, {0.3, -1, 0}},   // x order, x-y plane
      {{0, 1, 0.4}, {0, -0.3, 1}},    // y order, y-z plane
      {{0.2, -1, 0}, {1, 0.7, 0}},    // y order, x-y plane
      {{0, 0.2, 1}, {0, 1, -0.5}},    // z order, y-z plane
      {{0.6, 0, -1}, {-1, 0, -0.1}},  // z order, x-z plane
      {{2, 0, 1}, {0.25, 0, 0.5}},    // lengths do not matter
  };
  for (const auto& c : cases) {
    const Orientation o = OrientationFromVectors(c[0], c[1]);
    const std::string context = Describe(c[0]) + " onto " + Describe(c[1]);
    // Turning keeps the length of V, which may differ from that of W, so both are normalised and
    // only direction counts.
    ExpectVectorNear(Normalized(Turned(o, c[0])), Normalized(c[1]), 1e-5, context);
  }
}

TEST(OrientationFromVectorsTest, HydrogenLobeLandsNearEveryLobe) {
  // The s lobe of a hydrogen is the most common moving lobe; the plane-by-plane alignment
  // leaves it a few degrees off at worst.
  const Vector3 s = LobeVector(LobeTheta("1s"), LobePhi("1s"));
  // The s lobe points along -x, so x is its largest component and each target is reached by the
  // Y-X-Z order.
  for (const LobeDirection& lobe : LobeTable) {
    const Vector3 target = LobeVector(lobe.theta, lobe.phi);
    const Orientation o = OrientationFromVectors(s, target);
    EXPECT_LT(AngleBetween(Turned(o, s), target), 8.0 / 180.0 * 3.14159265) << lobe.name;
  }
}

TEST(OrientationFromVectorsTest, ArbitraryPairsMatchTheLastPlaneAndReplayTheOrder) {
  std::mt19937 generator(20240601u);
  // Maps the 32-bit output onto -1 up to but not including 1: 0 gives -1 and 2147483648 gives 0.
  // With the fixed seed the same pairs come up on every run.
  auto next = [&generator] { return generator() / 4294967296.0 * 2.0 - 1.0; };
  for (int i = 0; i < 2000; ++i) {
    const Vector3 v{next(), next(), next()};
    const Vector3 w{next() * 3, next() * 3, next() * 3};
    const Orientation o = OrientationFromVectors(v, w);
    const std::string context = Describe(v) + " onto " + Describe(w);

    // Works out the expected order again from V alone, with ties going to x and then y, so the
    // offset can be taken off b before its range is checked.
    const double ax = std::fabs(v.x), ay = std::fabs(v.y), az = std::fabs(v.z);
    const double offset = (ax >= ay && ax >= az) ? 0.0
                          : (ay >= az)           ? kOrderXyzOffset
                                                 : kOrderXzyOffset;
    EXPECT_GE(o.a, 0.0) << context;
    EXPECT_LE(o.a, kTwoPi) << context;
    EXPECT_GE(o.b - offset, 0.0) << context;
    EXPECT_LE(o.b - offset, kTwoPi) << context;
    EXPECT_GE(o.c, 0.0) << context;
    EXPECT_LE(o.c, kTwoPi) << context;

    // The plane aligned last (about z, or about y for the X-Z-Y order) ends up matching W.
    const Vector3 turned = Turned(o, v);
    // A later turn can disturb the planes aligned before it, so only the last one can be relied on
    // to match W.
    const Axis last = offset == kOrderXzyOffset ? Axis::kY : Axis::kZ;
    const auto projection = [last](const Vector3& p) {
      return last == Axis::kZ ? std::hypot(p.x, p.y) : std::hypot(p.x, p.z);
    };
    const double shortest = std::fmin(projection(turned), projection(w));
    if (shortest < 0.1) continue;  // too close to the axis to say much
    // Components within a thousandth of zero snap to the axis; allow for that.
    const double tolerance = 1e-5 + 2 * 0.001 / shortest;
    // The nearer a projection is to the axis, the more a snapped component shifts the angle: with
    // a shortest length of 0.1 the allowance is 0.02001 radians.
    EXPECT_LT(CircularDistance(PlaneAngleAbout(last, turned), PlaneAngleAbout(last, w)), tolerance)
        << context;
  }
}

TEST(LobeWorldDirectionTest, TurnsTheLobeAndReversesItForOrientedAtoms) {
  struct Case {
    const char* lobe;
    Orientation frame;
    Vector3 unoriented;
  };
  // The frame turns the lobe: sp3' points along +y, and a quarter turn about x brings it to +z.
  // With the flag set the opposite vector is expected, here -z.
  const Case cases[] = {
      {"sp3'", {0, 0, 0}, {0, 1, 0}},
      {"sp3'", {kHalfPi, 0, 0}, {0, 0, 1}},
      {"2p(x)", {0, kHalfPi, 0}, {0, 0, -1}},
      {"p(x)", {0, 0, kHalfPi}, {0, 1, 0}},
      {"+ion2`", {0, 0, kHalfPi}, {0, -1, 0}},
      {"3d(a)", {0, kOrderXyzOffset + kHalfPi, 0}, {0, 0, -1}},  // no record: along +x
      {"sp2`", {0, 0, 0}, {-0.5, 0, std::sqrt(0.75)}},
  };
  for (const Case& c : cases) {
    ExpectVectorNear(LobeWorldDirection(c.lobe, false, c.frame), c.unoriented, 1e-5, c.lobe);
    ExpectVectorNear(LobeWorldDirection(c.lobe, true, c.frame), -c.unoriented, 1e-5, c.lobe);
  }
}

TEST(LobeWorldDirectionTest, FreeFrameStillTurnsSlightly) {
  const Vector3 lobe = LobeVector(LobeTheta("sp3^"), LobePhi("sp3^"));
  const Vector3 world = LobeWorldDirection("sp3^", false, kUnoriented);
  EXPECT_NE(world, lobe);
  ExpectVectorNear(world, lobe, 5e-5, "sp3^");
}

TEST(OrientationMarkerTest, RecognisesFreeAndViewRotatedFrames) {
  struct Case {
    Orientation o;
    bool unoriented;
    bool view_rotated;
  };
  // Both marks are matched on exact values: the free frame needs the double 6.2832 in all three
  // angles, and a view rotation shows as a and b of 1 with c not zero.
  const Case cases[] = {
      {kUnoriented, true, false},
      {{6.2832, 6.2832, 0}, false, false},
      {{static_cast<float>(6.2832), 6.2832, 6.2832}, false, false},  // the float is not the mark
      {{1, 1, 1}, false, true},
      {{1, 1, -0.5}, false, true},
      {{1, 1, 0}, false, false},
      {{1, 0.5, 1}, false, false},
      {{0, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUnoriented(c.o), c.unoriented) << c.o.a << " " << c.o.b << " " << c.o.c;
    EXPECT_EQ(IsViewRotated(c.o), c.view_rotated) << c.o.a << " " << c.o.b << " " << c.o.c;
  }
}

}  // namespace
}  // namespace wkalv
