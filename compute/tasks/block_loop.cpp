#include "compute/tasks/block_loop.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

enum class BlockState { Free, Filled, Computing, Done };

struct RecordBlock {
  std::string text;               // the lines, one after another
  std::vector<std::size_t> ends;  // where each line ends in `text`
  std::string result;             // the result lines of its data records
  std::exception_ptr error;       // a failure while computing
  BlockState state = BlockState::Free;

  RecordBlock();
};

RecordBlocks::RecordBlocks() = default;
RecordBlocks::~RecordBlocks() = default;

namespace {

using Block = RecordBlock;

// A block ends after this many lines or once its text reaches this size.
constexpr int kLinesPerBlock = 4096;
constexpr std::size_t kBlockTextSize = std::size_t{1} << 18;
// Blocks in flight: enough to keep every computing thread busy while the
// oldest block waits to be written, and never more than a fixed number.
constexpr int kBlocksPerThread = 2;
constexpr int kMostBlocksInFlight = 16;

}  // namespace

RecordBlock::RecordBlock() {
  text.reserve(kBlockTextSize);
  ends.reserve(kLinesPerBlock);
}

namespace {

// The first `count` blocks of `kept`, made where missing and all free.
std::vector<std::unique_ptr<Block>>& FreeBlocks(RecordBlocks& kept, std::size_t count) {
  if (kept.blocks.size() < count) kept.blocks.resize(count);
  for (std::size_t k = 0; k < count; ++k) {
    if (!kept.blocks[k]) kept.blocks[k] = std::make_unique<Block>();
    kept.blocks[k]->state = BlockState::Free;
  }
  return kept.blocks;
}

// Reads the next lines of `input` into `block`; false when the file had no
// more lines.  A read failure is kept in `readError`, and the lines read
// before it stay in the block.
bool Fill(Block& block, LineReader& input, RecordCounter& counter, std::exception_ptr& readError) {
  block.text.clear();
  block.ends.clear();
  block.result.clear();
  block.error = nullptr;
  std::string_view line;
  try {
    while (static_cast<int>(block.ends.size()) < kLinesPerBlock &&
           block.text.size() < kBlockTextSize) {
      if (!input.Next(line)) return false;
      counter.Count();
      block.text.append(line);
      block.ends.push_back(block.text.size());
    }
  } catch (...) {
    readError = std::current_exception();
    return false;
  }
  return true;
}

void Compute(Block& block, const BlockWork& work, FieldLists& lists) {
  try {
    work.compute(work.task, block.text, block.ends, lists, block.result);
  } catch (...) {
    block.error = std::current_exception();
  }
}

void WriteOut(const Block& block, ResultFile& output) {
  if (block.error) std::rethrow_exception(block.error);
  output.Lines(block.result);
}

// The blocks in flight and the worker threads that compute them.  Blocks are
// numbered in input order; block n lives in slot n % slots.  The calling
// thread fills and writes blocks, the workers compute them; the calling
// thread computes one too rather than wait for the oldest.
class BlockPipeline {
 public:
  // `threads` >= 2 compute: the calling thread and threads − 1 workers.
  BlockPipeline(int threads, const BlockWork& work, RecordBlocks& kept)
      : slots_(std::min(kBlocksPerThread * threads + 1, kMostBlocksInFlight)),
        blocks_(FreeBlocks(kept, static_cast<std::size_t>(slots_))),
        work_(work) {
    threads_.reserve(static_cast<std::size_t>(threads - 1));
    for (int k = 1; k < threads; ++k) threads_.emplace_back([this] { Work(); });
  }

  // Stops the workers, also when the run ends by an exception.
  ~BlockPipeline() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    filled_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Run(LineReader& input, RecordCounter& counter, ResultFile& output) {
    const int64_t slots = slots_;
    std::exception_ptr readError;
    bool inputEnded = false;
    std::unique_lock lock(mutex_);
    while (true) {
      if (!inputEnded && nextFill_ - nextWrite_ < slots) {
        // Only the calling thread touches a free block.
        Block& block = Slot(nextFill_);
        lock.unlock();
        inputEnded = !Fill(block, input, counter, readError);
        lock.lock();
        if (!block.ends.empty()) {
          block.state = BlockState::Filled;
          ++nextFill_;
          filled_.notify_one();
        }
        continue;
      }
      if (nextWrite_ == nextFill_) break;
      Block& oldest = Slot(nextWrite_);
      if (oldest.state != BlockState::Done && nextCompute_ < nextFill_) {
        // Rather than wait, compute a block no worker has taken yet.
        ComputeNext(lock, *lists_);
        continue;
      }
      done_.wait(lock, [&] { return oldest.state == BlockState::Done; });
      // Only the calling thread touches a computed block.
      lock.unlock();
      WriteOut(oldest, output);
      lock.lock();
      oldest.state = BlockState::Free;
      ++nextWrite_;
    }
    if (readError) std::rethrow_exception(readError);
  }

 private:
  Block& Slot(int64_t n) { return *blocks_[static_cast<std::size_t>(n % slots_)]; }

  // Computes the next filled block with `lock` released meanwhile; called
  // with the lock held and some block waiting.
  void ComputeNext(std::unique_lock<std::mutex>& lock, FieldLists& lists) {
    Block& block = Slot(nextCompute_++);
    block.state = BlockState::Computing;
    lock.unlock();
    Compute(block, work_, lists);
    lock.lock();
    block.state = BlockState::Done;
    done_.notify_one();
  }

  void Work() {
    auto lists = std::make_unique<FieldLists>();
    std::unique_lock lock(mutex_);
    while (true) {
      filled_.wait(lock, [&] { return stop_ || nextCompute_ < nextFill_; });
      if (stop_) return;
      ComputeNext(lock, *lists);
    }
  }

  const int64_t slots_;                                                 // blocks in flight at most
  std::vector<std::unique_ptr<Block>>& blocks_;                         // the first slots_ are used
  std::unique_ptr<FieldLists> lists_ = std::make_unique<FieldLists>();  // the calling thread's
  const BlockWork work_;
  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable filled_;  // a block waits to be computed, or stop
  std::condition_variable done_;    // a block has been computed
  bool stop_ = false;
  int64_t nextFill_ = 0, nextCompute_ = 0, nextWrite_ = 0;
};

}  // namespace

int ComputingThreads(int requested) {
  if (requested > 0) return requested;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void RunBlocks(LineReader& input, RecordCounter& counter, int threads, BlockWork work,
               ResultFile& output, RecordBlocks& kept) {
  const int computing = ComputingThreads(threads);
  if (computing == 1) {
    // One thread: block after block, nothing shared.
    Block* block = FreeBlocks(kept, 1).front().get();
    auto lists = std::make_unique<FieldLists>();
    std::exception_ptr readError;
    bool more = true;
    while (more) {
      more = Fill(*block, input, counter, readError);
      Compute(*block, work, *lists);
      WriteOut(*block, output);
    }
    if (readError) std::rethrow_exception(readError);
    return;
  }
  BlockPipeline pipeline(computing, work, kept);
  pipeline.Run(input, counter, output);
}

}  // namespace qv
