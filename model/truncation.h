// The integer part of an 80-bit real without switching the x87 rounding mode.
// A cast of a long double to an integer type sets the x87 control word to
// "toward zero" and back around its store, and each of those loads waits for
// the arithmetic still in flight: at the hot cell lookup of every record it
// cost as much as the rest of the lookup.  Here the cut is made in ordinary
// arithmetic instead.
#pragma once

#include <cstdint>

namespace qv {

// `v` cut toward zero, for |v| < 2^63 (the caller checks the range; NaN is
// returned as it is).  Why it is exact: from 2^63 to 2^64 the long doubles lie
// one apart, so v ± 2^63 rounds v to a neighbouring whole number and taking
// 2^63 off again is exact; that whole number is the one toward zero or the
// other one, which a comparison with v tells, and one step back is exact too.
// Whichever rounding mode is set, the result is the same.
inline long double TruncateTowardZero(long double v) {
  constexpr long double kSpacingOne = 0x1p63L;  // from here on, whole numbers only
  if (v >= 0) {
    const long double whole = (v + kSpacingOne) - kSpacingOne;
    return whole > v ? whole - 1 : whole;
  }
  const long double whole = (v - kSpacingOne) + kSpacingOne;
  return whole < v ? whole + 1 : whole;
}

// The same as a 32-bit integer, for |v| < 2^31: the whole number passes
// through double (exact below 2^53), whose conversion needs no mode switch.
inline int32_t TruncateToInt32(long double v) {
  return static_cast<int32_t>(static_cast<double>(TruncateTowardZero(v)));
}

}  // namespace qv
