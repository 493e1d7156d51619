/*
 * Strict UTF-8 decoding and encoding, plus fast scanning and counting in characters. DecodeUtf8
 * checks a lead with LeadOf, then each continuation byte, then the decoded value against the
 * overlong, surrogate and upper limits. IsValidUtf8 alternates FirstNonAscii, which skips ASCII
 * eight bytes at a time, with DecodeUtf8 at each high byte. Utf8SequenceLength, Utf8Length and
 * Utf8Prefix look only at high bits and validate nothing.
 */
#include "platform/utf8.h"

#include <cstdint>
#include <cstring>

namespace qv {
namespace {

constexpr unsigned char kFirstHighByte = 0x80;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
// Bit 7 of each of eight bytes: a word that gives zero under this mask is all ASCII.
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// What a lead byte announces: the length of its sequence, the payload bits of
// the lead itself and the least code point that needs this many bytes.
struct Lead {
  std::size_t bytes;
  char32_t payload;
  // E0 A0 80 decodes to U+0800, the least three-byte value; E0 9F BF would give U+07FF and is
  // rejected as overlong.
  char32_t least;
};

// C0 and C1 could only begin overlong two-byte forms, F5–FF code points above
// U+10FFFF: neither begins a sequence.
std::optional<Lead> LeadOf(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return Lead{2, c & 0x1Fu, 0x80};
  if (c >= 0xE0 && c <= 0xEF) return Lead{3, c & 0x0Fu, 0x800};
  if (c >= 0xF0 && c <= 0xF4) return Lead{4, c & 0x07u, 0x10000};
  return std::nullopt;
}

}  // namespace

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& at) {
  // `at` must be below text.size(); this first byte is read without a check.
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < kFirstHighByte) {
    at += 1;
    return c;
  }
  const std::optional<Lead> lead = LeadOf(c);
  // The length test comes before any continuation byte is read, so a sequence cut by the end of
  // the text fails without reading past it.
  if (!lead || at + lead->bytes > text.size()) return std::nullopt;
  char32_t codePoint = lead->payload;
  for (std::size_t i = 1; i < lead->bytes; ++i) {
    const char d = text[at + i];
    if (!IsUtf8Continuation(d)) return std::nullopt;
    // Each continuation adds six bits: C3 A9 gives (0x03 << 6) | 0x29, which is U+00E9.
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(d) & 0x3Fu);
  }
  // F4 90 80 80 decodes above U+10FFFF and ED A0 80 to a surrogate; both leads pass LeadOf, so
  // they are caught only here.
  if (codePoint < lead->least || codePoint > kLastCodePoint ||
      (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate)) {
    return std::nullopt;
  }
  at += lead->bytes;
  return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  const char32_t cp = codePoint;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    // U+20AC, for example, becomes E2 82 AC: 0xE0 | 0x2, then 0x80 | 0x02, then 0x80 | 0x2C.
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Eight bytes at a time: ASCII runs are most of every data file.
std::size_t FirstNonAscii(std::string_view bytes, std::size_t from) {
  std::size_t i = from;
  // Whole words are tested while eight bytes remain; the first word with a high bit stops the
  // loop, and the byte loop below finds that byte inside it or covers the tail.
  for (; i + sizeof(std::uint64_t) <= bytes.size(); i += sizeof(std::uint64_t)) {
    std::uint64_t word;
    // memcpy avoids an unaligned load; byte order does not matter, as only whether some bit 7 is
    // set is tested.
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (word & kHighBits) break;
  }
  while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < kFirstHighByte) ++i;
  return i;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = FirstNonAscii(bytes);
  while (at < bytes.size()) {
    if (!DecodeUtf8(bytes, at)) return false;
    // The ASCII scan resumes right after each decoded sequence.
    at = FirstNonAscii(bytes, at);
  }
  return true;
}

std::size_t Utf8SequenceLength(char lead) {
  const auto c = static_cast<unsigned char>(lead);
  // Only the high bits count: C0, C1 and F5 to FF report lengths too although they begin no valid
  // sequence, and a continuation byte reports 1.
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  // Counts the bytes outside 80 to BF, so malformed text is counted by its lead bytes, not
  // checked.
  for (char c : text) n += !IsUtf8Continuation(c);
  return n;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsUtf8Continuation(text[i])) continue;
    // Returns at the start of the character after the last one wanted, so a multi-byte character
    // is never cut; zero characters gives the empty view.
    if (seen == characters) return text.substr(0, i);
    ++seen;
  }
  return text;
}

}  // namespace qv
