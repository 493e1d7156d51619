// UTF-8 sequences decoded and encoded, and text counted and cut in characters.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

using namespace std::string_literals;

// One sequence at a given place: its code point and the place after it, or
// no value and the place unchanged.
TEST(DecodeUtf8, EdgesOfEachLength) {
  // On failure DecodeUtf8 must leave the place where it was. "two cut by the end" starts at 1 and
  // stays at 1.
  struct Case {
    const char* name;
    std::string text;
    std::size_t at;
    std::optional<char32_t> codePoint;
    std::size_t after;
  };
  // Worked case: at 2, lead C5 starts two bytes; payloads 5 and 1 give 5*64+1 = 0x141 (Ł), and the
  // place moves to 4. C0/C1, E0 below A0 and F0 below 90 would be overlong; ED above 9F would be a
  // surrogate; F4 above 8F would exceed U+10FFFF.
  const std::vector<Case> cases = {
      {"ascii", "A", 0, U'A', 1},
      {"nul", "\0x"s, 0, U'\0', 1},
      {"in the middle",
       "ab\xC5\x81"
       "c",
       2, U'\u0141', 4},
      {"least of two", "\xC2\x80", 0, 0x80, 2},
      {"most of two", "\xDF\xBF", 0, 0x7FF, 2},
      {"least of three", "\xE0\xA0\x80", 0, 0x800, 3},
      {"below the surrogates", "\xED\x9F\xBF", 0, 0xD7FF, 3},
      {"above the surrogates", "\xEE\x80\x80", 0, 0xE000, 3},
      {"most of three", "\xEF\xBF\xBF", 0, 0xFFFF, 3},
      {"least of four", "\xF0\x90\x80\x80", 0, 0x10000, 4},
      {"last code point", "\xF4\x8F\xBF\xBF", 0, 0x10FFFF, 4},
      {"byte-order mark", "\xEF\xBB\xBF", 0, 0xFEFF, 3},
      {"overlong slash C0", "\xC0\xAF", 0, std::nullopt, 0},
      {"overlong C1", "\xC1\xBF", 0, std::nullopt, 0},
      {"overlong three", "\xE0\x80\xAF", 0, std::nullopt, 0},
      {"overlong three at the edge", "\xE0\x9F\xBF", 0, std::nullopt, 0},
      {"overlong four", "\xF0\x8F\xBF\xBF", 0, std::nullopt, 0},
      {"first surrogate", "\xED\xA0\x80", 0, std::nullopt, 0},
      {"last surrogate", "\xED\xBF\xBF", 0, std::nullopt, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, std::nullopt, 0},
      {"lead F5", "\xF5\x80\x80\x80", 0, std::nullopt, 0},
      {"lead FF", "\xFF", 0, std::nullopt, 0},
      {"lone continuation", "\x80", 0, std::nullopt, 0},
      {"two cut by the end", "a\xC5", 1, std::nullopt, 1},
      {"three cut by the end", "\xE2\x82", 0, std::nullopt, 0},
      {"four cut by the end", "\xF0\x9F\x98", 0, std::nullopt, 0},
      {"two cut by ascii",
       "\xC5"
       "b",
       0, std::nullopt, 0},
      {"three cut by a lead", "\xE2\x82\xC5\x81", 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    std::size_t at = c.at;
    // The place is taken by reference and moved past the sequence read.
    EXPECT_EQ(DecodeUtf8(c.text, at), c.codePoint) << c.name;
    EXPECT_EQ(at, c.after) << c.name;
  }
}

// Every code point that is not a surrogate encodes to the length its range
// needs and decodes back to itself.
TEST(DecodeUtf8, EveryCodePointRoundTrips) {
  // The loop includes kLastCodePoint itself.
  for (char32_t codePoint = 0; codePoint <= kLastCodePoint; ++codePoint) {
    // Surrogates are skipped: DecodeUtf8 rejects them, as the "first surrogate" case shows, so
    // they cannot round trip.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
    std::string text;
    AppendUtf8(text, codePoint);
    // Each bound is the first code point needing one byte more: 0x7FF takes two bytes, 0x800 takes
    // three.
    const std::size_t length = codePoint < 0x80      ? 1
                               : codePoint < 0x800   ? 2
                               : codePoint < 0x10000 ? 3
                                                     : 4;
    // ASSERT stops at the first failure rather than reporting for every code point after it.
    ASSERT_EQ(text.size(), length) << static_cast<std::uint32_t>(codePoint);
    // The length read from the lead byte alone must agree with the encoder.
    ASSERT_EQ(Utf8SequenceLength(text[0]), length) << static_cast<std::uint32_t>(codePoint);
    std::size_t at = 0;
    ASSERT_EQ(DecodeUtf8(text, at), codePoint) << static_cast<std::uint32_t>(codePoint);
    ASSERT_EQ(at, length) << static_cast<std::uint32_t>(codePoint);
  }
}

// Whole texts, with a sequence before, inside and after the eight-byte runs
// of ASCII that are skipped at once.
TEST(IsValidUtf8, ValidOnlyWhenEverySequenceIs) {
  // Insertion places 0 to 20 in twenty 'a's put the sequence at, inside and after each eight-byte
  // run.
  for (std::size_t place = 0; place <= 20; ++place) {
    std::string text(20, 'a');
    EXPECT_TRUE(IsValidUtf8(text));
    // With no non-ASCII byte, FirstNonAscii gives the text's size.
    EXPECT_EQ(FirstNonAscii(text), text.size());
    text.insert(place, "\xC5\x82");
    EXPECT_TRUE(IsValidUtf8(text)) << place;
    EXPECT_EQ(FirstNonAscii(text), place);
    // Started at place + 1 it stops on the continuation byte 0x82, itself non-ASCII.
    EXPECT_EQ(FirstNonAscii(text, place + 1), place + 1);
    EXPECT_EQ(FirstNonAscii(text, place + 2), text.size());
    // In order: an overlong pair, a surrogate, a lone continuation, a lead cut short, and a value
    // above U+10FFFF.
    for (const std::string bad : {"\xC0\xAF", "\xED\xA0\x80", "\x80", "\xC5", "\xF4\x90\x80\x80"}) {
      std::string broken = text;
      broken.insert(place, bad);
      EXPECT_FALSE(IsValidUtf8(broken)) << place;
    }
  }
  EXPECT_TRUE(IsValidUtf8(""));
  // An embedded NUL is a valid one-byte sequence; the s suffix keeps it in the string.
  EXPECT_TRUE(IsValidUtf8("\0"s));
}

TEST(Utf8Characters, CountAndCutInCharacters) {
  struct Case {
    std::string text;
    size_t length;
    size_t keep;
    std::string prefix;
  };
  // Length and the cut count characters, not bytes. "ABCDEFGHIJKLMNOŁP" cut at 16 keeps Ł whole,
  // 17 bytes, while a cut never splits a sequence.
  const std::vector<Case> cases = {
      {"", 0, 3, ""},
      {"Kraków", 6, 16, "Kraków"},
      {"Kraków", 6, 5, "Krakó"},
      {"Łódź", 4, 1, "Ł"},
      {"Łódź", 4, 0, ""},
      {"ABCDEFGHIJKLMNOŁP", 17, 16, "ABCDEFGHIJKLMNOŁ"},
      {"ABCDEFGHIJKLMNOPŁ", 17, 16, "ABCDEFGHIJKLMNOP"},
      {"€😀Ж", 3, 2, "€😀"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Utf8Length(c.text), c.length) << c.text;
    EXPECT_EQ(Utf8Prefix(c.text, c.keep), c.prefix) << c.text << " " << c.keep;
  }
}
}  // namespace
}  // namespace qv
