// The benchmarks of hn.rep in the height system of the model: when hn.rep
// names the other system (PL-KRON86-NH with a PL-EVRF2007-NH model, or the
// reverse), each benchmark's height is converted at its position in blh.grs
// by the shift ΔH of the PL-geoid2011 pair (model/height_shift.h), before the
// adjustment.  A benchmark without a position in blh.grs, or whose ΔH has no
// value there, is left out, never guessed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compute/adjustment/benchmark_file.h"
#include "compute/adjustment/levelling_network.h"
#include "compute/tasks/task_context.h"

namespace qv {

struct BenchmarkHeights {
  std::optional<HeightSystem> given;  // as hn.rep names it; none: taken in the model's
  HeightSystem model;                 // the system of the model, and of the results
  bool converted = false;             // given names the other system
  // For each benchmark record, when converted: the lines of hn.wyr with the
  // height given, its system, ΔH and the height used (in the encoding of
  // hn.wyr), the heading first.
  std::vector<std::string> lines;
  // Why the adjustment cannot be made (UTF-8): hn.rep names both systems, or
  // the pair cannot be read.
  std::optional<std::string> failure;
};

// Converts the heights of `file`'s records in place when hn.rep names the
// other system than the model's, marking those that cannot be converted
// (BenchmarkRecord::unusable); reads blh.grs of the work folder and the pair
// of the context then.  Throws Error when blh.grs cannot be read.
BenchmarkHeights ConvertBenchmarkHeights(const TaskContext& context, BenchmarkFile& file,
                                         const ReportText& say);

}  // namespace qv
