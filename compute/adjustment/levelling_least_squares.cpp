#include "compute/adjustment/levelling_least_squares.h"

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <algorithm>
#include <cmath>
#include <string>

#include "compute/adjustment/selected_inverse.h"
#include "platform/error.h"

namespace qv {
namespace {

using SparseMatrix = Eigen::SparseMatrix<double, Eigen::ColMajor, int>;
using Factorisation = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Lower, Eigen::AMDOrdering<int>>;

constexpr int32_t kFixed = -1;  // unknown number of a fixed benchmark

// A pivot below this share of its diagonal entry has lost all but a few of
// its digits to cancellation; the cofactors would follow it.
constexpr double kLeastPivotRatio = 1e-10;
// Refinement steps against the residual of the normal equations, and the
// largest last correction (m) of a system that is solved to the digits
// written: heights settle within a step or two unless the system is
// ill-conditioned.
constexpr int kRefinementSteps = 3;
constexpr double kSettledCorrection = 1e-12;
constexpr double kMostLastCorrection = 1e-7;

void Check(bool condition, const char* what) {
  if (!condition) throw Error(std::string("levelling network: ") + what);
}

bool ValidInverseWeight(double q) {
  return q > 0 && std::isfinite(q) && std::isfinite(1.0 / q);
}

// The normal matrix's lower triangle by columns (row indices ascending,
// duplicates summed) and the right-hand side, over the unknowns.
struct NormalEquations {
  SparseMatrix matrix;
  Eigen::VectorXd rhs;
};

// The observation equation of a difference over the unknowns: x(b) − x(a) = l,
// a or b kFixed when that end is a fixed benchmark (its height moved into l).
struct Equation {
  int32_t a, b;
  double l;
};

Equation EquationOf(const HeightDifference& d, const std::vector<int32_t>& unknown,
                    const std::vector<double>& fixedHeight) {
  Equation e{unknown[static_cast<std::size_t>(d.from)], unknown[static_cast<std::size_t>(d.to)],
             d.dH};
  if (e.a == kFixed) e.l += fixedHeight[static_cast<std::size_t>(d.from)];
  if (e.b == kFixed) e.l -= fixedHeight[static_cast<std::size_t>(d.to)];
  return e;
}

NormalEquations Assemble(const LevellingProblem& problem, const std::vector<int32_t>& unknown,
                         const std::vector<double>& fixedHeight, int32_t n) {
  // Column c holds its diagonal and one entry for every difference whose
  // smaller unknown is c: counted, placed, then sorted and merged.
  std::vector<int> start(static_cast<std::size_t>(n) + 1, 0);
  for (int32_t c = 0; c < n; ++c) start[static_cast<std::size_t>(c) + 1] = 1;
  for (const HeightDifference& d : problem.differences) {
    const Equation e = EquationOf(d, unknown, fixedHeight);
    if (e.a != kFixed && e.b != kFixed) ++start[static_cast<std::size_t>(std::min(e.a, e.b)) + 1];
  }
  for (int32_t c = 0; c < n; ++c) start[c + 1] += start[c];
  std::vector<int> rows(static_cast<std::size_t>(start[n]));
  std::vector<double> values(static_cast<std::size_t>(start[n]), 0.0);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int32_t c = 0; c < n; ++c) rows[static_cast<std::size_t>(fill[c]++)] = c;

  Eigen::VectorXd rhs = Eigen::VectorXd::Zero(n);
  for (const HeightDifference& d : problem.differences) {
    const Equation e = EquationOf(d, unknown, fixedHeight);
    const double p = 1.0 / d.inverseWeight;
    if (e.a != kFixed) {
      values[static_cast<std::size_t>(start[e.a])] += p;
      rhs[e.a] -= p * e.l;
    }
    if (e.b != kFixed) {
      values[static_cast<std::size_t>(start[e.b])] += p;
      rhs[e.b] += p * e.l;
    }
    if (e.a != kFixed && e.b != kFixed) {
      const int k = fill[std::min(e.a, e.b)]++;
      rows[static_cast<std::size_t>(k)] = std::max(e.a, e.b);
      values[static_cast<std::size_t>(k)] = -p;
    }
  }
  for (const Benchmark& b : problem.benchmarks) {
    const int32_t a = unknown[static_cast<std::size_t>(b.point)];
    if (a == kFixed) continue;
    const double p = 1.0 / b.inverseWeight;
    values[static_cast<std::size_t>(start[a])] += p;
    rhs[a] += p * b.height;
  }

