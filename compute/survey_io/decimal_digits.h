// The leading decimal digits of a long double, correctly rounded: the first
// stage of writing a real into a result line.
#pragma once

#include <array>
#include <cstdint>

namespace qv {

inline constexpr int kWrittenDigits = 18;

// 10^0 to 10^19, the powers of ten that fit 64 bits.
inline constexpr int kMostPowerOfTen = 19;
inline constexpr std::array<uint64_t, kMostPowerOfTen + 1> kIntegerPowersOfTen = [] {
  std::array<uint64_t, kMostPowerOfTen + 1> powers{};
  uint64_t p = 1;
  for (int n = 0; n <= kMostPowerOfTen; ++n, p *= 10) powers[n] = p;
  return powers;
}();

// "00" to "99": the decimal digits of 0 to 99 in pairs, so that digits are
// written two at a time.
inline constexpr int kDigitPairCount = 100;
struct DigitPairs {
  char text[2 * kDigitPairCount];
  constexpr DigitPairs() : text() {
    for (int k = 0; k < kDigitPairCount; ++k) {
      text[2 * k] = static_cast<char>('0' + k / 10);
      text[2 * k + 1] = static_cast<char>('0' + k % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs;

// A positive finite value as d0.d1...d17 · 10^exponent: 18 ASCII digits,
// d0 != '0', the exact value rounded to nearest (an exact tie to the even last
// digit).
struct DecimalDigits {
  char digit[kWrittenDigits];
  int exponent;
};

// `value` must be positive and finite.  Values from 1e-10 up to 1e18 are
// converted in 128-bit integer arithmetic; the others by the C++ library.
DecimalDigits SignificantDigits(long double value);

// The same 18 digits as one integer: value ≈ whole · 10^−scale with
// 10^17 <= whole < 10^18, rounded as above.  Only by the integer way: false
// (and `out` unchanged) for a value it does not take, positive and finite
// values outside 1e-10 to 1e18 among them.
struct DecimalInteger {
  uint64_t whole;
  int scale;  // 17 − the decimal exponent of the leading digit
};
bool SignificantInteger(long double value, DecimalInteger& out);

// `value` · 10^`decimals` cut to an integer by the rule of the result lines:
// first to 18 significant digits as above, then half-up at the last decimal.
// Why it is fast: for 0 < value < 10^6 and decimals <= 9 the integer comes
// straight from the exact product of the binary mantissa and 10^decimals (one
// 128-bit multiplication), rounded half-up at its binary point, without
// forming the 18 digits.  Why it is exact: rounding to 18 digits moves the
// value by at most half a unit of the 18th digit, which for such values is at
// most 0.5 · 10^(decimals − 12) of a unit of the last decimal; so it can move
// the value onto or across a half of that unit only when the exact fraction
// lies that close to one half.  There (a fraction within 2^(3·(decimals − 12))
// of the half, a wider window than needed) and for every other value it
// returns false, and the caller takes the 18-digit way.
inline constexpr int kMostDirectDecimals = 9;
bool RoundAtDecimal(long double value, int decimals, uint64_t& kept);

// The same, always by the C++ library (for the tests of the fast way).
DecimalDigits SignificantDigitsByLibrary(long double value);

}  // namespace qv
