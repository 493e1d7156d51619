// Task 4: satellite levelling.  deltah.gps (GNSS vectors) and blh.grs (point
// list) → deltah1 with normal height differences dH = DH + N(I) − N(J).
#pragma once

#include <string>
#include <string_view>

#include "compute/point_table.h"
#include "compute/record.h"
#include "compute/run.h"
#include "compute/task_context.h"
#include "compute/vector_ends.h"

namespace qv {

// Runs the task (the caller has checked that both inputs exist and the task is
// enabled).  Returns Completed, or FatalData after the host ended the program.
// Throws Error for a file that cannot be opened, read or written.
RunOutcome RunSatelliteLevelling(const TaskContext& context);

// The line of deltah1 for one vector record of deltah.gps (`line` as read,
// split into `fields`; deltah.gps in `encoding`, which is also that of
// deltah1 and of the names of `table`), appended to `out`, with the ends' N
// from `table` found through `index`.  Reads only its arguments.
void LevellingResult(const TaskContext& context, TextEncoding encoding, const PointTable& table,
                     const PointIndex& index, std::string_view line, const FieldList& fields,
                     std::string& out);

}  // namespace qv
