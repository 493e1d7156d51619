/*
 * Reads the surveyor's point files and then deltah.gps for display, each through ReadFile and
 * ReadRecords, which split every line, keep only data records and ask a per-file callback for the
 * index of the point or vector that record became. `records` therefore answers the file record for
 * record, with kNoEntry and a bad line number where conversion failed. After all files are read,
 * FindEnds pairs each vector's names with the points of blh.grs. Every file shares one
 * ReadControl, and a stop anywhere discards the whole SurveyData.
 */
#include "compute/readback/survey_points.h"

#include <filesystem>
#include <memory>
#include <string_view>

#include "compute/survey_io/levelling_layout.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/tasks/point_table.h"
#include "compute/tasks/task_table.h"
#include "compute/tasks/vector_ends.h"
#include "frames/angle_units.h"
#include "platform/error.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

// How a point file is read: the minimum field count of its task's records
// and whether its records carry a height that must be a number.
struct PointFileRule {
  int minimumFields;
  bool height;
};

// The first PointLines task whose input is `file` gives the rule; a file that no such task reads
// gets the levelling point minimum and no height check.
PointFileRule RuleOf(DataFileId file) {
  for (const TaskEntry& entry : kTaskTable) {
    if (entry.kind == TaskKind::PointLines && entry.input == file) return {entry.minimumFields, entry.line.heights.has_value()};
  }
  return {kLevellingPointMinimumFields, false};
}

// A name field as UTF-8.
std::string NameText(std::string_view field, TextEncoding encoding) {
  // Any encoding other than UTF-8 is decoded as Windows-1250, so names compare as UTF-8 whatever
  // the file holds.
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
  const char* name = DataFileName(file.file);
  // An absent file is not an error: it returns true with nothing read and `path` left empty.
  file.present = FileExistsInFolder(folder, name);
  if (!file.present) return true;
  file.path = ResolveInFolder(folder, name);
  LineReader reader(file.path);
  file.encoding = reader.Encoding();
  FieldList fields;
  std::string_view line;
  ReadProgress progress(control);
  while (reader.Next(line)) {
    // Every line is counted before the record test, so blank and comment lines also advance the
    // byte count that SurveyBytes totals.
    if (!progress.Line(line.size())) return false;
    // Lines that fail the record test get no entry in `records`, which is what keeps it aligned
    // with result files that answer data records only.
    if (!IsDataRecord(fields, SplitRecord(line, fields), minimumFields)) continue;
    // LineNumber is taken after Next, so it is the 1-based line just read, as SurveyPoint::line
    // and badLines expect.
    const int32_t entry = onRecord(fields, reader.LineNumber());
    file.records.push_back(entry);
    if (entry == kNoEntry) file.badLines.push_back(reader.LineNumber());
  }
  return true;
}

// The same, a file that cannot be read told in its Error with nothing of it kept.
template <typename OnRecord, typename Clear>
bool ReadFile(const std::string& folder, int minimumFields, SurveyFile& file, ReadControl& control,
              OnRecord&& onRecord, Clear&& clear) {
  try {
    return ReadRecords(folder, minimumFields, file, control, onRecord);
  } catch (const Error& e) {
    // Partial lists are cleared so no half-read file is shown; returning true lets the remaining
    // files still be read.
    file.error = e.what();
    file.records.clear();
    file.badLines.clear();
    clear();
    return true;
  }
}

bool ReadPointFile(const std::string& folder, PointFile& file, ReadControl& control) {
  const PointFileRule rule = RuleOf(file.file);
  return ReadFile(
      folder, rule.minimumFields, file, control,
      [&](const FieldList& fields, long line) {
        PointRecord record;
        try {
          record = ReadPointRecord(fields, file.encoding.encoding);
          // Only that the height parses is checked; its value is not kept.
          if (rule.height) RealField(fields[kHeightField]);
        } catch (const ConversionError&) {
          return kNoEntry;
        }
        SurveyPoint point;
        point.name = NameText(fields[1], file.encoding.encoding);
        // Degrees come from the arc-seconds total in long double, the same conversion
        // EchoesPosition applies when matching result lines.
        point.latitude = static_cast<double>(ArcSeconds(record.BDeg, record.BMin, record.BSec) /
                                             kSecondsPerDegree);
        point.longitude = static_cast<double>(ArcSeconds(record.LDeg, record.LMin, record.LSec) /
                                              kSecondsPerDegree);
        point.line = line;
        file.points.push_back(std::move(point));
        // The point's index counts points only, so it differs from the record's position once a
        // bad record precedes it.
        return static_cast<int32_t>(file.points.size() - 1);
      },
      [&file] { file.points.clear(); });
}

bool ReadVectorFile(const std::string& folder, VectorFile& file, ReadControl& control) {
  return ReadFile(
      folder, kLevellingVectorMinimumFields, file, control,
      [&](const FieldList& fields, long line) {
        try {
          // Both fields must parse for the record to count; their values are discarded and only
          // the names are kept.
          RealField(fields[kDHField]);
          RealField(fields[kWeightField]);
        } catch (const ConversionError&) {
          return kNoEntry;
        }
        SurveyVector vector;
        vector.from = NameText(fields[kNrIField], file.encoding.encoding);
        vector.to = NameText(fields[kNrJField], file.encoding.encoding);
        vector.line = line;
        file.vectors.push_back(std::move(vector));
        return static_cast<int32_t>(file.vectors.size() - 1);
      },
      [&file] { file.vectors.clear(); });
}

// The ends of every vector among the points of blh.grs, paired by name as
// task 4 pairs them (entry k of the table is point k − 1).
void FindEnds(const PointFile& points, VectorFile& vectors) {
  if (vectors.vectors.empty()) return;
  // Past the task's capacity no pairing is tried, and every vector keeps kNoEntry ends.
  if (points.points.size() > static_cast<std::size_t>(kPointCapacity)) {
    vectors.endsSought = false;
    return;
  }
  // Points are added in file order, so table entry k (1-based) is point k − 1.
  auto table = std::make_unique<PointTable>(kUtf8NameBytes);
  for (const SurveyPoint& point : points.points) table->Add(point.name, 0);
  auto index = std::make_unique<PointIndex>();
  index->Build(*table);
  for (SurveyVector& vector : vectors.vectors) {
    if (const std::optional<VectorEnds> ends = index->FindVectorEnds(vector.from, vector.to)) {
      // Example: I = 1, J = 3 gives points 0 and 2.
      vector.fromPoint = ends->I - 1;
      vector.toPoint = ends->J - 1;
      continue;
    }
    // Which of the two names blh.grs lacks: the other one alone is found.
    if (const auto from = index->FindVectorEnds(vector.from, vector.from)) {
      vector.fromPoint = from->I - 1;
    }
    if (const auto to = index->FindVectorEnds(vector.to, vector.to)) vector.toPoint = to->I - 1;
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
  for (const PointFile& file : points) count += file.points.size();
  return count;
}

int64_t SurveyBytes(const std::string& folder) {
  int64_t total = 0;
  // Absent files and files whose size cannot be read add nothing to the total.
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
    PointFile& file = data.points[k];
    file.file = kSurveyPointFiles[k];
    // Point files come first because FindEnds needs the points of blh.grs already read.
    if (!ReadPointFile(folder, file, control)) return std::nullopt;
  }
  data.vectors.file = DataFileId::DeltahGps;
  if (!ReadVectorFile(folder, data.vectors, control)) return std::nullopt;
  FindEnds(data.Of(DataFileId::BlhGrs), data.vectors);
  return data;
}

}  // namespace qv
