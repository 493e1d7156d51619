// The encoding of a text file, told from its bytes, and the lossless conversion
// of a whole file between its bytes and UTF-8 text.
//
// The system's own files are Windows-1250.  Linux tools write UTF-8, so a file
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

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class TextEncoding { Windows1250, Utf8 };

struct FileEncoding {
  TextEncoding encoding = TextEncoding::Windows1250;
  bool byteOrderMark = false;  // the file began with EF BB BF (UTF-8 only)
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// "Windows-1250" or "UTF-8".
std::string_view EncodingName(TextEncoding encoding);

// Whether `bytes` are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The encoding of a file by the rule above.
FileEncoding DetectEncoding(std::string_view bytes);

// The same rule over a file given in pieces, one after another, so that a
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

// Counting and cutting UTF-8 text in characters: every byte that does not
// continue a sequence (80–BF) begins a character.
std::size_t Utf8Length(std::string_view text);
// The first `characters` characters of `text` (all of it when shorter).
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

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
