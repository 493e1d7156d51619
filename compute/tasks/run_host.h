// What a run is asked to do and whom it tells: the request (work folder,
// frame, ticked tasks, model, threads), the host through which the run reaches
// the user (messages, gauge, results written), and how the run ended.  The
// tasks see the run through these alone; the run itself is compute/run.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "compute/survey_io/data_file.h"
#include "compute/survey_io/job_record.h"
#include "compute/tasks/task_table.h"
#include "frames/frame.h"
#include "model/height_shift.h"
#include "model/model_grid.h"

namespace qv {

// " PL-ETRF89", " PL-ETRF2000": the frame as result lines name it; empty for
// a value that is neither.
std::string_view FrameTag(Frame frame);

// The tasks of the task table, numbered from 1; entry k − 1 of a TaskSet
// tells whether task k runs.
using TaskSet = std::array<bool, kTaskCount>;
inline constexpr TaskSet kEveryTask = [] {
  TaskSet every{};
  every.fill(true);
  return every;
}();

// Whether task `task` (1 to kTaskCount) is ticked in `tasks`.
constexpr bool Ticked(const TaskSet& tasks, int task) {
  return tasks[static_cast<std::size_t>(TaskOf(task).task - 1)];
}

struct RunRequest {
  std::string workFolder;         // folder of all data and result files
  Frame frame = Frame::ETRF2000;  // of the ellipsoidal heights
  TaskSet taskEnabled = kEveryTask;
  std::string modelPath;  // the model file of any form (its name matched case-insensitively)
  // The PL-geoid2011 pair of task 6 and of benchmarks in the other height
  // system (FindHeightShiftFiles); read only when a task needs it.
  HeightShiftFiles heightShift;
  int threads = 0;  // computing records: 0 one per core, 1 no other thread
};

// What the user interface does for the run.  Texts are UTF-8.
class RunHost {
 public:
  virtual ~RunHost() = default;
  virtual void AdvanceGauge() = 0;                            // once per model value
  virtual void HideDialog() = 0;                              // after loading
  virtual void MarkFilePresent(DataFileId file) = 0;          // a result file the run writes
  virtual void ShowMessage(const std::string& text) = 0;      // plain, one OK
  virtual void ShowInformation(const std::string& text) = 0;  // "Information", one OK
  // The program ends; the run returns at once after this call.
  virtual void EndProgram() = 0;
  // The model was read from `path` (full path); the tasks follow.
  virtual void ModelLoaded(const ModelDescription& /*model*/, const std::string& /*path*/) {}
  // hn.wyr was written (and closed) with these texts and numbers: for a
  // report of the job.
  virtual void JobReported(const JobRecord& /*record*/) {}
  // Progress of a task's records, every RecordCounter::kReportEvery records; for consoles.
  virtual void RecordsDone(int /*task*/, long /*records*/) {}
};

enum class RunOutcome {
  Completed,         // " koniec obliczeń " was shown
  NoData,            // "*** Brak zbioru danych "
  ModelMissing,      // missing model file ("*** Brak pliku: ") or one that is not a model
                     // ("*** Błędny plik modelu: "); the program was ended
  FatalData,         // a fatal stop of task 4; the program was ended
  FileError,         // "*** Błąd pliku: ..."; the run ended
  AdjustmentFailed,  // task 5 could not adjust the network ("*** Wyrównanie sieci
                     // niewykonane: ..."); hn.wyr tells why, the program goes on
};

}  // namespace qv
