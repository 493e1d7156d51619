// UTF-8, the encoding of the desktop, the console and of some of the files the
// program reads: the one decoder of a sequence (strict: overlong forms,
// surrogates and code points above U+10FFFF are not UTF-8), the encoder, and
// counting and cutting text in characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char32_t kLastCodePoint = 0x10FFFF;

// The code point of the well-formed sequence that begins at text[at], and
// `at` moved past it; no value, and `at` unchanged, when the bytes there are
// not UTF-8 (a byte that begins no sequence, a sequence cut short, an overlong
// form, a surrogate, a code point above U+10FFFF).
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at);

// Appends code point `codePoint` (at most U+10FFFF, not a surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Whether `bytes` are well-formed UTF-8 throughout.
bool IsValidUtf8(std::string_view bytes);

// The index of the first byte above 0x7F at or after `from`, or bytes.size().
std::size_t FirstNonAscii(std::string_view bytes, std::size_t from = 0);

// Whether `c` can only continue a sequence (80–BF).
inline bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The bytes of the sequence that a byte `lead` begins, by its high bits alone
// (1 for ASCII and for a byte that begins none).
std::size_t Utf8SequenceLength(char lead);

// Counting and cutting UTF-8 text in characters: every byte that does not
// continue a sequence (80–BF) begins a character.
std::size_t Utf8Length(std::string_view text);
// The first `characters` characters of `text` (all of it when shorter).
std::string_view Utf8Prefix(std::string_view text, std::size_t characters);

}  // namespace qv