  // Sort the off-diagonal entries of each column by row and sum repeated
  // rows, packing the columns towards the front.
  std::vector<std::pair<int, double>> column;
  int packed = 0;
  std::vector<int> packedStart(static_cast<std::size_t>(n) + 1, 0);
  for (int32_t c = 0; c < n; ++c) {
    const int from = start[c], to = start[c + 1];
    column.clear();
    for (int k = from + 1; k < to; ++k) {
      column.emplace_back(rows[static_cast<std::size_t>(k)], values[static_cast<std::size_t>(k)]);
    }
    // By row, and within a row by value, so that the sum of repeated rows
    // does not hang on the order of the vectors.
    std::sort(column.begin(), column.end());
    packedStart[static_cast<std::size_t>(c)] = packed;
    rows[static_cast<std::size_t>(packed)] = c;
    values[static_cast<std::size_t>(packed)] = values[static_cast<std::size_t>(from)];
    ++packed;
    for (std::size_t k = 0; k < column.size(); ++k) {
      if (k > 0 && column[k].first == column[k - 1].first) {
        values[static_cast<std::size_t>(packed - 1)] += column[k].second;
      } else {
        rows[static_cast<std::size_t>(packed)] = column[k].first;
        values[static_cast<std::size_t>(packed)] = column[k].second;
        ++packed;
      }
    }
  }
  packedStart[static_cast<std::size_t>(n)] = packed;

  NormalEquations equations;
  equations.matrix =
      Eigen::Map<const SparseMatrix>(n, n, packed, packedStart.data(), rows.data(), values.data());
  equations.rhs = std::move(rhs);
  return equations;
}

// r = rhs − A·x with A given by its lower triangle, accumulated in long double.
Eigen::VectorXd Residual(const NormalEquations& equations, const Eigen::VectorXd& x) {
  const SparseMatrix& A = equations.matrix;
  std::vector<long double> r(static_cast<std::size_t>(A.cols()), 0.0L);
  for (int c = 0; c < A.cols(); ++c) {
    for (SparseMatrix::InnerIterator it(A, c); it; ++it) {
      const int i = static_cast<int>(it.row());
      const long double a = it.value();
      r[static_cast<std::size_t>(i)] += a * x[c];
      if (i != c) r[static_cast<std::size_t>(c)] += a * x[i];
    }
  }
  Eigen::VectorXd result(A.cols());
  for (int c = 0; c < A.cols(); ++c) {
    result[c] = static_cast<double>(static_cast<long double>(equations.rhs[c]) - r[c]);
  }
  return result;
}

void CheckProblem(const LevellingProblem& problem) {
  Check(problem.points >= 0, "negative number of points");
  const auto inRange = [&](int32_t k) { return k >= 0 && k < problem.points; };
  for (const HeightDifference& d : problem.differences) {
    Check(inRange(d.from) && inRange(d.to), "point number out of range");
    Check(d.from != d.to, "a difference from a point to itself");
    Check(ValidInverseWeight(d.inverseWeight), "inverse weight of a difference");
    Check(std::isfinite(d.dH), "height difference not finite");
  }
  std::vector<bool> seen(static_cast<std::size_t>(problem.points), false);
  for (const Benchmark& b : problem.benchmarks) {
    Check(inRange(b.point), "benchmark's point number out of range");
    Check(!seen[static_cast<std::size_t>(b.point)], "two benchmarks of one point");
    seen[static_cast<std::size_t>(b.point)] = true;
    Check(std::isfinite(b.height), "benchmark height not finite");
    Check(b.inverseWeight >= 0 && std::isfinite(b.inverseWeight), "inverse weight of a benchmark");
  }
}

}  // namespace

