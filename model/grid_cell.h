// Where a point lies in the model grid: its cell and the fractions inside it.
#pragma once

#include <cstdint>
#include <optional>

#include "model/grid_geometry.h"
#include "model/model_grid.h"

namespace qv {

struct GridCell {
  int32_t row = 0;          // row of the south-west node, 0 to rows − 2
  int32_t col = 0;          // column of the south-west node, 0 to cols − 2
  long double rowFrac = 0;  // grid steps north of that node
  long double colFrac = 0;  // grid steps east of that node
};

enum class EdgeClamp { Off, On };

// The cell of the point at latitude B and longitude L (seconds of arc) in a
// grid of `geometry`, or no cell when the point lies outside its area.  The
// grid coordinates are cut toward zero, so the area reaches up to one grid
// step beyond the southern and western edges.  With the clamp, the last row
// and column fall into the last cell, which carries the area one step beyond
// the northern and eastern edges too (tasks 1–3); task 4 does not clamp.
std::optional<GridCell> LocateCell(const GridGeometry& geometry, long double B, long double L,
                                   EdgeClamp clamp);

// The same in `grid`, where a cell with a node without a value (NoData) is no
// cell either: nothing is interpolated into NoData.
std::optional<GridCell> LocateCell(const ModelGrid& grid, long double B, long double L,
                                   EdgeClamp clamp);

}  // namespace qv
