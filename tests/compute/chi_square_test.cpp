// The chi-square distribution of the variance factor's test: quantiles
// against printed tables, two degrees of freedom against the exponential, and
// large degrees against the Wilson–Hilferty approximation.
#include "compute/adjustment/chi_square.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qv {
namespace {

TEST(ChiSquare, QuantilesOfThePrintedTables) {
  struct Case {
    long f;
    double p, x, tolerance;
  };
  const Case cases[] = {
      {1, 0.025, 0.000982069, 1e-9},  {1, 0.975, 5.023886, 1e-6},   {2, 0.025, 0.050636, 1e-6},
      {2, 0.975, 7.377759, 1e-6},     {10, 0.025, 3.246973, 1e-6},  {10, 0.975, 20.483177, 1e-6},
      {30, 0.025, 16.790772, 1e-6},   {30, 0.975, 46.979242, 1e-6}, {100, 0.025, 74.221927, 1e-6},
      {100, 0.975, 129.561197, 1e-6},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ChiSquareQuantile(c.f, c.p), c.x, c.tolerance) << c.f << " " << c.p;
  }
}

TEST(ChiSquare, TwoDegreesOfFreedomAreExponential) {
  for (double x : {0.01, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 40.0}) {
    EXPECT_NEAR(ChiSquareProbability(2, x), 1 - std::exp(-x / 2), 1e-14) << x;
  }
  EXPECT_EQ(ChiSquareProbability(5, 0.0), 0.0);
}

// For large f the Wilson–Hilferty cube approximates the quantiles within a
// small fraction of their spread.
TEST(ChiSquare, LargeNetworksFollowWilsonHilferty) {
  for (long f : {1000L, 100000L, 1000000L}) {
    for (double z : {-1.959963985, 1.959963985}) {
      const double c = 2.0 / (9.0 * static_cast<double>(f));
      const double x = static_cast<double>(f) * std::pow(1 - c + z * std::sqrt(c), 3);
      EXPECT_NEAR(ChiSquareQuantile(f, z < 0 ? 0.025 : 0.975), x, 1e-3 * std::sqrt(2.0 * f)) << f;
    }
  }
}

}  // namespace
}  // namespace qv
