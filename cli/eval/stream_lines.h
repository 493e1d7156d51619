// Streaming text for quavelor-eval: lines read from a file descriptor through
// a large buffer, and output collected in a large buffer that is written out
// when full and whenever the input has no bytes ready, so that a person typing
// or a program waiting for each answer gets it at once, while a file or a fast
// pipe is processed in large blocks.  A line is held in memory up to
// kMostLineBytes (its LF not counted); a longer one is given cut, and the
// rest of it is read past.  A UTF-8 byte-order mark at the very beginning
// of the input is passed over, as the tasks pass it over in their files;
// anywhere else it is text of its line.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One line of the input, without its LF (and without a CR before it).
struct InputLine {
  std::string_view text;  // the line, or its first kMostLineBytes bytes
  bool cut = false;       // the line was longer than kMostLineBytes
};

class InputLines {
 public:
  static constexpr size_t kMostLineBytes = size_t{1} << 20;

  // Reads `fd` (not owned); `name` names it in error messages.  `idle` is
  // called each time the buffered lines are used up and the input has no
  // further bytes ready, just before the read that waits for them.
  InputLines(int fd, std::string name, std::function<void()> idle);

  // The next line, valid until the next call; false at the end of the
  // input.  A last line without LF counts.  Throws Error when reading fails.
  bool Next(InputLine& line);

 private:
  bool Fill();  // false at the end of the input or when the buffer is full
  // Hands `text` out as the next line, without the byte-order mark of the
  // input's beginning.
  void Give(std::string_view text, bool cut, InputLine& line);
  bool skipping_ = false;  // reading past the rest of a cut line
  int fd_;
  std::string name_;
  std::function<void()> idle_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;  // unread bytes
  bool ended_ = false;
  long lines_ = 0;
};

class OutputBuffer {
 public:
  // Writes to `fd` (not owned); `name` names it in error messages.
  OutputBuffer(int fd, std::string name);

  // Where a line is appended; call Written() after each line.
  std::string& Text() { return buffer_; }
  void Written() {
    if (buffer_.size() >= kBufferSize) Flush();
  }
  // Writes out what is buffered; throws Error when writing fails.
  void Flush();

  static constexpr size_t kBufferSize = size_t{1} << 20;

 private:
  int fd_;
  std::string name_;
  std::string buffer_;
};

}  // namespace qv
