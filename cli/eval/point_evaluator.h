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
  // The two coordinates of a line in its order: seconds of arc for angles,
  // the CRS's units for planar coordinates; and the fields they were read
  // from (the degrees for degrees, minutes and seconds in three fields).
  struct Coordinates {
    long double value[2];
    std::string_view text[2];
  };

  // `note` follows the reason of a line that fails.
  Outcome Compute(long lineNumber, std::string_view note, std::string& out);
  // The steps of Compute.  Those that return bool append the reason of a
  // line that fails to reason_ and return false.
  // The position in two fields, angles (AngleField) or planar coordinates.
  bool ReadTwoFields(const FieldRoles& roles, Coordinates& read);
  // The position in degrees, minutes and seconds of three fields each, read
  // as the tasks read the fields of their records, so that the angle is
  // theirs to the last bit.
  bool ReadDegreesMinutesSeconds(const FieldRoles& roles, Coordinates& read);
  // Why `position` could not be carried to ETRF2000-PL.
  void ExplainRefusal(const PositionOutcome& position, const FieldRoles& roles,
                      const Coordinates& read);
  // The height of the line, metres (0 when it has none).
  bool ReadHeight(const FieldRoles& roles, long double& height);
  // N, the height and the deflection at B and L (seconds of arc) of a point
  // with `height`; false for a point outside.
  bool ResultsAt(long double B, long double L, long double height, PointResults& results) const;
  // `what`, a blank and `field` quoted, to reason_.
  void RefuseField(std::string_view what, std::string_view field);
  // The whole position as written, for messages.
  std::string QuotedPosition(const FieldRoles& roles) const;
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
