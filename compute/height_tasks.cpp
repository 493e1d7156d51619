/*
 * Tasks 2 and 3 per record: a point record plus its height in field 8 is parsed, and N at the
 * point comes from the run's grid and frame. The height is moved between the ellipsoidal and the
 * normal system by adding or subtracting N. RunHeightTask passes this per-record work to
 * RunPointTask.
 */
#include "compute/height_tasks.h"

#include <optional>

#include "compute/point_anomaly.h"

namespace qv {
namespace {

int TaskOf(HeightDirection direction) {
  // Any direction other than EllipsoidalToNormal counts as task 3, and the number picks the texts.
  return direction == HeightDirection::EllipsoidalToNormal ? 2 : 3;
}

}  // namespace

void HeightResult(HeightDirection direction, const TaskContext& context, TextEncoding encoding,
                  std::string_view line, const FieldList& fields, std::string& out) {
  const PointTaskTexts& texts = PointTaskTextsOf(TaskOf(direction), encoding);
  LineInPlace result(out);
  // Fields 1 to 7, then the height of field 8.
  const std::optional<PointRecord> record = ParsePointRecord(fields, encoding);
  // The height is parsed only when fields 1 to 7 were good, so a failure in either part gives the
  // bad-record line.
  const std::optional<long double> height = record ? ParseReal(fields[kHeightField]) : std::nullopt;
  if (!height) {
    WriteBadRecord(result, line, texts);
    return;
  }
  const std::optional<PointAnomaly> point = AnomalyAtPoint(*record, context.grid, context.frame);
  if (!point) {
    WriteOutOfArea(result, record->Name, texts);
    return;
  }
  // Hn = He − N, He = Hn + N.
  const long double converted =
      direction == HeightDirection::EllipsoidalToNormal ? *height - point->N : *height + point->N;
  // For example, task 2 with He = 250.000 m and N = 32.500 m writes Hn = 217.500 m; task 3 with Hn
  // = 217.500 m gives back 250.000 m.
  WritePosition(result, *record, encoding);
  WriteValueToLineEnd(result, converted, *point, context, texts);
}

RunOutcome RunHeightTask(HeightDirection direction, const TaskContext& context, LineReader& input,
                         ResultFile& output) {
  return RunPointTask(context, TaskOf(direction), input, output,
                      [direction, &context](TextEncoding encoding, std::string_view line,
                                            const FieldList& fields, std::string& out) {
                        HeightResult(direction, context, encoding, line, fields, out);
                      });
}

}  // namespace qv
