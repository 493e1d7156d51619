// The results of the last run for the surveyor's points and vectors, read
// back from the result files (bln, blh_n.1, blh_e.1, deltah1) and matched to
// the records of the inputs as they stand now.  A result file answers its
// input line for line, in the input's order; its results are taken only when
// every line answers the record in its place (the same name, the same
// position where the line repeats it, nothing more and nothing less), so that
// results of other data are never shown against these points.  Values are
// kept as the file writes them.  Plain C++, to be read on a worker thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compute/readback/read_control.h"
#include "compute/readback/survey_points.h"
#include "compute/survey_io/data_file.h"

namespace qv {

enum class ResultKind {
  None,         // no result: no usable result file, or a record that could not be read
  Value,        // computed; `value` holds the number as written
  OutOfArea,    // "punkt poza obszarem dopuszczalnym"
  NoPosition,   // a vector with a point the run had no position for ("Brak współrzędnych B,L")
  NotComputed,  // a vector left out for a bad record of blh.grs
};

struct ResultEntry {
  ResultKind kind = ResultKind::None;
  std::string value;  // N, the height or dH, metres, as written
};

enum class ResultFileState {
  Absent,      // no result file, or no input to match it with
  Current,     // answers the input record for record: its results are taken
  Older,       // the input was changed after the result file was written
  Different,   // the file does not answer the input as it stands
  Unreadable,  // the file cannot be read (`error` says why)
};

// The results of one file of points.  `entries`, when Current, has one entry
// per point of the input (in the order of its points).
struct FileResults {
  DataFileId result = DataFileId::Bln;
  ResultFileState state = ResultFileState::Absent;
  std::string error;
  std::vector<ResultEntry> entries;
};

struct RunResults {
  // In the order of kSurveyPointFiles: N from bln, the normal heights of
  // blh_n.1, the ellipsoidal heights of blh_e.1; for blh.grs the points that
  // deltah1 names outside the model area.
  std::array<FileResults, kSurveyPointFiles.size()> points;
  // dH of every vector of deltah.gps, when deltah1 (points of blh.grs) is Current.
  std::vector<ResultEntry> vectors;
};

// The result file of a task's input file of points (deltah1 for blh.grs).
DataFileId ResultFileOf(DataFileId input);

// How much later than its result file an input may have been written and
// still count as the input of that result, seconds: copying a folder writes
// its files in any order.
inline constexpr int kInputLaterAllowanceSeconds = 2;

// The sizes of the result files in `folder`, bytes.
int64_t ResultBytes(const std::string& folder);

// The results in `folder` for the points and vectors of `survey` (read from
// the same folder), adding the bytes read to `control`.  No value when
// `control` was stopped meanwhile.
std::optional<RunResults> ReadRunResults(const std::string& folder, const SurveyData& survey,
                                         ReadControl& control);

}  // namespace qv
