// The short integer way of writing a real against the digit-string way, on
// many millions of values: random ones of every magnitude a result line
// holds, and values on and next to every kind of rounding boundary (ties at
// the 19th significant digit, halves at the first dropped decimal, carries
// through nines).  Both must give the same text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "compute/survey_io/decimal_digits.h"
#include "compute/survey_io/result_file.h"

namespace qv {
namespace {

// Fewer values in the sanitizer builds, which run many times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr long kScale = 20;
#else
constexpr long kScale = 1;
#endif

long Count(long ordinary) {
  return ordinary / kScale;
}

std::string ByInteger(long double v, int decimals) {
  std::string s;
  AppendReal(s, v, decimals);
  return s;
}

std::string ByDigits(long double v, int decimals) {
  std::string s;
  AppendRealByDigits(s, v, decimals);
  return s;
}

// `v` and its neighbours up to `steps` representable values away.
template <typename Check>
void AroundValue(long double v, int steps, Check&& check) {
  long double up = v, down = v;
  check(v);
  for (int k = 0; k < steps; ++k) {
    up = std::nextafter(up, HUGE_VALL);
    down = std::nextafter(down, -HUGE_VALL);
    check(up);
    check(down);
  }
}

#define EXPECT_SAME_TEXT(v, d)                                               \
  do {                                                                       \
    const std::string fast = ByInteger(v, d), slow = ByDigits(v, d);         \
    if (fast != slow) {                                                      \
      ADD_FAILURE() << "decimals " << (d) << ": " << fast << " != " << slow; \
      return;                                                                \
    }                                                                        \
  } while (false)

TEST(RealWriterWays, RandomValuesOfEveryMagnitude) {
  std::mt19937_64 random(2026);
  for (long n = 0; n < Count(3000000); ++n) {
    const int exponent = std::uniform_int_distribution<int>(-36, 62)(random);
    long double v = std::ldexp(static_cast<long double>(random() | (1ULL << 63)), exponent - 64);
    if (random() & 1) v = -v;
    const int decimals = static_cast<int>(random() % (kFastDecimals + 1));
    EXPECT_SAME_TEXT(v, decimals);
  }
}

// (W + ½) · 10^−s for an 18-digit W: the value lies on a tie of the 18-digit
// rounding, or next to it.
TEST(RealWriterWays, NextToTiesOfTheEighteenthDigit) {
  std::mt19937_64 random(18);
  for (long n = 0; n < Count(400000); ++n) {
    const uint64_t W = 100000000000000000ULL + random() % 900000000000000000ULL;
    const int s = std::uniform_int_distribution<int>(8, 26)(random);
    const long double v = (static_cast<long double>(W) + 0.5L) / std::pow(10.0L, s);
    const int decimals = static_cast<int>(random() % (kFastDecimals + 1));
    AroundValue(v, 2, [&](long double x) { EXPECT_SAME_TEXT(x, decimals); });
  }
}

// (k + ½) · 10^−d: the first dropped decimal is a 5 followed by the value's
// other digits; with k = 10^j − 1 the raise carries through every nine.
TEST(RealWriterWays, NextToHalvesOfTheLastDecimal) {
  std::mt19937_64 random(5);
  for (long n = 0; n < Count(400000); ++n) {
    const int decimals = static_cast<int>(random() % (kFastDecimals + 1));
    const int digits = std::uniform_int_distribution<int>(1, 12)(random);
    uint64_t k = random() % static_cast<uint64_t>(std::pow(10.0L, digits));
    if (n % 8 == 0) k = static_cast<uint64_t>(std::pow(10.0L, digits)) - 1;  // all nines
    long double v = (static_cast<long double>(k) + 0.5L) / std::pow(10.0L, decimals);
    if (random() & 1) v = -v;
    AroundValue(v, 3, [&](long double x) { EXPECT_SAME_TEXT(x, decimals); });
  }
}

// The direct way of cutting at the last decimal against the digit-string way
// on the values of result lines: where it gives an integer, that integer is
// the one written, and it gives one for almost every value; just below a half
// of the last decimal, which the 18-digit rounding lifts onto the half and so
// raises, it must leave the value to the 18-digit way.
TEST(RealWriterWays, DirectCutAtTheLastDecimal) {
  std::mt19937_64 random(6);
  auto writtenInteger = [](long double v, int decimals) {
    std::string text = ByDigits(v, decimals);
    std::erase(text, '.');
    return std::stoull(text);
  };
  long taken = 0, tried = 0;
  for (long n = 0; n < Count(1000000); ++n) {
    const int decimals = static_cast<int>(random() % (kMostDirectDecimals + 1));
    const long double v =
        std::uniform_real_distribution<double>(0.0, 1e6)(random) + (random() % 1000) * 1e-12L;
    uint64_t kept = 0;
    ++tried;
    if (!RoundAtDecimal(v, decimals, kept)) continue;
    ++taken;
    ASSERT_EQ(kept, writtenInteger(v, decimals)) << static_cast<double>(v) << " " << decimals;
  }
  EXPECT_GT(taken, tried - tried / 1000);

  for (int decimals = 0; decimals <= kMostDirectDecimals; ++decimals) {
    for (uint64_t k : {0ULL, 1ULL, 12ULL, 99ULL, 12345ULL, 999999ULL}) {
      const long double half = (static_cast<long double>(k) + 0.5L) / std::pow(10.0L, decimals);
      if (!(half < 1e6L)) continue;
      AroundValue(half, 3, [&](long double x) {
        uint64_t kept = 0;
        if (RoundAtDecimal(x, decimals, kept)) {
          EXPECT_EQ(kept, writtenInteger(x, decimals)) << static_cast<double>(x);
        }
      });
      // Just below the half, within the 18-digit rounding's reach: the rule
      // raises it, the bare binary fraction would not.
      uint64_t kept = 0;
      const long double below = std::nextafter(half * (1 - 1e-19L), 0.0L);
      if (writtenInteger(below, decimals) == k + 1) {
        EXPECT_FALSE(RoundAtDecimal(below, decimals, kept)) << static_cast<double>(below);
      }
    }
  }
}

TEST(RealWriterWays, ZerosAndTheEdgesOfTheShortWay) {
  for (int decimals = 0; decimals <= kFastDecimals + 2; ++decimals) {
    for (long double v : {0.0L, -0.0L, 1e-10L, 1e18L, 5e-10L, 4e-11L, 0.5L, 9.5L, 99.5L,
                          999999999.5L, 1e-9L, 123456789012345678.0L}) {
      AroundValue(v, 2, [&](long double x) { EXPECT_SAME_TEXT(x, decimals); });
      AroundValue(-v, 2, [&](long double x) { EXPECT_SAME_TEXT(x, decimals); });
    }
  }
}

}  // namespace
}  // namespace qv
