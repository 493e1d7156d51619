// The integer part of an 80-bit real made in ordinary arithmetic: the same
// whole number as the compiler's own conversion, in every rounding mode.
#include "model/truncation.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

// The compiler's conversion, which cuts toward zero whatever the mode.
long double Reference(long double v) {
  return static_cast<long double>(static_cast<int64_t>(v));
}

// Values at the edges: whole numbers, the reals either side of them, halves
// (where rounding to nearest and cutting part), and the largest magnitudes
// the cut is made for.
std::vector<long double> EdgeValues() {
  std::vector<long double> values;
  const long double wholes[] = {0.0L,        1.0L,        2.0L,        3.0L,       359.0L,
                                0x1p31L - 1, 0x1p31L,     0x1p52L,     0x1p53L,    0x1p62L,
                                0x1p63L - 1, 0x1p63L - 2, 0x1p62L + 1, 0x1p61L + 3};
  for (long double w : wholes) {
    for (long double v : {w, std::nextafter(w, 0.0L), std::nextafter(w, 0x1p64L), w + 0.5L,
                          w - 0.5L, w + 0.25L, w + 0.75L}) {
      if (v >= 0x1p63L) continue;
      values.push_back(v);
      values.push_back(-v);
    }
  }
  values.push_back(std::numeric_limits<long double>::denorm_min());
  values.push_back(std::numeric_limits<long double>::min());
  values.push_back(-std::numeric_limits<long double>::denorm_min());
  return values;
}

// Reals spread over every binary magnitude below 2^63, each with a random
// 64-bit mantissa.
std::vector<long double> RandomValues() {
  std::mt19937_64 random(5021);
  std::vector<long double> values;
  for (int exponent = -70; exponent < 63; ++exponent) {
    for (int i = 0; i < 2000; ++i) {
      const uint64_t mantissa = random() | (uint64_t{1} << 63);
      const long double v = std::ldexp(static_cast<long double>(mantissa), exponent - 63);
      values.push_back((i & 1) ? -v : v);
    }
  }
  return values;
}

class TruncationInEveryMode : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    saved_ = std::fegetround();
    ASSERT_EQ(std::fesetround(GetParam()), 0);
  }
  void TearDown() override { std::fesetround(saved_); }

 private:
  int saved_ = FE_TONEAREST;
};

TEST_P(TruncationInEveryMode, CutsTowardZeroAsTheConversionDoes) {
  std::vector<long double> values = EdgeValues();
  const std::vector<long double> random = RandomValues();
  values.insert(values.end(), random.begin(), random.end());
  int wrong = 0;
  for (long double v : values) {
    // volatile: the value must really pass through the arithmetic of the
    // mode set now, not be folded at compile time.
    volatile long double input = v;
    const long double cut = TruncateTowardZero(input);
    if (cut != Reference(v) && ++wrong <= 10) {
      ADD_FAILURE() << std::hexfloat << v << " cut to " << cut << ", expected " << Reference(v);
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST_P(TruncationInEveryMode, GivesThe32BitIntegerPart) {
  const struct {
    long double v;
    int32_t expected;
  } cases[] = {
      {0.0L, 0},
      {-0.0L, 0},
      {0.999999999999999999L, 0},
      {-0.999999999999999999L, 0},
      {1.0L, 1},
      {-1.0L, -1},
      {400.5L, 400},
      {-400.5L, -400},
      {std::nextafter(600.0L, 0.0L), 599},
      {std::nextafter(-600.0L, 0.0L), -599},
      {2147483647.75L, 2147483647},
      {-2147483648.75L, -2147483648},
  };
  for (const auto& c : cases) {
    volatile long double input = c.v;
    EXPECT_EQ(TruncateToInt32(input), c.expected) << std::hexfloat << c.v;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, TruncationInEveryMode,
                         ::testing::Values(FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO),
                         [](const ::testing::TestParamInfo<int>& mode) {
                           switch (mode.param) {
                             case FE_DOWNWARD:
                               return std::string("Downward");
                             case FE_UPWARD:
                               return std::string("Upward");
                             case FE_TOWARDZERO:
                               return std::string("TowardZero");
                             default:
                               return std::string("ToNearest");
                           }
                         });

}  // namespace
}  // namespace qv
