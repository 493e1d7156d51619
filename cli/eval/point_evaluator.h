// One input line of quavelor-eval turned into its output line: the fields
// read (name, position, height), N in the frame asked for, the height
// converted, the deflection of the vertical, or a "# " line giving the reason
// why the line could not be computed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/eval/eval_options.h"
#include "cli/eval/plane_position.h"
#include "model/model_grid.h"

namespace qv {

class PointEvaluator {
 public:
  // `grid` must outlive the evaluator.  Creates the plane projections when
  // the input form needs them (throws Error when PROJ cannot).
  PointEvaluator(const ModelGrid& grid, const EvalOptions& options);

  enum class Outcome { Computed, Copied, Failed };

  // Appends the output line for `line` (1-based `lineNumber`), with its LF, to
  // `out`: an empty line or one beginning with '#' unchanged; else the
  // results, or "# " and the reason in Polish (UTF-8).
  Outcome Evaluate(std::string_view line, long lineNumber, std::string& out) const;

 private:
  const ModelGrid& grid_;
  EvalOptions options_;
  std::unique_ptr<PlaneProjection> plane_;
};

}  // namespace qv
