#include "compute/tasks/point_task.h"

#include <cstdint>
#include <optional>

#include "compute/tasks/block_loop.h"
#include "compute/tasks/point_result_line.h"
#include "compute/tasks/run_memory.h"
#include "frames/angle_units.h"
#include "model/grid_neighbourhood.h"

namespace qv {
namespace {

// The look-ahead works in double: a hint needs no more.
constexpr double kRoughSecondsPerDegree = kSecondsPerDegreeIn<double>;
constexpr double kRoughSecondsPerMinute = kSecondsPerMinuteIn<double>;

// The whole value of a field of plain decimal digits (at most nine, so that
// it fits), stopping at a decimal point; none for any other text.  Only for the
// look-ahead, which needs the position of a record to a second or so.
std::optional<double> RoughNumber(std::string_view field) {
  constexpr std::size_t kMostDigits = 9;
  int32_t value = 0;
  std::size_t k = 0;
  for (; k < field.size() && k < kMostDigits && field[k] >= '0' && field[k] <= '9'; ++k) {
    value = value * 10 + (field[k] - '0');
  }
  if (k == 0 || (k < field.size() && field[k] != '.')) return std::nullopt;
  return value;
}

// Fields 2 to 7 of a point record roughly as B and L, seconds of arc: asks
// the memory for the grid values around the point (NeighbourhoodPrefetch).
void PrefetchPointRecord(const NeighbourhoodPrefetch& prefetch, const FieldList& fields) {
  constexpr int kFirstPositionField = 2;
  double seconds[2];
  for (int k = 0; k < 2; ++k) {
    const int first = kFirstPositionField + 3 * k;
    const std::optional<double> d = RoughNumber(fields[first]);
    const std::optional<double> m = RoughNumber(fields[first + 1]);
    const std::optional<double> s = RoughNumber(fields[first + 2]);
    if (!d || !m || !s) return;
    seconds[k] = *d * kRoughSecondsPerDegree + *m * kRoughSecondsPerMinute + *s;
  }
  prefetch(seconds[0], seconds[1]);
}

}  // namespace

void PointResult(const TaskEntry& task, const TaskContext& context, TextEncoding encoding,
                 std::string_view line, const FieldList& fields, std::string& out) {
  LineInPlace result(out);
  const std::optional<PointRecord> record = ParsePointRecord(fields, encoding);
  // Tasks 2 and 3: fields 1 to 7, then the height of field 8.
  const std::optional<HeightDirection> heights = task.line.heights;
  const std::optional<long double> height =
      record && heights ? ParseReal(fields[kHeightField]) : std::nullopt;
  if (!record || (heights && !height)) {
    WriteBadRecord(result, line, BadRecordText(task.badRecord, encoding));
    return;
  }
  const std::optional<PointAnomaly> point = AnomalyAtPoint(*record, context.grid, context.frame);
  if (!point) {
    WriteOutOfArea(result, record->name, task.line);
    return;
  }
  const long double value = heights ? ConvertHeight(*height, point->N, *heights) : point->N;
  WritePosition(result, *record, encoding);
  WriteValueToLineEnd(result, value, *point, context, task.line);
}

RunOutcome RunPointTask(const TaskEntry& task, const TaskContext& context, TaskFiles& files) {
  LineReader& input = *files.input;
  ResultFile& output = *files.result;
  context.host.ShowMessage(input.path() + "->" + output.path());
  const FileEncoding encoding = input.Encoding();
  BeginLike(encoding, output);
  RecordCounter counter(context.host, task.task);
  RecordBlocks own;
  const NeighbourhoodPrefetch prefetch(context.grid);
  RunRecordBlocks(
      input, task.minimumFields, counter, context.threads,
      [&task, &context, &encoding](std::string_view line, const FieldList& fields,
                                   std::string& out) {
        PointResult(task, context, encoding.encoding, line, fields, out);
      },
      [&prefetch](const FieldList& fields) { PrefetchPointRecord(prefetch, fields); }, output,
      context.memory != nullptr ? context.memory->records : own);
  counter.Finish();
  input.Close();
  output.Close();
  return RunOutcome::Completed;
}

}  // namespace qv
