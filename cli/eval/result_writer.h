// The output lines of quavelor-eval.  For a computed line:
//   [NAME] [HEIGHT] N [KSI ETA]           by default, separated by blanks;
//   FIELDS… [HEIGHT] N [KSI ETA]          with --echo: the fields of the input
//                                         line first (the name among them), as
//                                         cct writes the coordinates it read;
// where the input is CSV the output is CSV too, with its separator and, after
// semicolons, a decimal comma, and begins with a header line naming the
// columns.  A header line of the input gives the output's header line in its
// place; a line that cannot be computed gives "# wiersz N: " and the reason;
// empty lines and comments are copied.  N and the heights in metres with the
// decimals asked for, KSI and ETA in seconds of arc with 2 decimals, or "***"
// each where they are not given.  A change of height system writes
//   [NAME] HEIGHT                         the height in the target system,
// (FIELDS… HEIGHT with --echo) and no N.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/eval/eval_options.h"
#include "cli/eval/line_fields.h"
#include "cli/eval/line_layout.h"
#include "model/deflection.h"

namespace qv {

// What one computed line gives.
struct PointResults {
  long double N = 0;       // metres, in the frame asked for
  long double height = 0;  // metres: the converted height (with a height conversion or change)
  std::optional<Deflection> deflection;  // with --deflection: none where not given
};

class ResultWriter {
 public:
  // `rule`: the layout of the lines, for the names of the columns.
  ResultWriter(const EvalOptions& options, const LayoutRule& rule);

  // The form of the input, once its first line that is neither empty nor a
  // comment has fixed it.
  void SetForm(LineForm form) { form_ = form; }
  LineForm Form() const { return form_; }

  // The output's header line: column names from `inputHeader` (the input's
  // header line) where it has them, else the program's own names ("nazwa",
  // "B", "L", "N", …; "pole K" for a field echoed that is not read).
  // Without a header line, `roles` (of the first data line, or null when it
  // does not fit the layout) name the `fieldCount` fields echoed.
  void Header(const LineFields* inputHeader, const FieldRoles* roles, int fieldCount,
              std::string& out) const;

  // The line of a computed point.
  void Result(const LineFields& fields, const FieldRoles& roles, const PointResults& results,
              std::string& out) const;

  // "# wiersz N: REASON".
  static void Failure(long lineNumber, std::string_view reason, std::string& out);

 private:
  void Separate(std::string& out) const;
  void Field(std::string_view text, std::string& out) const;
  void Number(long double value, int decimals, std::string& out) const;
  // The name of the field at 0-based `index` by its role in `roles`.
  std::string RoleName(int index, const FieldRoles* roles) const;

  EvalOptions options_;
  LayoutRule rule_;
  LineForm form_ = LineForm::Blank;
};

}  // namespace qv
