// Where the nodes of a model grid lie: a regular grid of latitude and
// longitude (degrees), row 0 in the south and column 0 in the west, with its
// number of rows and columns.  Every model, whatever its file, is computed
// on this geometry, so that no other part of the program holds the extent or
// the step of a particular model.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

struct GridGeometry {
  long double southDegrees = 0;       // latitude of row 0
  long double westDegrees = 0;        // longitude of column 0
  long double rowStepsPerDegree = 0;  // rows in one degree of latitude: 100 for 0.01°
  long double colStepsPerDegree = 0;  // columns in one degree of longitude
  int32_t rows = 0;                   // nodes from south to north, at least 2
  int32_t cols = 0;                   // nodes from west to east, at least 2
  // Grid coordinates are counted from a whole degree at or south-west of the
  // first node, which lies a whole number of steps from it: the whole degree
  // is exact in any precision, so a point on a round latitude or longitude
  // (52°, 19°) lies exactly on its node even where the first node's own
  // degrees (14.05°) are not exact.  A grid whose first node lies off its
  // steps from every whole degree counts from the node itself (0 steps).
  long double southAnchorDegrees = 0;  // the whole degree
  long double southAnchorSteps = 0;    // rows from it to row 0
  long double westAnchorDegrees = 0;
  long double westAnchorSteps = 0;

  constexpr long Nodes() const { return long{rows} * cols; }
  // Latitude of row `row` and longitude of column `col`, degrees.
  constexpr long double LatitudeOfRow(long double row) const {
    return southDegrees + row / rowStepsPerDegree;
  }
  constexpr long double LongitudeOfCol(long double col) const {
    return westDegrees + col / colStepsPerDegree;
  }
  long double NorthDegrees() const { return LatitudeOfRow(rows - 1); }
  long double EastDegrees() const { return LongitudeOfCol(cols - 1); }

  friend bool operator==(const GridGeometry&, const GridGeometry&) = default;
};

// The geometry of the program's own model file quavelor_5021RM.bin: 801 rows
// (48.00°–56.00° N) by 1201 columns (13.00°–25.00° E), 0.01° apart.
inline constexpr GridGeometry kQuavelorBinGeometry{48.0L, 13.0L, 100.0L, 100.0L, 801,
                                                   1201,  48.0L, 0.0L,   13.0L,  0.0L};

// The largest grid the program reads: 25 million nodes (100 MB in memory),
// far beyond any national model at 0.01°.
inline constexpr long kMostGridNodes = 25'000'000;

// The geometry of a grid whose south-west node and steps a file gives in
// degrees as binary doubles (a GeoTIFF) or decimal text.  Values within the
// rounding of a double of a decimal with up to 8 places are taken as that
// decimal, and steps of a whole fraction of a degree (0.01° = 1/100) as that
// fraction, so that a grid of 0.01° from 48° N, 13° E is exactly
// kQuavelorBinGeometry however its file spells it.  Throws Error (naming
// `file`) for a geometry that is not a grid of latitude and longitude: fewer
// than 2 rows or columns, more than kMostGridNodes nodes, steps that are not
// positive, or nodes beyond ±90° of latitude or ±360° of longitude.
GridGeometry GeometryFromDegrees(double south, double west, double rowStep, double colStep,
                                 long rows, long cols, const std::string& file);

}  // namespace qv
