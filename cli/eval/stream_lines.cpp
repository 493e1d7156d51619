#include "cli/eval/stream_lines.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/utf8.h"
#include "platform/write_all.h"

namespace qv {
namespace {

// Whether a read of `fd` would return at once (bytes, the end, or an error).
bool BytesReady(int fd) {
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    const int n = poll(&p, 1, 0);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return true;  // let the read report it
  }
}

}  // namespace

InputLines::InputLines(int fd, std::string name, std::function<void()> idle)
    : fd_(fd), name_(std::move(name)), idle_(std::move(idle)), buffer_(kMostLineBytes + 1) {}

bool InputLines::Next(InputLine& line) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const void* lf = std::memchr(start, '\n', end_ - begin_);
    if (skipping_) {
      // The rest of a cut line: up to its LF.
      if (lf != nullptr) {
        begin_ += static_cast<size_t>(static_cast<const char*>(lf) - start) + 1;
        skipping_ = false;
        continue;
      }
      begin_ = end_;
      if (ended_ || !Fill()) return false;
      continue;
    }
    if (lf != nullptr) {
      size_t length = static_cast<size_t>(static_cast<const char*>(lf) - start);
      begin_ += length + 1;
      if (length > 0 && start[length - 1] == '\r') --length;
      Give({start, length}, false, line);
      return true;
    }
    if (begin_ == 0 && end_ == buffer_.size()) {
      // A whole buffer without LF: the line is longer than the limit.
      Give({buffer_.data(), kMostLineBytes}, true, line);
      begin_ = end_;
      skipping_ = true;
      return true;
    }
    if (ended_ || !Fill()) {
      if (begin_ == end_) return false;
      size_t length = end_ - begin_;
      if (buffer_[end_ - 1] == '\r') --length;
      Give({buffer_.data() + begin_, length}, false, line);
      begin_ = end_;
      return true;
    }
  }
}

void InputLines::Give(std::string_view text, bool cut, InputLine& line) {
  // The mark of UTF-8 is no part of the first field.
  if (lines_ == 0 && text.starts_with(kUtf8ByteOrderMark)) {
    text.remove_prefix(kUtf8ByteOrderMark.size());
  }
  line = {text, cut};
  ++lines_;
}

bool InputLines::Fill() {
  // Keep the unfinished line at the front.
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) return true;  // full: Next() cuts the line
  if (!BytesReady(fd_)) idle_();
  for (;;) {
    const ssize_t n = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<size_t>(n);
      return true;
    }
    if (n == 0) {
      ended_ = true;
      return false;
    }
    if (errno != EINTR) throw SystemError(name_, errno, lines_ + 1);
  }
}

OutputBuffer::OutputBuffer(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  buffer_.reserve(kBufferSize + InputLines::kMostLineBytes);
}

void OutputBuffer::Flush() {
  const int err = WriteAll(fd_, buffer_);
  buffer_.clear();
  if (err != 0) throw SystemError(name_, err);
}

}  // namespace qv
