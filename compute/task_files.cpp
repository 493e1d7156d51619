/*
 * Checks whether a task's input files exist and opens its input, optional point list and result
 * file. When the run keeps memory, each file borrows that task's buffers; without it, each file
 * uses its own.
 */
#include "compute/task_files.h"

#include "compute/run_memory.h"
#include "platform/folder_names.h"

namespace qv {

bool TaskInputsPresent(const TaskEntry& task, const std::string& folder) {
  if (!FileExistsInFolder(folder, DataFileName(task.input))) return false;
  // Only a task with a point list (task 4) needs a second file.
  return !task.pointList || FileExistsInFolder(folder, DataFileName(*task.pointList));
}

void OpenTaskFiles(const TaskEntry& task, const std::string& folder, RunMemory* memory,
                   RunHost& host, TaskFiles& files) {
  // Tasks are numbered from 1, so task 1 uses the buffers at index 0.
  const std::size_t k = static_cast<std::size_t>(task.task - 1);
  const std::string input = ResolveInFolder(folder, DataFileName(task.input));
  if (memory != nullptr) {
    files.input.emplace(input, memory->inputs[k]);
  } else {
    files.input.emplace(input);
  }
  if (task.pointList) {
    const std::string points = ResolveInFolder(folder, DataFileName(*task.pointList));
    if (memory != nullptr) {
      files.pointList.emplace(points, memory->pointList);
    } else {
      files.pointList.emplace(points);
    }
  }
  const std::string result = ResolveInFolder(folder, DataFileName(task.result));
  if (memory != nullptr) {
    files.result.emplace(result, memory->results[k]);
  } else {
    files.result.emplace(result);
  }
  // The host learns of the result file only after it was created; if any opening above throws,
  // this call is not reached.
  host.MarkFilePresent(task.result);
}

}  // namespace qv
