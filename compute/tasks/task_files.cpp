/*
 * Checks whether a task's input files exist and opens them, taking the first or the second job's
 * input and result from the task's table entry. When a RunMemory is given, the files use its
 * buffers, indexed by task number minus one, so the two jobs of one task reuse the same slots.
 */
#include "compute/tasks/task_files.h"

#include "compute/tasks/run_memory.h"
#include "platform/folder_names.h"

namespace qv {

namespace {

DataFileId InputOf(const TaskEntry& task, TaskJob job) {
  return job == TaskJob::Second ? task.second->input : task.input;
}

DataFileId ResultOf(const TaskEntry& task, TaskJob job) {
  return job == TaskJob::Second ? task.second->result : task.result;
}

}  // namespace

bool JobInputPresent(const TaskEntry& task, TaskJob job, const std::string& folder) {
  // A task without a second job has no second input, so that job never counts as present.
  if (job == TaskJob::Second && !task.second) return false;
  if (!FileExistsInFolder(folder, DataFileName(InputOf(task, job)))) return false;
  // The point list is required by either job; a task without one needs only its input.
  return !task.pointList || FileExistsInFolder(folder, DataFileName(*task.pointList));
}

bool TaskInputsPresent(const TaskEntry& task, const std::string& folder) {
  return JobInputPresent(task, TaskJob::First, folder) ||
         JobInputPresent(task, TaskJob::Second, folder);
}

void OpenTaskFiles(const TaskEntry& task, const std::string& folder, RunMemory* memory,
                   RunHost& host, TaskFiles& files, TaskJob job) {
  // The two jobs of a task run one after the other and share its buffers.
  const std::size_t k = static_cast<std::size_t>(task.task - 1);
  const std::string input = ResolveInFolder(folder, DataFileName(InputOf(task, job)));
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
  const std::string result = ResolveInFolder(folder, DataFileName(ResultOf(task, job)));
  if (memory != nullptr) {
    files.result.emplace(result, memory->results[k]);
  } else {
    files.result.emplace(result);
  }
  // The host is told only after every file has opened, since a failed open throws before this
  // line.
  host.MarkFilePresent(ResultOf(task, job));
}

}  // namespace qv
