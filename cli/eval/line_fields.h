// A line of quavelor-eval's input as fields, by the separators of its input's
// form.  The form is fixed by the first line that is neither empty nor a
// comment:
//   - a line with a semicolon: a CSV file of a Polish spreadsheet: fields
//     separated by semicolons, a comma in a number is its decimal comma
//     ("52,25;21,01");
//   - else a line with a comma: a CSV file: fields separated by commas;
//   - else fields separated as quavelor-batch reads its records: by runs of
//     blanks, tabs, commas and semicolons.
// In a CSV file each separator ends one field, so an empty cell is an empty
// field and the numbers of the fields are those of the spreadsheet's
// columns; blanks and tabs around a field are no part of it, and a field in
// double quotes may hold the separator ("" stands for one quote).  Empty
// fields at the end of a CSV line (a trailing separator) hold nothing and are
// dropped.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LineForm {
  Blank,      // separated like quavelor-batch's records
  Comma,      // CSV, comma-separated
  Semicolon,  // CSV, semicolon-separated, decimal comma
};

// The form of a file whose first line that is neither empty nor a comment is
// `line`.
LineForm DetectLineForm(std::string_view line);

// Whether the lines of `form` are CSV (and the output is too).
inline bool IsCsv(LineForm form) {
  return form != LineForm::Blank;
}

// The separator between fields of a CSV form; a blank for LineForm::Blank.
char SeparatorOf(LineForm form);

// The fields of one line: views into the line or into storage of its own
// (for quoted fields with doubled quotes); valid until the next Split or
// until the line changes.
class LineFields {
 public:
  // Splits `line` by the rules of `form`.  False when a quoted field is not
  // closed (the line is then refused); `fields()` then holds the fields
  // before it.
  bool Split(std::string_view line, LineForm form);

  const std::vector<std::string_view>& fields() const { return fields_; }
  int size() const { return static_cast<int>(fields_.size()); }
  // Field `i`, 0-based.
  std::string_view operator[](int i) const { return fields_[static_cast<size_t>(i)]; }

 private:
  std::vector<std::string_view> fields_;
  // The texts of fields with doubled quotes; a deque, whose strings stay in
  // place as it grows, so that the views of earlier fields stay valid.
  std::deque<std::string> unquoted_;
  size_t unquotedUsed_ = 0;
};

// The text of a number field as the number rules read it: in the
// semicolon-separated form its decimal comma becomes a point (kept in
// `scratch` when it changes).
std::string_view NumberText(std::string_view field, LineForm form, std::string& scratch);

}  // namespace qv
