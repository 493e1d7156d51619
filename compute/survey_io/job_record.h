// What a report of the job takes from a run of task 5: every text and number
// of hn.wyr as hn.wyr writes it, in UTF-8 and in its parts (the heading, the
// summary's labels and values, the sections of remarks, the tables' cells),
// so that a report shows the digits of hn.wyr and none of its own.  Filled by
// the writer of hn.wyr as it writes each line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A table of hn.wyr: its title, its column headings and a row of cells per
// line, the cells as written without their blanks; a row may end with a
// remark (the mark of a benchmark, of a blunder) after its columns.
struct JobTable {
  std::string title;
  std::vector<std::string> headings;
  struct Row {
    std::vector<std::string> cells;  // as many as the headings, or fewer
    std::string remark;              // empty without one
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  bool operator==(const JobTable&) const = default;
};

// `text` without the blanks before and after it: how the record keeps a
// title or a label that hn.wyr writes with its blanks.
std::string WithoutOuterBlanks(std::string_view text);

// The row of a table's line (UTF-8): its fields split at blanks (a name
// holds no blank, a number neither), the first `columns` of them its cells,
// the rest, from its first character, its remark.
JobTable::Row SplitJobRow(std::string_view line, int columns);

// A line of the summary: its label and its value, as written.
struct JobFigure {
  std::string label;
  std::string value;
  bool operator==(const JobFigure&) const = default;
};

// A section of remarks: its title and its lines.
struct JobSection {
  std::string title;
  std::vector<std::string> lines;
  bool operator==(const JobSection&) const = default;
};

struct JobRecord {
  std::vector<std::string> heading;    // the heading's lines
  std::optional<std::string> failure;  // why nothing was adjusted
  std::vector<JobFigure> summary;
  std::vector<JobSection> sections;
  std::vector<JobTable>
      tables;  // in hn.wyr's order: heights, undeterminable points, benchmarks, vectors

  // The table of `title`'s beginning, or null.
  const JobTable* TableTitled(std::string_view title) const {
    for (const JobTable& table : tables) {
      if (table.title.starts_with(title)) return &table;
    }
    return nullptr;
  }
  bool operator==(const JobRecord&) const = default;
};

}  // namespace qv
