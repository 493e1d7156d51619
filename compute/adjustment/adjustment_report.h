// hn.wyr, the report of task 5: the heading, the summary with the
// chi-square test of the variance factor (or why nothing was adjusted), the
// remarks on hn.rep, the vectors left out, the adjusted heights, the points
// that cannot be determined, the benchmarks and the vectors with their
// residuals; in the encoding of deltah.gps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/adjustment/benchmark_file.h"
#include "compute/adjustment/benchmark_heights.h"
#include "compute/adjustment/levelling_least_squares.h"
#include "compute/adjustment/levelling_network.h"
#include "compute/survey_io/job_record.h"
#include "compute/survey_io/result_file.h"
#include "compute/tasks/task_context.h"
#include "platform/text_encoding.h"

namespace qv {

// What hn.wyr says of its inputs beyond the network: the system of the
// benchmarks and their conversion, and the doubtful names of blh.grs.
struct ReportInputs {
  const BenchmarkHeights& heights;
  const std::vector<std::string>& doubtfulPoints;  // lines in the report's encoding
};

// Writes the report of the network `net` built from `list`, `benchmarks` and
// `use` (with `inputs`) to `out` in `encoding`, and what it writes, in its
// parts, to `record` when given: with `failure` (UTF-8), why nothing was
// adjusted, and `solution` is not read; else with `solution` of net.problem.
void WriteAdjustmentReport(const TaskContext& context, TextEncoding encoding,
                           const ReportInputs& inputs, const VectorList& list,
                           const BenchmarkFile& benchmarks, const BenchmarkUse& use,
                           const Network& net, const std::optional<std::string_view>& failure,
                           const LevellingSolution& solution, ResultFile& out,
                           JobRecord* record = nullptr);

// The report of an adjustment that could not be made for `reason` (UTF-8)
// before anything was read: the heading and the reason.
void WriteAdjustmentRefusal(const TaskContext& context, TextEncoding encoding,
                            std::string_view reason, ResultFile& out, JobRecord* record = nullptr);

}  // namespace qv
