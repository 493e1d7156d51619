/*
 * Converts the benchmark heights of hn.rep into the model's height system when the file names the
 * other one, and builds the table hn.wyr shows of that conversion. ConvertBenchmarkHeights stops
 * with a failure when both systems are named or the shift pair cannot be loaded. Otherwise
 * BenchmarkPositions finds each benchmark's first position in blh.grs. Each record is then shifted
 * by the ΔH there, or marked unusable with its reason, with one line per record after a heading.
 */
#include "compute/adjustment/benchmark_heights.h"

#include <unordered_map>

#include "compute/survey_io/levelling_layout.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/result_file.h"
#include "compute/survey_io/text_conversion.h"
#include "compute/tasks/block_loop.h"
#include "platform/error.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

constexpr const char* kPointFile = DataFileName(DataFileId::BlhGrs);

constexpr int kNameWidth = static_cast<int>(kNameLength);
constexpr int kHeightWidth = 12, kHeightDecimals = 5;
constexpr int kSystemWidth = 15;

// Texts of hn.wyr and reasons, UTF-8.
constexpr std::string_view kTwoSystems =
    "HN.rep podaje dwa układy wysokości (PL-KRON86-NH i PL-EVRF2007-NH)";
constexpr std::string_view kNoPair = "brak modeli zamiany układu wysokości reperów: ";
constexpr std::string_view kNoPosition = "brak współrzędnych reperu w BLH.grs";
constexpr std::string_view kNoShift = "reper poza obszarem modeli PL-geoid2011 (brak dH)";
constexpr std::string_view kHeading = "H dane [m]";
constexpr std::string_view kSystemHeading = "układ";
constexpr std::string_view kShiftHeading = "dH [m]";
constexpr std::string_view kUsedHeading = "H użyte [m]";
constexpr std::string_view kNameHeading = "Nr";
constexpr std::string_view kLeftOut = "  *** pominięty";

struct Position {
  long double B, L;  // seconds of arc
};

// The first position in blh.grs of each name that a benchmark bears, names
// as task 4 compares them (in the encoding of the vectors).
std::unordered_map<std::string, Position> BenchmarkPositions(const TaskContext& context,
                                                             const BenchmarkFile& file,
                                                             TextEncoding vectors) {
  // Each matchable benchmark name is entered first with B = −1, meaning "not yet found". Records
  // of other names are then ignored, and only the first blh.grs record of each name sets its
  // position.
  std::unordered_map<std::string, Position> positions;
  for (const BenchmarkRecord& r : file.records) {
    if (r.matchable) positions.emplace(r.name, Position{-1, -1});
  }
  LineReader input(ResolveInFolder(context.workFolder, kPointFile));
  const TextEncoding from = input.Encoding().encoding;
  FieldList fields;
  std::string_view line;
  std::string buffer;
  while (input.Next(line)) {
    if (!IsDataRecord(fields, SplitRecord(line, fields), kLevellingPointMinimumFields)) continue;
    const std::optional<PointRecord> record = ParsePointRecord(fields, from);
    if (!record) continue;
    bool whole = true;
    const std::string_view name = TextInEncoding(record->name, from, vectors, buffer, whole);
    // A blh.grs name that the encoding cannot hold whole could not equal a benchmark name, so it
    // is skipped.
    if (!whole) continue;
    const auto found = positions.find(std::string(name));
    if (found == positions.end() || found->second.B >= 0) continue;
    found->second = {ArcSeconds(record->BDeg, record->BMin, record->BSec),
                     ArcSeconds(record->LDeg, record->LMin, record->LSec)};
  }
  input.Close();
  return positions;
}

}  // namespace

BenchmarkHeights ConvertBenchmarkHeights(const TaskContext& context, BenchmarkFile& file,
                                         const ReportText& say) {
  BenchmarkHeights result;
  result.given = file.heights;
  result.model = context.grid.Description().heights;
  // With two systems there is nothing to convert from, so the failure is returned before blh.grs
  // or the pair are read, and no lines are made.
  if (file.twoSystems) {
    result.failure = std::string(kTwoSystems);
    return result;
  }
  result.converted = file.heights && *file.heights != result.model;
  // When hn.rep names no system, or names the model's, the heights are used as read and no report
  // lines are made.
  if (!result.converted) return result;

  const HeightShift* shift = nullptr;
  try {
    shift = &LoadedHeightShift(context);
  } catch (const Error& e) {
    // The reason carries the file and message of the Error, and no record is changed.
    result.failure = std::string(kNoPair) + e.File() + " (" + e.what() + ")";
    return result;
  }
  const TextEncoding encoding = say.encoding;
  const auto positions = BenchmarkPositions(context, file, encoding);

  std::string heading;
  ResultLine(heading)
      .Text(say(kNameHeading), kNameWidth, encoding)
      .Text(" ")
      .Text(say(kHeading), kHeightWidth, encoding)
      .Text(" ")
      .Text(say(kSystemHeading), kSystemWidth, encoding)
      .Text(" ")
      .Text(say(kShiftHeading), kHeightWidth, encoding)
      .Text(" ")
      .Text(say(kUsedHeading), kHeightWidth, encoding);
  result.lines.push_back(heading);
  for (BenchmarkRecord& r : file.records) {
    std::string text;
    ResultLine line(text);
    line.Text(r.name, kNameWidth, encoding)
        .Text(" ")
        .Real(r.height, kHeightWidth, kHeightDecimals)
        .Text(" ")
        .Text(HeightSystemName(*file.heights), kSystemWidth)
        .Text(" ");
    // A name with a character the encoding lacks was never entered in positions, so it is reported
    // as having no position.
    const auto found = r.matchable ? positions.find(r.name) : positions.end();
    std::optional<long double> dH;
    if (found == positions.end() || found->second.B < 0) {
      r.unusable = kNoPosition;
    } else if (!(dH = shift->At(found->second.B, found->second.L))) {
      r.unusable = kNoShift;
    }
    if (!dH) {
      line.Text(say(kLeftOut)).Text(": ").Text(say(r.unusable));
    } else {
      // The height is overwritten in place, so the record then carries the model-system height the
      // adjustment uses; unusable records keep the height as given.
      r.height = ShiftHeight(r.height, *dH, *file.heights);
      line.Real(*dH, kHeightWidth, kHeightDecimals)
          .Text(" ")
          .Real(r.height, kHeightWidth, kHeightDecimals);
    }
    result.lines.push_back(text);
  }
  return result;
}

}  // namespace qv
