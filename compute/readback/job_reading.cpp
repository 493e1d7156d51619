/*
 * Reads back a finished adjustment report and tells whether it still matches its inputs.
 * ReadJobFacts requires the report, parses it with ReadJobRecord, and lists the name and local
 * write time of each input that exists. If any input was written after the report, the facts are
 * marked not current. ReadJobRecord decodes all lines to UTF-8 and takes the leading non-blank
 * lines as the heading. It then sorts every other line into a failure line, a table, a section, a
 * label-value pair, or a skipped line.
 */
#include "compute/readback/job_reading.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "compute/survey_io/adjustment_layout.h"
#include "compute/survey_io/data_file.h"
#include "compute/survey_io/line_reader.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/path_parts.h"

namespace qv {
namespace {

const AdjustmentTableLayout* TableTitled(std::string_view line) {
  for (const AdjustmentTableLayout* table : kAdjustmentTables) {
    // The whole line must equal the title, outer blanks included; the first matching layout wins,
    // and nullptr means no table starts here.
    if (line == table->title) return table;
  }
  return nullptr;
}

bool IsSectionTitle(std::string_view line) {
  return std::find(kAdjustmentSections.begin(), kAdjustmentSections.end(), line) !=
         kAdjustmentSections.end();
}

// The lines of the file in UTF-8, without their ends.
std::vector<std::string> Utf8Lines(const std::string& path) {
  LineReader reader(path);
  const FileEncoding encoding = reader.Encoding();
  std::vector<std::string> lines;
  std::string_view line;
  while (reader.Next(line)) {
    // UTF-8 lines are kept as read; lines in any other encoding are decoded with the file's
    // detected encoding.
    lines.push_back(encoding.encoding == TextEncoding::Utf8 ? std::string(line)
                                                            : DecodeFileText(line, encoding));
  }
  return lines;
}

// Reads the table whose title is lines[at]; returns the line after it.
std::size_t ReadTable(const std::vector<std::string>& lines, std::size_t at,
                      const AdjustmentTableLayout& layout, JobRecord& record) {
  JobTable& table = record.tables.emplace_back();
  table.title = WithoutOuterBlanks(layout.title);
  for (int k = 0; k < layout.columns; ++k) table.headings.emplace_back(layout.headings[k]);
  ++at;
  // Skips the written headings line too, when the layout has one, so it is not read as a row.
  if (layout.writtenHeadings) ++at;
  // Rows end at a blank line, the end of the file, or the next table title, so two tables with no
  // blank line between them are still read apart.
  for (; at < lines.size() && !lines[at].empty() && !TableTitled(lines[at]); ++at) {
    table.rows.push_back(SplitJobRow(lines[at], layout.columns));
  }
  return at;
}

// When `path` was last written, and that as local time.
std::filesystem::file_time_type WrittenAt(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  // A time that cannot be read throws with the path and the system error code; no default time is
  // used.
  if (error) throw SystemError(path, error.value());
  return time;
}

std::string LocalTime(std::filesystem::file_time_type time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(
          std::chrono::file_clock::to_sys(time)));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  // The format gives 19 characters, for example "2024-01-31 08:05:09", which fits the 32-byte
  // buffer with its terminator.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The files task 5 reads, in the order the report lists them.
constexpr DataFileId kJobInputs[] = {DataFileId::DeltahGps, DataFileId::BlhGrs, DataFileId::HnRep};

}  // namespace

JobFacts ReadJobFacts(const std::string& workFolder) {
  JobFacts facts;
  facts.workFolder = workFolder;
  const char* reportName = DataFileName(DataFileId::HnWyr);
  // A missing report ends the reading with its resolved path in the error.
  if (!FileExistsInFolder(workFolder, reportName)) {
    throw Error(ResolveInFolder(workFolder, reportName) + " (brak pliku)");
  }
  const std::string reportPath = ResolveInFolder(workFolder, reportName);
  const auto reportTime = WrittenAt(reportPath);
  facts.record = ReadJobRecord(reportPath);
  facts.report = {FileNameOf(reportPath), LocalTime(reportTime)};
  for (const DataFileId input : kJobInputs) {
    const char* name = DataFileName(input);
    // An absent input is neither listed nor compared.
    if (!FileExistsInFolder(workFolder, name)) continue;
    const std::string path = ResolveInFolder(workFolder, name);
    const auto time = WrittenAt(path);
    facts.inputs.push_back({FileNameOf(path), LocalTime(time)});
    // Only a strictly later write time counts; an input written at the same time as the report
    // leaves facts.current as it was.
    if (time > reportTime) facts.current = false;
  }
  return facts;
}

JobRecord ReadJobRecord(const std::string& path) {
  const std::vector<std::string> lines = Utf8Lines(path);
  JobRecord record;
  std::size_t at = 0;
  // The heading ends at the first blank line; a file that opens with a blank line has an empty
  // heading.
  for (; at < lines.size() && !lines[at].empty(); ++at) record.heading.push_back(lines[at]);
  while (at < lines.size()) {
    const std::string& line = lines[at];
    if (line.empty()) {
      ++at;
    } else if (line.starts_with(kFailed)) {
      // Keeps the text after kFailed; a later failure line replaces an earlier one.
      record.failure = line.substr(kFailed.size());
      ++at;
    } else if (const AdjustmentTableLayout* table = TableTitled(line)) {
      // ReadTable returns the line that stopped the table, which may be the next title, so the
      // loop classifies that line instead of skipping it.
      at = ReadTable(lines, at, *table, record);
    } else if (IsSectionTitle(line)) {
      JobSection& section = record.sections.emplace_back();
      section.title = WithoutOuterBlanks(line);
      for (++at; at < lines.size() && !lines[at].empty(); ++at) section.lines.push_back(lines[at]);
    } else if (const std::size_t end = line.find(kLabelEnd); end != std::string::npos) {
      record.summary.push_back({WithoutOuterBlanks(line.substr(0, end)),
                                WithoutOuterBlanks(line.substr(end + kLabelEnd.size()))});
      ++at;
    } else {
      ++at;  // a line of no part the report takes
    }
  }
  return record;
}

}  // namespace qv
