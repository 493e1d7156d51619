#include "compute/run.h"

#include <optional>
#include <string>

#include "compute/adjustment/network_adjustment.h"
#include "compute/tasks/height_systems_task.h"
#include "compute/tasks/point_task.h"
#include "compute/tasks/run_memory.h"
#include "compute/tasks/satellite_levelling.h"
#include "compute/tasks/task_context.h"
#include "compute/tasks/task_files.h"
#include "compute/tasks/task_table.h"
#include "model/model_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/path_parts.h"

namespace qv {
namespace {

// Messages to the host, UTF-8.
constexpr const char* kNoModelFile = "*** Brak pliku: ";
constexpr const char* kBadModelFile = "*** Błędny plik modelu: ";
constexpr const char* kNoData = "*** Brak zbioru danych ";
constexpr const char* kFileError = "*** Błąd pliku: ";
constexpr const char* kRunEnd = " koniec obliczeń ";
// Why task 5 cannot run without task 4 in the same run.
constexpr const char* kLevellingNotAsked =
    "wymaga niwelacji satelitarnej (zadanie 4) w tym samym obliczeniu";
constexpr const char* kNoVectorFile = "brak pliku DELTAH.gps (zadanie 4)";
constexpr const char* kNoPointFile = "brak pliku BLH.grs (zadanie 4)";
constexpr const char* kNoLevellingFiles = "brak plików DELTAH.gps i BLH.grs (zadanie 4)";

// What keeps task 5 from running in a run without task 4.
const char* WhyNoLevelling(const RunRequest& request) {
  if (!Ticked(request.taskEnabled, kSatelliteLevellingTask)) return kLevellingNotAsked;
  const TaskEntry& task = TaskOf(kSatelliteLevellingTask);
  const bool vectors = FileExistsInFolder(request.workFolder, DataFileName(task.input));
  const bool points = FileExistsInFolder(request.workFolder, DataFileName(*task.pointList));
  if (!vectors && !points) return kNoLevellingFiles;
  return vectors ? kNoPointFile : kNoVectorFile;
}

// Loads the model; false when the run ends for want of a model.
bool LoadModel(const RunRequest& request, RunHost& host, ModelGrid& grid) {
  if (!FileExists(request.modelPath)) {
    host.ShowInformation(kNoModelFile + FileNameOf(request.modelPath));
    host.EndProgram();
    return false;
  }
  const std::string path = ResolvePath(request.modelPath);
  try {
    LoadModelGrid(path, grid, [&host] { host.AdvanceGauge(); });
  } catch (const Error& e) {
    std::string where = e.Line() > 0 ? ", wiersz " + std::to_string(e.Line()) : std::string();
    host.ShowInformation(kBadModelFile + FileNameOf(path) + where + " (" + e.what() + ")");
    host.EndProgram();
    return false;
  }
  host.ModelLoaded(grid.Description(), path);
  return true;
}

// Opens the files of the ticked tasks of point lines (1 to 3) whose input is
// present, so that a file that cannot be opened ends the run before any of
// them computes; then runs them, task 6, and tasks 4 and 5, in order; with
// the buffers and tables of `kept` when given, else with their own, freed as
// each task ends.
RunOutcome RunTasks(const RunRequest& request, RunHost& host, const ModelGrid& grid,
                    RunMemory* kept) {
  const std::string& folder = request.workFolder;
  auto runs = [&](const TaskEntry& task) {
    return Ticked(request.taskEnabled, task.task) && TaskInputsPresent(task, folder);
  };
  HeightShift ownShift;
  HeightShift* shift = kept != nullptr ? &kept->heightShift : &ownShift;
  const TaskContext context{grid,   request.frame,   FrameTag(request.frame),
                            folder, host,            request.threads,
                            kept,   request.heightShift, shift};
  // Task 6 reads its models before any result of the run is made.
  const bool heightSystems = runs(TaskOf(kHeightSystemsTask));
  if (heightSystems) LoadedHeightShift(context);

  TaskFiles opened[kTaskCount];
  for (const TaskEntry& task : kTaskTable) {
    if (task.kind == TaskKind::PointLines && runs(task)) {
      OpenTaskFiles(task, folder, kept, host, opened[task.task - 1]);
    }
  }
  for (const TaskEntry& task : kTaskTable) {
    if (opened[task.task - 1].input) RunPointTask(task, context, opened[task.task - 1]);
  }
  if (heightSystems) RunHeightSystemsTask(context);

  const TaskEntry& levellingTask = TaskOf(kSatelliteLevellingTask);
  const bool levelling = runs(levellingTask);
  // Task 5 adjusts what task 4 levels in the same run, with its point table.
  const bool adjustment = runs(TaskOf(kAdjustmentTask));
  if (adjustment && !levelling) return RefuseNetworkAdjustment(context, WhyNoLevelling(request));
  if (!levelling) return RunOutcome::Completed;
  LevellingTables own;
  LevellingTables& tables = kept != nullptr ? kept->levelling : own;
  RunOutcome outcome;
  {
    TaskFiles files;
    OpenTaskFiles(levellingTask, folder, kept, host, files);
    outcome = RunSatelliteLevelling(context, files, tables);
  }
  if (outcome != RunOutcome::Completed || !adjustment) return outcome;
  return RunNetworkAdjustment(context, tables);
}

}  // namespace

RunOutcome RunComputation(const RunRequest& request, RunHost& host, ModelGrid& grid) {
  if (!LoadModel(request, host, grid)) return RunOutcome::ModelMissing;
  host.HideDialog();
  return RunWithModel(request, host, grid);
}

namespace {

// RunWithModel with the buffers and tables of `kept`, or with their own.
RunOutcome RunWith(const RunRequest& request, RunHost& host, const ModelGrid& grid,
                   RunMemory* kept) {
  // Numbers are always read and written with "." as the decimal point, whatever
  // the locale: the conversions of the record and result layers never consult
  // it, so nothing is set here.

  const std::string& folder = request.workFolder;
  bool anyInput = false;
  // hn.rep is data only for task 5 asked for, which then says what it lacks.
  for (const TaskEntry& task : kTaskTable) {
    const bool counts =
        task.kind != TaskKind::NetworkAdjustment || Ticked(request.taskEnabled, task.task);
    anyInput = anyInput || (counts && TaskInputsPresent(task, folder));
  }
  if (!anyInput) {
    host.ShowInformation(kNoData);
    return RunOutcome::NoData;
  }

  RunOutcome outcome;
  try {
    outcome = RunTasks(request, host, grid, kept);
  } catch (const Error& e) {
    // A file that could not be opened, read, created or written: what other
    // tasks completed stays written, and the run does not claim success.
    host.ShowInformation(std::string(kFileError) + e.File() + " (" + e.what() + ")");
    return RunOutcome::FileError;
  }
  if (outcome != RunOutcome::Completed) return outcome;
  host.ShowMessage(kRunEnd);
  return RunOutcome::Completed;
}

}  // namespace

RunOutcome RunWithModel(const RunRequest& request, RunHost& host, const ModelGrid& grid) {
  return RunWith(request, host, grid, nullptr);
}

RunOutcome RunWithModel(const RunRequest& request, RunHost& host, const ModelGrid& grid,
                        RunMemory& memory) {
  return RunWith(request, host, grid, &memory);
}

}  // namespace qv