std::optional<double> StandardisedResidual(double v, double qvv, double inverseWeight) {
  if (!(qvv > kLeastRedundancy * inverseWeight)) return std::nullopt;
  return v / std::sqrt(qvv);
}

namespace {

// The unknowns: every point but the fixed benchmarks, in point order
// (unknown[k] its number, or kFixed with the height in fixedHeight[k]).  A
// benchmark whose weight underflows to 0 ties nothing down: the system is then
// singular, as it should be found.
struct Unknowns {
  std::vector<int32_t> unknown;
  std::vector<double> fixedHeight;
  int32_t n = 0;
};

Unknowns NumberUnknowns(const LevellingProblem& problem) {
  const auto points = static_cast<std::size_t>(problem.points);
  Unknowns u{std::vector<int32_t>(points, 0), std::vector<double>(points, 0.0), 0};
  for (const Benchmark& b : problem.benchmarks) {
    if (b.inverseWeight == 0) {
      u.unknown[static_cast<std::size_t>(b.point)] = kFixed;
      u.fixedHeight[static_cast<std::size_t>(b.point)] = b.height;
    }
  }
  for (int32_t& k : u.unknown) k = k == kFixed ? kFixed : u.n++;
  return u;
}

// The factorised normal equations, the solution x in the unknowns' order and
// the selected inverse (lower, diagonal) in the factor's order.
struct Solved {
  Factorisation ldlt;
  Eigen::VectorXd x;
  std::vector<double> lower, diagonal;
  LdltFactor factor;
};

// Factorises, solves with iterative refinement and forms the selected
// inverse; Solved, or why not.
LevellingStatus Solve(const NormalEquations& equations, int32_t n, Solved& s) {
  s.x = Eigen::VectorXd::Zero(n);
  if (n == 0) return LevellingStatus::Solved;
  s.ldlt.analyzePattern(equations.matrix);
  s.ldlt.factorize(equations.matrix);
  const Eigen::VectorXd& D = s.ldlt.vectorD();
  const auto& order = s.ldlt.permutationP().indices();
  bool positive = s.ldlt.info() == Eigen::Success;
  bool conditioned = true;
  for (int32_t i = 0; positive && i < n; ++i) {
    const double pivot = D[order[i]];
    positive = std::isfinite(pivot) && pivot > 0;
    conditioned = conditioned && pivot >= kLeastPivotRatio * equations.matrix.coeff(i, i);
  }
  if (!positive) return LevellingStatus::Singular;
  if (!conditioned) return LevellingStatus::IllConditioned;

  s.x = s.ldlt.solve(equations.rhs);
  double lastCorrection = 0;
  for (int step = 0; step < kRefinementSteps; ++step) {
    const Eigen::VectorXd dx = s.ldlt.solve(Residual(equations, s.x));
    s.x += dx;
    lastCorrection = dx.cwiseAbs().maxCoeff();
    if (!(lastCorrection > kSettledCorrection)) break;
  }
  if (!(lastCorrection <= kMostLastCorrection)) return LevellingStatus::IllConditioned;

  const auto& L = s.ldlt.matrixL().nestedExpression();
  s.factor = {n, L.outerIndexPtr(), L.innerIndexPtr(), L.valuePtr(), D.data()};
  SelectedInverse(s.factor, s.lower, s.diagonal);
  return LevellingStatus::Solved;
}

// Where unknown u stands in the factor's order (the permutation's image).
int32_t FactorIndex(const Solved& s, int32_t n, int32_t u) {
  return n > 0 ? s.ldlt.permutationP().indices()[u] : 0;
}

// Heights and their cofactors in point order; Solved, or why not.
LevellingStatus PlaceHeights(const Unknowns& u, const Solved& s, LevellingSolution& solution) {
  const std::size_t points = u.unknown.size();
  solution.height.assign(points, 0.0);
  solution.cofactor.assign(points, 0.0);
  for (std::size_t k = 0; k < points; ++k) {
    const int32_t a = u.unknown[k];
    solution.height[k] = a == kFixed ? u.fixedHeight[k] : s.x[a];
    if (a != kFixed) {
      solution.cofactor[k] = s.diagonal[static_cast<std::size_t>(FactorIndex(s, u.n, a))];
    }
    if (!(std::fabs(solution.height[k]) <= kMostNormalHeight)) return LevellingStatus::OutOfRange;
    // The inverse of a positive definite matrix has a positive diagonal; a
    // cofactor that is not is the last trace of lost digits.
    if (a != kFixed && !(solution.cofactor[k] > 0 && std::isfinite(solution.cofactor[k]))) {
      return LevellingStatus::IllConditioned;
    }
  }
  return LevellingStatus::Solved;
}

// Residuals and their cofactors Qvv = q − a·Qxx·aᵀ, the height differences
// first, then the weighted benchmarks, [pvv] summed in that order.
void PlaceResiduals(const LevellingProblem& problem, const Unknowns& u, const Solved& s,
                    LevellingSolution& solution) {
  long double sumPvv = 0;
  const auto cofactorOf = [&](int32_t a) {
    return s.diagonal[static_cast<std::size_t>(FactorIndex(s, u.n, a))];
  };
  solution.differenceResidual.resize(problem.differences.size());
  solution.differenceResidualCofactor.resize(problem.differences.size());
  for (std::size_t k = 0; k < problem.differences.size(); ++k) {
    const HeightDifference& d = problem.differences[k];
    const Equation e = EquationOf(d, u.unknown, u.fixedHeight);
    const double v = solution.height[static_cast<std::size_t>(d.to)] -
                     solution.height[static_cast<std::size_t>(d.from)] - d.dH;
    double explained = 0;
    if (e.a != kFixed) explained += cofactorOf(e.a);
    if (e.b != kFixed) explained += cofactorOf(e.b);
    if (e.a != kFixed && e.b != kFixed) {
      explained -=
          2 * InverseEntry(s.factor, s.lower, FactorIndex(s, u.n, e.a), FactorIndex(s, u.n, e.b));
    }
    solution.differenceResidual[k] = v;
    solution.differenceResidualCofactor[k] = std::max(0.0, d.inverseWeight - explained);
    sumPvv += static_cast<long double>(v) * v / d.inverseWeight;
  }
  solution.benchmarkResidual.assign(problem.benchmarks.size(), 0.0);
  solution.benchmarkResidualCofactor.assign(problem.benchmarks.size(), 0.0);
  for (std::size_t k = 0; k < problem.benchmarks.size(); ++k) {
    const Benchmark& b = problem.benchmarks[k];
    const int32_t a = u.unknown[static_cast<std::size_t>(b.point)];
    if (a == kFixed) continue;
    const double v = solution.height[static_cast<std::size_t>(b.point)] - b.height;
    solution.benchmarkResidual[k] = v;
    solution.benchmarkResidualCofactor[k] = std::max(0.0, b.inverseWeight - cofactorOf(a));
    sumPvv += static_cast<long double>(v) * v / b.inverseWeight;
  }
  solution.sumPvv = static_cast<double>(sumPvv);
}

}  // namespace

LevellingSolution SolveLevellingNetwork(const LevellingProblem& problem) {
  CheckProblem(problem);
  const Unknowns u = NumberUnknowns(problem);

  LevellingSolution solution;
  solution.unknowns = u.n;
  solution.observations = static_cast<long>(problem.differences.size());
  for (const Benchmark& b : problem.benchmarks) {
    if (b.inverseWeight > 0) ++solution.observations;
  }
  solution.redundancy = solution.observations - u.n;

  const NormalEquations equations = Assemble(problem, u.unknown, u.fixedHeight, u.n);
  Solved s;
  solution.status = Solve(equations, u.n, s);
  if (solution.status != LevellingStatus::Solved) return solution;
  solution.status = PlaceHeights(u, s, solution);
  if (solution.status != LevellingStatus::Solved) return solution;
  PlaceResiduals(problem, u, s, solution);
  return solution;
}

}  // namespace qv
