// The writing conventions of result lines: reals by the 18-digit rounding
// rule, widths, CR LF, and the errors of writing.
#include "compute/survey_io/result_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "compute/survey_io/record.h"
#include "platform/error.h"
#include "work_folder.h"

namespace qv {
namespace {

std::string Real(long double value, int decimals) {
  std::string out = "|";  // what is already in the text stays
  AppendReal(out, value, decimals);
  EXPECT_EQ(out[0], '|');
  return out.substr(1);
}

struct RealCase {
  long double value;
  int decimals;
  std::string text;
};

TEST(AppendReal, FixedNotationHalfUpWithCarry) {
  const std::vector<RealCase> cases = {
      {0.0L, 2, "0.00"},
      {1.0L, 0, "1"},
      {123.456L, 0, "123"},
      {123.456L, 1, "123.5"},
      {-123.456L, 2, "-123.46"},
      {0.125L, 2, "0.13"},  // an exact tie goes away from zero
      {-0.125L, 2, "-0.13"},
      {2.5L, 0, "3"},
      {-2.5L, 0, "-3"},
      {0.5L, 0, "1"},
      {0.49L, 0, "0"},
      {9.995L, 2, "10.00"},
      {99.5L, 0, "100"},
      {999.9999L, 3, "1000.000"},
      {0.995L, 2, "1.00"},
      {0.0625L, 3, "0.063"},
      {0.0625L, 6, "0.062500"},
      {0.001L, 2, "0.00"},
      {0.009L, 2, "0.01"},
      {0.00001L, 3, "0.000"},
      {1e20L, 2, "100000000000000000000.00"},
      {52.0L, 3, "52.000"},
      {188130.5L, 4, "188130.5000"},
      {2.5L, -3, "3"},  // a negative count of decimals counts as none
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real(c.value, c.decimals), c.text) << c.text;
  }
}

TEST(AppendReal, TheSignFollowsTheValue) {
  const std::vector<RealCase> cases = {
      {-0.001L, 2, "-0.00"},
      {-0.004999L, 2, "-0.00"},
      {-0.005L, 2, "-0.01"},
      {-0.0L, 2, "-0.00"},
      {-0.0L, 0, "-0"},
      {-0.4L, 0, "-0"},
      {-LDBL_TRUE_MIN, 3, "-0.000"},
      {LDBL_TRUE_MIN, 3, "0.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Real(c.value, c.decimals), c.text) << c.text;
}

// The digits are first rounded to 18 significant ones; the cut works on those,
// not on the exact binary value.
TEST(AppendReal, TheEighteenDigitStageDecides) {
  const std::vector<RealCase> cases = {
      // 0.00499999999999999999957... rounds to 5.00000000000000000e-3 first.
      {std::nextafter(0.005L, 0.0L), 2, "0.01"},
      {-std::nextafter(0.005L, 0.0L), 2, "-0.01"},
      {std::nextafter(2.5L, 0.0L), 0, "3"},
      {std::nextafter(0.125L, 0.0L), 2, "0.13"},
      // ... but a value that differs within 18 digits is cut as it is.
      {0.00499999999999999L, 2, "0.00"},
      {0.0049999999999999999L, 2, "0.00"},
      // 0.1L is 0.1000000000000000000013552527...; only 18 digits are real.
      {0.1L, 25, "0.1000000000000000000000000"},
      {1.0L / 3.0L, 20, "0.33333333333333333300"},
      // 1.2345678901234567890123456789e29 has 18 digits 123456789012345679.
      {123456789012345678901234567890.0L, 0, "123456789012345679000000000000"},
      // Exact ties at the 19th digit go to the even 18th digit.
      {12345678901234567.25L, 1, "12345678901234567.2"},
      {12345678901234567.75L, 1, "12345678901234567.8"},
      {1000000000000000005.0L, 0, "1000000000000000000"},
      {1000000000000000015.0L, 0, "1000000000000000020"},
  };
  for (const auto& c : cases) EXPECT_EQ(Real(c.value, c.decimals), c.text) << c.text;
}

TEST(AppendReal, HugeValuesStayInFixedNotation) {
  std::string text = Real(LDBL_MAX, 1);
  // LDBL_MAX is 1.18973149535723176502...e4932.
  ASSERT_EQ(text.size(), 4933u + 2u);
  EXPECT_EQ(text.substr(0, 18), "118973149535723177");
  EXPECT_EQ(text.find_first_not_of('0', 18), 4933u);
  EXPECT_EQ(text.substr(4933), ".0");
  EXPECT_EQ(Real(-1e25L, 0), "-10000000000000000000000000");
}

TEST(AppendReal, NonFiniteValuesAreNamed) {
  EXPECT_EQ(Real(std::numeric_limits<long double>::infinity(), 2), "INF");
  EXPECT_EQ(Real(-std::numeric_limits<long double>::infinity(), 2), "-INF");
  EXPECT_EQ(Real(std::numeric_limits<long double>::quiet_NaN(), 2), "NAN");
}

TEST(ResultFile, WidthsRightAlignAndNeverCut) {
  struct Case {
    std::function<void(ResultFile&)> write;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {[](ResultFile& f) { f.Text("P1"); }, "P1"},
      {[](ResultFile& f) { f.Text("", 0); }, ""},
      {[](ResultFile& f) { f.Text("x", 4); }, "   x"},
      {[](ResultFile& f) { f.Text("toolong", 3); }, "toolong"},
      {[](ResultFile& f) { f.Text("\xB3\xF3\xBF", 5); }, "  \xB3\xF3\xBF"},
      {[](ResultFile& f) { f.Text("x", -2); }, "x"},
      {[](ResultFile& f) { f.Integer(-52, 5); }, "  -52"},
      {[](ResultFile& f) { f.Integer(52, 0); }, "52"},
      {[](ResultFile& f) { f.Integer(INT32_MIN, 3); }, "-2147483648"},
      {[](ResultFile& f) { f.Integer(INT32_MAX, 11); }, " 2147483647"},
      {[](ResultFile& f) { f.Real(3.14159L, 8, 3); }, "   3.142"},
      {[](ResultFile& f) { f.Real(-0.001L, 6, 2); }, " -0.00"},
      {[](ResultFile& f) { f.Real(9.995L, 4, 2); }, "10.00"},
      {[](ResultFile& f) { f.Real(12345.678L, 2, 1); }, "12345.7"},
      {[](ResultFile& f) { f.EndLine(); }, "\r\n"},
      {[](ResultFile& f) { f.Text("P1", 4).Text(" ").Real(1.5L, 5, 2).EndLine().Text("x"); },
       "  P1  1.50\r\nx"},
  };
  test::WorkFolder folder;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    ResultFile file(folder / "bln");
    cases[i].write(file);
    file.Close();
    EXPECT_EQ(folder.Read("bln"), cases[i].bytes) << "case " << i;
  }
}

TEST(ResultFile, ManyLinesArriveInOrderAndAnOldFileIsEmptied) {
  test::WorkFolder folder;
  folder.Write("bln", std::string(5000000, 'o'));
  std::string expected;
  {
    ResultFile file(folder / "bln");
    for (int i = 0; i < 200000; ++i) {
      file.Integer(i, 7).Text(" ").Real(i / 8.0L, 9, 3).EndLine();
      std::string number = std::to_string(i);
      std::string real =
          std::to_string(i / 8) + "." + std::to_string(1000 + (i % 8) * 125).substr(1);
      expected += std::string(7 - number.size(), ' ') + number + " " +
                  std::string(9 - real.size(), ' ') + real + "\r\n";
    }
    file.Close();
  }
  EXPECT_EQ(folder.Read("bln"), expected);
}

TEST(ResultFile, TheDestructorWritesWhatIsBuffered) {
  test::WorkFolder folder;
  { ResultFile(folder / "bln").Text("abc").EndLine(); }
  EXPECT_EQ(folder.Read("bln"), "abc\r\n");
}

TEST(ResultFile, AFileThatCannotBeCreatedThrows) {
  test::WorkFolder folder;
  std::filesystem::create_directory(folder / "folder");
  struct Case {
    std::string path;
    int err;
  };
  const std::vector<Case> cases = {{folder / "missing/bln", ENOENT}, {folder / "folder", EISDIR}};
  for (const auto& c : cases) {
    try {
      ResultFile file(c.path);
      ADD_FAILURE() << "created " << c.path;
    } catch (const Error& e) {
      EXPECT_EQ(e.File(), c.path);
      EXPECT_STREQ(e.what(), std::strerror(c.err));
    }
  }
}

// A result file that is a link to /dev/full: every write fails for want of
// room.  Small results fail at Close(), large ones when the buffer is written.
TEST(ResultFile, AFullDeviceIsReported) {
  test::WorkFolder folder;
  const std::string path = folder / "bln";
  std::filesystem::create_symlink("/dev/full", path);
  for (std::size_t size : {std::size_t{10}, std::size_t{3} << 20}) {
    bool thrown = false;
    ResultFile file(path);
    try {
      for (std::size_t written = 0; written < size; written += 10) file.Text("0123456789");
      file.Close();
    } catch (const Error& e) {
      thrown = true;
      EXPECT_EQ(e.File(), path);
      EXPECT_STREQ(e.what(), std::strerror(ENOSPC));
    }
    EXPECT_TRUE(thrown) << size;
    EXPECT_THROW(file.Close(), Error) << "Close() after the failure, " << size;
  }
}

TEST(ResultFile, ClosingTwiceIsHarmless) {
  test::WorkFolder folder;
  ResultFile file(folder / "bln");
  file.Text("a");
  file.Close();
  EXPECT_NO_THROW(file.Close());
  EXPECT_EQ(folder.Read("bln"), "a");
}

// A line written in place holds the bytes ResultLine writes for the same
// items, after what the text held, also for items beyond its first room
// (a long name, a real of the digit-string way) and for UTF-8 widths.
TEST(LineInPlace, WritesWhatResultLineWrites) {
  struct Items {
    std::string_view name;
    TextEncoding encoding;
    int32_t whole;
    long double value;
    int decimals;
  };
  const std::string longName(700, 'x');
  const std::vector<Items> cases = {
      {"P1", TextEncoding::Windows1250, 52, 30.12345L, 5},
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       TextEncoding::Utf8, -7, -0.00005L, 4},
      {"\xA3\xF3"
       "d\x9F",
       TextEncoding::Windows1250, INT32_MIN, 1e25L, 2},
      {longName, TextEncoding::Windows1250, INT32_MAX, 123456.789L, 12},
      {"", TextEncoding::Utf8, 0, -0.0L, 0},
      {"NaN", TextEncoding::Windows1250, 1, std::numeric_limits<long double>::quiet_NaN(), 3},
  };
  for (const Items& c : cases) {
    std::string want = "before|";
    std::string got = want;
    for (int repeat = 0; repeat < 3; ++repeat) {
      ResultLine(want)
          .Text(c.name, 16, c.encoding)
          .Text(" ")
          .Integer(c.whole, 3)
          .Text("ab", 1)
          .Real(c.value, 9, c.decimals)
          .Text("x", 5)
          .Real(c.value, 0, c.decimals)
          .EndLine();
      LineInPlace(got)
          .Text(c.name, 16, c.encoding)
          .Text(" ")
          .Integer(c.whole, 3)
          .Text("ab", 1)
          .Real(c.value, 9, c.decimals)
          .Text("x", 5)
          .Real(c.value, 0, c.decimals)
          .EndLine();
      ASSERT_EQ(got, want) << c.name;
    }
  }
}

// A real written from the text it was read from holds the bytes Real writes
// for the value read: a million and a half random texts of every shape around the
// limits (up to 18 significant digits copied, 19 converted; as many
// decimals as written, one more; signs, leading zeros, runs of nines and
// zeros), then the edges by name.
TEST(LineInPlace, RealAsReadWritesWhatRealWrites) {
  std::mt19937_64 random(20261213);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  auto check = [](const std::string& text, int width, int decimals) {
    const long double value = RealField(text);
    std::string want = "|";
    std::string got = want;
    ResultLine(want).Real(value, width, decimals);
    LineInPlace(got).RealAsRead(value, text, width, decimals);
    ASSERT_EQ(got, want) << text << " width " << width << " decimals " << decimals;
  };
  for (int n = 0; n < 1'500'000; ++n) {
    std::string text;
    const int sign = pick(0, 3);
    if (sign == 1) text += '-';
    if (sign == 2) text += '+';
    for (int k = pick(0, 2) == 0 ? pick(1, 3) : 0; k > 0; --k) text += '0';
    const int whole = pick(0, 15);
    for (int k = 0; k < whole; ++k) {
      const int kind = pick(0, 4);
      text += static_cast<char>('0' + (kind == 0 ? 9 : kind == 1 ? 0 : pick(k == 0 ? 1 : 0, 9)));
    }
    const int decimals = pick(0, 9);
    if (pick(0, 5) != 0) {
      text += '.';
      const int fraction = pick(0, decimals + 1);
      for (int k = 0; k < fraction; ++k) {
        const int kind = pick(0, 4);
        text += static_cast<char>('0' + (kind == 0 ? 9 : kind == 1 ? 0 : pick(0, 9)));
      }
    }
    if (text.find_first_of("0123456789") == std::string::npos) text += '0';
    check(text, pick(0, 20), decimals);
    if (HasFatalFailure()) return;
  }
  for (const char* text : {"0",
                           "-0",
                           "+0",
                           "-0.00000",
                           "0.",
                           ".5",
                           "-.5",
                           "00000",
                           "1.",
                           "9999999999999.99999",
                           "99999999999999.99999",
                           "1234567890123.45678",
                           "12345678901234.5678",
                           "0.00001",
                           "-0.000001",
                           "59.99999",
                           "1e1",
                           "1.5e-3",
                           "123456789012345678",
                           "1234567890123456789"}) {
    for (int decimals : {0, 5, 9}) check(text, 8, decimals);
  }
}

// Every length from none to several blocks of 16 is copied exactly, from any
// alignment, without a byte written before or after the copy.
TEST(CopyBytes, CopiesExactlyTheBytesAskedFor) {
  constexpr std::size_t kGuard = 32;
  std::string source(200, '\0');
  for (std::size_t k = 0; k < source.size(); ++k) source[k] = static_cast<char>('A' + k % 53);
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t n = 0; n <= 150; ++n) {
      std::string target(n + 2 * kGuard, '#');
      CopyBytes(target.data() + kGuard, source.data() + offset, n);
      const std::string want =
          std::string(kGuard, '#') + source.substr(offset, n) + std::string(kGuard, '#');
      ASSERT_EQ(target, want) << "offset " << offset << ", " << n << " bytes";
    }
  }
}

// A line whose items cross the end of its room at every place (a leading
// text of 0 to 600 bytes, wide alignments, reals of both ways) holds the bytes
// ResultLine writes, appended after what the text held.
TEST(LineInPlace, ItemsAcrossTheEndOfItsRoom) {
  for (std::size_t lead = 0; lead <= 600; ++lead) {
    const std::string leading(lead, 'a');
    std::string want = "before|";
    std::string got = want;
    ResultLine(want)
        .Text(leading)
        .Real(-12.345L, 20, 3)
        .Text("bc", 300)
        .Integer(123456, 8)
        .Real(1e25L, 40, 2)
        .Text("\xC5\x81\xC3\xB3", 70, TextEncoding::Utf8)
        .Real(7.5L, 3, 0)
        .EndLine();
    LineInPlace(got)
        .Text(leading)
        .Real(-12.345L, 20, 3)
        .Text("bc", 300)
        .Integer(123456, 8)
        .Real(1e25L, 40, 2)
        .Text("\xC5\x81\xC3\xB3", 70, TextEncoding::Utf8)
        .RealAsRead(7.5L, "7.5", 3, 0)
        .EndLine();
    ASSERT_EQ(got, want) << lead << " bytes in front";
  }
}

}  // namespace
}  // namespace qv
