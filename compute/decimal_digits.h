// The leading decimal digits of a long double, correctly rounded: the first
// stage of writing a real into a result line.
#pragma once

#include <cstdint>

namespace qv {

inline constexpr int kWrittenDigits = 18;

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

// The same, always by the C++ library (for the tests of the fast way).
DecimalDigits SignificantDigitsByLibrary(long double value);

}  // namespace qv
