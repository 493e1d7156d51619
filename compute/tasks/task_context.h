// What a task receives from the run: the model grid, the frame of the run, the
// work folder, the user interface's operations, the number of threads
// that compute records and the pair of models between the height systems; and a counter that reports
// the progress of a task's records to the host.
#pragma once

#include <string>
#include <string_view>

#include "compute/tasks/run_host.h"
#include "model/height_shift.h"
#include "model/model_grid.h"

namespace qv {

struct RunMemory;

struct TaskContext {
  const ModelGrid& grid;
  Frame frame;                // of the ellipsoidal heights
  std::string_view frameTag;  // FrameTag(frame)
  std::string workFolder;
  RunHost& host;
  int threads = 0;              // for the records: 0 one per core, 1 the run's own thread alone
  RunMemory* memory = nullptr;  // buffers and tables kept between runs; none: the task's own
  // The PL-geoid2011 pair of the run's request, and where it is read into
  // when a task first needs it (LoadedHeightShift).
  HeightShiftFiles heightShiftFiles{};
  HeightShift* heightShift = nullptr;
};

// The pair of context.heightShiftFiles in context.heightShift, read now unless
// it holds them already.  Throws Error when a file is missing or no model of
// the pair.
inline const HeightShift& LoadedHeightShift(const TaskContext& context) {
  HeightShift& shift = *context.heightShift;
  if (!shift.Loaded() || !(shift.Files() == context.heightShiftFiles)) {
    shift.Load(context.heightShiftFiles);
  }
  return shift;
}

// Counts the lines a task has read and tells the host every kReportEvery of
// them (and once at the end), so that a console can show progress on long
// files without a call per record.
class RecordCounter {
 public:
  static constexpr long kReportEvery = 65536;

  RecordCounter(RunHost& host, int task) : host_(host), task_(task) {}
  void Count() {
    if (++records_ % kReportEvery == 0) host_.RecordsDone(task_, records_);
  }
  void Finish() { host_.RecordsDone(task_, records_); }

 private:
  RunHost& host_;
  int task_;
  long records_ = 0;
};

}  // namespace qv
