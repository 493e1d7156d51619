// Splitting of lines into fields, the record test, the integer and real field
// rules and the conversion of point records.
#include "compute/survey_io/record.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

using namespace std::string_literals;

// Returns fields 1 through the count SplitRecord reports, so a test compares a plain vector; the
// list is read from index 1, and index 0 holds no field.
std::vector<std::string> Fields(const std::string& line) {
  FieldList list;
  int count = SplitRecord(line, list);
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.emplace_back(list[i]);
  return out;
}

TEST(FieldChar, ExactlyFiveSeparators) {
  // Each of the 256 byte values is checked: only NUL, tab, space, comma and semicolon separate,
  // and every other byte, control and high ones included, belongs to a field.
  for (int c = 0; c < 256; ++c) {
    bool separator = c == 0 || c == '\t' || c == ' ' || c == ',' || c == ';';
    EXPECT_EQ(IsFieldChar(static_cast<unsigned char>(c)), !separator) << "byte " << c;
  }
}

TEST(SplitRecord, FieldsAreRunsOfFieldCharacters) {
  struct Case {
    std::string line;
    std::vector<std::string> fields;
  };
  // A run of mixed separators counts as one break, and leading and trailing ones give no empty
  // fields; a decimal comma splits "30,5" in two. NUL bytes need the s literal to stay in the
  // line, where they separate like a space; CR, ESC, DEL and high bytes stay inside a field.
  const std::vector<Case> cases = {
      {"", {}},
      {"    ", {}},
      {" ,;\t\0 ,"s, {}},
      {"  P1 , 52;15 30.5  ", {"P1", "52", "15", "30.5"}},
      {"a", {"a"}},
      {"a,,;;b", {"a", "b"}},
      {"30,5", {"30", "5"}},
      {"a\0b"s, {"a", "b"}},
      {"\tlead trail\t", {"lead", "trail"}},
      {"-1.5e3\x1B\r\x7F|", {"-1.5e3\x1B\r\x7F|"}},
      {"\xB9\xEA\xFF \x80", {"\xB9\xEA\xFF", "\x80"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Fields(c.line), c.fields) << "line [" << c.line << "]";
}

// Lines of every length around the 16-byte steps of the split, drawn from
// the separators, field bytes (high ones among them) and runs of both, against
// the plain definition: maximal runs of field characters.
TEST(SplitRecord, AgreesWithTheDefinitionOnRandomLines) {
  std::mt19937 random(16);
  const std::string alphabet("\0\t ,;a1.-\x80\xFF\r\n"s);
  for (int n = 0; n < 200000; ++n) {
    // Lengths 0 to 69 put the end of the line before, on and after several 16-byte steps.
    const std::size_t length = random() % 70;
    std::string line;
    while (line.size() < length) {
      const char c = alphabet[random() % alphabet.size()];
      // Each byte is repeated 1 to 5 times, so long runs of one separator or one field byte
      // appear; the final resize cuts the last run at the drawn length.
      line.append(1 + random() % 5, c);
    }
    line.resize(length);
    // The expected fields by the plain definition: a separator closes a run only if it is
    // non-empty, and a run still open at the end is the last field.
    std::vector<std::string> expected;
    std::string run;
    for (char c : line) {
      if (IsFieldChar(static_cast<unsigned char>(c))) {
        run += c;
      } else if (!run.empty()) {
        expected.push_back(run);
        run.clear();
      }
    }
    if (!run.empty()) expected.push_back(run);
    // A view into a larger text, so that a read past the line's end would
    // see bytes that are not the line's.
    const std::string around = line + "xyz";
    FieldList list;
    // The trailing "xyz" are field bytes: a split that read past the view would lengthen the last
    // field or add one, and the count or a field would differ.
    const int count = SplitRecord(std::string_view(around.data(), line.size()), list);
    ASSERT_EQ(count, static_cast<int>(expected.size())) << n;
    for (int i = 1; i <= count; ++i) ASSERT_EQ(list[i], expected[i - 1]) << n << " field " << i;
  }
}

TEST(SplitRecord, FieldsBeyondTheCountReadEmptyAfterALongerLine) {
  FieldList list;
  // The list is reused: after nine fields, a two-field line must leave indices 3 to 9 reading
  // empty, as well as 0, -1 and one past kFieldListSize, so nothing of the earlier line shows
  // through.
  ASSERT_EQ(SplitRecord("a b c d e f g h i", list), 9);
  ASSERT_EQ(SplitRecord("x y", list), 2);
  EXPECT_EQ(list[2], "y");
  for (int i : {0, 3, 8, 9, -1, kFieldListSize + 1}) EXPECT_EQ(list[i], "") << i;
}

TEST(SplitRecord, LinesWithMoreFieldsThanTheListCountAllOfThem) {
  for (int n : {kFieldListSize - 1, kFieldListSize, kFieldListSize + 1, 1000000}) {
    std::string line;
    // Separators alternate between one space and ";,", so both a single and a double break occur
    // between fields.
    for (int i = 1; i <= n; ++i) line += "f" + std::to_string(i) + (i % 2 ? " " : ";,");
    FieldList list;
    // The returned count is every field of the line, even a million, while only the first
    // kFieldListSize are kept and readable.
    ASSERT_EQ(SplitRecord(line, list), n);
    EXPECT_EQ(list[1], "f1");
    EXPECT_EQ(list[std::min(n, kFieldListSize)], "f" + std::to_string(std::min(n, kFieldListSize)));
    EXPECT_EQ(list[kFieldListSize + 1], "");
  }
}

TEST(IsDataRecord, FirstFieldZeroAndMinimumCount) {
  struct Case {
    std::string line;
    int minimum;
    bool data;
  };
  // Field 1 is compared as text: only the exact "0" marks a non-data line, so "00", "0.0" and "-0"
  // are data. An empty line has no field 1 and is data when the minimum is 0. Leading separators
  // are skipped, so " ,0, 52" still starts with "0". Seven fields fail a minimum of 8; eight pass.
  const std::vector<Case> cases = {
      {"0 52 15 30 21 0 0", 2, false},
      {"0", 1, false},
      {"00 52", 2, true},
      {"0.0 52", 2, true},
      {"-0 52", 2, true},
      {"title", 2, false},
      {"P1 52", 2, true},
      {"", 2, false},
      {"", 0, true},
      {"P 52 15 30 21 0 0", 8, false},
      {"P 52 15 30 21 0 0 1", 8, true},
      {" ,0, 52", 2, false},
  };
  for (const auto& c : cases) {
    FieldList list;
    int count = SplitRecord(c.line, list);
    EXPECT_EQ(IsDataRecord(list, count, c.minimum), c.data) << "[" << c.line << "] " << c.minimum;
  }
}

TEST(NameField, KeepsTheFirstSixteenBytes) {
  // Longer names are cut to 16 bytes; names of 16 or fewer, the empty one included, are kept
  // whole.
  EXPECT_EQ(NameField("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(NameField("ABCDEFGHIJKLMNOP"), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(NameField("P1"), "P1");
  EXPECT_EQ(NameField(""), "");
}

TEST(IntegerField, AcceptedForms) {
  struct Case {
    std::string text;
    int32_t value;
  };
  // A sign may stand before a hex prefix ("-$10" gives -16) and leading zeros are unlimited in
  // both bases. The range is exactly int32: "-0x80000000" is accepted because a minus allows a
  // magnitude of 2^31.
  const std::vector<Case> cases = {
      {"0", 0},
      {"52", 52},
      {"+52", 52},
      {"-52", -52},
      {"-0", 0},
      {"007", 7},
      {"0000000000000000000000052", 52},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"0X10", 16},
      {"$aBcD", 0xABCD},
      {"-$10", -16},
      {"+0x7FFFFFFF", INT32_MAX},
      {"-0x80000000", INT32_MIN},
      {"$0", 0},
      {"$000000007fffffff", INT32_MAX},
  };
  for (const auto& c : cases) {
    // Wrapping the comparison in EXPECT_NO_THROW turns a thrown ConversionError into a failure of
    // that case instead of ending the test.
    EXPECT_NO_THROW(EXPECT_EQ(IntegerField(c.text), c.value) << c.text) << c.text;
  }
}

TEST(IntegerField, RejectedForms) {
  // Among the rejections: any space, a point or exponent, one past each end of int32, and
  // "$80000000" and "$FFFFFFFF", so hex text is not taken as two's complement. A sign after the
  // prefix, other prefixes such as "0b", "h" and "#", digit separators, non-ASCII digits and a
  // trailing NUL are refused too.
  const std::vector<std::string> cases = {
      "",          "+",          "-",          "$",           "0x",
      "x",         "X",          "52.0",       "1e1",         " 52",
      "52 ",       "5 2",        "2147483648", "-2147483649", "$80000000",
      "$FFFFFFFF", "-$80000001", "0x1G",       "--1",         "+-1",
      "$-1",       "1a",         "0b1",        "\xD9\xA1",    "99999999999999999999",
      "0xx1",      "$$1",        "0$1",        "52\0"s,       "h10",
      "#10",       "1_000",      "0x 1",       "٥",
  };
  for (const auto& text : cases) EXPECT_THROW(IntegerField(text), ConversionError) << text;
}

// The expected values are literals, rounded by the compiler.
TEST(RealField, AcceptedForms) {
  struct Case {
    std::string text;
    long double value;
  };
  // A zero mantissa gives zero for any exponent, and "1e-5000" underflows to zero and is accepted,
  // unlike the overflowing texts rejected below. The 2^64 + 1 tie resolves to 2^64, the neighbour
  // with the even last bit, and the last case is the smallest subnormal, 2^-16445.
  const std::vector<Case> cases = {
      {"30.5", 30.5L},
      {"1e1", 10.0L},
      {"1.", 1.0L},
      {".5", 0.5L},
      {"-.5", -0.5L},
      {"+1.25E+2", 125.0L},
      {"1e-2", 1e-2L},
      {"0.1", 0.1L},
      {"52", 52.0L},
      {"00052.000", 52.0L},
      {"0e999999999999", 0.0L},
      {"123456789012345678901234567890", 123456789012345678901234567890.0L},
      {"0.000000000000000000000000000000000001", 1e-36L},
      {"1.18973149535723176502e+4932", LDBL_MAX},
      {"3.36210314311209350626e-4932", LDBL_MIN},
      {"1e-5000", 0.0L},
      {"9999999999999999999", 9999999999999999999.0L},
      {"18446744073709551617", 18446744073709551616.0L},  // tie between 2^64 and 2^64+2
      {"2.0000000000000000000000000001", 2.0L},
      {"0.3e-27", 0.3e-27L},
      {"123.456e27", 123.456e27L},
      {"4.9406564584124654e-4951", 0x1p-16445L},
  };
  for (const auto& c : cases) {
    long double v = 0;
    ASSERT_NO_THROW(v = RealField(c.text)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  // The sign of a zero is kept, and 1e-4940 becomes a non-zero subnormal below LDBL_MIN instead of
  // zero.
  EXPECT_TRUE(std::signbit(RealField("-0")));
  EXPECT_TRUE(std::signbit(RealField("-0.000e5")));
  EXPECT_FALSE(std::signbit(RealField("0.0")));
  EXPECT_GT(RealField("1e-4940"), 0.0L);
  EXPECT_LT(RealField("1e-4940"), LDBL_MIN);
}

TEST(RealField, RejectedForms) {
  // Rejected: texts without a mantissa digit, an exponent without digits, a second point, comma or
  // 'd' exponent, any inf or nan spelling, hex floats and "$10", spaces, and overflow, including a
  // text only just above LDBL_MAX.
  const std::vector<std::string> cases = {
      "",        ".",
      "+",       "-",
      "e5",      ".e5",
      "1e",      "1e+",
      "1.5.2",   "1,5",
      "inf",     "-inf",
      "nan",     "NaN",
      "INF",     "infinity",
      "0x1p3",   "0x10",
      "1.5x",    " 1.5",
      "1.5 ",    "1e5000",
      "-1e5000", "1d5",
      "1_000",   "++1",
      "+-1",     "1e1.5",
      "1ee5",    "1.5e-",
      "$10",     "\xD9\xA1",
      "1\0"s,    "1e+-5",
      "e",       "-.",
      ".-5",     "1.18973149535723177e+4932",
  };
  for (const auto& text : cases) EXPECT_THROW(RealField(text), ConversionError) << text;
}

// Random decimal texts of every shape the fast conversion handles and some it
// hands on, compared with the C library's correctly rounded conversion.
TEST(RealField, AgreesWithTheLibraryConversionOnRandomTexts) {
  // A fixed seed makes a failing text reproducible; ASSERT stops at the first mismatch, so one
  // cause is not reported thousands of times.
  std::mt19937_64 random(20240611);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int n = 0; n < 300000; ++n) {
    std::string text;
    if (pick(0, 3) == 0) text += pick(0, 1) ? '-' : '+';
    int digits = pick(1, 24);
    // A point value of -1 never matches a digit index and adds no point; a value equal to digits
    // adds a trailing point.
    int point = pick(-1, digits);
    for (int i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      // Runs of zeros and nines make the exact and the halfway cases likelier.
      int kind = pick(0, 5);
      text += static_cast<char>('0' + (kind == 0 ? 0 : kind == 1 ? 9 : pick(0, 9)));
    }
    if (point == digits) text += '.';
    if (pick(0, 1)) text += "e" + std::to_string(pick(-45, 45));
    long double expected = std::strtold(text.c_str(), nullptr);
    long double actual = RealField(text);
    ASSERT_EQ(actual, expected) << text;
    // Equal values do not tell 0 from -0, so the sign bit is compared on its own.
    ASSERT_EQ(std::signbit(actual), std::signbit(expected)) << text;
  }
}

// Plain decimals, the texts of almost every record, by the thousand around
// the limit of the one-pass way (19 digits in all, leading zeros included:
// 20 take the general way), with runs of nines and zeros, compared with the
// C library's correctly rounded conversion.
TEST(RealField, PlainDecimalsAgreeWithTheLibraryConversion) {
  std::mt19937_64 random(20261213);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int n = 0; n < 1'500'000; ++n) {
    std::string text;
    const int sign = pick(0, 3);
    if (sign == 1) text += '-';
    if (sign == 2) text += '+';
    // Up to 21 digits, so plain texts fall on both sides of the 19-digit limit, with the point
    // anywhere or absent.
    const int digits = pick(1, 21);
    const int point = pick(-1, digits);  // before digit `point`; -1 or digits: none
    for (int i = 0; i < digits; ++i) {
      if (i == point) text += '.';
      const int kind = pick(0, 5);
      text += static_cast<char>('0' + (kind == 0 ? 0 : kind == 1 ? 9 : pick(0, 9)));
    }
    if (point == digits && pick(0, 1)) text += '.';
    const long double expected = std::strtold(text.c_str(), nullptr);
    const std::optional<long double> actual = ParseReal(text);
    // Every text drawn here has no exponent and is a valid number, so ParseReal must accept each
    // one.
    ASSERT_TRUE(actual.has_value()) << text;
    ASSERT_EQ(*actual, expected) << text;
    ASSERT_EQ(std::signbit(*actual), std::signbit(expected)) << text;
  }
}

// Fields 1 to 7 fill name, BDeg, BMin, BSec, LDeg, LMin and LSec; the name is cut to 16 bytes,
// integer fields take hex and signs, and fields after the seventh are ignored.
TEST(ReadPointRecord, ConvertsFieldsOneToSeven) {
  struct Case {
    std::string line;
    PointRecord expected;
  };
  const std::vector<Case> cases = {
      {"P1 52 15 30.5 21 0 0.25", {"P1", 52, 15, 30.5L, 21, 0, 0.25L}},
      {"ABCDEFGHIJKLMNOPQRST -52 $1E 1e1 0x15 -0 -.5 extra",
       {"ABCDEFGHIJKLMNOP", -52, 30, 10.0L, 21, 0, -0.5L}},
      // A decimal comma splits the seconds and shifts the later fields.
      {"P2 52 15 30,5 21 0 0", {"P2", 52, 15, 30.0L, 5, 21, 0.0L}},
  };
  for (const auto& c : cases) {
    FieldList list;
    SplitRecord(c.line, list);
    PointRecord p;
    ASSERT_NO_THROW(p = ReadPointRecord(list)) << c.line;
    EXPECT_EQ(p.name, c.expected.name) << c.line;
    EXPECT_EQ(p.BDeg, c.expected.BDeg) << c.line;
    EXPECT_EQ(p.BMin, c.expected.BMin) << c.line;
    EXPECT_EQ(p.BSec, c.expected.BSec) << c.line;
    EXPECT_EQ(p.LDeg, c.expected.LDeg) << c.line;
    EXPECT_EQ(p.LMin, c.expected.LMin) << c.line;
    EXPECT_EQ(p.LSec, c.expected.LSec) << c.line;
  }
}

TEST(ReadPointRecord, TheFirstFailingFieldThrows) {
  struct Case {
    std::string line;
    std::string failing;  // quoted in the message
  };
  // Integer fields reject "52.0", "2e1" and "0.0", real fields "30s" and "nan". A missing field
  // reads empty and is quoted as "". In the last case every field from the second on is bad, and
  // only the first, "52.0", is named.
  const std::vector<Case> cases = {
      {"P 52.0 15 30 21 0 0", "\"52.0\""}, {"P 52 x 30 21 0 0", "\"x\""},
      {"P 52 15 30s 21 0 0", "\"30s\""},   {"P 52 15 30 2e1 0 0", "\"2e1\""},
      {"P 52 15 30 21 0.0 0", "\"0.0\""},  {"P 52 15 30 21 0 nan", "\"nan\""},
      {"P 52 15 30 21 0", "\"\""},         {"P 52", "\"\""},
      {"P 52.0 x y z w v", "\"52.0\""},
  };
  for (const auto& c : cases) {
    FieldList list;
    SplitRecord(c.line, list);
    try {
      ReadPointRecord(list);
      ADD_FAILURE() << "no error for " << c.line;
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find(c.failing), std::string::npos)
          << c.line << ": " << e.what();
    }
  }
}

// The conversion without exceptions takes the records ReadPointRecord takes,
// with the same values, and no other.
TEST(ParsePointRecord, AgreesWithReadPointRecord) {
  // The lines cover valid records, each failure form above, int32 overflow, real overflow, a real
  // underflow both conversions accept, and a name of high bytes longer than 16.
  const std::vector<std::string> lines = {
      "P 52 15 30.5 21 0 0",
      "Q -1 +2 -0.25e1 $10 0x1F 59.99999",
      "P 52.0 15 30 21 0 0",
      "P 52 x 30 21 0 0",
      "P 52 15 30s 21 0 0",
      "P 52 15 30 2e1 0 0",
      "P 52 15 30 21 0.0 0",
      "P 52 15 30 21 0 nan",
      "P 52 15 30 21 0",
      "P 52",
      "P 2147483648 0 0 0 0 0",
      "P 0 0 1e5000 0 0 0",
      "P 0 0 1e-5000 0 0 .5",
      "\xB3\xF3"
      "d\x9F\xB3\xF3"
      "d\x9F\xB3\xF3"
      "d\x9Fxyz 1 2 3 4 5 6",
  };
  for (const std::string& line : lines) {
    FieldList list;
    SplitRecord(line, list);
    const std::optional<PointRecord> parsed = ParsePointRecord(list);
    // A ConversionError from ReadPointRecord requires an empty result from ParsePointRecord;
    // otherwise all seven fields must match.
    try {
      const PointRecord read = ReadPointRecord(list);
      ASSERT_TRUE(parsed.has_value()) << line;
      EXPECT_EQ(parsed->name, read.name) << line;
      EXPECT_EQ(parsed->BDeg, read.BDeg) << line;
      EXPECT_EQ(parsed->BMin, read.BMin) << line;
      EXPECT_EQ(parsed->BSec, read.BSec) << line;
      EXPECT_EQ(parsed->LDeg, read.LDeg) << line;
      EXPECT_EQ(parsed->LMin, read.LMin) << line;
      EXPECT_EQ(parsed->LSec, read.LSec) << line;
    } catch (const ConversionError&) {
      EXPECT_FALSE(parsed.has_value()) << line;
    }
  }
}

TEST(ArcSeconds, DegreesMinutesSecondsWithoutRangeTest) {
  struct Case {
    int32_t degrees, minutes;
    long double seconds, expected;
  };
  // Nothing limits minutes to 0 to 59, and each part keeps its own sign: -52·3600 + 30·60 =
  // -187200 + 1800 = -185400. For INT32_MAX in both, 2147483647·3660 = 7859790148020 is exact, and
  // 596524·3600 = 2147486400 lies above INT32_MAX.
  const std::vector<Case> cases = {
      {52, 30, 0.0L, 189000.0L},
      {52, 75, 0.0L, 191700.0L},  // the same as 53° 15′
      {53, 15, 0.0L, 191700.0L},
      {-52, 30, 0.0L, -185400.0L},
      {52, 15, 30.5L, 188130.5L},
      {0, 0, -0.25L, -0.25L},
      {0, 0, 1e-30L, 1e-30L},
      // Beyond 32 bits the sum stays exact.
      {INT32_MAX, INT32_MAX, 0.0L, 7859790148020.0L},
      {INT32_MIN, INT32_MIN, -0.5L, -7859790151680.5L},
      {596524, 0, 0.0L, 2147486400.0L},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ArcSeconds(c.degrees, c.minutes, c.seconds), c.expected)
        << c.degrees << " " << c.minutes << " " << static_cast<double>(c.seconds);
  }
}

// Where degrees·3600 + minutes·60 fits 32 bits, the angle is that 32-bit sum.
TEST(ArcSeconds, EqualsTheThirtyTwoBitSumWhereItFits) {
  struct Case {
    int32_t degrees, minutes;
  };
  // Each pair is chosen so the 32-bit sum does not overflow: 596523·3600 = 2147482800, 35791394·60
  // = 2147483640, and 596000·3600 + 31394·60 = 2147483640.
  const std::vector<Case> cases = {
      {596523, 0}, {-596523, 0}, {0, 35791394}, {0, -35791394}, {596000, 31394}, {-1, 1},
  };
  for (const auto& c : cases) {
    int32_t sum32 = c.degrees * 3600 + c.minutes * 60;
    // The fraction 0.75 is added to check that seconds join the sum exactly.
    EXPECT_EQ(ArcSeconds(c.degrees, c.minutes, 0.75L), static_cast<long double>(sum32) + 0.75L);
  }
}

}  // namespace
}  // namespace qv
