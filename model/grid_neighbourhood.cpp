#include "model/grid_neighbourhood.h"

#include <cstring>

namespace qv {

GridNeighbourhood FetchNeighbourhood(const ModelGrid& grid, const GridCell& cell) {
  GridNeighbourhood n;
  const int r = cell.Row;
  const int c = cell.Col;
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

}  // namespace qv
