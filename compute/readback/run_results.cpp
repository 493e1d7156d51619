#include "compute/readback/run_results.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "compute/survey_io/levelling_layout.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/point_result_layout.h"
#include "compute/survey_io/record.h"
#include "compute/tasks/task_table.h"
#include "frames/angle_units.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/win1250.h"

namespace qv {
namespace {

// Result lines repeat the seconds of a position with 5 decimals.
constexpr long double kEchoToleranceSeconds = 1e-5L;
// The fields of a result line of tasks 1 to 3 that are read back: the name,
// B and L, and N or the height.
constexpr int kNameField = FieldOf(PointColumn::Name);
constexpr int kValueField = FieldOf(PointColumn::Value);
// Of a line of deltah1: NrI, NrJ, dH.
constexpr int kLevelledField = 3;
constexpr std::string_view kNoField = "***";

// The lines of a result file as UTF-8 text, counted for the control.
class ResultLines {
 public:
  ResultLines(const std::string& path, ReadControl& control)
      : reader_(path), progress_(control), encoding_(reader_.Encoding()) {}
  ResultLines(const ResultLines&) = delete;
  ResultLines& operator=(const ResultLines&) = delete;

  // The next line, valid until the next call; false at the end of the file,
  // and when the control was stopped.
  bool Next(std::string_view& text) {
    std::string_view line;
    if (!reader_.Next(line)) return false;
    if (!progress_.Line(line.size())) {
      stopped_ = true;
      return false;
    }
    // ASCII reads the same in both encodings: only other lines are decoded.
    if (encoding_.encoding == TextEncoding::Utf8 ||
        std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; })) {
      text = line;
    } else {
      decoded_ = DecodeFileText(line, encoding_);
      text = decoded_;
    }
    return true;
  }
  bool Stopped() const { return stopped_; }
  TextEncoding Encoding() const { return encoding_.encoding; }

 private:
  LineReader reader_;
  ReadProgress progress_;
  FileEncoding encoding_;
  bool stopped_ = false;
  std::string decoded_;
};

enum class Match { Yes, No, Stopped };

std::filesystem::file_time_type WriteTime(const std::string& path) {
  std::error_code error;
  const auto time = std::filesystem::last_write_time(path, error);
  return error ? std::filesystem::file_time_type::min() : time;
}

bool WrittenAfter(const std::string& input, const std::string& result) {
  return WriteTime(input) > WriteTime(result) + std::chrono::seconds(kInputLaterAllowanceSeconds);
}

// The columns of an angle in a result line.
struct AngleColumns {
  PointColumn degrees, minutes, seconds;
};
constexpr AngleColumns kLatitudeColumns{PointColumn::BDegrees, PointColumn::BMinutes,
                                        PointColumn::BSeconds};
constexpr AngleColumns kLongitudeColumns{PointColumn::LDegrees, PointColumn::LMinutes,
                                         PointColumn::LSeconds};

// Whether the angle in `columns` of `fields` gives `degrees` within the
// rounding of the seconds written.
bool EchoesPosition(const FieldList& fields, AngleColumns columns, double degrees) {
  try {
    const long double seconds = ArcSeconds(IntegerField(fields[FieldOf(columns.degrees)]),
                                           IntegerField(fields[FieldOf(columns.minutes)]),
                                           RealField(fields[FieldOf(columns.seconds)]));
    const long double expected = static_cast<long double>(degrees) * kSecondsPerDegree;
    return seconds - expected <= kEchoToleranceSeconds &&
           expected - seconds <= kEchoToleranceSeconds;
  } catch (const ConversionError&) {
    return false;
  }
}

bool IsNumber(std::string_view text) {
  try {
    RealField(text);
    return true;
  } catch (const ConversionError&) {
    return false;
  }
}

