// The 4 × 4 grid values around a cell, fetched from the grid once: N of a
// point reads the cell's four nodes, its deflection of the vertical the
// twelve nodes of the cell's stencil, all within these sixteen.
#pragma once

#include <cstdint>

#include "model/grid_cell.h"
#include "model/model_grid.h"

namespace qv {

struct GridNeighbourhood {
  // Rows Row−1 to Row+2 and columns Col−1 to Col+2 of the cell, units of
  // 1e-5 m; a node outside the grid holds ModelGrid::kNoData.
  int32_t value[4][4];

  // The node `i` rows north and `j` columns east of the cell's south-west
  // node, −1 <= i, j <= 2.
  int32_t At(int i, int j) const { return value[i + 1][j + 1]; }
};

GridNeighbourhood FetchNeighbourhood(const ModelGrid& grid, const GridCell& cell);

// Asks the memory for the grid values around the point at latitude B and
// longitude L (seconds of arc, roughly: a second off still finds the rows),
// which FetchNeighbourhood is about to read for a record further on.  Why: the
// four rows of a neighbourhood lie a whole row of the grid apart (4.8 KB in
// quavelor_5021RM.bin), so for points spread over the area each row is a
// cache miss of its own, and fetched while the record before is computed
// they cost nothing.  A hint only: it reads nothing and changes no result; a
// point outside the grid asks for nothing.  The grid's geometry is turned
// into two linear maps in double once, so that a hint costs two products.
class NeighbourhoodPrefetch {
 public:
  explicit NeighbourhoodPrefetch(const ModelGrid& grid);
  void operator()(double B, double L) const;

 private:
  const ModelGrid& grid_;
  double rowsPerSecond_, rowAtZero_;  // row = B · rowsPerSecond_ + rowAtZero_
  double colsPerSecond_, colAtZero_;
};

}  // namespace qv
