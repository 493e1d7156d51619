#include "compute/tasks/satellite_levelling.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "compute/survey_io/levelling_layout.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/result_file.h"
#include "compute/survey_io/text_conversion.h"
#include "compute/tasks/block_loop.h"
#include "compute/tasks/point_anomaly.h"
#include "compute/tasks/point_table.h"
#include "compute/tasks/run_memory.h"
#include "compute/tasks/vector_ends.h"
#include "model/grid_cell.h"
#include "platform/folder_names.h"
#include "platform/text_encoding.h"
#include "platform/win1250.h"

namespace qv {
namespace {

constexpr const TaskEntry& kTask = TaskOf(kSatelliteLevellingTask);

constexpr int kNameWidth = static_cast<int>(kNameLength);
constexpr int kHeightWidth = 12, kHeightDecimals = 5;
constexpr int kWeightWidth = 12, kWeightDecimals = 8;

// Messages to the host, UTF-8.
constexpr const char* kBadPointMessage = "*** BLH.grs - błędny rekord: ";
constexpr const char* kTooManyPointsMessage = "*** Liczba punktów > 100000";

enum class LoadStop { None, BadPointRecord, TooManyPoints };

struct PointLoad {
  LoadStop stop = LoadStop::None;
  std::string badLine;  // the bad point record as read, in the encoding of blh.grs
};

// The encodings of the task's files: deltah1 is written in that of
// deltah.gps, and the point table holds the names of blh.grs in it too, so
// that names are compared as text whatever the encoding of each input.
struct LevellingEncodings {
  FileEncoding vectors;
  TextEncoding points;
};

// A point name of blh.grs in the encoding of deltah.gps (into `buffer` when
// it must be converted).  A character that Windows-1250 lacks becomes '?',
// and `whole` tells whether there was none.
std::string_view NameInVectorEncoding(std::string_view name, const LevellingEncodings& encodings,
                                      std::string& buffer, bool& whole) {
  return TextInEncoding(name, encodings.points, encodings.vectors.encoding, buffer, whole);
}

// Phase 1: the points of blh.grs inside the model area into `table`, an
// out-of-area line into deltah1 for each point outside.  Stops at a bad point
// record and at the point that would exceed the table's capacity.
PointLoad LoadPointTable(const TaskContext& context, const LevellingEncodings& encodings,
                         LineReader& points, ResultFile& deltah1, PointTable& table,
                         RecordCounter& counter) {
  table.Clear();
  PointLoad load;
  std::string converted;
  bool whole = true;
  ReadRecordsInOrder(
      points, kLevellingPointMinimumFields, counter,
      [&](std::string_view line, const FieldList& fields) {
        PointRecord record;
        try {
          record = ReadPointRecord(fields, encodings.points);
        } catch (const ConversionError&) {
          load = {LoadStop::BadPointRecord, std::string(line)};
          return false;
        }
        const long double B = ArcSeconds(record.BDeg, record.BMin, record.BSec);
        const long double L = ArcSeconds(record.LDeg, record.LMin, record.LSec);
        // No clamp: points on 56° or on 25° lie outside for this task.
        const std::optional<GridCell> cell = LocateCell(context.grid, B, L, EdgeClamp::Off);
        if (!cell) {
          deltah1.Text(NameInVectorEncoding(record.name, encodings, converted, whole))
              .Text(kLevellingOutOfArea)
              .EndLine();
          return true;
        }
        const long double N = AnomalyInFrame(context.grid, *cell, B, L, context.frame);
        // A name with a character that the vectors' Windows-1250 cannot hold
        // matches no vector: it is kept empty, and a vector's names never are.
        std::string_view name = NameInVectorEncoding(record.name, encodings, converted, whole);
        if (!whole) name = {};
        if (!table.Add(name, N)) {
          load = {LoadStop::TooManyPoints, {}};
          return false;
        }
        return true;
      });
  return load;
}

// Phase 2: one line of deltah1 for every vector record of deltah.gps.
void LevelVectors(const TaskContext& context, TextEncoding encoding, LineReader& vectors,
                  const PointTable& table, const PointIndex& index, ResultFile& deltah1,
                  RecordCounter& counter) {
  RecordBlocks own;
  RunRecordBlocks(
      vectors, kTask.minimumFields, counter, context.threads,
      [&](std::string_view line, const FieldList& fields, std::string& out) {
        LevellingResult(context, encoding, table, index, line, fields, out);
      },
      NoLookAhead{}, deltah1, context.memory != nullptr ? context.memory->records : own);
}

}  // namespace

LevelledVector LevelVector(TextEncoding encoding, const PointTable& table, const PointIndex& index,
                           const FieldList& fields) {
  LevelledVector vector;
  vector.nrI = NameField(fields[kNrIField], encoding);
  vector.nrJ = NameField(fields[kNrJField], encoding);
  const std::optional<long double> DH = ParseReal(fields[kDHField]);
  const std::optional<long double> weight = DH ? ParseReal(fields[kWeightField]) : std::nullopt;
  if (!weight) {
    vector.status = VectorStatus::BadRecord;
    return vector;
  }
  vector.inverseWeight = *weight;
  const std::optional<VectorEnds> ends = index.FindVectorEnds(vector.nrI, vector.nrJ);
  if (!ends) {
    vector.status = VectorStatus::MissingPoint;
    return vector;
  }
  vector.status = VectorStatus::Levelled;
  vector.dH = *DH + table.N(ends->I) - table.N(ends->J);
  return vector;
}

void LevellingResult(const TaskContext& context, TextEncoding encoding, const PointTable& table,
                     const PointIndex& index, std::string_view line, const FieldList& fields,
                     std::string& out) {
  LineInPlace deltah1(out);
  const LevellingTexts& texts = LevellingTextsOf(encoding);
  const LevelledVector vector = LevelVector(encoding, table, index, fields);
  if (vector.status == VectorStatus::BadRecord) {
    deltah1.Text(BadRecordText(kTask.badRecord, encoding)).Text(line).EndLine();
    return;
  }
  deltah1.Text(vector.nrI, kNameWidth, encoding).Text(" ").Text(vector.nrJ, kNameWidth, encoding);
  if (vector.status == VectorStatus::MissingPoint) {
    deltah1.Text(texts.missingPoint).EndLine();
    return;
  }
  deltah1.Text(" ").Real(vector.dH, kHeightWidth, kHeightDecimals);
  deltah1.Text(" ").Real(vector.inverseWeight, kWeightWidth, kWeightDecimals);
  deltah1.Text(" ").Text(context.frameTag).EndLine();
}

RunOutcome RunSatelliteLevelling(const TaskContext& context) {
  TaskFiles files;
  OpenTaskFiles(kTask, context.workFolder, context.memory, context.host, files);
  LevellingTables tables;
  return RunSatelliteLevelling(context, files, tables);
}

RunOutcome RunSatelliteLevelling(const TaskContext& context, TaskFiles& files,
                                 LevellingTables& tables) {
  LineReader& vectors = *files.input;
  LineReader& points = *files.pointList;
  ResultFile& deltah1 = *files.result;
  const LevellingEncodings encodings{vectors.Encoding(), points.Encoding().encoding};
  const TextEncoding encoding = encodings.vectors.encoding;
  BeginLike(encodings.vectors, deltah1);

  // Both reserved once (for this run, or kept from an earlier one); neither
  // grows.
  const std::size_t nameBytes = encoding == TextEncoding::Utf8 ? kUtf8NameBytes : kNameLength;
  if (!tables.table || tables.table->NameBytes() != nameBytes) {
    tables.table = std::make_unique<PointTable>(nameBytes);
  }
  if (!tables.index) tables.index = std::make_unique<PointIndex>();
  tables.vectors = encodings.vectors;
  PointTable& table = *tables.table;
  // The lines of both files, for a console's progress.
  RecordCounter counter(context.host, kTask.task);
  const PointLoad load = LoadPointTable(context, encodings, points, deltah1, table, counter);
  switch (load.stop) {
    case LoadStop::BadPointRecord:
      points.Close();
      vectors.Close();
      deltah1.Text(LevellingTextsOf(encoding).pointListError).EndLine();
      deltah1.Close();
      context.host.ShowMessage(kBadPointMessage + (encodings.points == TextEncoding::Utf8
                                                       ? load.badLine
                                                       : Win1250ToUtf8(load.badLine)));
      context.host.EndProgram();
      return RunOutcome::FatalData;
    case LoadStop::TooManyPoints:
      // deltah1 stays without an end line, but what it holds survives.
      deltah1.Close();
      context.host.ShowMessage(kTooManyPointsMessage);
      context.host.EndProgram();
      return RunOutcome::FatalData;
    case LoadStop::None:
      break;
  }
  points.Close();

  PointIndex& index = *tables.index;
  index.Build(table);
  LevelVectors(context, encoding, vectors, table, index, deltah1, counter);
  counter.Finish();
  deltah1.Text(kLevellingEndLine).EndLine();
  vectors.Close();
  deltah1.Close();
  return RunOutcome::Completed;
}

}  // namespace qv
