// The exit statuses of both commands, one list so that a number means the same
// to a script whichever command it runs.  quavelor-batch --help lists them
// for its users; quavelor-eval uses 0, 1, 2, 3 and 5.
#pragma once

#include "compute/run.h"

namespace qv {

enum class ExitStatus {
  Completed = 0,  // everything computed and written
  // quavelor-batch: a data error that ends the run; quavelor-eval: some
  // lines could not be computed (each says why in its output line).
  DataFailed = 1,
  Usage = 2,             // a wrong command line, or a file it must not write
  ModelMissing = 3,      // no model file, or one that cannot be read as a model
  NoData = 4,            // quavelor-batch: no data file in the folder
  FileError = 5,         // a file that cannot be read or written
  AdjustmentFailed = 6,  // quavelor-batch: the levelling network not adjusted
};

// The number main() returns for `status`.
inline int ExitCode(ExitStatus status) {
  return static_cast<int>(status);
}

// The status of a run of the tasks that ended with `outcome`.
ExitStatus StatusOf(RunOutcome outcome);

}  // namespace qv
