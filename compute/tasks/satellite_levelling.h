// Task 4: satellite levelling.  deltah.gps (GNSS vectors) and blh.grs (point
// list) → deltah1 with normal height differences dH = DH + N(I) − N(J).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "compute/survey_io/record.h"
#include "compute/tasks/point_table.h"
#include "compute/tasks/run_host.h"
#include "compute/tasks/task_context.h"
#include "compute/tasks/task_files.h"
#include "compute/tasks/vector_ends.h"

namespace qv {

// What the task leaves for the adjustment of its network (task 5) in the same
// run: the point table with its index, as the vectors were levelled, and the
// encoding of deltah.gps, which is that of the table's names.
struct LevellingTables {
  std::unique_ptr<PointTable> table;
  std::unique_ptr<PointIndex> index;
  FileEncoding vectors;
};

// Runs the task on its opened `files` (OpenTaskFiles): first the point table
// of blh.grs, then the block loop over deltah.gps, which only reads the table.
// Returns Completed, or FatalData after the host ended the program.  Throws
// Error for a file that cannot be read or written.  The task builds its point
// table and index in `tables`, reusing those it holds (kept from an earlier
// run); a completed task leaves them there for task 5.
RunOutcome RunSatelliteLevelling(const TaskContext& context, TaskFiles& files,
                                 LevellingTables& tables);
// The same on the files of the work folder (the caller has checked that both
// inputs exist), with tables of its own.
RunOutcome RunSatelliteLevelling(const TaskContext& context);

// One vector record of deltah.gps as the task reads it.
enum class VectorStatus {
  Levelled,      // both ends found: dH and the inverse weight are known
  BadRecord,     // DH or 1/w is not a number ("*** Błedny rekord: ")
  MissingPoint,  // an end is not in the point table ("*** Brak współrzędnych B,L")
};
struct LevelledVector {
  VectorStatus status = VectorStatus::BadRecord;
  std::string_view nrI, nrJ;      // names as cut by the name rule; views into the line
  long double dH = 0;             // dH(norm) = DH + N(I) − N(J), metres
  long double inverseWeight = 0;  // 1/w as read, m²
};

// The vector record split into `fields` (deltah.gps in `encoding`, also that
// of the names of `table`), with the ends' N from `table` found through
// `index`.  Reads only its arguments.
LevelledVector LevelVector(TextEncoding encoding, const PointTable& table, const PointIndex& index,
                           const FieldList& fields);

// The line of deltah1 for one vector record of deltah.gps (`line` as read,
// split into `fields`; deltah.gps in `encoding`, which is also that of
// deltah1 and of the names of `table`), appended to `out`, with the ends' N
// from `table` found through `index`.  Reads only its arguments.
void LevellingResult(const TaskContext& context, TextEncoding encoding, const PointTable& table,
                     const PointIndex& index, std::string_view line, const FieldList& fields,
                     std::string& out);

}  // namespace qv
