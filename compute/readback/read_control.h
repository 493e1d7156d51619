// How a long read of the work folder's files on a worker thread is followed
// and stopped from another thread: the reader adds the bytes it has read, the
// other thread reads the count for a progress bar and may ask the reader to
// stop, which it does at its next block of lines.
#pragma once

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

}  // namespace qv
