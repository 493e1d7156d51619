// The result lines of the point tasks beyond their columns
// (compute/survey_io/point_result_layout.h): the end of a line of tasks 1 to
// 3 (the deflection of the vertical, the height system, the frame), and the
// out-of-area and bad-record lines of tasks 1 to 3 and 6.
#pragma once

#include <string_view>

#include "compute/survey_io/point_result_layout.h"
#include "compute/survey_io/result_line.h"
#include "compute/tasks/point_anomaly.h"
#include "compute/tasks/task_context.h"
#include "compute/tasks/task_table.h"

namespace qv {

// The rest of a line of tasks 1 to 3 after the position (WritePosition): `value` (N or a height,
// metres), then KSI and ETA when the task writes them (computed from the grid, or the marks of no
// value outside the task's cells), then the frame's name and the line end.
void WriteValueToLineEnd(LineInPlace& out, long double value, const PointAnomaly& point,
                         const TaskContext& context, const PointLine& line);

// The out-of-area line of the task: the name without a width and the text.
void WriteOutOfArea(LineInPlace& out, std::string_view name, const PointLine& line);

// The bad-record line: `text` (BadRecordText) and the line as read.
void WriteBadRecord(LineInPlace& out, std::string_view line, std::string_view text);

// The arc-second mark written after KSI and ETA.
inline constexpr std::string_view kArcSecondMark = "[\"]";

}  // namespace qv
