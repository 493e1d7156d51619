// The 4 × 4 neighbourhood of a cell: every node inside the grid holds the
// grid's value, every node outside holds no value (kNoData), for cells in the interior and on
// every edge and corner.
#include "model/grid_neighbourhood.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/quavelor_bin_file.h"

namespace qv {
namespace {

// A distinct value for every node.
int32_t NodeValue(int row, int col) {
  return 1 + row * kQuavelorBinGeometry.cols + col;
}

TEST(GridNeighbourhood, HoldsTheGridValuesAroundTheCellAndNoDataOutside) {
  auto grid = std::make_unique<ModelGrid>();
  for (int row = 0; row < kQuavelorBinGeometry.rows; ++row) {
    for (int col = 0; col < kQuavelorBinGeometry.cols; ++col)
      grid->data()[row * kQuavelorBinGeometry.cols + col] = NodeValue(row, col);
  }
  for (int r : {0, 1, 2, 400, 797, 798, 799}) {
    for (int c : {0, 1, 2, 600, 1197, 1198, 1199}) {
      GridCell cell;
      cell.row = r;
      cell.col = c;
      const GridNeighbourhood n = FetchNeighbourhood(*grid, cell);
      for (int i = -1; i <= 2; ++i) {
        for (int j = -1; j <= 2; ++j) {
          const int row = r + i, col = c + j;
          const bool inside = row >= 0 && row < kQuavelorBinGeometry.rows && col >= 0 &&
                              col < kQuavelorBinGeometry.cols;
          EXPECT_EQ(n.At(i, j), inside ? NodeValue(row, col) : ModelGrid::kNoData)
              << "cell " << r << "," << c << " node " << i << "," << j;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
