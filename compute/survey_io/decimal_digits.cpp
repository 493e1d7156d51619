#include "compute/survey_io/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qv {
namespace {

using uint128 = unsigned __int128;

constexpr int kMantissaBits = 64;
// 5^27 < 2^63, so a 64-bit mantissa times 5^s with s <= 27 fits 127 bits.
constexpr int kMaxScale = 27;
constexpr uint64_t kLowest18 = 100000000000000000ULL;   // 10^17
constexpr uint64_t kBeyond18 = 1000000000000000000ULL;  // 10^18

// The 80-bit format: a 64-bit mantissa with its leading bit explicit, then 15
// exponent bits biased by 16383 and the sign.
static_assert(std::numeric_limits<long double>::digits == 64, "80-bit long double expected");
constexpr int kExponentBias = 16383;
constexpr uint16_t kExponentMask = 0x7FFF;

// value = mantissa / 2^(64 - binaryExponent), as frexp and ldexp would give
// them, read straight from the bits (`value` positive and normal).
struct Binary {
  uint64_t mantissa;
  int binaryExponent;
};
Binary Decompose(long double value) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  Binary b;
  uint16_t signAndExponent;
  std::memcpy(&b.mantissa, bytes, sizeof b.mantissa);
  std::memcpy(&signAndExponent, bytes + sizeof b.mantissa, sizeof signAndExponent);
  b.binaryExponent = (signAndExponent & kExponentMask) - kExponentBias + 1;
  return b;
}

constexpr uint32_t kNineDigits = 1000000000;  // 10^9

// The nine decimal digits of `v` (< 10^9), leading zeros included.
void WriteNineDigits(char* out, uint32_t v) {
  constexpr uint32_t kHundred = 100;
  for (int k = 7; k >= 1; k -= 2) {
    std::memcpy(out + k, kDigitPairs.text + 2 * (v % kHundred), 2);
    v /= kHundred;
  }
  out[0] = static_cast<char>('0' + v);
}

// 5^0 to 5^kMaxScale, tabulated: the scaling below is one multiplication.
struct PowersOfFive {
  uint64_t value[kMaxScale + 1];
  constexpr PowersOfFive() : value() {
    uint64_t p = 1;
    for (int n = 0; n <= kMaxScale; ++n, p *= 5) value[n] = p;
  }
};
constexpr PowersOfFive kPowersOfFive;

// floor(m · 10^s / 2^q) and whether the dropped part is below, at, or above
// one half (-1, 0, 1).  Exact: m · 5^s fits 128 bits.
// The caller keeps m · 10^s / 2^q below 10^19 and q - s below 128.
struct Scaled {
  uint128 whole;
  int half;
};
Scaled Scale(uint64_t m, int q, int s) {
  const uint128 product = uint128{m} * kPowersOfFive.value[s];
  const int shift = q - s;  // divide by 2^(q-s)
  if (shift <= 0) return {product << -shift, -1};
  const uint128 whole = product >> shift;
  const uint128 rest = product - (whole << shift);
  const uint128 half = uint128{1} << (shift - 1);
  return {whole, rest < half ? -1 : rest == half ? 0 : 1};
}

}  // namespace

DecimalDigits SignificantDigitsByLibrary(long double value) {
  // d.ddddddddddddddddde±x
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific,
                                 kWrittenDigits - 1);
  DecimalDigits d;
  d.digit[0] = text[0];
  for (int k = 1; k < kWrittenDigits; ++k) d.digit[k] = text[k + 1];
  const char* exponentText = text + kWrittenDigits + 2;  // after "e"
  if (*exponentText == '+') ++exponentText;
  d.exponent = 0;
  std::from_chars(exponentText, end, d.exponent);
  return d;
}

bool SignificantInteger(long double value, DecimalInteger& out) {
  constexpr long double kFastLowest = 1e-10L;
  constexpr long double kFastBeyond = 1e18L;
  if (!(value >= kFastLowest && value < kFastBeyond)) return false;

  // value = m / 2^q exactly, m with its top bit set.
  const Binary binary = Decompose(value);
  const uint64_t m = binary.mantissa;
  const int binaryExponent = binary.binaryExponent;
  const int q = kMantissaBits - binaryExponent;

  // The scale s makes floor(value · 10^s) an 18-digit integer.  value lies in
  // [2^(e-1), 2^e), so the estimate from e is off by at most one and
  // corrected once.  floor((e − 1) · log10 2) as 78913 / 2^18 ≈ log10 2 with
  // an arithmetic shift, exact for |e − 1| < 2^12 (far beyond the range here).
  constexpr int kLog10Of2Times2To18 = 78913;
  constexpr int kShift = 18;
  const int estimate =
      (kWrittenDigits - 1) - ((binaryExponent - 1) * kLog10Of2Times2To18 >> kShift);
  int s = std::clamp(estimate, 0, kMaxScale);
  Scaled n = Scale(m, q, s);
  if (n.whole >= kBeyond18) {
    if (s == 0) return false;
    n = Scale(m, q, --s);
  } else if (n.whole < kLowest18) {
    if (s == kMaxScale) return false;
    n = Scale(m, q, ++s);
  }
  if (n.whole < kLowest18 || n.whole >= kBeyond18) return false;

  uint64_t whole = static_cast<uint64_t>(n.whole);
  if (n.half > 0 || (n.half == 0 && whole % 2 == 1)) ++whole;
  if (whole == kBeyond18) {
    whole = kLowest18;
    --s;
  }
  out = {whole, s};
  return true;
}

bool RoundAtDecimal(long double value, int decimals, uint64_t& kept) {
  constexpr long double kDirectBeyond = 1e6L;
  // Below 2^−60 the exact product would need more than 128 bits of shift.
  constexpr int kLowestBinaryExponent = -60;
  constexpr int kMostDigitsBeforePoint = 6;  // value < 10^6
  constexpr int kBitsPerDigitBound = 3;      // 2^3 < 10: the window errs wide
  if (!(value > 0.0L && value < kDirectBeyond) || decimals < 0 || decimals > kMostDirectDecimals) {
    return false;
  }
  const Binary binary = Decompose(value);
  if (binary.binaryExponent < kLowestBinaryExponent) return false;
  // value · 10^decimals = product / 2^q exactly.
  const int q = kMantissaBits - binary.binaryExponent;
  const uint128 product = uint128{binary.mantissa} * kIntegerPowersOfTen[decimals];
  const uint128 whole = product >> q;
  const uint128 fraction = product - (whole << q);
  const uint128 half = uint128{1} << (q - 1);
  // The 18-digit rounding moves the value by less than this part of the unit.
  const int windowShift = kBitsPerDigitBound * (kWrittenDigits - kMostDigitsBeforePoint - decimals);
  const uint128 window = half >> windowShift;
  const uint128 distance = fraction >= half ? fraction - half : half - fraction;
  if (distance <= window) return false;
  kept = static_cast<uint64_t>(whole) + (fraction > half ? 1 : 0);
  return true;
}

DecimalDigits SignificantDigits(long double value) {
  DecimalInteger n;
  if (!SignificantInteger(value, n)) return SignificantDigitsByLibrary(value);
  DecimalDigits d;
  WriteNineDigits(d.digit, static_cast<uint32_t>(n.whole / kNineDigits));
  WriteNineDigits(d.digit + kWrittenDigits / 2, static_cast<uint32_t>(n.whole % kNineDigits));
  d.exponent = (kWrittenDigits - 1) - n.scale;
  return d;
}

}  // namespace qv
