/*
 * Maps how a run of the tasks ended onto the exit status both commands share; each outcome gets
 * its own status, and Usage never comes from a run.
 */
#include "cli/common/exit_status.h"

namespace qv {

ExitStatus StatusOf(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return ExitStatus::Completed;
    case RunOutcome::FatalData:
      return ExitStatus::DataFailed;
    case RunOutcome::ModelMissing:
      return ExitStatus::ModelMissing;
    case RunOutcome::NoData:
      return ExitStatus::NoData;
    case RunOutcome::FileError:
      return ExitStatus::FileError;
    case RunOutcome::AdjustmentFailed:
      return ExitStatus::AdjustmentFailed;
  }
  // Reached only for a value of RunOutcome that matches none of the cases above, such as one cast
  // from an integer; it is reported as a file error.
  return ExitStatus::FileError;
}

}  // namespace qv
