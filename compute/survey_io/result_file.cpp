#include "compute/survey_io/result_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "compute/survey_io/decimal_digits.h"
#include "platform/error.h"
#include "platform/write_all.h"

namespace qv {
namespace {

// The buffer is written out once it holds kBufferSize bytes; the room beyond
// takes the line being formed, so that it need not grow.
constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr std::size_t kLineRoom = std::size_t{1} << 16;
constexpr char kLineEnd[] = "\r\n";

// Creates `path` (an existing file is emptied) for writing.
int CreateFile(const std::string& path) {
  constexpr mode_t kNewFileMode = 0666;  // less the process's umask
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
  if (fd < 0) throw SystemError(path, errno);
  return fd;
}

}  // namespace

ResultFile::ResultFile(const std::string& path) : path_(path), fd_(CreateFile(path)) {
  buffer_.reserve(kBufferSize + kLineRoom);
}

ResultFile::ResultFile(const std::string& path, std::string& buffer)
    : path_(path), fd_(CreateFile(path)) {
  buffer_.swap(buffer);
  lender_ = &buffer;
  buffer_.clear();
  if (buffer_.capacity() < kBufferSize + kLineRoom) buffer_.reserve(kBufferSize + kLineRoom);
}

ResultFile::~ResultFile() {
  if (fd_ >= 0) {
    try {
      Flush();
    } catch (const Error&) {
      // Not reported here: Close() is the call that reports.
    }
    close(fd_);
  }
  if (lender_ != nullptr) lender_->swap(buffer_);
}

ResultFile& ResultFile::Text(std::string_view bytes) {
  ResultLine(buffer_).Text(bytes);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::Text(std::string_view bytes, int width) {
  ResultLine(buffer_).Text(bytes, width);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::Integer(int32_t value, int width) {
  ResultLine(buffer_).Integer(value, width);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::Real(long double value, int width, int decimals) {
  ResultLine(buffer_).Real(value, width, decimals);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::EndLine() {
  return Text(kLineEnd);
}

ResultFile& ResultFile::Lines(std::string_view text) {
  // A block's worth of lines goes straight to the file after what is
  // buffered: copied into the buffer it would only be written out from there.
  if (text.size() >= kLineRoom) Flush();
  if (buffer_.size() + text.size() > buffer_.capacity()) Flush();
  if (text.size() >= kLineRoom) {
    WriteOut(text.data(), text.size());
    return *this;
  }
  buffer_.append(text);
  FlushWhenFull();
  return *this;
}

void ResultFile::FlushWhenFull() {
  if (buffer_.size() >= kBufferSize) Flush();
}

void ResultFile::Flush() {
  WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

// Writes the bytes to the file; the buffer is emptied when writing fails.
void ResultFile::WriteOut(const char* bytes, std::size_t size) {
  if (error_ != 0) throw SystemError(path_, error_);
  if (const int err = WriteAll(fd_, std::string_view(bytes, size)); err != 0) {
    error_ = err;
    buffer_.clear();
    throw SystemError(path_, error_);
  }
}

void ResultFile::Close() {
  if (fd_ < 0) {
    if (error_ != 0) throw SystemError(path_, error_);
    return;
  }
  try {
    Flush();
  } catch (...) {
    close(fd_);
    fd_ = -1;
    throw;
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) {
    error_ = errno;
    throw SystemError(path_, error_);
  }
}

void BeginLike(const FileEncoding& input, ResultFile& result) {
  if (input.byteOrderMark) result.Text(kUtf8ByteOrderMark);
}

}  // namespace qv