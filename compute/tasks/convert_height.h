// A height between the ellipsoid of the run's frame and the normal heights of
// the model, by the height anomaly N of the point: Hn = He − N one way, He =
// Hn + N the other.  Written once for tasks 2 and 3 and the point command.
#pragma once

namespace qv {

enum class HeightDirection {
  EllipsoidalToNormal,  // He in, Hn out (task 2)
  NormalToEllipsoidal,  // Hn in, He out (task 3)
};

// `height` (metres, of the kind the direction starts from) converted by `N`
// (metres, in the frame of `height`).
constexpr long double ConvertHeight(long double height, long double N, HeightDirection direction) {
  return direction == HeightDirection::EllipsoidalToNormal ? height - N : height + N;
}

}  // namespace qv
