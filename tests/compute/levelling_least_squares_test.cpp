// The least squares of a levelling network: small networks solved by hand,
// the networks it refuses, and a random network of a few thousand points
// against a dense least-squares solution formed here independently.
#include "compute/adjustment/levelling_least_squares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/error.h"

namespace qv {
namespace {

// ---------------------------------------------------------------- by hand

// A loop A → B → C → A with A fixed at 100 m and equal mean errors of 1 mm:
// the misclosure 1 + 2 − 2.994 = 0.006 m goes back in thirds, so every
// residual is −0.002 m, H(B) = 100.998, H(C) = 102.996.  Each point hangs on A
// through one vector and, in parallel, through two: Q = 1/(1/q + 1/2q) = 2q/3.
// One redundancy shared by three equal vectors: Qvv = q/3 each, so
// w = −0.002 / sqrt(1e-6/3) = −2·sqrt(3); [pvv] = 3·4 = 12.
TEST(LevellingLeastSquares, LoopOfThreeVectorsWithOneFixedBenchmark) {
  LevellingProblem problem;
  problem.points = 3;  // A, B, C
  problem.differences = {{0, 1, 1.000, 1e-6}, {1, 2, 2.000, 1e-6}, {2, 0, -2.994, 1e-6}};
  problem.benchmarks = {{0, 100.0, 0.0}};
  const LevellingSolution s = SolveLevellingNetwork(problem);
  ASSERT_EQ(s.status, LevellingStatus::Solved);
  EXPECT_EQ(s.unknowns, 2);
  EXPECT_EQ(s.observations, 3);
  EXPECT_EQ(s.redundancy, 1);
  EXPECT_NEAR(s.height[0], 100.0, 1e-12);
  EXPECT_NEAR(s.height[1], 100.998, 1e-11);
  EXPECT_NEAR(s.height[2], 102.996, 1e-11);
  EXPECT_EQ(s.cofactor[0], 0.0);
  EXPECT_NEAR(s.cofactor[1], 2e-6 / 3, 1e-18);
  EXPECT_NEAR(s.cofactor[2], 2e-6 / 3, 1e-18);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(s.differenceResidual[k], -0.002, 1e-11) << k;
    EXPECT_NEAR(s.differenceResidualCofactor[k], 1e-6 / 3, 1e-18) << k;
    const auto w = StandardisedResidual(s.differenceResidual[k], s.differenceResidualCofactor[k],
                                        problem.differences[k].inverseWeight);
    ASSERT_TRUE(w.has_value());
    EXPECT_NEAR(*w, -2 * std::sqrt(3.0), 1e-7) << k;
  }
  EXPECT_NEAR(s.sumPvv, 12.0, 1e-6);
}

// A line A → B → C between A fixed at 10 m and C fixed at 13.010 m, mean
// errors 1 mm and 2 mm: the misclosure 13.010 − 10 − 3 = 0.010 m goes to the
// vectors in proportion to 1/w, 0.002 m and 0.008 m, so H(B) = 11.002.
// Q(B) = 1/(1/q1 + 1/q2) = 0.8e-6, Qvv = q − Q(B): 0.2e-6 and 3.2e-6; both
// w = sqrt(20) (one redundancy), [pvv] = 4 + 16.
TEST(LevellingLeastSquares, LineBetweenTwoFixedBenchmarks) {
  LevellingProblem problem;
  problem.points = 3;
  problem.differences = {{0, 1, 1.0, 1e-6}, {1, 2, 2.0, 4e-6}};
  problem.benchmarks = {{2, 13.010, 0.0}, {0, 10.0, 0.0}};
  const LevellingSolution s = SolveLevellingNetwork(problem);
  ASSERT_EQ(s.status, LevellingStatus::Solved);
  EXPECT_EQ(s.unknowns, 1);
  EXPECT_EQ(s.redundancy, 1);
  EXPECT_NEAR(s.height[1], 11.002, 1e-11);
  EXPECT_EQ(s.height[0], 10.0);
  EXPECT_EQ(s.height[2], 13.010);
  EXPECT_NEAR(s.cofactor[1], 0.8e-6, 1e-18);
  EXPECT_NEAR(s.differenceResidual[0], 0.002, 1e-11);
  EXPECT_NEAR(s.differenceResidual[1], 0.008, 1e-11);
  EXPECT_NEAR(s.differenceResidualCofactor[0], 0.2e-6, 1e-18);
  EXPECT_NEAR(s.differenceResidualCofactor[1], 3.2e-6, 1e-18);
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(*StandardisedResidual(s.differenceResidual[k], s.differenceResidualCofactor[k],
                                      problem.differences[k].inverseWeight),
                std::sqrt(20.0), 1e-6);
  }
  EXPECT_NEAR(s.sumPvv, 20.0, 1e-6);
  // Fixed benchmarks have neither residual nor cofactor.
  EXPECT_EQ(s.benchmarkResidual, (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(s.benchmarkResidualCofactor, (std::vector<double>{0.0, 0.0}));
}

// A weighted at 100 m and a vector to B, fixed at 101.010 m, both with
// 1/w = 1e-4: A is observed twice, at 100 and at 100.010, equally weighted:
// H(A) = 100.005, Q(A) = q/2, each residual 0.005 with Qvv = q/2.
TEST(LevellingLeastSquares, WeightedAndFixedBenchmarks) {
  LevellingProblem problem;
  problem.points = 2;
  problem.differences = {{0, 1, 1.0, 1e-4}};
  problem.benchmarks = {{0, 100.0, 1e-4}, {1, 101.010, 0.0}};
  const LevellingSolution s = SolveLevellingNetwork(problem);
  ASSERT_EQ(s.status, LevellingStatus::Solved);
  EXPECT_EQ(s.unknowns, 1);
  EXPECT_EQ(s.observations, 2);
  EXPECT_EQ(s.redundancy, 1);
  EXPECT_NEAR(s.height[0], 100.005, 1e-11);
  EXPECT_NEAR(s.cofactor[0], 0.5e-4, 1e-16);
  EXPECT_NEAR(s.differenceResidual[0], 0.005, 1e-11);
  EXPECT_NEAR(s.benchmarkResidual[0], 0.005, 1e-11);
  EXPECT_NEAR(s.benchmarkResidualCofactor[0], 0.5e-4, 1e-16);
  EXPECT_EQ(s.benchmarkResidual[1], 0.0);
  EXPECT_NEAR(s.sumPvv, 0.5, 1e-9);
}

// Two fixed benchmarks joined by a vector: nothing to determine, one
// redundancy, and the vector's residual is the misclosure.
TEST(LevellingLeastSquares, VectorBetweenFixedBenchmarksIsACheck) {
  LevellingProblem problem;
  problem.points = 2;
  problem.differences = {{0, 1, 5.0, 1e-6}};
  problem.benchmarks = {{0, 1.0, 0.0}, {1, 6.003, 0.0}};
  const LevellingSolution s = SolveLevellingNetwork(problem);
  ASSERT_EQ(s.status, LevellingStatus::Solved);
  EXPECT_EQ(s.unknowns, 0);
  EXPECT_EQ(s.redundancy, 1);
  EXPECT_NEAR(s.differenceResidual[0], 0.003, 1e-12);
  EXPECT_EQ(s.differenceResidualCofactor[0], 1e-6);
}

// A spur vector to a point seen once: its residual is 0 and nothing
// controls it, so it has no standardised residual.
TEST(LevellingLeastSquares, SpurVectorIsUncontrolled) {
  LevellingProblem problem;
  problem.points = 2;
  problem.differences = {{0, 1, 5.0, 1e-6}};
  problem.benchmarks = {{0, 1.0, 0.0}};
  const LevellingSolution s = SolveLevellingNetwork(problem);
  ASSERT_EQ(s.status, LevellingStatus::Solved);
  EXPECT_EQ(s.redundancy, 0);
  EXPECT_NEAR(s.height[1], 6.0, 1e-12);
  EXPECT_NEAR(s.cofactor[1], 1e-6, 1e-20);
  EXPECT_FALSE(StandardisedResidual(s.differenceResidual[0], s.differenceResidualCofactor[0], 1e-6)
                   .has_value());
}

// A 4 × 4 grid of points with every side and one diagonal of each cell as a
// vector (1 mm), heights exact but for a blunder of 6 mm on one vector: the
// largest standardised residual is that vector's, and only it exceeds 3 (a
// blunder's residual spreads to its neighbours by their correlation, about a
// half here).
TEST(LevellingLeastSquares, BlunderHasTheLargestStandardisedResidual) {
  constexpr int kSide = 4;
  const auto height = [](int k) { return 100.0 + 0.37 * (k % kSide) + 1.91 * (k / kSide); };
  for (int blunder = 0; blunder < 33; blunder += 4) {
    LevellingProblem problem;
    problem.points = kSide * kSide;
    for (int k = 0; k < problem.points; ++k) {
      const int x = k % kSide, y = k / kSide;
      const auto add = [&](int to) {
        problem.differences.push_back({k, to, height(to) - height(k), 1e-6});
      };
      if (x + 1 < kSide) add(k + 1);
      if (y + 1 < kSide) add(k + kSide);
      if (x + 1 < kSide && y + 1 < kSide) add(k + kSide + 1);
    }
    ASSERT_EQ(problem.differences.size(), 33u);
    problem.differences[static_cast<std::size_t>(blunder)].dH += 0.006;
    problem.benchmarks = {{0, height(0), 0.0}};
    const LevellingSolution s = SolveLevellingNetwork(problem);
    ASSERT_EQ(s.status, LevellingStatus::Solved);
    int largest = -1;
    double most = 0;
    for (int k = 0; k < 33; ++k) {
      const double w = std::fabs(
          *StandardisedResidual(s.differenceResidual[k], s.differenceResidualCofactor[k], 1e-6));
      if (w > most) {
        most = w;
        largest = k;
      }
      if (k != blunder) {
        EXPECT_LT(w, 3.0) << "vector " << k << ", blunder on " << blunder;
      }
    }
    EXPECT_EQ(largest, blunder);
    EXPECT_GT(most, 3.0);
  }
}

// ---------------------------------------------------------------- refusals

TEST(LevellingLeastSquares, PartWithoutBenchmarkIsSingular) {
  LevellingProblem problem;
  problem.points = 4;
  problem.differences = {{0, 1, 1.0, 1e-6}, {2, 3, 1.0, 1e-6}};
  problem.benchmarks = {{0, 1.0, 0.0}};
  const LevellingSolution s = SolveLevellingNetwork(problem);
  EXPECT_EQ(s.status, LevellingStatus::Singular);
  EXPECT_TRUE(s.height.empty());
}

// A benchmark carrying a loop of vectors known to 10 µm: known to within
// 10 m, the last pivot keeps only a few of its digits; to within a kilometre,
// none at all, and it may even come out negative.
TEST(LevellingLeastSquares, WeightsFarApartAreIllConditionedOrSingular) {
  struct Case {
    double benchmarkInverseWeight;
    std::vector<LevellingStatus> expected;
  };
  const Case cases[] = {
      {1e2, {LevellingStatus::IllConditioned}},
      {1e6, {LevellingStatus::IllConditioned, LevellingStatus::Singular}},
  };
  for (const Case& c : cases) {
    LevellingProblem problem;
    problem.points = 3;
    problem.differences = {{0, 1, 1.0, 1e-10}, {1, 2, 1.0, 1e-10}, {2, 0, -2.0, 1e-10}};
    problem.benchmarks = {{1, 100.0, c.benchmarkInverseWeight}};
    const LevellingSolution s = SolveLevellingNetwork(problem);
    EXPECT_NE(std::find(c.expected.begin(), c.expected.end(), s.status), c.expected.end())
        << c.benchmarkInverseWeight;
    EXPECT_TRUE(s.height.empty());
  }
}

TEST(LevellingLeastSquares, HeightsBeyondTenKilometresAreRefused) {
  LevellingProblem problem;
  problem.points = 2;
  problem.differences = {{0, 1, 20000.0, 1e-6}};
  problem.benchmarks = {{0, 100.0, 0.0}};
  EXPECT_EQ(SolveLevellingNetwork(problem).status, LevellingStatus::OutOfRange);
}

TEST(LevellingLeastSquares, ProblemsBreakingTheRulesThrow) {
  struct Case {
    const char* what;
    LevellingProblem problem;
  };
  const Case cases[] = {
      {"point out of range", {2, {{0, 2, 1.0, 1.0}}, {{0, 0.0, 0.0}}}},
      {"vector to itself", {2, {{1, 1, 1.0, 1.0}}, {{0, 0.0, 0.0}}}},
      {"zero inverse weight", {2, {{0, 1, 1.0, 0.0}}, {{0, 0.0, 0.0}}}},
      {"negative inverse weight", {2, {{0, 1, 1.0, -1.0}}, {{0, 0.0, 0.0}}}},
      {"weight beyond double", {2, {{0, 1, 1.0, 1e-320}}, {{0, 0.0, 0.0}}}},
      {"two benchmarks of a point", {2, {{0, 1, 1.0, 1.0}}, {{0, 0.0, 0.0}, {0, 1.0, 1.0}}}},
      {"negative benchmark weight", {2, {{0, 1, 1.0, 1.0}}, {{0, 0.0, -1.0}}}},
      {"height not finite", {2, {{0, 1, NAN, 1.0}}, {{0, 0.0, 0.0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(SolveLevellingNetwork(c.problem), Error);
  }
}

// ---------------------------------------------------------------- against dense

// A fixed-seed generator, the same on every platform.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  double Uniform() {  // [0, 1)
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  int Below(int n) { return static_cast<int>(Uniform() * n); }

 private:
  uint64_t state_;
};

// A network of 2,000 points on a jittered 50 × 40 grid: vectors to the
// right, upper and a diagonal neighbour (some twice), a few long ones, mean
// errors from 1 to 10 mm, noise and heights; five benchmarks fixed and five
// weighted.  Its least squares is formed here densely: the normal matrix over
// the unknowns, its Cholesky factor, the factor's inverse and from it the
// cofactors.
TEST(LevellingLeastSquares, RandomNetworkMatchesDenseLeastSquares) {
  constexpr int kColumns = 50, kRows = 40, kPoints = kColumns * kRows;
  Random random(20260523);
  std::vector<double> truth(kPoints);
  for (double& h : truth) h = 100 + 400 * random.Uniform();
  LevellingProblem problem;
  problem.points = kPoints;
  const auto observe = [&](int from, int to) {
    const double sigma = 0.001 * (1 + 9 * random.Uniform());
    const double noise = sigma * (random.Uniform() + random.Uniform() + random.Uniform() - 1.5) * 2;
    problem.differences.push_back({from, to, truth[to] - truth[from] + noise, sigma * sigma});
  };
  for (int k = 0; k < kPoints; ++k) {
    const int x = k % kColumns, y = k / kColumns;
    if (x + 1 < kColumns) observe(k, k + 1);
    if (y + 1 < kRows) observe(k + kColumns, k);
    if (x + 1 < kColumns && y + 1 < kRows) observe(k, k + kColumns + 1);
    if (random.Uniform() < 0.2 && x + 1 < kColumns) observe(k + 1, k);
  }
  for (int k = 0; k < 40; ++k) observe(random.Below(kPoints), random.Below(kPoints));
  problem.differences.erase(
      std::remove_if(problem.differences.begin(), problem.differences.end(),
                     [](const HeightDifference& d) { return d.from == d.to; }),
      problem.differences.end());
  std::vector<int> benchmarkPoints;
  while (benchmarkPoints.size() < 10) {
    const int p = random.Below(kPoints);
    if (std::find(benchmarkPoints.begin(), benchmarkPoints.end(), p) == benchmarkPoints.end()) {
      benchmarkPoints.push_back(p);
    }
  }
  for (std::size_t k = 0; k < benchmarkPoints.size(); ++k) {
    const int p = benchmarkPoints[k];
    const double q = k < 5 ? 0.0 : std::pow(0.002 + 0.01 * random.Uniform(), 2);
    problem.benchmarks.push_back({p, truth[p] + (q > 0 ? 0.004 : 0.0), q});
  }

  const LevellingSolution s = SolveLevellingNetwork(problem);
  ASSERT_EQ(s.status, LevellingStatus::Solved);

  // The dense reference: unknowns are the points that are not fixed.
  std::vector<int> unknown(kPoints, 0);
  std::vector<double> known(kPoints, 0.0);
  for (const Benchmark& b : problem.benchmarks) {
    if (b.inverseWeight == 0) unknown[b.point] = -1, known[b.point] = b.height;
  }
  int n = 0;
  for (int& u : unknown) u = u < 0 ? -1 : n++;
  std::vector<double> N(static_cast<std::size_t>(n) * n, 0.0), rhs(n, 0.0);
  const auto at = [&](int i, int j) -> double& { return N[static_cast<std::size_t>(i) * n + j]; };
  // Each observation row a·x = l with weight p adds p·aᵀa and p·aᵀl.
  for (const HeightDifference& d : problem.differences) {
    const int a = unknown[d.from], b = unknown[d.to];
    const double l = d.dH + known[d.from] - known[d.to], p = 1 / d.inverseWeight;
    if (a >= 0) at(a, a) += p, rhs[a] -= p * l;
    if (b >= 0) at(b, b) += p, rhs[b] += p * l;
    if (a >= 0 && b >= 0) at(a, b) -= p, at(b, a) -= p;
  }
  for (const Benchmark& b : problem.benchmarks) {
    if (b.inverseWeight > 0) {
      at(unknown[b.point], unknown[b.point]) += 1 / b.inverseWeight;
      rhs[unknown[b.point]] += b.height / b.inverseWeight;
    }
  }
  // N = R·Rᵀ (R lower, in place), then R⁻¹ by forward substitution.
  for (int j = 0; j < n; ++j) {
    for (int k = 0; k < j; ++k) at(j, j) -= at(j, k) * at(j, k);
    at(j, j) = std::sqrt(at(j, j));
    for (int i = j + 1; i < n; ++i) {
      double sum = at(i, j);
      for (int k = 0; k < j; ++k) sum -= at(i, k) * at(j, k);
      at(i, j) = sum / at(j, j);
    }
  }
  // Row j of `columns` is column j of R⁻¹ (zero above j): R·c = e_j by
  // forward substitution, every sum along a row of R.
  std::vector<double> columns(static_cast<std::size_t>(n) * n, 0.0);
  for (int j = 0; j < n; ++j) {
    double* c = &columns[static_cast<std::size_t>(j) * n];
    c[j] = 1 / at(j, j);
    for (int i = j + 1; i < n; ++i) {
      const double* r = &N[static_cast<std::size_t>(i) * n];
      double sum = 0;
      for (int k = j; k < i; ++k) sum += r[k] * c[k];
      c[i] = -sum / r[i];
    }
  }
  // Q = R⁻ᵀR⁻¹: Qij is the product of columns i and j of R⁻¹.
  const auto Q = [&](int i, int j) {
    const double* a = &columns[static_cast<std::size_t>(i) * n];
    const double* b = &columns[static_cast<std::size_t>(j) * n];
    double sum = 0;
    for (int k = std::max(i, j); k < n; ++k) sum += a[k] * b[k];
    return sum;
  };
  std::vector<double> y(n, 0.0), x(n, 0.0);  // R·y = rhs, Rᵀ·x = y
  for (int i = 0; i < n; ++i) {
    double sum = rhs[i];
    for (int k = 0; k < i; ++k) sum -= at(i, k) * y[k];
    y[i] = sum / at(i, i);
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = y[i];
    for (int k = i + 1; k < n; ++k) sum -= at(k, i) * x[k];
    x[i] = sum / at(i, i);
  }
  const auto heightOf = [&](int p) { return unknown[p] < 0 ? known[p] : x[unknown[p]]; };
  double pvv = 0;
  for (const HeightDifference& d : problem.differences) {
    const double v = heightOf(d.to) - heightOf(d.from) - d.dH;
    pvv += v * v / d.inverseWeight;
  }
  for (const Benchmark& b : problem.benchmarks) {
    if (b.inverseWeight > 0) pvv += std::pow(heightOf(b.point) - b.height, 2) / b.inverseWeight;
  }
  const long f = static_cast<long>(problem.differences.size()) + 5 - n;
  const double m0 = std::sqrt(pvv / static_cast<double>(f));

  EXPECT_EQ(s.unknowns, n);
  EXPECT_EQ(s.redundancy, f);
  EXPECT_NEAR(s.sumPvv, pvv, 1e-9 * pvv);
  const double sm0 = std::sqrt(s.sumPvv / static_cast<double>(s.redundancy));
  for (int p = 0; p < kPoints; ++p) {
    EXPECT_NEAR(s.height[p], heightOf(p), 1e-9) << p;
    const double dense = unknown[p] < 0 ? 0.0 : m0 * std::sqrt(Q(unknown[p], unknown[p]));
    EXPECT_NEAR(sm0 * std::sqrt(s.cofactor[p]), dense, 1e-9) << p;
  }
  // Residual cofactors of every tenth vector: q − a·Q·aᵀ.
  for (std::size_t k = 0; k < problem.differences.size(); k += 10) {
    const HeightDifference& d = problem.differences[k];
    const int a = unknown[d.from], b = unknown[d.to];
    double explained = 0;
    if (a >= 0) explained += Q(a, a);
    if (b >= 0) explained += Q(b, b);
    if (a >= 0 && b >= 0) explained -= 2 * Q(a, b);
    EXPECT_NEAR(s.differenceResidualCofactor[k], d.inverseWeight - explained,
                1e-9 * d.inverseWeight)
        << k;
    EXPECT_NEAR(s.differenceResidual[k], heightOf(d.to) - heightOf(d.from) - d.dH, 1e-9) << k;
  }
}

}  // namespace
}  // namespace qv
