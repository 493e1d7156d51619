// Random points spread evenly over the model area (48°–56° N, 13°–25° E) and
// the lines that write them, for random_points and for the tests that need
// many points.  Positions are multiples of 0.00001″, heights of 0.001 m below
// 1000 m, so that every line of the same point holds the same values exactly;
// the same seed gives the same points.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "frames/angle_units.h"

namespace qv::tools {

inline constexpr int64_t kUnitsPerSecond = 100000;  // positions in 0.00001″
inline constexpr int64_t kUnitsPerDegree = kSecondsPerDegreeIn<int64_t> * kUnitsPerSecond;
inline constexpr int64_t kRandomSouth = 48, kRandomNorth = 56;  // degrees
inline constexpr int64_t kRandomWest = 13, kRandomEast = 25;    // degrees
inline constexpr int64_t kMaxHeightMm = 1000000;                // heights below 1000 m

// xorshift64*: fast and good enough to spread points.  Any seed, 0 too.
class RandomNumbers {
 public:
  explicit RandomNumbers(uint64_t seed) : state_(seed * 2654435761ULL + 1) {}

  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1DULL;
  }
  // A number from 0 to n - 1 (n > 0).
  int64_t Below(int64_t n) { return static_cast<int64_t>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_;
};

// A point: B and L in 0.00001″, the ellipsoidal height in millimetres.
struct RandomPoint {
  int64_t B, L;
  int64_t heightMm;
};

// The next point of `random`: three numbers drawn, B, L and the height.
inline RandomPoint NextRandomPoint(RandomNumbers& random) {
  RandomPoint p;
  p.B = kRandomSouth * kUnitsPerDegree +
        random.Below((kRandomNorth - kRandomSouth) * kUnitsPerDegree);
  p.L = kRandomWest * kUnitsPerDegree + random.Below((kRandomEast - kRandomWest) * kUnitsPerDegree);
  p.heightMm = random.Below(kMaxHeightMm);
  return p;
}

// Appends the angle of `units` (0.00001″) as "DD MM SS.sssss".
inline void AppendDms(std::string& out, int64_t units) {
  char text[32];
  const int64_t degrees = units / kUnitsPerDegree;
  const int64_t minutes = units / (60 * kUnitsPerSecond) % 60;
  const int64_t rest = units % (60 * kUnitsPerSecond);
  std::snprintf(text, sizeof text, "%lld %lld %lld.%05lld", static_cast<long long>(degrees),
                static_cast<long long>(minutes), static_cast<long long>(rest / kUnitsPerSecond),
                static_cast<long long>(rest % kUnitsPerSecond));
  out += text;
}

// Appends the angle of `units` (0.00001″) in degrees with 12 decimals.
inline void AppendDegrees(std::string& out, int64_t units) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12Lf", static_cast<long double>(units) / kUnitsPerDegree);
  out += text;
}

// Appends the height of `mm` millimetres in metres with 3 decimals.
inline void AppendHeight(std::string& out, int64_t mm) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(mm / 1000),
                static_cast<long long>(mm % 1000));
  out += text;
}

// The record of a point file without its line end: "name B L" in degrees,
// minutes and seconds, then " h" in metres when `withHeight`.
inline std::string SurveyPointLine(const std::string& name, const RandomPoint& p, bool withHeight) {
  std::string line = name + " ";
  AppendDms(line, p.B);
  line += " ";
  AppendDms(line, p.L);
  if (withHeight) {
    line += " ";
    AppendHeight(line, p.heightMm);
  }
  return line;
}

// The line of other coordinate tools without its line end: "lon lat h" in
// degrees, the height in metres, or "lon lat 0" unless `withHeight`.
inline std::string LonLatLine(const RandomPoint& p, bool withHeight) {
  std::string line;
  AppendDegrees(line, p.L);
  line += " ";
  AppendDegrees(line, p.B);
  line += " ";
  if (withHeight) {
    AppendHeight(line, p.heightMm);
  } else {
    line += "0";
  }
  return line;
}

}  // namespace qv::tools
