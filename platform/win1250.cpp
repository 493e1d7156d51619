/*
 * Converts between Windows-1250 bytes and Unicode code points by one fixed table. Lookups from
 * byte to code point index kUpperHalf directly; lookups back use kByCodePoint, built from the same
 * table at compile time and sorted so that lower_bound can search it. Win1250ToUtf8 and
 * Utf8ToWin1250 put '?' for anything with no counterpart, so unlike DecodeFileText and
 * EncodeFileText they can lose bytes.
 */
#include "platform/win1250.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

#include "platform/utf8.h"

namespace qv {
namespace {

constexpr unsigned char kFirstHighByte = 0x80;
constexpr std::size_t kHighBytes = 128;

// Bytes 80–FF; 0 marks the undefined ones.
constexpr std::array<char32_t, kHighBytes> kUpperHalf = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

// Counted from the table itself, so the back table's size follows any change to its zeros.
constexpr std::size_t kDefinedHighBytes = static_cast<std::size_t>(
    kHighBytes - std::count(kUpperHalf.begin(), kUpperHalf.end(), char32_t{0}));

using Entry = std::pair<char32_t, unsigned char>;

// The defined upper half ordered by code point, for the way back.
constexpr std::array<Entry, kDefinedHighBytes> kByCodePoint = [] {
  // Filled in byte order, then sorted by code point; std::sort is constexpr from C++20 on, so all
  // of this runs at compile time.
  std::array<Entry, kDefinedHighBytes> entries{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kHighBytes; ++i) {
    if (kUpperHalf[i] != 0) {
      // Index i stands for byte 0x80 + i.
      entries[n++] = {kUpperHalf[i], static_cast<unsigned char>(kFirstHighByte + i)};
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}();

}  // namespace

std::optional<char32_t> Windows1250CodePoint(unsigned char byte) {
  // Bytes below 0x80 are ASCII and stand for themselves.
  if (byte < kFirstHighByte) return byte;
  const char32_t codePoint = kUpperHalf[byte - kFirstHighByte];
  if (codePoint == 0) return std::nullopt;
  return codePoint;
}

std::optional<unsigned char> Windows1250Byte(char32_t codePoint) {
  // Code points below 0x80 map straight to the byte; every other one is searched in the sorted
  // table.
  if (codePoint < kFirstHighByte) return static_cast<unsigned char>(codePoint);
  const auto found =
      std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), codePoint,
                       [](const Entry& entry, char32_t wanted) { return entry.first < wanted; });
  // lower_bound gives the first entry not below codePoint, and the equality test turns away a near
  // miss.
  if (found == kByCodePoint.end() || found->first != codePoint) return std::nullopt;
  return found->second;
}

std::string Win1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const std::optional<char32_t> codePoint = Windows1250CodePoint(static_cast<unsigned char>(c));
    if (codePoint) {
      AppendUtf8(out, *codePoint);
    } else {
      // Undefined bytes become '?', so this conversion does not keep them.
      out.push_back('?');
    }
  }
  return out;
}

std::string Utf8ToWin1250(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::optional<char32_t> codePoint = DecodeUtf8(text, at);
    if (!codePoint) {
      out.push_back('?');
      // A malformed sequence moves on one byte, so each bad byte gives one '?'; valid characters
      // outside the code page also become '?'.
      ++at;
      continue;
    }
    const std::optional<unsigned char> byte = Windows1250Byte(*codePoint);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
  }
  return out;
}

}  // namespace qv
