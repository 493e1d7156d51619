// The loop of a task over one input file, on every core: the lines are read
// in blocks, each block's data records are turned into result lines on worker
// threads, and the blocks are written out in input order.  A fixed number of
// blocks in flight bounds the memory, whatever the size of the file.  Beside
// it, the reading of a file in order on one thread, for what a task prepares
// before the loop (task 4's point table) or gathers whole (task 5's vectors).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/result_file.h"
#include "compute/tasks/task_context.h"

namespace qv {

// Appends the result line(s) of one data record (`line` as read, split into
// `fields`) to `out`: the shape of a task's `result` below.  Called on several
// threads at once: it may only read shared state.
using RecordResult =
    std::function<void(std::string_view line, const FieldList& fields, std::string& out)>;

// The threads that compute records for `requested` (0: one per core of the
// machine): the calling thread and requested − 1 workers; 1 the calling
// thread alone.
int ComputingThreads(int requested);

// The fields of the record being computed and of the next one, which the
// look-ahead sees first; one pair per computing thread.
struct FieldLists {
  FieldList current;
  FieldList next;
};

// A look-ahead that looks at nothing.
struct NoLookAhead {
  void operator()(const FieldList& /*fields*/) const {}
};

// The data records of one block (`text`, the lines ending at `ends`) turned
// into result lines appended to `out`: each record that passes the record test
// with `minimumFields` goes to `result(line, fields, out)` (a RecordResult),
// after `lookAhead(fields)` has seen the next one's fields, so that a task can
// ask the memory for what that record will read while the current one is
// computed (a hint only: it must change no result).  A template, so that the
// calls per record are the task's own code, not calls through a pointer.
template <typename Result, typename LookAhead>
void ComputeBlockRecords(std::string_view text, const std::vector<std::size_t>& ends,
                         int minimumFields, const Result& result, const LookAhead& lookAhead,
                         FieldLists& lists, std::string& out) {
  FieldList* current = &lists.current;
  FieldList* next = &lists.next;
  std::string_view waiting;  // the data record whose fields are in *current
  bool isWaiting = false;
  std::size_t start = 0;
  for (std::size_t end : ends) {
    const std::string_view line(text.data() + start, end - start);
    start = end;
    if (!IsDataRecord(*next, SplitRecord(line, *next), minimumFields)) continue;
    lookAhead(static_cast<const FieldList&>(*next));
    if (isWaiting) result(waiting, static_cast<const FieldList&>(*current), out);
    std::swap(current, next);
    waiting = line;
    isWaiting = true;
  }
  if (isWaiting) result(waiting, static_cast<const FieldList&>(*current), out);
}

// What the loop calls once per block to compute it: `compute(task, text,
// ends, lists, out)`, with `task` the caller's state.
struct BlockWork {
  void (*compute)(const void* task, std::string_view text, const std::vector<std::size_t>& ends,
                  FieldLists& lists, std::string& out);
  const void* task;
};

struct RecordBlock;

// The loop's blocks (a quarter of a megabyte of text each), kept by a caller
// that runs many tasks one after another so that they are made once.  The
// loop leaves nothing in them that a later task could read.
struct RecordBlocks {
  RecordBlocks();
  ~RecordBlocks();
  RecordBlocks(const RecordBlocks&) = delete;
  RecordBlocks& operator=(const RecordBlocks&) = delete;

  std::vector<std::unique_ptr<RecordBlock>> blocks;
};

// Reads `input` to its end in blocks, every line counting for `counter` (on
// the calling thread, so the host hears of progress there); each block goes to
// `work` on one of the computing threads (`threads` as for ComputingThreads),
// and the results are written to `output` in the order of the input.  With
// the blocks of `kept`, made there when missing.  Throws Error when reading or
// writing fails, or what `work` threw; the results of the blocks before a
// failed read or a failed block are written first.
void RunBlocks(LineReader& input, RecordCounter& counter, int threads, BlockWork work,
               ResultFile& output, RecordBlocks& kept);

// The loop of a task: RunBlocks with every block computed by
// ComputeBlockRecords with `result` and `lookAhead`.
template <typename Result, typename LookAhead>
void RunRecordBlocks(LineReader& input, int minimumFields, RecordCounter& counter, int threads,
                     const Result& result, const LookAhead& lookAhead, ResultFile& output,
                     RecordBlocks& kept) {
  struct Task {
    int minimumFields;
    const Result& result;
    const LookAhead& lookAhead;
  };
  const Task task{minimumFields, result, lookAhead};
  const BlockWork work{
      [](const void* state, std::string_view text, const std::vector<std::size_t>& ends,
         FieldLists& lists, std::string& out) {
        const Task& t = *static_cast<const Task*>(state);
        ComputeBlockRecords(text, ends, t.minimumFields, t.result, t.lookAhead, lists, out);
      },
      &task};
  RunBlocks(input, counter, threads, work, output, kept);
}

// The same without a look-ahead, with blocks of its own.
template <typename Result>
void RunRecordBlocks(LineReader& input, int minimumFields, RecordCounter& counter, int threads,
                     const Result& result, ResultFile& output) {
  RecordBlocks blocks;
  RunRecordBlocks(input, minimumFields, counter, threads, result, NoLookAhead{}, output, blocks);
}

// The data records of `input` one after another on the calling thread: every
// line counts for `counter`, each data record (the record test with
// `minimumFields`) goes to `record(line, fields)`, and the reading stops at
// once when that returns false.  Returns false when it stopped so.  For what
// must see the records in file order and may change state with each.
template <typename Record>
bool ReadRecordsInOrder(LineReader& input, int minimumFields, RecordCounter& counter,
                        Record&& record) {
  FieldList fields;
  std::string_view line;
  while (input.Next(line)) {
    counter.Count();
    if (!IsDataRecord(fields, SplitRecord(line, fields), minimumFields)) continue;
    if (!record(line, static_cast<const FieldList&>(fields))) return false;
  }
  return true;
}

}  // namespace qv
