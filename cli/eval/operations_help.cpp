/*
 * For each EPSG code, builds an InputCrs and takes its operation text, or the Error's message when
 * the CRS cannot be used. The text is then word-wrapped at 79 characters, counted as UTF-8
 * characters, with two blanks before the first row and six before each continuation.
 */
#include "cli/eval/operations_help.h"

#include "cli/eval/eval_options.h"
#include "cli/eval/input_crs.h"
#include "platform/error.h"
#include "platform/text_encoding.h"

namespace qv {

std::string OperationsHelpText(const int* codes, int count) {
  constexpr size_t kWidth = 79;
  // Replaces the blank between a digit and " m", so "0,1 m" stays one word for the wrapper; these
  // are turned back into blanks at the end.
  constexpr char kGlue = '\x01';
  const std::string indent = "      ";
  std::string text;
  for (int k = 0; k < count; ++k) {
    std::string line;
    try {
      const InputCrs crs(InputForm::Epsg, codes[k], false);
      line = crs.OperationText();
    } catch (const Error& e) {
      line = e.what();
    }
    // Wrapped at blanks, the continuation lines indented; a number keeps its
    // unit ("0,1 m") on its line.
    for (size_t at = line.find(" m"); at != std::string::npos; at = line.find(" m", at + 1)) {
      if (at > 0 && line[at - 1] >= '0' && line[at - 1] <= '9') line[at] = kGlue;
    }
    std::string row = "  ";
    size_t start = 0;
    while (start < line.size()) {
      size_t end = line.find(' ', start);
      if (end == std::string::npos) end = line.size();
      const std::string word = line.substr(start, end - start);
      // A row is broken only when it is longer than the six-blank indent, so a word wider than the
      // width still lands alone on a fresh row.
      if (row.size() > indent.size() && Utf8Length(row) + 1 + Utf8Length(word) > kWidth) {
        text += row + "\n";
        row = indent;
      } else if (row.size() > 2 && row != indent) {
        row += ' ';
      }
      row += word;
      start = end + 1;
    }
    text += row + "\n";
  }
  for (char& c : text) {
    if (c == kGlue) c = ' ';
  }
  return text;
}

}  // namespace qv
