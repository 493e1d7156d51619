// The large buffers and tables of a run: the read blocks of its input files,
// the write buffers of its result files, the record loop's blocks and task 4's
// point table with its index, and the pair of models of task 6.  Each is
// made when first needed and then reused by whatever later needs the same
// kind; a caller that runs many times over (a fuzz target, input after input)
// keeps one RunMemory so that they are made once and their memory is not
// touched afresh every time.  Nothing in them is read before it is written
// again: a run gives the same results with kept memory as with new.
#pragma once

#include <iterator>
#include <string>

#include "compute/survey_io/line_reader.h"
#include "compute/tasks/block_loop.h"
#include "compute/tasks/satellite_levelling.h"
#include "compute/tasks/task_table.h"
#include "model/height_shift.h"

namespace qv {

struct RunMemory {
  static constexpr std::size_t kTasks = std::size(kTaskTable);

  LineBlock inputs[kTasks];     // the input of each task of the table, by task − 1
  LineBlock pointList;          // blh.grs of task 4
  std::string results[kTasks];  // the result of each task of the table
  RecordBlocks records;         // the record loop's
  LevellingTables levelling;    // task 4's, which task 5 adjusts with
  HeightShift heightShift;      // the pair of task 6, read again only for other files
};

}  // namespace qv