// Tasks 1 to 3: the line of every data record of `input`, in order.
Match MatchPointTask(int task, const PointFile& input, ResultLines& lines,
                     std::vector<ResultEntry>& entries) {
  const TaskEntry& entry = TaskOf(task);
  const std::string_view badRecord = BadRecordText(entry.badRecord, TextEncoding::Utf8);
  const std::string_view outOfArea = entry.line.outOfArea;
  entries.assign(input.points.size(), {});
  std::string_view text;
  FieldList fields;
  for (const int32_t record : input.records) {
    if (!lines.Next(text)) return lines.Stopped() ? Match::Stopped : Match::No;
    if (record == kNoEntry) {
      if (!text.starts_with(badRecord)) return Match::No;
      continue;
    }
    const SurveyPoint& point = input.points[record];
    ResultEntry& entry = entries[record];
    if (text.size() == point.name.size() + outOfArea.size() && text.starts_with(point.name) &&
        text.ends_with(outOfArea)) {
      entry.kind = ResultKind::OutOfArea;
      continue;
    }
    SplitRecord(text, fields);
    if (fields[kNameField] != point.name ||
        !EchoesPosition(fields, kLatitudeColumns, point.latitude) ||
        !EchoesPosition(fields, kLongitudeColumns, point.longitude) ||
        !IsNumber(fields[kValueField])) {
      return Match::No;
    }
    entry.kind = ResultKind::Value;
    entry.value = std::string(fields[kValueField]);
  }
  if (lines.Next(text)) return Match::No;
  return lines.Stopped() ? Match::Stopped : Match::Yes;
}

// A name of blh.grs as deltah1 writes it: in the encoding of deltah.gps, a
// character that Windows-1250 lacks written as '?'.
std::string NameAsWritten(const std::string& name, TextEncoding points, TextEncoding vectors) {
  if (points == TextEncoding::Utf8 && vectors == TextEncoding::Windows1250) {
    return DecodeFileText(Utf8ToWin1250(name), {TextEncoding::Windows1250, false});
  }
  return name;
}

// Task 4: the points of blh.grs outside the area, in file order, then the
// line of every data record of deltah.gps, then the end line.
Match MatchLevelling(const PointFile& points, const VectorFile& vectors, ResultLines& lines,
                     std::vector<ResultEntry>& pointEntries,
                     std::vector<ResultEntry>& vectorEntries) {
  const LevellingTexts& texts = LevellingTextsOf(TextEncoding::Utf8);
  pointEntries.assign(points.points.size(), {});
  vectorEntries.assign(vectors.vectors.size(), {});
  std::string_view text;
  FieldList fields;
  auto end = [&] { return lines.Stopped() ? Match::Stopped : Match::No; };

  // The points outside, each the next point of its name.
  std::size_t next = 0;
  bool more = lines.Next(text);
  while (more && SplitRecord(text, fields) >= 2 && fields[2] == kNoField &&
         text.size() == fields[1].size() + kLevellingOutOfArea.size() &&
         text.ends_with(kLevellingOutOfArea)) {
    const std::string_view name = fields[1];
    while (next < points.points.size() &&
           NameAsWritten(points.points[next].name, points.encoding.encoding,
                         vectors.encoding.encoding) != name) {
      ++next;
    }
    if (next == points.points.size()) return Match::No;
    pointEntries[next++].kind = ResultKind::OutOfArea;
    more = lines.Next(text);
  }
  if (!more) return end();

  // A bad record of blh.grs stopped the task: no vector was computed.
  if (text == texts.pointListError) {
    for (ResultEntry& entry : vectorEntries) entry.kind = ResultKind::NotComputed;
    if (lines.Next(text)) return Match::No;
    return lines.Stopped() ? Match::Stopped : Match::Yes;
  }

  for (std::size_t k = 0; k < vectors.records.size(); ++k) {
    if (k > 0 && !lines.Next(text)) return end();
    const int32_t record = vectors.records[k];
    if (record == kNoEntry) {
      if (!text.starts_with(
              BadRecordText(TaskOf(kSatelliteLevellingTask).badRecord, TextEncoding::Utf8))) {
        return Match::No;
      }
      continue;
    }
    const SurveyVector& vector = vectors.vectors[record];
    SplitRecord(text, fields);
    if (fields[kNrIField] != vector.from || fields[kNrJField] != vector.to) return Match::No;
    ResultEntry& entry = vectorEntries[record];
    if (text.ends_with(texts.missingPoint)) {
      entry.kind = ResultKind::NoPosition;
    } else if (IsNumber(fields[kLevelledField])) {
      entry.kind = ResultKind::Value;
      entry.value = std::string(fields[kLevelledField]);
    } else {
      return Match::No;
    }
  }
  if (!vectors.records.empty() && !lines.Next(text)) return end();
  if (text != kLevellingEndLine) return Match::No;
  if (lines.Next(text)) return Match::No;
  return lines.Stopped() ? Match::Stopped : Match::Yes;
}

