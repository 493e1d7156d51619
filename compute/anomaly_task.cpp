#include "compute/anomaly_task.h"

#include <optional>

#include "compute/point_anomaly.h"

namespace qv {
namespace {

const PointTaskTexts& kTexts = kPointTaskTexts[0];

}  // namespace

void AnomalyResult(const TaskContext& context, std::string_view line, const FieldList& fields,
                   std::string& out) {
  ResultLine result(out);
  PointRecord record;
  try {
    record = ReadPointRecord(fields);
  } catch (const ConversionError&) {
    WriteBadRecord(result, line, kTexts);
    return;
  }
  const std::optional<PointAnomaly> point = AnomalyAtPoint(record, context.grid, context.frame);
  if (!point) {
    WriteOutOfArea(result, record.Name, kTexts);
    return;
  }
  WritePosition(result, record);
  WriteValueToLineEnd(result, point->N, *point, context, kTexts);
}

RunOutcome RunAnomalyTask(const TaskContext& context, LineReader& bl, ResultFile& bln) {
  return RunPointTask(context, kTexts, bl, bln,
                      [&context](std::string_view line, const FieldList& fields, std::string& out) {
                        AnomalyResult(context, line, fields, out);
                      });
}

}  // namespace qv
