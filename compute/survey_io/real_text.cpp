#include "compute/survey_io/real_text.h"

#include <algorithm>
#include <cmath>

namespace qv {

void AppendReal(std::string& out, long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  char text[kShortTextRoom];
  if (const std::size_t length = FormatRealByInteger(text, value, decimals)) {
    out.append(text, length);
    return;
  }
  AppendRealByDigits(out, value, decimals);
}

void AppendRealByDigits(std::string& out, long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::signbit(value)) out.push_back('-');
  if (std::isnan(value)) {
    out.append("NAN");
    return;
  }
  if (std::isinf(value)) {
    out.append("INF");
    return;
  }

  // digit[0..count) with the decimal point after `integerDigits` of them (a
  // count <= 0 means leading zeros after the point).  One spare place in front
  // takes the carry.
  char buffer[kWrittenDigits + 1];
  char* digit = buffer + 1;
  int count = 0;
  int64_t integerDigits = 1;
  const long double magnitude = std::fabs(value);
  if (magnitude != 0.0L) {
    const DecimalDigits d = SignificantDigits(magnitude);
    std::copy(d.digit, d.digit + kWrittenDigits, digit);
    count = kWrittenDigits;
    integerDigits = int64_t{d.exponent} + 1;
  }

  // Cut after the last decimal, half-up with carry.
  const int64_t kept = integerDigits + decimals;
  if (kept < count) {
    const bool up = kept >= 0 && digit[kept] >= '5';
    count = kept < 0 ? 0 : static_cast<int>(kept);
    if (up) {
      int k = count - 1;
      while (k >= 0 && digit[k] == '9') digit[k--] = '0';
      if (k >= 0) {
        ++digit[k];
      } else {
        // All nines (or nothing kept): the value gains a leading 1.
        *--digit = '1';
        ++count;
        ++integerDigits;
      }
    }
  }

  // The text is sized once and filled in place: digits before the point (at
  // least one), then the point and the decimals; places beyond the kept
  // digits are zeros.
  auto at = [&](int64_t position) {
    return position >= 0 && position < count ? digit[position] : '0';
  };
  const int64_t before = integerDigits <= 0 ? 1 : integerDigits;
  const int64_t after = decimals > 0 ? 1 + int64_t{decimals} : 0;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(before + after));
  char* p = out.data() + start;
  if (integerDigits <= 0) {
    *p++ = '0';
  } else {
    for (int64_t k = 0; k < integerDigits; ++k) *p++ = at(k);
  }
  if (decimals > 0) {
    *p++ = '.';
    for (int64_t k = 0; k < decimals; ++k) *p++ = at(integerDigits + k);
  }
}

}  // namespace qv
