// The tasks that read records and write a result line for each, one entry per
// task: the files it reads and writes, the fewest fields of a data record of
// its input, the spelling of its bad-record line, and for tasks 1 to 3 what
// differs between their result lines (the value written after the position,
// the cells whose deflection of the vertical is written, the spacing around
// ETA and the text before the frame's name).  Task 5 adjusts what task 4
// levelled and has no entry.
#pragma once

#include <optional>
#include <string_view>

#include "compute/bad_record_text.h"
#include "compute/convert_height.h"
#include "compute/data_file.h"
#include "compute/levelling_layout.h"
#include "model/deflection.h"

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
  std::string_view etaAfterValue;    // after a computed KSI
  std::string_view etaAfterNoValue;  // after the mark of no KSI
  std::string_view beforeFrameTag;   // after the value or the last ["]
  // Whether the model's height system stands before the frame's name, as
  // "  PL-KRON86-NH z " (task 2), in place of beforeFrameTag.
  bool namesHeights = false;
  std::string_view outOfArea;  // after the name of a point outside the model
};

struct TaskEntry {
  int task;          // 1 to 4
  DataFileId input;  // the records that give the result lines
  // Task 4's point list, read whole before the records of `input`.
  std::optional<DataFileId> pointList;
  DataFileId result;
  int minimumFields;  // of a data record of `input`
  BadRecordSpelling badRecord;
  PointLine line;  // tasks 1 to 3
};

// The field of a record of blh_e and blh_n that holds its height, metres.
inline constexpr int kHeightField = 8;

inline constexpr int kPointTaskCount = 3;  // tasks 1 to 3, the first entries
inline constexpr int kSatelliteLevellingTask = 4;

// Every member is written in every entry, none left to a default, so that
// the entries read side by side.
inline constexpr TaskEntry kTaskTable[] = {
    {.task = 1,
     .input = DataFileId::Bl,
     .pointList = std::nullopt,
     .result = DataFileId::Bln,
     .minimumFields = 2,
     .badRecord = BadRecordSpelling::WithE,
     .line = {.heights = std::nullopt,
              .deflection = true,
              .cells = kTask1DeflectionCells,
              .etaAfterValue = " ETA = ",
              .etaAfterNoValue = " ETA = ",
              .beforeFrameTag = "  ",
              .namesHeights = false,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (1)"}},
    // Task 2 computes the deflection one row and one column further north
    // and east than task 1.
    {.task = 2,
     .input = DataFileId::BlhE,
     .pointList = std::nullopt,
     .result = DataFileId::BlhN1,
     .minimumFields = 8,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {.heights = HeightDirection::EllipsoidalToNormal,
              .deflection = true,
              .cells = kTask2DeflectionCells,
              .etaAfterValue = "  ETA = ",
              .etaAfterNoValue = " ETA = ",
              .beforeFrameTag = "",
              .namesHeights = true,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (2)"}},
    {.task = 3,
     .input = DataFileId::BlhN,
     .pointList = std::nullopt,
     .result = DataFileId::BlhE1,
     .minimumFields = 2,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {.heights = HeightDirection::NormalToEllipsoidal,
              .deflection = false,
              .cells = {},
              .etaAfterValue = "",
              .etaAfterNoValue = "",
              .beforeFrameTag = " ",
              .namesHeights = false,
              .outOfArea = " *** punkt poza obszarem dopuszczalnym (3)"}},
    {.task = kSatelliteLevellingTask,
     .input = DataFileId::DeltahGps,
     .pointList = DataFileId::BlhGrs,
     .result = DataFileId::Deltah1,
     .minimumFields = kLevellingVectorMinimumFields,
     .badRecord = BadRecordSpelling::WithoutE,
     .line = {}},
};

// The entry of task `task` (1 to 4).
constexpr const TaskEntry& TaskOf(int task) {
  return kTaskTable[task - 1];
}

}  // namespace qv
