// The run: load the model, check for data, execute the enabled tasks on the
// files of the work folder (1, 2, 3 and 6, which read points alone, then 4 and
// 5), end with a message.  Driven by the desktop program, the batch command and
// the tests through RunHost (compute/tasks/run_host.h).
#pragma once

#include "compute/tasks/run_host.h"
#include "model/model_grid.h"

namespace qv {

// The whole run.  `grid` is the program's model grid, refilled by every run.
// A file of the tasks that cannot be opened, read, created or written ends the
// run with the information "*** Błąd pliku: <path> (<system's reason>)" and
// FileError; result files of tasks already finished stay as written.
RunOutcome RunComputation(const RunRequest& request, RunHost& host, ModelGrid& grid);

// The run from the check for data on, on a model already in `grid` (the
// request's modelPath is not read): what RunComputation does after loading.
RunOutcome RunWithModel(const RunRequest& request, RunHost& host, const ModelGrid& grid);

struct RunMemory;

// The same, with the buffers and tables of `memory` (compute/tasks/run_memory.h),
// made there when missing and kept for the caller's next run.
RunOutcome RunWithModel(const RunRequest& request, RunHost& host, const ModelGrid& grid,
                        RunMemory& memory);

}  // namespace qv
