/*
 * Converts normal heights between the two height systems, one result line per data record.
 * RunHeightSystemsTask loads the shift pair once, then runs each job whose input file is present.
 * RunJob opens the job's files, begins the result like the input and passes every data record
 * through RunRecordBlocks to HeightSystemsResult on context.threads threads. HeightSystemsResult
 * reads only its arguments, so several threads can call it at once.
 */
#include "compute/tasks/height_systems_task.h"

#include <optional>

#include "compute/tasks/block_loop.h"
#include "compute/tasks/point_result_line.h"
#include "compute/tasks/run_memory.h"
#include "compute/tasks/task_table.h"

namespace qv {
namespace {

constexpr std::string_view kBeforeSystems = "  ";
constexpr std::string_view kBetweenSystems = " => ";

const TaskEntry& kTask = TaskOf(kHeightSystemsTask);

void RunJob(const TaskContext& context, TaskJob job) {
  TaskFiles files;
  OpenTaskFiles(kTask, context.workFolder, context.memory, context.host, files, job);
  LineReader& input = *files.input;
  ResultFile& output = *files.result;
  // The First job reads heights in the task's input system and the Second in the other one, so the
  // same code serves both directions.
  const HeightSystem given =
      job == TaskJob::First ? *kTask.inputHeights : OtherHeightSystem(*kTask.inputHeights);
  context.host.ShowMessage(input.path() + "->" + output.path());
  const FileEncoding encoding = input.Encoding();
  BeginLike(encoding, output);
  RecordCounter counter(context.host, kTask.task);
  RecordBlocks own;
  const HeightShift& shift = LoadedHeightShift(context);
  RunRecordBlocks(
      input, kTask.minimumFields, counter, context.threads,
      [&shift, given, &encoding](std::string_view line, const FieldList& fields,
                                 std::string& out) {
        HeightSystemsResult(shift, given, encoding.encoding, line, fields, out);
      },
      NoLookAhead{}, output, context.memory != nullptr ? context.memory->records : own);
  counter.Finish();
  input.Close();
  output.Close();
}

}  // namespace

void HeightSystemsResult(const HeightShift& shift, HeightSystem given, TextEncoding encoding,
                         std::string_view line, const FieldList& fields, std::string& out) {
  LineInPlace result(out);
  const std::optional<PointRecord> record = ParsePointRecord(fields, encoding);
  // The height is parsed only when the record itself parsed; either failing gives the bad-record
  // line, holding the line as read.
  const std::optional<long double> height =
      record ? ParseReal(fields[kHeightField]) : std::nullopt;
  if (!record || !height) {
    WriteBadRecord(result, line, BadRecordText(kTask.badRecord, encoding));
    return;
  }
  const long double B = ArcSeconds(record->BDeg, record->BMin, record->BSec);
  const long double L = ArcSeconds(record->LDeg, record->LMin, record->LSec);
  // The shift has no value outside the pair's area, and such a point gets the out-of-area line
  // with its name.
  const std::optional<long double> dH = shift.At(B, L);
  if (!dH) {
    WriteOutOfArea(result, record->name, kTask.line);
    return;
  }
  WritePosition(result, *record, encoding);
  WriteColumnAsRead(result, PointColumn::Value, *height, fields[kHeightField])
      .Text(kColumnSeparator);
  WriteColumn(result, PointColumn::Shift, *dH).Text(kColumnSeparator);
  // The converted height comes from the height as parsed, not from its rounded text, plus ΔH taken
  // in the direction set by `given`.
  WriteColumn(result, PointColumn::Converted, ShiftHeight(*height, *dH, given));
  result.Text(kBeforeSystems)
      .Text(HeightSystemName(given))
      .Text(kBetweenSystems)
      .Text(HeightSystemName(OtherHeightSystem(given)))
      .EndLine();
}

RunOutcome RunHeightSystemsTask(const TaskContext& context) {
  // The pair is read before a result is made, so that a missing model leaves
  // the results of an earlier run as they were.
  LoadedHeightShift(context);
  // First always runs before Second, and a job whose input is absent is skipped; the outcome is
  // Completed even when neither job ran.
  for (const TaskJob job : {TaskJob::First, TaskJob::Second}) {
    if (JobInputPresent(kTask, job, context.workFolder)) RunJob(context, job);
  }
  return RunOutcome::Completed;
}

}  // namespace qv
