// What tasks 1 to 3 share for one point record: the cell of the point with the
// edge clamp and its height anomaly N in the frame of the run, the position
// items that begin every result line, and the out-of-area line.
#pragma once

#include <optional>
#include <string_view>

#include "compute/record.h"
#include "compute/result_file.h"
#include "frames/frame.h"
#include "model/grid_cell.h"
#include "model/model_grid.h"

namespace qv {

struct PointAnomaly {
  GridCell cell;  // located with the edge clamp
  long double N;  // metres, in the frame of the run
};

// N in metres at latitude B and longitude L (seconds of arc) in `cell` of the
// grid, in `frame`: interpolated in PL-ETRF2000 and, for PL-ETRF89, carried
// through the frame transformation.  The one place where the run's frame
// decides N.
long double AnomalyInFrame(const ModelGrid& grid, const GridCell& cell, long double B,
                           long double L, Frame frame);

// N at the point of `record` in `frame` (AnomalyInFrame); no value when the
// point lies outside the model area.
std::optional<PointAnomaly> AnomalyAtPoint(const PointRecord& record, const ModelGrid& grid,
                                           Frame frame);

// The first fourteen items of a result line of tasks 1 to 3: the name in width
// 16, then degrees, minutes and seconds of B and of L as read, each followed by
// one blank.  The caller writes the height (or N) next.
void WritePosition(ResultFile& out, const PointRecord& record);

// The out-of-area line of task `task` (1, 2 or 3): the name without a width and
// " *** punkt poza obszarem dopuszczalnym (task)".
void WriteOutOfArea(ResultFile& out, std::string_view name, int task);

// The arc-second mark written after KSI and ETA.
inline constexpr std::string_view kArcSecondMark = "[\"]";

}  // namespace qv
