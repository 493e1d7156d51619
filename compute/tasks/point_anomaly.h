// What tasks 1 to 4 share: the cell of a point with the edge clamp and its
// height anomaly N in the frame of the run.
#pragma once

#include <optional>
#include <string_view>

#include "compute/survey_io/record.h"
#include "frames/frame.h"
#include "model/grid_cell.h"
#include "model/grid_neighbourhood.h"
#include "model/model_grid.h"

namespace qv {

struct PointAnomaly {
  GridCell cell;             // located with the edge clamp
  GridNeighbourhood around;  // the grid values around the cell, for the deflection
  long double N;             // metres, in the frame of the run
};

// N in metres at latitude B and longitude L (seconds of arc) in `cell` of the
// grid, in `frame`: interpolated in PL-ETRF2000 and, for PL-ETRF89, carried
// through the frame transformation.  The one place where the run's frame
// decides N.
long double AnomalyInFrame(const ModelGrid& grid, const GridCell& cell, long double B,
                           long double L, Frame frame);
long double AnomalyInFrame(const GridNeighbourhood& around, const GridCell& cell, long double B,
                           long double L, Frame frame);

// N at the point of `record` in `frame` (AnomalyInFrame); no value when the
// point lies outside the model area.
std::optional<PointAnomaly> AnomalyAtPoint(const PointRecord& record, const ModelGrid& grid,
                                           Frame frame);

}  // namespace qv
