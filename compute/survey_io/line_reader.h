// Lines of an input file by the input rules: a line ends at LF or CR LF, a CR
// elsewhere is dropped, 0x1A ends its line (the rest of it is skipped) and, at
// the start of a line other than the first, ends the file; the last line needs
// no line break, and a line break at the end of the file opens no further
// line; an empty file is one empty line.  Lines may be of any length and hold
// any bytes.  Reads in large blocks; memory does not grow with the file, only
// with the longest line that spans blocks or holds a CR; no allocation per
// line once that buffer has grown.
//
// The reader tells its file's encoding as it opens the file, before any line
// can be read, so a UTF-8 byte-order mark is never taken for part of the first
// line, whoever reads the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace qv {

// A reader's block (1 MiB), made by the first reader that reads through it.  A
// caller that opens many files one after another may keep one and hand it to
// each of its readers in turn, so that it is made once.
struct LineBlock {
  LineBlock();
  ~LineBlock();
  LineBlock(const LineBlock&) = delete;
  LineBlock& operator=(const LineBlock&) = delete;

  std::unique_ptr<char[]> bytes;
};

class LineReader {
 public:
  // Opens `path` and tells its encoding by the platform's rule, from a first
  // pass over the file (it stops early at the first bytes that are not UTF-8);
  // a pipe, which cannot be read twice, is Windows-1250.  A UTF-8 byte-order
  // mark is skipped, so it is no part of the first line.  Throws Error (with
  // the system's reason) when the file cannot be opened or read, or is a
  // folder.
  explicit LineReader(const std::string& path);
  // The same, reading through `block` (made there when missing), which must
  // outlive the reader and serve no other reader meanwhile.
  LineReader(const std::string& path, LineBlock& block);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The file's encoding, and whether it began with the byte-order mark.
  const FileEncoding& Encoding() const;

  // The next line as read (line breaks removed), valid until the next call;
  // false when the file has no more lines.  Throws Error (with the number of
  // the line being read) when reading fails.
  bool Next(std::string_view& line);

  // 1-based number of the line last returned; 0 before the first.
  long LineNumber() const;
  const std::string& path() const;

  // Closes the file; Next() then returns false.  Also done by the destructor.
  void Close();

 private:
  void Open(const std::string& path, char* block);

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