// The state of a result file at `path` answering inputs at `inputs`, before
// its lines are read: Absent, Older or Current (to be matched).
template <typename... Inputs>
ResultFileState StateBeforeReading(const std::string& path, const Inputs&... inputs) {
  if (path.empty()) return ResultFileState::Absent;
  if ((WrittenAfter(inputs, path) || ...)) return ResultFileState::Older;
  return ResultFileState::Current;
}

std::string ResultPath(const std::string& folder, DataFileId result) {
  const char* name = DataFileName(result);
  return FileExistsInFolder(folder, name) ? ResolveInFolder(folder, name) : std::string();
}

// Reads the file of `results` with `match`; false when stopped.
template <typename MatchLines>
bool ReadResultFile(const std::string& path, ReadControl& control, FileResults& results,
                    MatchLines&& match) {
  try {
    ResultLines lines(path, control);
    switch (match(lines)) {
      case Match::Yes:
        return true;
      case Match::No:
        results.state = ResultFileState::Different;
        return true;
      case Match::Stopped:
        return false;
    }
  } catch (const Error& e) {
    results.state = ResultFileState::Unreadable;
    results.error = e.what();
  }
  return true;
}

void ForgetUnlessCurrent(FileResults& results) {
  if (results.state != ResultFileState::Current) results.entries.clear();
}

}  // namespace

DataFileId ResultFileOf(DataFileId input) {
  for (const TaskEntry& task : kTaskTable) {
    if (task.input == input || task.pointList == input) return task.result;
    if (task.second && task.second->input == input) return task.second->result;
  }
  throw Error(std::string("no result file for ") + DataFileName(input));
}

int64_t ResultBytes(const std::string& folder) {
  int64_t total = 0;
  for (DataFileId input : kSurveyPointFiles) {
    const std::string path = ResultPath(folder, ResultFileOf(input));
    if (path.empty()) continue;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!error) total += static_cast<int64_t>(size);
  }
  return total;
}

std::optional<RunResults> ReadRunResults(const std::string& folder, const SurveyData& survey,
                                         ReadControl& control) {
  RunResults results;
  for (std::size_t k = 0; k < kSurveyPointFiles.size(); ++k) {
    const DataFileId input = kSurveyPointFiles[k];
    FileResults& file = results.points[k];
    file.result = ResultFileOf(input);
    const PointFile& points = survey.points[k];
    if (!points.present || !points.error.empty()) continue;
    const std::string path = ResultPath(folder, file.result);
    if (input == DataFileId::BlhGrs) {
      const VectorFile& vectors = survey.vectors;
      if (!vectors.present || !vectors.error.empty()) continue;
      file.state = StateBeforeReading(path, points.path, vectors.path);
      if (file.state == ResultFileState::Current &&
          !ReadResultFile(path, control, file, [&](ResultLines& lines) {
            return MatchLevelling(points, vectors, lines, file.entries, results.vectors);
          })) {
        return std::nullopt;
      }
      if (file.state != ResultFileState::Current) results.vectors.clear();
    } else {
      file.state = StateBeforeReading(path, points.path);
      const int task = DataFileOf(input).task;
      if (file.state == ResultFileState::Current &&
          !ReadResultFile(path, control, file, [&](ResultLines& lines) {
            return MatchPointTask(task, points, lines, file.entries);
          })) {
        return std::nullopt;
      }
    }
    ForgetUnlessCurrent(file);
  }
  return results;
}

}  // namespace qv
