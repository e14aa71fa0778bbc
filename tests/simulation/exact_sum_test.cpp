/*
 * Checks that ExactSum adds doubles without error and rounds once, when Value is read. Fixed cases
 * pin down ties, subnormals and cancellation, while random sets are compared with ReferenceSum,
 * which gets its result by a separate algorithm. Sum feeds a vector through a fresh accumulator,
 * and Bits turns a result into an integer so that the comparison is exact. The later tests work on
 * the accumulator itself: merging, subtracting, long runs, and a non-finite term followed by
 * Clear.
 */
#include "simulation/exact_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "simulation/sim_fixtures.h"

namespace wkalv {
namespace {

// An independent exact sum for reference: Shewchuk's non-overlapping
// partials with a correctly rounded final step.
double ReferenceSum(const std::vector<double>& values) {
  std::vector<double> partials;
  for (double x : values) {
    size_t i = 0;
    for (double y : partials) {
      // With the larger magnitude in x, lo below is exactly the rounding error of hi. The partials
      // are rewritten in place, which works because i never passes the element just read.
      if (std::abs(x) < std::abs(y)) std::swap(x, y);
      const double hi = x + y;
      const double lo = y - (hi - x);
      if (lo != 0) partials[i++] = lo;
      x = hi;
    }
    partials.resize(i);
    partials.push_back(x);
  }
  size_t n = partials.size();
  if (n == 0) return 0;
  double hi = partials[--n];
  double lo = 0;
  while (n > 0) {
    const double x = hi;
    const double y = partials[--n];
    hi = x + y;
    lo = y - (hi - x);
    if (lo != 0) break;
  }
  // When lo is exactly half a step of hi, the tie was broken without regard to the smaller
  // partials. If the next one has the sign of lo, the true sum lies beyond the tie. For 2^53, 1
  // and 1e-30, hi is 2^53 and lo is 1; 1e-30 is positive and y = 2 adds exactly, so hi becomes
  // 2^53 + 2.
  if (n > 0 && ((lo < 0 && partials[n - 1] < 0) || (lo > 0 && partials[n - 1] > 0))) {
    const double y = lo * 2;
    const double x = hi + y;
    if (y == x - hi) hi = x;
  }
  return hi;
}

double Sum(const std::vector<double>& values) {
  ExactSum s;
  for (double v : values) s.Add(v);
  return s.Value();
}

// Comparing with == would accept -0.0 for 0.0; comparing bits does not.
uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

struct SumCase {
  const char* name;
  std::vector<double> values;
  double expected;
};

class ExactSumCaseTest : public ::testing::TestWithParam<SumCase> {};

TEST_P(ExactSumCaseTest, RoundsTheExactSumOnce) {
  const SumCase& c = GetParam();
  EXPECT_EQ(Bits(Sum(c.values)), Bits(c.expected)) << c.name << ": " << Sum(c.values);
}

const double kTiny = std::numeric_limits<double>::denorm_min();
const double kHuge = std::numeric_limits<double>::max();

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactSumCaseTest,
    ::testing::Values(
        SumCase{"empty", {}, 0.0}, SumCase{"cancel", {1e300, 1, -1e300}, 1.0},
        SumCase{"negative", {-2.5, -0.25}, -2.75},
        SumCase{"tie to even, down", {9007199254740992.0, 1.0}, 9007199254740992.0},
        SumCase{"tie to even, up", {9007199254740994.0, 1.0}, 9007199254740996.0},
        SumCase{"just above a tie", {9007199254740992.0, 1.0, 1e-30}, 9007199254740994.0},
        SumCase{"just below a tie", {9007199254740994.0, 1.0, -1e-30}, 9007199254740994.0},
        SumCase{"subnormals", {kTiny, kTiny, kTiny}, 3 * kTiny},
        SumCase{"subnormal after cancelling", {1.0, kTiny, -1.0}, kTiny},
        SumCase{"largest", {kHuge, -kHuge, kHuge}, kHuge},
        SumCase{"extremes", {kHuge, kTiny, -kHuge}, kTiny},
        SumCase{"decimal fractions", {0.1, 0.2, -0.3}, 2.7755575615628914e-17}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest allows only letters, digits and underscores in these names.
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(ExactSumTest, MatchesTheReferenceOnWideRandomSets) {
  test::FixtureRandom rng(5);
  for (int set = 0; set < 300; ++set) {
    std::vector<double> values;
    const int n = rng.Between(1, 400);
    const int spread = rng.Between(0, 200);
    for (int k = 0; k < n; ++k) {
      // Adding 1 keeps a draw of 0 from producing a zero term.
      const double m = (static_cast<double>(rng.Next()) + 1) / 4294967296.0;
      const double v = std::ldexp(m, rng.Between(-spread, spread));
      values.push_back(rng.Next() % 2 != 0 ? v : -v);
    }
    if (set % 3 == 0) {  // heavy cancellation
      // The size is taken first because push_back makes the vector grow inside the loop.
      const size_t half = values.size();
      for (size_t k = 0; k + 1 < half; k += 2) values.push_back(-values[k]);
    }
    ASSERT_EQ(Bits(Sum(values)), Bits(ReferenceSum(values))) << "set " << set;
  }
}

TEST(ExactSumTest, OrderAndGroupingDoNotMatter) {
  test::FixtureRandom rng(9);
  std::vector<double> values;
  for (int k = 0; k < 1000; ++k) {
    values.push_back(std::ldexp(static_cast<double>(rng.Next()) - 2e9, rng.Between(-80, 80)));
  }
  const double forward = Sum(values);
  std::reverse(values.begin(), values.end());
  EXPECT_EQ(Bits(Sum(values)), Bits(forward));

  // Split in two halves, then one half taken away again.
  ExactSum first, second, all;
  for (size_t k = 0; k < values.size(); ++k) (k % 2 == 0 ? first : second).Add(values[k]);
  all.Add(first);
  all.Add(second);
  EXPECT_EQ(Bits(all.Value()), Bits(forward));
  all.Subtract(second);
  EXPECT_EQ(Bits(all.Value()), Bits(first.Value()));
}

TEST(ExactSumTest, StaysExactOverMillionsOfLargeTerms) {
  // Large digits pile up without being carried until the value is read.
  ExactSum s;
  for (int k = 0; k < 3'000'000; ++k) {
    // The product is 2^64 - 2^32, which a double holds exactly. The total nears 5.5e25, where
    // neighbouring doubles are billions apart, so a plain running sum would lose every 0.75.
    s.Add(4294967295.0 * 4294967296.0);
    s.Add(0.75);
  }
  for (int k = 0; k < 3'000'000; ++k) s.Add(-4294967295.0 * 4294967296.0);
  EXPECT_EQ(s.Value(), 0.75 * 3'000'000);
}

TEST(ExactSumTest, NonFiniteTermMakesTheSumNaN) {
  ExactSum s;
  s.Add(1.0);
  s.Add(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(s.Value()));
  s.Clear();
  s.Add(2.0);
  EXPECT_EQ(s.Value(), 2.0);
}

}  // namespace
}  // namespace wkalv
