// Least squares of a levelling network: the heights of its points from
// observed height differences, tied to benchmarks whose heights are held
// fixed or weighted by their mean errors.  The normal equations are solved
// by a sparse LDLᵀ factorisation (fill-reducing ordering), refined against
// the residual of the equations, and the cofactors of the heights and of the
// residuals come from the selected inverse of the factor.  Heights,
// differences and residuals in metres; inverse weights and cofactors in m².
// The a-priori variance factor is 1: an inverse weight is the square of the
// observation's mean error.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// H(to) − H(from) = dH, observed with mean error sqrt(inverseWeight).
struct HeightDifference {
  int32_t from = 0;          // point number, 0 <= from < points
  int32_t to = 0;            // point number, another than from
  double dH = 0;             // m
  double inverseWeight = 0;  // m², > 0 with a finite weight 1 / inverseWeight
};

// A benchmark: a point of known height.
struct Benchmark {
  int32_t point = 0;
  double height = 0;         // m
  double inverseWeight = 0;  // m²; 0: the height is held fixed
};

struct LevellingProblem {
  int32_t points = 0;
  std::vector<HeightDifference> differences;
  std::vector<Benchmark> benchmarks;  // at most one for a point
};

enum class LevellingStatus {
  Solved,
  Singular,        // a pivot of the factorisation vanished or turned negative
  IllConditioned,  // a pivot lost nearly all its digits, or the refinement did not settle
  OutOfRange,      // a height came out beyond ±kMostNormalHeight (or not finite)
};

// Normal heights anywhere on Earth lie well inside this, metres.
inline constexpr double kMostNormalHeight = 10000.0;

struct LevellingSolution {
  LevellingStatus status = LevellingStatus::Solved;
  // The rest only when Solved.
  std::vector<double> height;    // m, every point; a fixed benchmark keeps its height
  std::vector<double> cofactor;  // Qii of each height, m²; 0 for a fixed benchmark
  // For each difference and each benchmark, in the problem's order:
  // v = adjusted − observed (m) and the cofactor Qvv of v (m²), never below 0.
  // A fixed benchmark's v and Qvv are 0.
  std::vector<double> differenceResidual, differenceResidualCofactor;
  std::vector<double> benchmarkResidual, benchmarkResidualCofactor;
  int32_t unknowns = 0;   // heights determined: points less the fixed benchmarks
  long observations = 0;  // differences and weighted benchmarks
  long redundancy = 0;    // degrees of freedom: observations − unknowns
  double sumPvv = 0;      // Σ v²/inverseWeight, dimensionless
};

// Solves `problem`; every point must be tied to a benchmark through the
// differences (otherwise the system is singular).  Throws Error for a problem
// that breaks the rules above (a point number out of range, a difference from
// a point to itself, two benchmarks of one point, an inverse weight that is
// not positive with a finite weight, or a negative one for a benchmark).
LevellingSolution SolveLevellingNetwork(const LevellingProblem& problem);

// Below this redundancy number Qvv / inverseWeight an observation is not
// controlled by the others: its residual is 0 whatever its error.
inline constexpr double kLeastRedundancy = 1e-6;

// The standardised residual v / sqrt(Qvv) (a-priori variance factor 1); no
// value for an observation that the others do not control.
std::optional<double> StandardisedResidual(double v, double qvv, double inverseWeight);

}  // namespace qv
