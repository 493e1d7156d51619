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
#include <vector>

#include "compute/line_reader.h"
#include "compute/record.h"
#include "compute/result_file.h"
#include "compute/task_context.h"

namespace qv {

// Appends the result line(s) of one data record (`line` as read, split into
// `fields`) to `out`.  Called on several threads at once: it may only read
// shared state.
using RecordResult =
    std::function<void(std::string_view line, const FieldList& fields, std::string& out)>;

// Sees the fields of the next data record of a block before the current one
// goes to its RecordResult, so that a task can ask the memory for what that
// record will read while the current one is computed.  A hint only: it must
// change no result.  Called on several threads at once, like RecordResult.
using RecordLookAhead = std::function<void(const FieldList& fields)>;

// The threads that compute records for `requested` (0: one per core of the
// machine): the calling thread and requested − 1 workers; 1 the calling
// thread alone.
int ComputingThreads(int requested);

// Reads `input` to its end; every line counts for `counter` (on the calling
// thread, so the host hears of progress there), every data record (the record
// test with `minimumFields`) goes to `result`, and the results are written to
// `output` in the order of the input.  `threads` as for ComputingThreads.
// Throws Error when reading or writing fails; the results of the lines read
// before a failed read are written first.
void RunRecordBlocks(LineReader& input, int minimumFields, RecordCounter& counter, int threads,
                     const RecordResult& result, ResultFile& output);
// The same, with `lookAhead` (empty: none) seeing each data record before
// the one before it is computed.
void RunRecordBlocks(LineReader& input, int minimumFields, RecordCounter& counter, int threads,
                     const RecordResult& result, const RecordLookAhead& lookAhead,
                     ResultFile& output);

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

// The same, with the blocks of `kept`, made there when missing.
void RunRecordBlocks(LineReader& input, int minimumFields, RecordCounter& counter, int threads,
                     const RecordResult& result, ResultFile& output, RecordBlocks& kept);
void RunRecordBlocks(LineReader& input, int minimumFields, RecordCounter& counter, int threads,
                     const RecordResult& result, const RecordLookAhead& lookAhead,
                     ResultFile& output, RecordBlocks& kept);

}  // namespace qv
