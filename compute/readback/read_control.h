// How a long read of the work folder's files on a worker thread is followed
// and stopped from another thread: the reader adds the bytes it has read, the
// other thread reads the count for a progress bar and may ask the reader to
// stop, which it does at its next block of lines.
#pragma once

#include <cstddef>

#include <atomic>
#include <cstdint>

namespace qv {

class ReadControl {
 public:
  // Any thread.
  void Stop() { stop_.store(true, std::memory_order_relaxed); }
  bool Stopped() const { return stop_.load(std::memory_order_relaxed); }

  // The bytes of all the files the reader is to read, told before it reads
  // them, and the bytes it has read so far.
  void AddTotal(int64_t bytes) { total_.fetch_add(bytes, std::memory_order_relaxed); }
  int64_t Total() const { return total_.load(std::memory_order_relaxed); }
  void AddBytes(int64_t bytes) { bytes_.fetch_add(bytes, std::memory_order_relaxed); }
  int64_t BytesRead() const { return bytes_.load(std::memory_order_relaxed); }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> total_{0};
  std::atomic<int64_t> bytes_{0};
};

// The lines one reader reads, told to a ReadControl: their bytes (with the
// CR LF that the program's files end lines with) every kLinesPerLook lines,
// when the reader also looks whether it is to stop, and the rest when it is
// destroyed.
class ReadProgress {
 public:
  explicit ReadProgress(ReadControl& control) : control_(control) {}
  ~ReadProgress() { control_.AddBytes(bytes_); }
  ReadProgress(const ReadProgress&) = delete;
  ReadProgress& operator=(const ReadProgress&) = delete;

  // Counts a line of `bytes` bytes (without its end); false when the reader
  // is to stop.
  bool Line(std::size_t bytes) {
    bytes_ += static_cast<int64_t>(bytes) + kLineBreakBytes;
    if (++lines_ % kLinesPerLook != 0) return true;
    control_.AddBytes(bytes_);
    bytes_ = 0;
    return !control_.Stopped();
  }

 private:
  static constexpr long kLinesPerLook = 4096;
  static constexpr int64_t kLineBreakBytes = 2;  // CR LF
  ReadControl& control_;
  int64_t bytes_ = 0;
  long lines_ = 0;
};

}  // namespace qv
