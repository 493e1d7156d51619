// One input line of quavelor-eval turned into its output line: the form of
// the input fixed by its first line that is neither empty nor a comment (CSV
// or not, a header line or data), the fields read by the layout (name,
// position, height), the position carried to ETRF2000-PL, N in the frame
// asked for, the height converted, the deflection of the vertical; or a
// "# wiersz N: " line giving the reason why the line could not be computed.
#pragma once

#include <string>
#include <string_view>

#include "cli/eval/eval_options.h"
#include "cli/eval/input_crs.h"
#include "cli/eval/line_fields.h"
#include "cli/eval/line_layout.h"
#include "cli/eval/result_writer.h"
#include "cli/eval/stream_lines.h"
#include "model/height_shift.h"
#include "model/model_grid.h"

namespace qv {

// The layout of the lines `options` and `crs` ask for.
LayoutRule LayoutRuleOf(const EvalOptions& options, const InputCrs& crs);

class PointEvaluator {
 public:
  // `grid` and `crs` must outlive the evaluator.
  PointEvaluator(const ModelGrid& grid, const EvalOptions& options, const InputCrs& crs);
  // For options with fromHeights: the heights changed by `shift` (loaded),
  // which with `crs` must outlive the evaluator.
  PointEvaluator(const HeightShift& shift, const EvalOptions& options, const InputCrs& crs);

  enum class Outcome { Computed, Copied, Header, Failed };

  // Appends the output line for `line` (1-based `lineNumber`), with its LF, to
  // `out` (and, before the first result of CSV input without a header line,
  // the output's header line).
  Outcome Evaluate(const InputLine& line, long lineNumber, std::string& out);

 private:
  // `note` follows the reason of a line that fails.
  Outcome Compute(long lineNumber, std::string_view note, std::string& out);
  // Whether the point at latitude B and longitude L (seconds of arc) has a
  // result: in the model's cells, or where the pair gives ΔH.
  bool Covered(long double B, long double L) const;

  const ModelGrid* grid_ = nullptr;     // N, or
  const HeightShift* shift_ = nullptr;  // the change of height system
  EvalOptions options_;
  const InputCrs& crs_;
  LayoutRule rule_;
  ResultWriter writer_;
  bool formFixed_ = false;
  LineForm form_ = LineForm::Blank;
  LineFields fields_;
  std::string reason_;   // of a line that fails
  std::string scratch_;  // a number written with a decimal comma, as read
};

}  // namespace qv
