/*
 * Trims blanks from around a text and splits a table line at blanks into its cells and a trailing
 * remark.
 */
#include "compute/survey_io/job_record.h"

#include <algorithm>

namespace qv {

std::string WithoutOuterBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

JobTable::Row SplitJobRow(std::string_view line, int columns) {
  JobTable::Row row;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // Once `columns` cells are taken, the rest up to its last non-blank is the remark: "A 1.2 x y"
    // with columns 2 gives cells A and 1.2 and remark "x y".
    if (static_cast<int>(row.cells.size()) == columns) {
      const std::size_t end = line.find_last_not_of(' ');
      row.remark = std::string(line.substr(start, end - start + 1));
      break;
    }
    // For the last field, find gives npos, and min turns it into the line's end.
    const std::size_t end = std::min(line.find(' ', start), line.size());
    row.cells.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return row;
}

}  // namespace qv
