// The deflection of the vertical from the model grid: central differences at
// the four nodes of a cell, blended with the bilinear weights of N.  Always
// taken from the grid itself (PL-ETRF2000), whatever frame N is written in.
#pragma once

#include <cstdint>

#include "model/grid_cell.h"
#include "model/grid_geometry.h"
#include "model/grid_neighbourhood.h"
#include "model/model_grid.h"

namespace qv {

struct Deflection {
  long double ksi = 0;  // along the meridian, seconds of arc, positive where N falls northwards
  long double eta =
      0;  // along the prime vertical, seconds of arc, positive where N falls eastwards
};

// Length of one 0.01° grid step along the meridian / the parallel, metres,
// at `row` rows of 0.01° north of 48° N: 1111.9 + 0.0019·row and
// 746.25 − 0.153·row, linear fits over the latitudes of Poland.
long double MeridianStep(long double row);
long double ParallelStep(long double row);

// The cells whose deflection a caller gives: those whose south-west node lies
// from row and column `first` up to row Rows − `fromNorthEast` and column
// Cols − `fromNorthEast`, limits included.
struct DeflectionCells {
  int32_t first;
  int32_t fromNorthEast;
};
// The cells with a margin of one node beyond their stencil on every side
// (rows 2 to 797, columns 2 to 1197 of the program's own model file), and the
// same reaching one row and one column further north and east.  Which task
// gives which is the task table's choice (compute/tasks/task_table.h).
inline constexpr DeflectionCells kInnerDeflectionCells{2, 4};
inline constexpr DeflectionCells kNorthEastDeflectionCells{2, 3};

// Whether the deflection of `cell` is given: the cell is within `cells` of
// a grid of `geometry` and no node of its stencil (rows Row−1 to Row+2,
// columns Col−1 to Col+2 but the four corners) is without a value.
bool HasDeflection(const GridGeometry& geometry, const GridNeighbourhood& around,
                   const GridCell& cell, DeflectionCells cells);

// Valid for cells whose stencil lies in the grid and has values (the caller
// checks HasDeflection).
Deflection ComputeDeflection(const ModelGrid& grid, const GridCell& cell);

// The same from the cell's neighbourhood in a grid of `geometry` (bit for bit
// the same values).
Deflection ComputeDeflection(const GridGeometry& geometry, const GridNeighbourhood& around,
                             const GridCell& cell);

}  // namespace qv
