// Task 5: the adjustment of the satellite-levelling network.  The vectors of
// deltah.gps, levelled through the point table of task 4 in the same run
// (dH(norm) with the inverse weight 1/w, m²), observe H(NrJ) − H(NrI); the
// benchmarks of hn.rep tie the network down, held fixed or weighted by their
// mean errors.  Least squares over every part of the network that holds a
// benchmark gives each point its normal height (in the height system of the
// model) with its mean error, each vector its residual and standardised
// residual, and the a-posteriori variance factor with its chi-square test;
// all in hn.wyr, in the encoding of deltah.gps.
#pragma once

#include <string_view>

#include "compute/tasks/run_host.h"
#include "compute/tasks/satellite_levelling.h"
#include "compute/tasks/task_context.h"
#include "compute/tasks/task_table.h"

namespace qv {

// The standardised residual above which a vector or a benchmark is marked as a
// likely blunder.
inline constexpr double kBlunderLimit = 3.0;

// Runs the task on hn.rep (present: the caller has checked) and the vectors
// of deltah.gps with the tables that task 4 left.  Returns Completed, or
// AdjustmentFailed after hn.wyr and the information "*** Wyrównanie sieci
// niewykonane: " with the reason told why nothing could be adjusted.  Throws
// Error for a file that cannot be read or written.
RunOutcome RunNetworkAdjustment(const TaskContext& context, const LevellingTables& tables);

// Task 5 asked for when it cannot run (`reason`, UTF-8: task 4 not asked for,
// or its files missing): hn.wyr is written anew with the reason, so that no
// report of an earlier run stays to look current, and the information
// "*** Wyrównanie sieci niewykonane: <reason>" is shown.  Returns
// AdjustmentFailed.  Throws Error for a file that cannot be read or written.
RunOutcome RefuseNetworkAdjustment(const TaskContext& context, std::string_view reason);

}  // namespace qv
