#include "model/grid_neighbourhood.h"

#include <cstring>

#include "frames/angle_units.h"

namespace qv {

GridNeighbourhood FetchNeighbourhood(const ModelGrid& grid, const GridCell& cell) {
  GridNeighbourhood n;
  const int r = cell.row;
  const int c = cell.col;
  const int rows = grid.Rows();
  const int cols = grid.Cols();
  if (r >= 1 && r + 2 < rows && c >= 1 && c + 2 < cols) {
    // Inside: four runs of four values, one per row.
    for (int i = 0; i < 4; ++i) {
      std::memcpy(n.value[i], &grid.data()[static_cast<long>(r - 1 + i) * cols + (c - 1)],
                  sizeof n.value[i]);
    }
    return n;
  }
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      const int row = r - 1 + i, col = c - 1 + j;
      const bool inside = row >= 0 && row < rows && col >= 0 && col < cols;
      n.value[i][j] = inside ? grid.G(row, col) : ModelGrid::kNoData;
    }
  }
  return n;
}

NeighbourhoodPrefetch::NeighbourhoodPrefetch(const ModelGrid& grid) : grid_(grid) {
  const GridGeometry& g = grid.Geometry();
  // LocateCell's grid coordinates, in double: close enough for a hint.
  rowsPerSecond_ = static_cast<double>(g.rowStepsPerDegree) / kSecondsPerDegreeIn<double>;
  rowAtZero_ =
      -static_cast<double>(g.southAnchorDegrees * g.rowStepsPerDegree + g.southAnchorSteps);
  colsPerSecond_ = static_cast<double>(g.colStepsPerDegree) / kSecondsPerDegreeIn<double>;
  colAtZero_ = -static_cast<double>(g.westAnchorDegrees * g.colStepsPerDegree + g.westAnchorSteps);
}

void NeighbourhoodPrefetch::operator()(double B, double L) const {
  const double x = B * rowsPerSecond_ + rowAtZero_;
  const double y = L * colsPerSecond_ + colAtZero_;
  const int32_t rows = grid_.Rows(), cols = grid_.Cols();
  // The rows and columns whose four values every neighbourhood reads; NaN
  // fails both tests.
  if (!(x >= 1 && x < rows - 3 && y >= 1 && y < cols - 3)) return;
  const int r = static_cast<int>(x);
  const int c = static_cast<int>(y);
  for (int i = -1; i <= 2; ++i) {
    const int32_t* first = grid_.data() + static_cast<long>(r + i) * cols + (c - 1);
    // The four values may straddle two cache lines.
    __builtin_prefetch(first);
    __builtin_prefetch(first + 3);
  }
}

}  // namespace qv
