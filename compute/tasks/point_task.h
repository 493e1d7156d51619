// Tasks 1 to 3, one record to one result line, each as its entry of the task
// table says.  Task 1: bl → bln, the height anomaly N in metres in the frame
// of the run and the deflection of the vertical KSI, ETA in seconds of arc.
// Task 2: blh_e → blh_n.1, the normal height Hn = He − N (metres) with KSI
// and ETA.  Task 3: blh_n → blh_e.1, the ellipsoidal height He = Hn + N.
#pragma once

#include <string>
#include <string_view>

#include "compute/survey_io/record.h"
#include "compute/tasks/run_host.h"
#include "compute/tasks/task_context.h"
#include "compute/tasks/task_files.h"
#include "compute/tasks/task_table.h"

namespace qv {

// The line of `task`'s result for one data record of its input (`line` as
// read, split into `fields`; the input in `encoding`), appended to `out`: the
// result, the out-of-area line or the bad-record line, in `encoding`.  Reads
// only the grid and the frame of `context`.
void PointResult(const TaskEntry& task, const TaskContext& context, TextEncoding encoding,
                 std::string_view line, const FieldList& fields, std::string& out);

// Shows the start message "<input>-><result>", begins the result as the input
// begins (BeginLike), writes the line of every data record of the input (on
// context.threads threads), then closes both files.  Throws Error when a file
// cannot be read or written.
RunOutcome RunPointTask(const TaskEntry& task, const TaskContext& context, TaskFiles& files);

}  // namespace qv
