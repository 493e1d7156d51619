// Reals as the result files write them: fixed notation with a given count
// of decimals, by the 18-digit rounding rule below.  Two ways give the same
// text: the digit-string way for every value, and the short integer way for
// the values of result lines, which the line writers (result_line.h) use
// inline.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "compute/survey_io/decimal_digits.h"

namespace qv {

// The real `value` with `decimals` (>= 0; a negative count counts as 0)
// decimals, in fixed notation with at least one digit before the point:
// its magnitude rounded to nearest to 18 significant digits (an exact tie at
// the 19th digit, possible only from about 10^16 up, goes to the even digit),
// that digit string cut after the last decimal, the last kept digit raised by
// one with carry when the first dropped digit is 5 or more.  A '-' stands
// before every value whose sign bit is set, so -0.001 and -0.0 with 2 decimals
// give "-0.00".  Infinities and NaN, which no computation should produce, are
// written "INF", "-INF" and "NAN".  Appended to `out`.
//
// The values of result lines (up to kFastDecimals decimals, magnitudes from
// 1e-10 to 1e18) take a short integer way: the 18 digits as one integer, cut
// by one division by a power of ten.  The rest take the digit-string way.
void AppendReal(std::string& out, long double value, int decimals);

// The same by the digit-string way alone, for every value (for the tests of
// the short way).
void AppendRealByDigits(std::string& out, long double value, int decimals);

inline constexpr int kFastDecimals = 9;

// Room for the text of the integer way: at most 20 digits, a sign and a point.
inline constexpr std::size_t kShortTextRoom = 2 * kMostPowerOfTen + 4;

// The integer way of AppendReal: `value` (decimals from 0 to kFastDecimals)
// as the integer `kept` = its magnitude · 10^decimals cut by the rule of the
// result lines, or false for a value it does not take.  The values of result
// lines are cut at the last decimal straight from their binary form
// (RoundAtDecimal); the others, and those lying too near a half of the last
// decimal for that, by their 18 digits W = whole (value ≈ W · 10^−scale),
// which lose their last `cut` = scale − decimals digits: W / 10^cut, raised by
// one when the first dropped digit is 5 or more, that is when the remainder is
// at least 5 · 10^(cut−1).  The digit-string way does exactly this digit by
// digit.
inline bool ShortRealInteger(long double value, int decimals, uint64_t& kept) {
  if (decimals > kFastDecimals || !std::isfinite(value)) return false;
  const long double magnitude = std::fabs(value);
  kept = 0;
  if (magnitude != 0.0L && !RoundAtDecimal(magnitude, decimals, kept)) {
    DecimalInteger n;
    if (!SignificantInteger(magnitude, n)) return false;
    const int cut = n.scale - decimals;
    // No digit dropped (zeros to add) or more dropped than 10^19 can take.
    if (cut <= 0 || cut > kMostPowerOfTen) return false;
    const uint64_t unit = kIntegerPowersOfTen[cut];
    kept = n.whole / unit;
    if (n.whole - kept * unit >= unit / 2) ++kept;
  }
  return true;
}

// The text of kept · 10^−decimals, with a '-' in front when `negative`: the
// digits of `kept`, with zeros in front up to one before the point, around
// the point.  Its length first, so that a caller can place it (no more than
// kShortTextRoom), then the text written into exactly that many bytes at `to`,
// from the last digit.
inline std::size_t FixedLength(uint64_t kept, int decimals, bool negative) {
  // The number of digits from the bit width: floor(bits · log10 2) by
  // 1233 / 2^12 (exact for 64 bits and fewer), then one comparison.
  constexpr int kLog10Of2Times2To12 = 1233;
  constexpr int kShift = 12;
  const int guess = std::bit_width(kept | 1) * kLog10Of2Times2To12 >> kShift;
  const int digits = std::max(guess + (kept >= kIntegerPowersOfTen[guess] ? 1 : 0), 1);
  const int before = digits > decimals ? digits - decimals : 1;
  return static_cast<std::size_t>((negative ? 1 : 0) + before + (decimals > 0 ? 1 + decimals : 0));
}
inline void WriteFixed(char* to, std::size_t length, uint64_t kept, int decimals, bool negative) {
  constexpr uint64_t kBase = 10, kPairBase = 100;
  char* p = to + length;
  int k = 0;
  for (; k + 2 <= decimals; k += 2) {
    p -= 2;
    std::memcpy(p, kDigitPairs.text + 2 * (kept % kPairBase), 2);
    kept /= kPairBase;
  }
  if (k < decimals) {
    *--p = static_cast<char>('0' + kept % kBase);
    kept /= kBase;
  }
  if (decimals > 0) *--p = '.';
  const bool wholePart = kept >= kBase;
  while (kept >= kBase) {
    p -= 2;
    std::memcpy(p, kDigitPairs.text + 2 * (kept % kPairBase), 2);
    kept /= kPairBase;
  }
  // The first digit when the pairs left one, or the 0 before the point.
  if (kept > 0 || !wholePart) *--p = static_cast<char>('0' + kept);
  if (negative) *--p = '-';
}

// The integer way into `text`: the length of the text, or 0 for a value it
// does not take.
inline std::size_t FormatRealByInteger(char (&text)[kShortTextRoom], long double value,
                                       int decimals) {
  uint64_t kept;
  if (!ShortRealInteger(value, decimals, kept)) return 0;
  const bool negative = std::signbit(value);
  const std::size_t length = FixedLength(kept, decimals, negative);
  WriteFixed(text, length, kept, decimals, negative);
  return length;
}

}  // namespace qv
