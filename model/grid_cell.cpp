#include "model/grid_cell.h"

#include <cmath>
#include <limits>

#include "frames/angle_units.h"
#include "model/truncation.h"

namespace qv {

namespace {


// The integer part of a grid coordinate, cut toward zero; none when it does
// not fit 32 bits (absurd degrees, NaN, infinities), which the caller treats
// as outside the area.
std::optional<int32_t> IntegerPart(long double v) {
  constexpr long double kBelowMin = std::numeric_limits<int32_t>::min() - 1.0L;
  constexpr long double kAboveMax = std::numeric_limits<int32_t>::max() + 1.0L;
  if (!(v > kBelowMin && v < kAboveMax)) return std::nullopt;
  return TruncateToInt32(v);
}

}  // namespace

std::optional<GridCell> LocateCell(const GridGeometry& geometry, long double B, long double L,
                                   EdgeClamp clamp) {
  // This order of operations decides the cell of points on a strip's limit:
  // from the whole degree of the grid's anchor, then less the whole steps
  // from the anchor to the first node (none for quavelor_5021RM.bin).
  const long double x =
      (B / kSecondsPerDegree - geometry.southAnchorDegrees) * geometry.rowStepsPerDegree -
      geometry.southAnchorSteps;
  const long double y =
      (L / kSecondsPerDegree - geometry.westAnchorDegrees) * geometry.colStepsPerDegree -
      geometry.westAnchorSteps;

  std::optional<int32_t> row = IntegerPart(x);
  std::optional<int32_t> col = IntegerPart(y);
  if (!row || !col) return std::nullopt;

  // The south-west node of the last cell.
  const int32_t lastCellRow = geometry.rows - 2;
  const int32_t lastCellCol = geometry.cols - 2;
  GridCell cell;
  cell.row = *row;
  cell.col = *col;
  if (clamp == EdgeClamp::On) {
    // Points on the northern and eastern edges fall into the last cell.
    if (cell.row == lastCellRow + 1) cell.row = lastCellRow;
    if (cell.col == lastCellCol + 1) cell.col = lastCellCol;
  }
  if (cell.row < 0 || cell.row > lastCellRow || cell.col < 0 || cell.col > lastCellCol) {
    return std::nullopt;
  }
  cell.rowFrac = x - cell.row;
  cell.colFrac = y - cell.col;
  return cell;
}

std::optional<GridCell> LocateCell(const ModelGrid& grid, long double B, long double L,
                                   EdgeClamp clamp) {
  std::optional<GridCell> cell = LocateCell(grid.Geometry(), B, L, clamp);
  if (cell && grid.HasNoData()) {
    const int32_t r = cell->row, c = cell->col;
    if (grid.G(r, c) == ModelGrid::kNoData || grid.G(r + 1, c) == ModelGrid::kNoData ||
        grid.G(r + 1, c + 1) == ModelGrid::kNoData || grid.G(r, c + 1) == ModelGrid::kNoData) {
      return std::nullopt;
    }
  }
  return cell;
}

}  // namespace qv
