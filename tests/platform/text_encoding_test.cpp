// Telling a file's encoding from its bytes, and whole files to and from text.
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win1250.h"

namespace qv {
namespace {

// Real Polish samples, long and short, as Windows-1250 writes them: every one
// must stay Windows-1250, as the system always read such files.
TEST(DetectEncoding, Windows1250PolishTextStaysWindows1250) {
  const std::vector<std::string> samples = {
      "Kraków",
      "ó",
      "ą",
      "Ł",
      "Łódź",
      "ZDRÓJ",
      "Gdańsk 52 21 30.5 18 38 42.1",
      "PUNKT_ŻÓŁW 50 03 41.2 19 56 18.7 245.120",
      "Zażółć gęślą jaźń",
      "ZAŻÓŁĆ GĘŚLĄ JAŹŃ",
      "*** Błędny rekord: x",
      " koniec obliczeń ",
      "Ś",
      "Sędziszów Małopolski\r\nŚwinoujście\r\n",
  };
  for (const std::string& utf8 : samples) {
    const std::string bytes = Utf8ToWin1250(utf8);
    ASSERT_NE(bytes, utf8) << utf8;  // the sample has a letter above ASCII
    EXPECT_EQ(DetectEncoding(bytes).encoding, TextEncoding::Windows1250) << utf8;
  }
}

TEST(DetectEncoding, Utf8TextIsUtf8) {
  const std::vector<std::string> samples = {
      "Kraków", "ó", "Ł", "Łódź", "Zażółć gęślą jaźń", "€ ř Ж 😀", "x\xC2\xA0y",
  };
  for (const std::string& s : samples) {
    const FileEncoding e = DetectEncoding(s);
    EXPECT_EQ(e.encoding, TextEncoding::Utf8) << s;
    EXPECT_FALSE(e.byteOrderMark) << s;
  }
}

TEST(DetectEncoding, AsciiEmptyMalformedAndByteOrderMark) {
  struct Case {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    bool bom;
  };
  const std::vector<Case> cases = {
      {"empty", "", TextEncoding::Windows1250, false},
      {"ascii", "P1 52 10 0.5 21 0 0\r\n", TextEncoding::Windows1250, false},
      {"bom only", "\xEF\xBB\xBF", TextEncoding::Utf8, true},
      {"bom ascii", "\xEF\xBB\xBFP1 52", TextEncoding::Utf8, true},
      {"truncated at end", "Krak\xC3", TextEncoding::Windows1250, false},
      {"overlong slash", "a\xC0\xAF", TextEncoding::Windows1250, false},
      {"overlong three", "a\xE0\x80\xAF", TextEncoding::Windows1250, false},
      {"surrogate", "a\xED\xA0\x80", TextEncoding::Windows1250, false},
      {"above U+10FFFF", "a\xF4\x90\x80\x80", TextEncoding::Windows1250, false},
      {"lone continuation", "a\x80", TextEncoding::Windows1250, false},
      {"overlong two", "a\xC1\xBF", TextEncoding::Windows1250, false},
      {"lead above U+10FFFF", "a\xF5\x80\x80\x80", TextEncoding::Windows1250, false},
      {"four cut short", "a\xF0\x9F\x98", TextEncoding::Windows1250, false},
      {"bad continuation", "\xC5P1", TextEncoding::Windows1250, false},
      {"undefined Windows-1250 byte", "P\x81", TextEncoding::Windows1250, false},
      {"bom decides", "\xEF\xBB\xBF\xB3\xF3" "d\x9F", TextEncoding::Utf8, true},
      {"bom not first", "a\xEF\xBB\xBF", TextEncoding::Utf8, false},
      {"bom cut short", "\xEF\xBB", TextEncoding::Windows1250, false},
      // Past the eight-byte fast path on both sides.
      {"utf8 after 17 ascii", std::string(17, 'a') + "\xC5\x81" + std::string(9, 'b'),
       TextEncoding::Utf8, false},
      {"bad after 17 ascii", std::string(17, 'a') + "\xC5" + std::string(9, 'b'),
       TextEncoding::Windows1250, false},
  };
  for (const Case& c : cases) {
    const FileEncoding e = DetectEncoding(c.bytes);
    EXPECT_EQ(e.encoding, c.encoding) << c.name;
    EXPECT_EQ(e.byteOrderMark, c.bom) << c.name;
  }
}

// The one documented limit of the rule: text whose only non-ASCII bytes are
// upper-case letters each followed by one continuation-range letter.
TEST(DetectEncoding, UpperCasePairsCanReadAsUtf8) {
  EXPECT_EQ(DetectEncoding(Utf8ToWin1250("MÓŁ")).encoding, TextEncoding::Utf8);
  EXPECT_EQ(DetectEncoding(Utf8ToWin1250("MÓŁ mały")).encoding, TextEncoding::Windows1250);
}

// Every one of the 256 byte values comes back unchanged from a Windows-1250
// round trip, the five undefined ones included.
TEST(FileText, EveryWindows1250ByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const FileEncoding w{TextEncoding::Windows1250, false};
  const std::string text = DecodeFileText(all, w);
  EXPECT_TRUE(IsValidUtf8(text));
  EXPECT_NE(text.find("\xEF\x9E\x81"), std::string::npos);  // U+F781 for byte 81
  const std::optional<std::string> back = EncodeFileText(text, w);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, all);
}

TEST(FileText, Utf8KeepsItsByteOrderMark) {
  const std::string withBom =
      "\xEF\xBB\xBF\xC5\x81\xC3\xB3"
      "d\xC5\xBA\r\n";
  const FileEncoding e = DetectEncoding(withBom);
  const std::string text = DecodeFileText(withBom, e);
  EXPECT_EQ(text, "Łódź\r\n");
  EXPECT_EQ(EncodeFileText(text, e), withBom);
  EXPECT_EQ(EncodeFileText(text, {TextEncoding::Utf8, false}), "Łódź\r\n");
}

TEST(FileText, CharactersWindows1250CannotHoldAreReportedNotReplaced) {
  const FileEncoding w{TextEncoding::Windows1250, false};
  struct Case {
    std::string text;
    std::optional<std::string> bytes;
    std::string reported;
  };
  const std::vector<Case> cases = {
      {"€ ř Łódź",
       std::string("\x80 \xF8 \xA3\xF3"
                   "d\x9F"),
       ""},
      {"abc Ж def", std::nullopt, "Ж"},
      {"😀", std::nullopt, "😀"},
      {"U+F780 is not a carrier: \xEF\x9E\x80", std::nullopt, "\xEF\x9E\x80"},
  };
  for (const Case& c : cases) {
    std::string reported;
    EXPECT_EQ(EncodeFileText(c.text, w, &reported), c.bytes) << c.text;
    EXPECT_EQ(reported, c.reported) << c.text;
  }
}

// A file fed in pieces is told as the whole of it is, wherever the pieces
// are cut (inside a sequence too), and the answer is final once Feed() says so.
TEST(EncodingDetector, PiecesGiveTheAnswerOfTheWholeFile) {
  const std::vector<std::string> files = {
      "",
      "P1 52 10 0.5 21 0 0\r\n",
      "\xEF\xBB\xBFP1",
      "\xEF\xBB\xBF\xA3\xF3",
      "Łódź 52 10\r\nKraków 50 3\r\n",
      Utf8ToWin1250("Łódź 52 10\r\nKraków 50 3\r\n"),
      "Zażółć gęślą jaźń € ř Ж 😀",
      "Krak\xC3",
      "Krak\xF0\x9F\x98",
      "a\xE0\x80\xAF",
      "a\xED\xA0\x80",
      "ascii then a bad byte at the very end \xFF",
      std::string(40, 'a') + "😀" + std::string(3, 'b'),
      Utf8ToWin1250("MÓŁ"),
  };
  for (const std::string& file : files) {
    const FileEncoding whole = DetectEncoding(file);
    for (size_t size = 1; size <= 7; ++size) {
      EncodingDetector detector;
      // The first piece holds three bytes at least.
      size_t at = std::min<size_t>(file.size(), 3 + size);
      bool more = detector.Feed(std::string_view(file).substr(0, at));
      for (; more && at < file.size(); at += size) {
        more = detector.Feed(std::string_view(file).substr(at, size));
      }
      const FileEncoding pieces = detector.Result();
      EXPECT_EQ(pieces.encoding, whole.encoding) << file << " in pieces of " << size;
      EXPECT_EQ(pieces.byteOrderMark, whole.byteOrderMark) << file << " in pieces of " << size;
    }
  }
}

}  // namespace
}  // namespace qv
