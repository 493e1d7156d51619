// The constants of the GRS80 ellipsoid and of the radian, once for the whole
// computation (80-bit); degrees, minutes and seconds are in frames/angle_units.h.
//
// Both the eccentricity e and the flattening f stand here although each
// follows from the other: BLHToXYZ squares e, XYZToBLH forms e² as 1 − (b/a)²
// with b = a·(1 − f).  The two e² differ in their last bits, and each function
// keeps its own form so that its results stay the same to the last bit.
#pragma once

namespace qv {

inline constexpr long double kSemiMajorAxis = 6378137.0L;           // a, metres
inline constexpr long double kEccentricity = 0.08181919104281576L;  // e
inline constexpr long double kFlattening = 0.003352810681182317L;   // f

inline constexpr long double kArcSecondsPerRadian = 206264.80624709635515L;  // 648000/π
inline constexpr long double kHalfPi = 1.5707963267948966192L;

}  // namespace qv
