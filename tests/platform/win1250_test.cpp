// Windows-1250 text to and from UTF-8.
#include "platform/win1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/utf8.h"

namespace qv {
namespace {

using namespace std::string_literals;

// The Polish letters and their Windows-1250 bytes.
TEST(Win1250, PolishLettersBothWays) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"ą", "\xB9"},
      {"ć", "\xE6"},
      {"ę", "\xEA"},
      {"ł", "\xB3"},
      {"ń", "\xF1"},
      {"ó", "\xF3"},
      {"ś", "\x9C"},
      {"ź", "\x9F"},
      {"ż", "\xBF"},
      {"Ą", "\xA5"},
      {"Ć", "\xC6"},
      {"Ę", "\xCA"},
      {"Ł", "\xA3"},
      {"Ń", "\xD1"},
      {"Ó", "\xD3"},
      {"Ś", "\x8C"},
      {"Ź", "\x8F"},
      {"Ż", "\xAF"},
      {" koniec obliczeń ", " koniec oblicze\xF1 "},
      {"*** Błędny rekord: ",
       "*** B\xB3\xEA"
       "dny rekord: "},
      {"€ „cudzysłów”",
       "\x80 \x84"
       "cudzys\xB3\xF3w\x94"},
      {"", ""},
      {"a\0b"s, "a\0b"s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToWin1250(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(Win1250ToUtf8(c.bytes), c.utf8) << c.utf8;
  }
}

TEST(Win1250, EveryDefinedByteRoundTrips) {
  const std::string undefined = "\x81\x83\x88\x90\x98";
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Win1250ToUtf8(byte);
    if (undefined.find(static_cast<char>(b)) != std::string::npos) {
      EXPECT_EQ(utf8, "?") << "byte " << b;
    } else {
      EXPECT_EQ(Utf8ToWin1250(utf8), byte) << "byte " << b;
      EXPECT_EQ(utf8.size() == 1, b < 0x80) << "byte " << b;
    }
  }
}

TEST(Win1250, WhatTheCodePageCannotHoldBecomesAQuestionMark) {
  struct Case {
    std::string utf8;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"Жук", "???"},         // Cyrillic
      {"日本", "??"},         // one '?' per character
      {"a😀b", "a?b"},         // four-byte sequence
      {"ñandú", "?and\xFA"},  // ñ is not in the code page, ú is
      {"a\xFF"
       "b",
       "a?b"},          // a byte that starts no sequence
      {"a\xC5", "a?"},  // a sequence cut short at the end
      {"\xC5"
       "b",
       "?b"},  // ... and in the middle
      {"\xE2\x82", "??"},
      // Not UTF-8 although shaped like it: each of its bytes.
      {"a\xC0\xAF"
       "b",
       "a??b"},                      // overlong '/'
      {"\xED\xA0\x80", "???"},       // a surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
      {"\xEF\x9E\x81", "?"},         // private use, not byte 81
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToWin1250(c.utf8), c.bytes) << c.utf8;
  EXPECT_EQ(Win1250ToUtf8("a\x81\x83\x88\x90\x98z"), "a?????z");
}

// The system's converter, for the test below: one character at a time.
class SystemConverter {
 public:
  SystemConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~SystemConverter() {
    if (Usable()) iconv_close(cd_);
  }
  SystemConverter(const SystemConverter&) = delete;
  SystemConverter& operator=(const SystemConverter&) = delete;
  bool Usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // `in` converted whole, or no value when the converter refuses it.
  std::optional<std::string> Convert(std::string in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[16];
    char* src = in.data();
    size_t left = in.size();
    char* dst = out;
    size_t room = sizeof out;
    if (iconv(cd_, &src, &left, &dst, &room) == static_cast<size_t>(-1) || left != 0) {
      return std::nullopt;
    }
    return std::string(out, static_cast<size_t>(dst - out));
  }

 private:
  iconv_t cd_;
};

// The table against the system's own converter: every byte one way, every
// code point the other.
TEST(Win1250, TheTableIsTheSystemsCodePage) {
  SystemConverter toUtf8("UTF-8", "WINDOWS-1250");
  SystemConverter fromUnicode("WINDOWS-1250", "UTF-32LE");
  ASSERT_TRUE(toUtf8.Usable());
  ASSERT_TRUE(fromUnicode.Usable());
  int defined = 0;
  for (int b = 0; b < 256; ++b) {
    const std::optional<std::string> system = toUtf8.Convert(std::string(1, static_cast<char>(b)));
    const std::optional<char32_t> codePoint = Windows1250CodePoint(static_cast<unsigned char>(b));
    ASSERT_EQ(codePoint.has_value(), system.has_value()) << "byte " << b;
    if (!codePoint) continue;
    ++defined;
    std::string utf8;
    AppendUtf8(utf8, *codePoint);
    EXPECT_EQ(utf8, *system) << "byte " << b;
    EXPECT_EQ(Win1250ToUtf8(std::string(1, static_cast<char>(b))), *system) << "byte " << b;
  }
  EXPECT_EQ(defined, 256 - 5);
  int held = 0;
  for (char32_t codePoint = 0; codePoint <= kLastCodePoint; ++codePoint) {
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
    std::string utf32(4, '\0');
    for (int i = 0; i < 4; ++i) utf32[i] = static_cast<char>((codePoint >> (8 * i)) & 0xFF);
    const std::optional<std::string> system = fromUnicode.Convert(utf32);
    const std::optional<unsigned char> byte = Windows1250Byte(codePoint);
    // The system's converter drops the tag characters (U+E0000 to U+E007F)
    // without a byte: the code page has none of them either.
    const bool systemHolds = system.has_value() && !system->empty();
    ASSERT_EQ(byte.has_value(), systemHolds)
        << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
    if (!byte) continue;
    ++held;
    EXPECT_EQ(std::string(1, static_cast<char>(*byte)), *system)
        << "U+" << std::hex << static_cast<std::uint32_t>(codePoint);
  }
  EXPECT_EQ(held, defined);
}

TEST(Win1250, LongTextsConvertWhole) {
  std::string bytes;
  std::string utf8;
  for (int i = 0; i < 10000; ++i) {
    bytes += "\xB3\xF3\xBF\xEA=";
    utf8 += "łóżę=";
  }
  EXPECT_EQ(Win1250ToUtf8(bytes), utf8);
  EXPECT_EQ(Utf8ToWin1250(utf8), bytes);
}

}  // namespace
}  // namespace qv
