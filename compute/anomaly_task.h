// Task 1: bl → bln.  For each point of bl (name, B and L in degrees, minutes and
// seconds) the height anomaly N in metres in the frame of the run and the
// deflection of the vertical KSI, ETA in seconds of arc, one result line per
// record.
#pragma once

#include <string>
#include <string_view>

#include "compute/line_reader.h"
#include "compute/record.h"
#include "compute/result_file.h"
#include "compute/run.h"
#include "compute/task_context.h"

namespace qv {

// The line of bln for one data record of bl (`line` as read, split into
// `fields`; bl in `encoding`), appended to `out`: the result, the out-of-area
// line or the bad-record line, in `encoding`.  Reads only the grid and the
// frame of `context`.
void AnomalyResult(const TaskContext& context, TextEncoding encoding, std::string_view line,
                   const FieldList& fields, std::string& out);

// Shows the start message "<bl>-><bln>", reads `bl` to its end writing the
// lines into `bln`, then closes `bl` and `bln`.  Throws Error when a file
// cannot be read or written.
RunOutcome RunAnomalyTask(const TaskContext& context, LineReader& bl, ResultFile& bln);

}  // namespace qv
