// The encoding of a text file, told from its bytes, and the lossless conversion
// of a whole file between its bytes and UTF-8 text.
//
// The system's own files are Windows-1250 (platform/win1250.h).  Linux tools write UTF-8, so a file
// is taken as UTF-8 when its bytes are valid UTF-8 and hold at least one byte
// above 0x7F (or begin with the UTF-8 byte-order mark); every other file is
// Windows-1250.  Pure ASCII reads the same either way.
//
// Why real Windows-1250 Polish text is not mistaken for UTF-8: in UTF-8 a byte
// 0x80–0xBF only continues a sequence, a byte 0xC2–0xDF must be followed by
// exactly one such byte and a byte 0xE0–0xEF by two.  The Polish lower-case
// letters in Windows-1250 are ą B9, ł B3, ś 9C, ź 9F, ż BF (continuation bytes,
// invalid after an ASCII letter or at the start of a word) and ć E6, ę EA,
// ń F1, ó F3 (lead bytes of three- or four-byte sequences, invalid when an
// ASCII letter or another Polish letter of the lead kind follows).  So any
// line with a lower-case Polish letter breaks UTF-8; only text whose every
// non-ASCII byte is an upper-case letter C0–DF directly followed by one of
// 80–BF (say "ÓŁ", D3 A3) could be valid UTF-8, which real names and
// descriptions practically never are throughout a whole file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/utf8.h"

namespace qv {

enum class TextEncoding { Windows1250, Utf8 };

struct FileEncoding {
  TextEncoding encoding = TextEncoding::Windows1250;
  bool byteOrderMark = false;  // the file began with EF BB BF (UTF-8 only)
};

// "Windows-1250" or "UTF-8".
std::string_view EncodingName(TextEncoding encoding);

// The encoding of a file by the rule above, told by an EncodingDetector fed
// the whole file at once.
FileEncoding DetectEncoding(std::string_view bytes);

// The rule above over a file given in pieces, one after another, so that a
// large file is told without being held whole.  The first piece holds the
// file's first three bytes (when it has them).  Feed() returns false once the
// answer can no longer change (a byte-order mark, or bytes that are not
// UTF-8); the rest of the file need not be fed.
class EncodingDetector {
 public:
  bool Feed(std::string_view piece);
  // The encoding of all that was fed, the whole file.
  FileEncoding Result() const;

 private:
  bool started_ = false;
  bool decided_ = false;
  bool highByte_ = false;
  FileEncoding result_;
  std::string pending_;  // a sequence cut at the end of the last piece
};

// The file's bytes as UTF-8 text, without the byte-order mark.  Windows-1250
// bytes that the code page leaves undefined (81, 83, 88, 90, 98) become the
// private-use characters U+F781, U+F783, U+F788, U+F790, U+F798, so that
// saving the text again gives the same bytes back.
std::string DecodeFileText(std::string_view bytes, FileEncoding encoding);

// UTF-8 text as the file's bytes (with the byte-order mark when the encoding
// has one).  For Windows-1250, the first character the code page cannot hold
// makes the result empty and is reported in `unrepresentable` (as UTF-8);
// nothing is replaced.  Malformed UTF-8 in `text` is written as '?'.
std::optional<std::string> EncodeFileText(std::string_view text, FileEncoding encoding,
                                          std::string* unrepresentable = nullptr);

}  // namespace qv
