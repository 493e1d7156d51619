// The Windows-1250 code page, one of the two encodings of the files the
// program reads and writes (the other is UTF-8; platform/text_encoding.h tells
// them apart file by file): its table, and text converted between it and
// UTF-8, the encoding of the desktop and the console.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// The code point of byte `byte`; bytes below 0x80 are ASCII.  No value for
// the five bytes the code page leaves undefined: 81, 83, 88, 90, 98.
std::optional<char32_t> Windows1250CodePoint(unsigned char byte);

// The byte that holds code point `codePoint`; no value when the code page has
// no such character.
std::optional<unsigned char> Windows1250Byte(char32_t codePoint);

// Windows-1250 bytes to UTF-8.  The five undefined bytes become '?'.  NUL
// bytes are kept.
std::string Win1250ToUtf8(std::string_view bytes);

// UTF-8 text to Windows-1250 bytes.  A character that the code page cannot
// hold becomes '?', and so does every byte that is not part of a well-formed
// UTF-8 sequence.
std::string Utf8ToWin1250(std::string_view text);

}  // namespace qv
