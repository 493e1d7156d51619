// The tasks of the program, one entry per task, found by its number: what
// kind of task it is, the files it reads and writes, the fewest fields of a
// data record of its input, the spelling of its bad-record line, and for the
// tasks of one result line per point what differs between their lines (the
// value written after the position, the cells whose deflection of the
// vertical is written, the spacing around ETA, the text before the frame's
// name, the out-of-area text).  A new task is a new entry here; the run, the
// commands and the windows take their lists of tasks from this table.
#pragma once

#include <array>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "compute/survey_io/bad_record_text.h"
#include "compute/survey_io/data_file.h"
#include "compute/survey_io/levelling_layout.h"
#include "compute/tasks/convert_height.h"
#include "model/deflection.h"
#include "model/height_system.h"

namespace qv {

// What differs between the result lines of tasks 1 to 3.  The texts are
// ASCII, the same in both encodings.
struct PointLine {
  // The value after the position: with no direction N itself (task 1), else
  // the height of field kHeightField converted by N (tasks 2 and 3).
  std::optional<HeightDirection> heights;
  // Whether KSI and ETA follow the value, and for which cells of the grid.
  bool deflection = false;
  DeflectionCells cells;
  std::string_view etaLabelAfterKsi;    // the ETA label after a computed KSI
  std::string_view etaLabelAfterNoKsi;  // the ETA label after the mark of no KSI
  std::string_view beforeFrameTag;   // after the value or the last ["]
  // Whether the model's height system stands before the frame's name, as
  // "  PL-KRON86-NH z " (task 2), in place of beforeFrameTag.
  bool namesHeights = false;
  std::string_view outOfArea;  // after the name of a point outside the model
};

enum class TaskKind {
  PointLines,          // tasks 1 to 3: a line of N or a height per point record
  SatelliteLevelling,  // task 4: a line per GNSS vector, through a point list
  NetworkAdjustment,   // task 5: the network of task 4 tied to benchmarks
  HeightSystems,       // task 6: normal heights from one system into the other
};

// A second input of a task and the result it gives (task 6: the heights
// given in the other system, converted the other way).
struct SecondJob {
  DataFileId input;
  DataFileId result;
};

struct TaskEntry {
  int task;  // its number, 1 to kTaskTable's size
  TaskKind kind;
  DataFileId input;  // the records that give the result lines
  // Task 4's point list, read whole before the records of `input`.
  std::optional<DataFileId> pointList;
  DataFileId result;
  std::optional<SecondJob> second;
  // Task 6: the height system of the heights of `input`; those of the
  // second job's input are in the other system.
  std::optional<HeightSystem> inputHeights;
  int minimumFields;  // of a data record of `input`
  BadRecordSpelling badRecord;
  PointLine line;  // tasks 1 to 3; task 6 its out-of-area text
};

// The field of a record of blh_e and blh_n that holds its height, metres.
inline constexpr int kHeightField = 8;

inline constexpr int kSatelliteLevellingTask = 4;
inline constexpr int kAdjustmentTask = 5;
inline constexpr int kHeightSystemsTask = 6;

// Every member is written in every entry, none left to a default, so that
// the entries read side by side.
inline constexpr TaskEntry kTaskTable[] = {
    {.task = 1,
     .kind = TaskKind::PointLines,
     .input = DataFileId::Bl,
     .pointList = std::nullopt,
     .result = DataFileId::Bln,
     .second = std::nullopt,
     .inputHeights = std::nullopt,
     .minimumFields = 2,
     .badRecord = BadRecordSpelling::WithE,
     .line = {.heights = std::nullopt,
              .deflection = true,
              .cells = kInnerDeflectionCells,
              .etaLabelAfterKsi = " ETA = ",
              .etaLabelAfterNoKsi = " ETA = ",
              .beforeFrameTag = "  ",
              .namesHeights = false,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (1)"}},
    // Task 2 computes the deflection one row and one column further north
    // and east than task 1.
    {.task = 2,
     .kind = TaskKind::PointLines,
     .input = DataFileId::BlhE,
     .pointList = std::nullopt,
     .result = DataFileId::BlhN1,
     .second = std::nullopt,
     .inputHeights = std::nullopt,
     .minimumFields = 8,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {.heights = HeightDirection::EllipsoidalToNormal,
              .deflection = true,
              .cells = kNorthEastDeflectionCells,
              .etaLabelAfterKsi = "  ETA = ",
              .etaLabelAfterNoKsi = " ETA = ",
              .beforeFrameTag = "",
              .namesHeights = true,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (2)"}},
    {.task = 3,
     .kind = TaskKind::PointLines,
     .input = DataFileId::BlhN,
     .pointList = std::nullopt,
     .result = DataFileId::BlhE1,
     .second = std::nullopt,
     .inputHeights = std::nullopt,
     .minimumFields = 2,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {.heights = HeightDirection::NormalToEllipsoidal,
              .deflection = false,
              .cells = {},
              .etaLabelAfterKsi = "",
              .etaLabelAfterNoKsi = "",
              .beforeFrameTag = " ",
              .namesHeights = false,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (3)"}},
    {.task = kSatelliteLevellingTask,
     .kind = TaskKind::SatelliteLevelling,
     .input = DataFileId::DeltahGps,
     .pointList = DataFileId::BlhGrs,
     .result = DataFileId::Deltah1,
     .second = std::nullopt,
     .inputHeights = std::nullopt,
     .minimumFields = kLevellingVectorMinimumFields,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {}},
    // Task 5 reads the vectors and the point table that task 4 left in the
    // same run; its own input is the benchmarks.
    {.task = kAdjustmentTask,
     .kind = TaskKind::NetworkAdjustment,
     .input = DataFileId::HnRep,
     .pointList = std::nullopt,
     .result = DataFileId::HnWyr,
     .second = std::nullopt,
     .inputHeights = std::nullopt,
     .minimumFields = kBenchmarkMinimumFields,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {}},
    // Task 6 reads the layout of blh_n: a name, B and L, the height in
    // field 8.
    {.task = kHeightSystemsTask,
     .kind = TaskKind::HeightSystems,
     .input = DataFileId::HnKron86,
     .pointList = std::nullopt,
     .result = DataFileId::HnEvrf2007_1,
     .second = SecondJob{DataFileId::HnEvrf2007, DataFileId::HnKron86_1},
     .inputHeights = HeightSystem::Kron86,
     .minimumFields = 2,
     .badRecord = BadRecordSpelling::WithE,
     .line = {.heights = std::nullopt,
              .deflection = false,
              .cells = {},
              .etaLabelAfterKsi = "",
              .etaLabelAfterNoKsi = "",
              .beforeFrameTag = "",
              .namesHeights = false,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (6)"}},
};

inline constexpr int kTaskCount = static_cast<int>(std::size(kTaskTable));

// Entry k − 1 is task k: what lets TaskOf find an entry by its number.
constexpr bool TasksNumberedInOrder() {
  for (int k = 0; k < kTaskCount; ++k) {
    if (kTaskTable[k].task != k + 1) return false;
  }
  return true;
}
static_assert(TasksNumberedInOrder());
static_assert(kTaskTable[kSatelliteLevellingTask - 1].kind == TaskKind::SatelliteLevelling);
static_assert(kTaskTable[kAdjustmentTask - 1].kind == TaskKind::NetworkAdjustment);
static_assert(kTaskTable[kHeightSystemsTask - 1].kind == TaskKind::HeightSystems);

// The entry of task `task` (1 to kTaskCount); any other number is a fault of
// the caller, and a constant one does not compile.
constexpr const TaskEntry& TaskOf(int task) {
  if (task < 1 || task > kTaskCount) std::abort();
  return kTaskTable[task - 1];
}

// Task 6's result for the heights of `system`, and the input of that result.
constexpr SecondJob HeightSystemsJob(HeightSystem given) {
  const TaskEntry& task = TaskOf(kHeightSystemsTask);
  if (given == *task.inputHeights) return {task.input, task.result};
  return *task.second;
}

}  // namespace qv
