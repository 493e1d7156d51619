#include "compute/survey_points.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "compute/levelling_layout.h"
#include "compute/line_reader.h"
#include "compute/point_table.h"
#include "compute/record.h"
#include "compute/task_table.h"
#include "compute/vector_ends.h"
#include "platform/error.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

// How many lines are read between two looks at the control.
constexpr long kLinesPerReport = 4096;
// The bytes of a line's end, counted for the progress: CR LF, as the
// program's files end their lines.
constexpr int64_t kLineBreakBytes = 2;
constexpr long double kSecondsPerDegree = 3600.0L;

// How a point file is read: the minimum field count of its task's records
// and whether its records carry a height that must be a number.
struct PointFileRule {
  int minimumFields;
  bool height;
};

PointFileRule RuleOf(DataFileId file) {
  for (int task = 1; task <= kPointTaskCount; ++task) {
    const TaskEntry& entry = TaskOf(task);
    if (entry.input == file) return {entry.minimumFields, entry.line.heights.has_value()};
  }
  return {kLevellingPointMinimumFields, false};
}

// A name field as UTF-8.
std::string NameText(std::string_view field, TextEncoding encoding) {
  const std::string_view name = NameField(field, encoding);
  if (encoding == TextEncoding::Utf8) return std::string(name);
  return DecodeFileText(name, {TextEncoding::Windows1250, false});
}

// Reads the data records of `file` in `folder`: `onRecord(fields, line)` (its
// 1-based line) gives the index of the record's point or vector, or kNoEntry
// when it cannot be read.
// False when the control was stopped.
template <typename OnRecord>
bool ReadRecords(const std::string& folder, int minimumFields, SurveyFile& file,
                 ReadControl& control, OnRecord&& onRecord) {
  const char* name = DataFileName(file.File);
  file.Present = FileExistsInFolder(folder, name);
  if (!file.Present) return true;
  file.Path = ResolveInFolder(folder, name);
  LineReader reader(file.Path);
  file.Encoding = reader.Encoding();
  FieldList fields;
  std::string_view line;
  int64_t bytes = 0;
  long lines = 0;
  while (reader.Next(line)) {
    bytes += static_cast<int64_t>(line.size()) + kLineBreakBytes;
    if (++lines % kLinesPerReport == 0) {
      control.AddBytes(bytes);
      bytes = 0;
      if (control.Stopped()) return false;
    }
    if (!IsDataRecord(fields, SplitRecord(line, fields), minimumFields)) continue;
    const int32_t entry = onRecord(fields, reader.LineNumber());
    file.Records.push_back(entry);
    if (entry == kNoEntry) file.BadLines.push_back(reader.LineNumber());
  }
  control.AddBytes(bytes);
  return true;
}

// The same, a file that cannot be read told in its Error with nothing of it kept.
template <typename OnRecord, typename Clear>
bool ReadFile(const std::string& folder, int minimumFields, SurveyFile& file, ReadControl& control,
              OnRecord&& onRecord, Clear&& clear) {
  try {
    return ReadRecords(folder, minimumFields, file, control, onRecord);
  } catch (const Error& e) {
    file.Error = e.what();
    file.Records.clear();
    file.BadLines.clear();
    clear();
    return true;
  }
}

bool ReadPointFile(const std::string& folder, PointFile& file, ReadControl& control) {
  const PointFileRule rule = RuleOf(file.File);
  return ReadFile(
      folder, rule.minimumFields, file, control,
      [&](const FieldList& fields, long line) {
        PointRecord record;
        try {
          record = ReadPointRecord(fields, file.Encoding.encoding);
          if (rule.height) RealField(fields[kHeightField]);
        } catch (const ConversionError&) {
          return kNoEntry;
        }
        SurveyPoint point;
        point.Name = NameText(fields[1], file.Encoding.encoding);
        point.Latitude = static_cast<double>(ArcSeconds(record.BDeg, record.BMin, record.BSec) /
                                             kSecondsPerDegree);
        point.Longitude = static_cast<double>(ArcSeconds(record.LDeg, record.LMin, record.LSec) /
                                              kSecondsPerDegree);
        point.Line = line;
        file.Points.push_back(std::move(point));
        return static_cast<int32_t>(file.Points.size() - 1);
      },
      [&file] { file.Points.clear(); });
}

