// The files of a task of the task table, opened in one place for every task:
// its input, task 4's point list and its result.
#pragma once

#include <optional>
#include <string>

#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/result_file.h"
#include "compute/tasks/run_host.h"
#include "compute/tasks/task_table.h"

namespace qv {

struct RunMemory;

struct TaskFiles {
  std::optional<LineReader> input;
  std::optional<LineReader> pointList;  // task 4 only
  std::optional<ResultFile> result;
};

// Whether `task` has its inputs in `folder` (names matched as the run matches
// them): all of them, or for a task of two jobs the input of either.
bool TaskInputsPresent(const TaskEntry& task, const std::string& folder);

// Which job of a task: its input and result, or the second input and its
// result (task 6).
enum class TaskJob { First, Second };

// Whether the input of that job is in `folder`.
bool JobInputPresent(const TaskEntry& task, TaskJob job, const std::string& folder);

// Opens the input of `task`'s job in `folder`, then its point list, then
// creates its result (an existing one is emptied) and tells `host` that the
// result is there; reads and writes through the buffers of `memory` when
// given, else through the files' own.  Throws Error when a file cannot be
// opened or created.
void OpenTaskFiles(const TaskEntry& task, const std::string& folder, RunMemory* memory,
                   RunHost& host, TaskFiles& files, TaskJob job = TaskJob::First);

}  // namespace qv
