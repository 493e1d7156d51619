/*
 * Task 1 per record: a bl record is parsed, the height anomaly and deflection are looked up in the
 * run's grid and frame, and one result line is appended. RunAnomalyTask hands this to
 * RunPointTask, which drives the reading and writing.
 */
#include "compute/anomaly_task.h"

#include <optional>

#include "compute/point_anomaly.h"

namespace qv {
namespace {

// Selects task 1's texts from PointTaskTextsOf.
constexpr int kTask = 1;

}  // namespace

void AnomalyResult(const TaskContext& context, TextEncoding encoding, std::string_view line,
                   const FieldList& fields, std::string& out) {
  const PointTaskTexts& texts = PointTaskTextsOf(kTask, encoding);
  LineInPlace result(out);
  const std::optional<PointRecord> record = ParsePointRecord(fields, encoding);
  if (!record) {
    WriteBadRecord(result, line, texts);
    return;
  }
  // An empty result means the position lies outside the grid; only the name is then written, with
  // the out-of-area text.
  const std::optional<PointAnomaly> point = AnomalyAtPoint(*record, context.grid, context.frame);
  if (!point) {
    WriteOutOfArea(result, record->Name, texts);
    return;
  }
  WritePosition(result, *record, encoding);
  // N is both the value written and part of the point whose deflection follows it.
  WriteValueToLineEnd(result, point->N, *point, context, texts);
}

RunOutcome RunAnomalyTask(const TaskContext& context, LineReader& bl, ResultFile& bln) {
  return RunPointTask(
      context, kTask, bl, bln,
      [&context](TextEncoding encoding, std::string_view line, const FieldList& fields,
                 std::string& out) { AnomalyResult(context, encoding, line, fields, out); });
}

}  // namespace qv
