// A result file: lines ending with CR LF, in the encoding of the task's input
// (Windows-1250 or UTF-8), written through a large buffer by the writing
// conventions of all result lines (result_line.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "compute/survey_io/result_line.h"
#include "platform/text_encoding.h"

namespace qv {

class ResultFile {
 public:
  // Creates `path` (an existing file is emptied); throws Error when it cannot.
  explicit ResultFile(const std::string& path);
  // The same, buffering in `buffer` (emptied first, grown when too small),
  // which the file holds until it is destroyed: a caller that writes many
  // files one after another reuses one buffer for all of them.
  ResultFile(const std::string& path, std::string& buffer);
  // Writes what is buffered and closes, without reporting errors; call Close()
  // to learn of them.
  ~ResultFile();
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // Each throws Error when the buffer fills and writing it out fails.
  ResultFile& Text(std::string_view bytes);             // unchanged
  ResultFile& Text(std::string_view bytes, int width);  // right-aligned
  ResultFile& Integer(int32_t value, int width);
  ResultFile& Real(long double value, int width, int decimals);
  ResultFile& EndLine();  // CR LF
  // Whole lines formed elsewhere (by ResultLine), unchanged; a text of 64 KB
  // or more (a block of results) goes straight to the file.
  ResultFile& Lines(std::string_view text);

  // Writes what is buffered and closes; throws Error when writing or closing
  // failed (again on every call after a failure).  Closing twice is harmless.
  void Close();
  const std::string& path() const { return path_; }

 private:
  void FlushWhenFull();
  void Flush();
  void WriteOut(const char* bytes, std::size_t size);
  std::string path_;
  int fd_ = -1;
  int error_ = 0;  // errno of the first failure, 0 while none
  std::string buffer_;
  std::string* lender_ = nullptr;  // whose buffer buffer_ is, given back at the end
};

// Begins `result` as its task's `input` began: with the UTF-8 byte-order mark
// when the input has one.  The one place a result is given the mark.
void BeginLike(const FileEncoding& input, ResultFile& result);

}  // namespace qv
