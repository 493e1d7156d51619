// Tasks 2 and 3: heights of points between the ellipsoidal heights of the run's
// frame and normal heights (PL-KRON86-NH).  Task 2 reads blh_e (name, B, L in
// degrees, minutes, seconds, He in metres) and writes Hn = He − N with KSI and
// ETA in seconds of arc to blh_n.1; task 3 reads blh_n (Hn in metres) and
// writes He = Hn + N to blh_e.1.
#pragma once

#include <string>
#include <string_view>

#include "compute/line_reader.h"
#include "compute/record.h"
#include "compute/result_file.h"
#include "compute/run.h"
#include "compute/task_context.h"

namespace qv {

// The field of a record of blh_e and blh_n that holds its height, metres.
inline constexpr int kHeightField = 8;

enum class HeightDirection {
  EllipsoidalToNormal,  // task 2
  NormalToEllipsoidal,  // task 3
};

// The result line of one data record (`line` as read, split into `fields`;
// the input in `encoding`), appended to `out`: the result, the out-of-area
// line or the bad-record line, in `encoding`.  Reads only the grid and the
// frame of `context`.
void HeightResult(HeightDirection direction, const TaskContext& context, TextEncoding encoding,
                  std::string_view line, const FieldList& fields, std::string& out);

// Shows the start message "<input>-><result>", reads `input` to the end
// writing one line per data record into `output`, then closes both.  Throws
// Error when a file cannot be read or written.
RunOutcome RunHeightTask(HeightDirection direction, const TaskContext& context, LineReader& input,
                         ResultFile& output);

}  // namespace qv
