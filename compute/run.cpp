#include "compute/run.h"

#include <optional>
#include <string>

#include "compute/anomaly_task.h"
#include "compute/height_tasks.h"
#include "compute/line_reader.h"
#include "compute/network_adjustment.h"
#include "compute/result_file.h"
#include "compute/run_memory.h"
#include "compute/satellite_levelling.h"
#include "compute/task_context.h"
#include "model/model_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

// Messages to the host, UTF-8.
constexpr const char* kNoModelFile = "*** Brak pliku: ";
constexpr const char* kBadModelFile = "*** Błędny plik modelu: ";
constexpr const char* kNoData = "*** Brak zbioru danych ";
constexpr const char* kFileError = "*** Błąd pliku: ";
constexpr const char* kRunEnd = " koniec obliczeń ";
constexpr const char* kAdjustmentWithoutLevelling =
    "*** Wyrównanie sieci niewykonane: wymaga niwelacji satelitarnej (zadanie 4) "
    "z plikami DELTAH.gps i BLH.grs";

// The files of tasks 1 to 3.
struct PointTaskFiles {
  DataFileId input;
  DataFileId result;
};
constexpr PointTaskFiles kPointTasks[3] = {
    {DataFileId::Bl, DataFileId::Bln},
    {DataFileId::BlhE, DataFileId::BlhN1},
    {DataFileId::BlhN, DataFileId::BlhE1},
};
constexpr const char* kVectors = DataFileName(DataFileId::DeltahGps);
constexpr const char* kPoints = DataFileName(DataFileId::BlhGrs);
constexpr const char* kBenchmarks = DataFileName(DataFileId::HnRep);
constexpr int kLevellingTask = 3;    // index of task 4 in TaskEnabled
constexpr int kAdjustmentIndex = 4;  // index of task 5

// The input and result of a task of 1 to 3, opened before any task runs.
struct OpenedTask {
  std::optional<LineReader> input;
  std::optional<ResultFile> result;
};

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Loads the model; false when the run ends for want of a model.
bool LoadModel(const RunRequest& request, RunHost& host, ModelGrid& grid) {
  if (!FileExists(request.ModelPath)) {
    host.ShowInformation(kNoModelFile + FileNameOf(request.ModelPath));
    host.EndProgram();
    return false;
  }
  const std::string path = ResolvePath(request.ModelPath);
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

// Opens the files of tasks 1 to 3 whose input is present, then runs the
// enabled tasks in order; with the buffers and tables of `kept` when given,
// else with their own, freed as each task ends.
RunOutcome RunTasks(const RunRequest& request, RunHost& host, const ModelGrid& grid,
                    RunMemory* kept) {
  const std::string& folder = request.WorkFolder;
  OpenedTask opened[3];
  for (int t = 0; t < 3; ++t) {
    const PointTaskFiles& files = kPointTasks[t];
    const char* input = DataFileName(files.input);
    if (!request.TaskEnabled[t] || !FileExistsInFolder(folder, input)) continue;
    const std::string result = ResolveInFolder(folder, DataFileName(files.result));
    if (kept != nullptr) {
      opened[t].input.emplace(ResolveInFolder(folder, input), kept->pointInputs[t]);
      opened[t].result.emplace(result, kept->pointResults[t]);
    } else {
      opened[t].input.emplace(ResolveInFolder(folder, input));
      opened[t].result.emplace(result);
    }
    host.MarkFilePresent(files.result);
  }

  const TaskContext context{
      grid, request.frame, FrameTag(request.frame), folder, host, request.Threads, kept};
  if (opened[0].input) RunAnomalyTask(context, *opened[0].input, *opened[0].result);
  if (opened[1].input) {
    RunHeightTask(HeightDirection::EllipsoidalToNormal, context, *opened[1].input,
                  *opened[1].result);
  }
  if (opened[2].input) {
    RunHeightTask(HeightDirection::NormalToEllipsoidal, context, *opened[2].input,
                  *opened[2].result);
  }

  const bool levelling = request.TaskEnabled[kLevellingTask] &&
                         FileExistsInFolder(folder, kVectors) &&
                         FileExistsInFolder(folder, kPoints);
  // Task 5 adjusts what task 4 levels in the same run, with its point table.
  const bool adjustment =
      request.TaskEnabled[kAdjustmentIndex] && FileExistsInFolder(folder, kBenchmarks);
  if (adjustment && !levelling) {
    host.ShowInformation(kAdjustmentWithoutLevelling);
    return RunOutcome::AdjustmentFailed;
  }
  if (!levelling) return RunOutcome::Completed;
  LevellingTables own;
  LevellingTables& tables = kept != nullptr ? kept->levelling : own;
  const RunOutcome outcome = RunSatelliteLevelling(context, tables);
  if (outcome != RunOutcome::Completed || !adjustment) return outcome;
  return RunNetworkAdjustment(context, tables);
}

}  // namespace

std::string_view FrameTag(Frame frame) {
  switch (frame) {
    case Frame::ETRF89:
      return " PL-ETRF89";
    case Frame::ETRF2000:
      return " PL-ETRF2000";
    default:
      return "";
  }
}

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

  const std::string& folder = request.WorkFolder;
  bool anyPointInput = false;
  for (const PointTaskFiles& files : kPointTasks) {
    anyPointInput = anyPointInput || FileExistsInFolder(folder, DataFileName(files.input));
  }
  if (!anyPointInput &&
      !(FileExistsInFolder(folder, kVectors) && FileExistsInFolder(folder, kPoints))) {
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