bool ReadVectorFile(const std::string& folder, VectorFile& file, ReadControl& control) {
  return ReadFile(
      folder, kLevellingVectorMinimumFields, file, control,
      [&](const FieldList& fields, long line) {
        try {
          RealField(fields[kDHField]);
          RealField(fields[kWeightField]);
        } catch (const ConversionError&) {
          return kNoEntry;
        }
        SurveyVector vector;
        vector.From = NameText(fields[kNrIField], file.Encoding.encoding);
        vector.To = NameText(fields[kNrJField], file.Encoding.encoding);
        vector.Line = line;
        file.Vectors.push_back(std::move(vector));
        return static_cast<int32_t>(file.Vectors.size() - 1);
      },
      [&file] { file.Vectors.clear(); });
}

// The ends of every vector among the points of blh.grs, paired by name as
// task 4 pairs them (entry k of the table is point k − 1).
void FindEnds(const PointFile& points, VectorFile& vectors) {
  if (vectors.Vectors.empty()) return;
  if (points.Points.size() > static_cast<std::size_t>(kPointCapacity)) {
    vectors.EndsSought = false;
    return;
  }
  auto table = std::make_unique<PointTable>(kUtf8NameBytes);
  for (const SurveyPoint& point : points.Points) table->Add(point.Name, 0);
  auto index = std::make_unique<PointIndex>();
  index->Build(*table);
  for (SurveyVector& vector : vectors.Vectors) {
    if (const std::optional<VectorEnds> ends = index->FindVectorEnds(vector.From, vector.To)) {
      vector.FromPoint = ends->I - 1;
      vector.ToPoint = ends->J - 1;
      continue;
    }
    // Which of the two names blh.grs lacks: the other one alone is found.
    if (const auto from = index->FindVectorEnds(vector.From, vector.From)) {
      vector.FromPoint = from->I - 1;
    }
    if (const auto to = index->FindVectorEnds(vector.To, vector.To)) vector.ToPoint = to->I - 1;
  }
}

}  // namespace

int SurveyPointFileIndex(DataFileId file) {
  for (std::size_t k = 0; k < kSurveyPointFiles.size(); ++k) {
    if (kSurveyPointFiles[k] == file) return static_cast<int>(k);
  }
  throw Error(std::string("no file of points: ") + DataFileName(file));
}

std::size_t SurveyData::PointCount() const {
  std::size_t count = 0;
  for (const PointFile& file : Points) count += file.Points.size();
  return count;
}

int64_t SurveyBytes(const std::string& folder) {
  int64_t total = 0;
  auto add = [&](DataFileId id) {
    const char* name = DataFileName(id);
    if (!FileExistsInFolder(folder, name)) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(ResolveInFolder(folder, name), error);
    if (!error) total += static_cast<int64_t>(size);
  };
  for (DataFileId id : kSurveyPointFiles) add(id);
  add(DataFileId::DeltahGps);
  return total;
}

std::optional<SurveyData> ReadSurveyData(const std::string& folder, ReadControl& control) {
  SurveyData data;
  for (std::size_t k = 0; k < kSurveyPointFiles.size(); ++k) {
    PointFile& file = data.Points[k];
    file.File = kSurveyPointFiles[k];
    if (!ReadPointFile(folder, file, control)) return std::nullopt;
  }
  data.Vectors.File = DataFileId::DeltahGps;
  if (!ReadVectorFile(folder, data.Vectors, control)) return std::nullopt;
  FindEnds(data.Of(DataFileId::BlhGrs), data.Vectors);
  return data;
}

}  // namespace qv
