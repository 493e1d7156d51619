#include "model/grid_geometry.h"

#include <cmath>

#include "platform/error.h"

namespace qv {
namespace {

// Decimal places to which coordinates of a file are recognised.
constexpr double kDecimalScale = 1e8;
constexpr long double kDecimalScaleLong = 1e8L;
// How far from a decimal (in its last place) a double may lie and still be
// taken as that decimal; doubles of grid coordinates lie within 1e-6 of it.
constexpr double kDecimalTolerance = 1e-3;
// The same for the number of steps in a degree.
constexpr double kWholeStepsTolerance = 1e-7;

constexpr double kMostLatitude = 90.0;
constexpr double kMostLongitude = 360.0;

// `degrees` as the nearest long double of the decimal it spells: n / 1e8 is
// divided once, exactly rounded, so 48 stays 48 and 14.05 becomes the
// nearest long double of 14.05.
long double Decimal(double degrees) {
  const double scaled = degrees * kDecimalScale;
  const double whole = std::nearbyint(scaled);
  if (std::fabs(scaled - whole) <= kDecimalTolerance) {
    return static_cast<long double>(static_cast<int64_t>(whole)) / kDecimalScaleLong;
  }
  return degrees;
}

// Grid steps in one degree for a step of `step` degrees: a whole number when
// the step is a whole fraction of a degree.
long double StepsPerDegree(double step) {
  const double steps = 1.0 / step;
  const double whole = std::nearbyint(steps);
  if (std::fabs(steps - whole) <= kWholeStepsTolerance * steps) return whole;
  return 1.0L / Decimal(step);
}

// The whole degree at or below `degrees` and the whole number of steps from
// it, when there is one.
void Anchor(long double degrees, long double stepsPerDegree, long double& anchor,
            long double& steps) {
  const long double whole = std::floor(degrees);
  const long double fromWhole = (degrees - whole) * stepsPerDegree;
  if (std::fabs(fromWhole - std::nearbyint(fromWhole)) <= kWholeStepsTolerance) {
    anchor = whole;
    steps = std::nearbyint(fromWhole);
  } else {
    anchor = degrees;
    steps = 0;
  }
}

}  // namespace

GridGeometry GeometryFromDegrees(double south, double west, double rowStep, double colStep,
                                 long rows, long cols, const std::string& file) {
  if (!(std::isfinite(south) && std::isfinite(west) && std::isfinite(rowStep) &&
        std::isfinite(colStep)) ||
      !(rowStep > 0 && colStep > 0)) {
    throw Error("siatka modelu bez prawidłowego początku i kroku", file);
  }
  if (rows < 2 || cols < 2) {
    throw Error("siatka modelu ma mniej niż 2 wiersze lub 2 kolumny", file);
  }
  if (rows > kMostGridNodes / cols) {
    throw Error("siatka modelu ma więcej niż " + std::to_string(kMostGridNodes) + " węzłów", file);
  }
  GridGeometry g;
  g.southDegrees = Decimal(south);
  g.westDegrees = Decimal(west);
  g.rowStepsPerDegree = StepsPerDegree(rowStep);
  g.colStepsPerDegree = StepsPerDegree(colStep);
  g.rows = static_cast<int32_t>(rows);
  g.cols = static_cast<int32_t>(cols);
  Anchor(g.southDegrees, g.rowStepsPerDegree, g.southAnchorDegrees, g.southAnchorSteps);
  Anchor(g.westDegrees, g.colStepsPerDegree, g.westAnchorDegrees, g.westAnchorSteps);
  if (g.southDegrees < -kMostLatitude || g.NorthDegrees() > kMostLatitude ||
      g.westDegrees < -kMostLongitude || g.EastDegrees() > kMostLongitude) {
    throw Error("siatka modelu wychodzi poza zakres szerokości lub długości geograficznej", file);
  }
  return g;
}

}  // namespace qv
