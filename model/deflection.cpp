#include "model/deflection.h"

#include <cmath>
#include <cstdint>

#include "frames/geodetic_constants.h"
#include "model/interpolation.h"
#include "model/truncation.h"

namespace qv {

namespace {

// A difference of grid values over two grid steps (units of 1e-5 m) in metres
// per grid step: 1e-5 for the unit, 1/2 for the two steps.
constexpr long double kHalfDifferenceToMetres = 5e-6L;

// Linear approximations of the 0.01° step lengths over the model's latitudes,
// in rows of 0.01° from 48° N.
constexpr long double kMeridianStepAtRow0 = 1111.9L;
constexpr long double kMeridianStepPerRow = 0.0019L;
constexpr long double kParallelStepAtRow0 = 746.25L;
constexpr long double kParallelStepPerRow = 0.153L;
constexpr long double kFitSouthDegrees = 48.0L;
constexpr long double kFitStepsPerDegree = 100.0L;

// Whether `x` is a whole number: what `x == std::nearbyint(x)` says (also for
// infinities, true, and NaN, false), without the library's round trip through
// the floating-point environment, which cost more than the rest of the
// deflection.  Every long double of magnitude 2^63 or more is whole (64
// mantissa bits); below, the cut toward zero is exact.
bool IsWhole(long double x) {
  constexpr long double kAllWhole = 0x1p63L;
  if (!(std::fabs(x) < kAllWhole)) return !std::isnan(x);
  return TruncateTowardZero(x) == x;
}

// The row of a grid's `row` counted in rows of the fit: the same integer
// plus a whole offset for a grid of 0.01° whose rows lie on the fit's rows
// (exact, as for quavelor_5021RM.bin, where it is `row` itself), otherwise
// from the row's latitude.
long double FitRow(const GridGeometry& geometry, int32_t row) {
  const long double offset = (geometry.southDegrees - kFitSouthDegrees) * kFitStepsPerDegree;
  if (geometry.rowStepsPerDegree == kFitStepsPerDegree && IsWhole(offset)) {
    return static_cast<long double>(row) + offset;
  }
  return (geometry.LatitudeOfRow(row) - kFitSouthDegrees) * kFitStepsPerDegree;
}

// a − b in signed 32-bit arithmetic, wrapping like the machine instead of
// leaving an overflow undefined (only absurd model values get near it).
int32_t Difference32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

// The slope of the model across a node, in seconds of arc: `before` and
// `after` are the neighbours on either side (south/north or west/east).
long double NodeSlope(int32_t before, int32_t node, int32_t after, long double step) {
  // Integer differences, converted, then added as reals; then × 5e-6, × ρ″, ÷ step.
  const long double first = Difference32(before, node);
  const long double second = Difference32(node, after);
  return (first + second) * kHalfDifferenceToMetres * kArcSecondsPerRadian / step;
}

}  // namespace

long double MeridianStep(long double row) {
  return row * kMeridianStepPerRow + kMeridianStepAtRow0;
}

long double ParallelStep(long double row) {
  return kParallelStepAtRow0 - row * kParallelStepPerRow;
}

bool HasDeflection(const GridGeometry& geometry, const GridNeighbourhood& around,
                   const GridCell& cell, DeflectionCells cells) {
  if (cell.row < cells.first || cell.row > geometry.rows - cells.fromNorthEast ||
      cell.col < cells.first || cell.col > geometry.cols - cells.fromNorthEast) {
    return false;
  }
  for (int i = -1; i <= 2; ++i) {
    for (int j = -1; j <= 2; ++j) {
      const bool corner = (i == -1 || i == 2) && (j == -1 || j == 2);
      if (!corner && around.At(i, j) == ModelGrid::kNoData) return false;
    }
  }
  return true;
}

Deflection ComputeDeflection(const ModelGrid& grid, const GridCell& cell) {
  return ComputeDeflection(grid.Geometry(), FetchNeighbourhood(grid, cell), cell);
}

Deflection ComputeDeflection(const GridGeometry& geometry, const GridNeighbourhood& around,
                             const GridCell& cell) {
  // The fitted 0.01° step lengths, scaled to the grid's own steps (by exactly
  // 1 for a grid of 0.01°).
  const long double row = FitRow(geometry, cell.row);
  const long double dB = MeridianStep(row) * (kFitStepsPerDegree / geometry.rowStepsPerDegree);
  const long double dL = ParallelStep(row) * (kFitStepsPerDegree / geometry.colStepsPerDegree);

  // KSI at node (i, j): the value south of it minus the value north of it.
  auto ksi = [&](int i, int j) {
    return NodeSlope(around.At(i - 1, j), around.At(i, j), around.At(i + 1, j), dB);
  };
  // ETA at node (i, j): the value west of it minus the value east of it.
  auto eta = [&](int i, int j) {
    return NodeSlope(around.At(i, j - 1), around.At(i, j), around.At(i, j + 1), dL);
  };

  // Blended with the weights and the order of summation of N.
  Deflection d;
  d.ksi = BilinearBlend(ksi(0, 0), ksi(1, 0), ksi(1, 1), ksi(0, 1), cell.rowFrac, cell.colFrac);
  d.eta = BilinearBlend(eta(0, 0), eta(1, 0), eta(1, 1), eta(0, 1), cell.rowFrac, cell.colFrac);
  return d;
}

}  // namespace qv
