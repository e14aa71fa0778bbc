// The frame angles found for a turn make the orbital geometry replay it.
#include "conversion/orientation_fit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "bonding/lobe_table.h"

namespace wkalv::test {
namespace {

Vector3 Turned(const Orientation& o, Vector3 v) {
  ApplyOrientation(o, v);
  return v;
}

double Gap(const Vector3& a, const Vector3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

TEST(OrientationFitTest, FrameAnglesReplayTheTurnInEveryQuarter) {
  // Turns given by frame angles, the straight-up ones (cos a = 0) among them.
  const Orientation turns[] = {{0, 0, 0},
                               {0.3, -1.2, 2.5},
                               {-1.4, 2.9, -0.2},
                               {1.5707963, 0.7, 0.4},
                               {-1.5707963, -2.0, 1.0},
                               {3.0, 0.1, -3.0}};
  const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.6, -0.48, 0.64}};
  for (const Orientation& t : turns) {
    std::vector<Vector3> from, to;
    for (const Vector3& p : probes) {
      from.push_back(p);
      to.push_back(Turned(t, p));
    }
    double residual = 1;
    const Orientation found = OrientationOf(BestRotation(from, to, &residual));
    EXPECT_LT(residual, 1e-10);
    EXPECT_GT(found.b, -10);  // the Y-X-Z order
    EXPECT_LT(found.b, 10);
    for (const Vector3& p : probes) EXPECT_LT(Gap(Turned(found, p), Turned(t, p)), 1e-5);
  }
}

TEST(OrientationFitTest, TetrahedralLobesMeetATetrahedronAndOneLobeItsTargetExactly) {
  std::vector<Vector3> lobes;
  for (const char* name : {"sp3'", "sp3`", "sp3^", "sp3~"})
    lobes.push_back(LobeVector(LobeTheta(name), LobePhi(name)));
  // Methane's hydrogens as a distance-geometry embedding places them.
  std::vector<Vector3> h = {
      {0.63, 0.63, 0.63}, {-0.63, -0.63, 0.63}, {-0.63, 0.63, -0.63}, {0.63, -0.63, -0.63}};
  for (Vector3& v : h) v = v * (1 / std::sqrt(3 * 0.63 * 0.63));
  double best = 1e9;
  // Some order of the four fits within a few degrees.
  const int orders[][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}};
  for (const auto& order : orders) {
    std::vector<Vector3> to;
    for (int k : order) to.push_back(h[k]);
    double residual = 0;
    BestRotation(lobes, to, &residual);
    best = std::min(best, residual);
  }
  EXPECT_LT(best, 0.01);
  // A single pair is met exactly, whatever the turn about it.
  const Vector3 one[] = {LobeVector(3.14159265, 0)};
  const Vector3 target[] = {{0, 0, -1}};
  double residual = 1;
  const Rotation3 r = BestRotation(one, target, &residual);
  EXPECT_LT(residual, 1e-12);
  EXPECT_LT(Gap(r * one[0], target[0]), 1e-6);
}

}  // namespace
}  // namespace wkalv::test
