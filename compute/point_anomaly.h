// What tasks 1 to 3 share: the cell of a point with the edge clamp and its
// height anomaly N in the frame of the run, and the items of a result line
// (the position that begins it, the deflection of the vertical and the frame
// that end it, the out-of-area and bad-record lines).
#pragma once

#include <optional>
#include <string_view>

#include "compute/record.h"
#include "compute/result_file.h"
#include "compute/task_context.h"
#include "compute/task_table.h"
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

// The first fourteen items of a result line of tasks 1 to 3: the name in width
// 16 (characters of `encoding`), then degrees, minutes and seconds of B and of
// L as read, each followed by one blank.  The caller writes the height (or N)
// next.
void WritePosition(LineInPlace& out, const PointRecord& record, TextEncoding encoding);

// The rest of the line after the position: `value` (N or a height, metres),
// then KSI and ETA when the task writes them (computed from the grid, or the
// marks of no value outside the task's cells), then the frame's name and the
// line end.
void WriteValueToLineEnd(LineInPlace& out, long double value, const PointAnomaly& point,
                         const TaskContext& context, const PointLine& line);

// The out-of-area line of the task: the name without a width and the text.
void WriteOutOfArea(LineInPlace& out, std::string_view name, const PointLine& line);

// The bad-record line: `text` (BadRecordText) and the line as read.
void WriteBadRecord(LineInPlace& out, std::string_view line, std::string_view text);

// The arc-second mark written after KSI and ETA.
inline constexpr std::string_view kArcSecondMark = "[\"]";

}  // namespace qv
