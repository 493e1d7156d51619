// The units of angle, once for the whole program: B and L are computed in
// seconds of arc; degrees and minutes are how the user reads and writes them.
// Each constant is exact in every arithmetic type, so a computation takes it
// in its own type (long double where it is 80-bit, double, or whole numbers)
// without a conversion that could move a last digit.
#pragma once

namespace qv {

template <typename T>
inline constexpr T kSecondsPerDegreeIn = T{3600};
template <typename T>
inline constexpr T kSecondsPerMinuteIn = T{60};

inline constexpr long double kSecondsPerDegree = kSecondsPerDegreeIn<long double>;
inline constexpr long double kSecondsPerMinute = kSecondsPerMinuteIn<long double>;

}  // namespace qv
