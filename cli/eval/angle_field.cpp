#include "cli/eval/angle_field.h"

#include <array>
#include <cstdint>

#include "compute/survey_io/record.h"
#include "frames/angle_units.h"

namespace qv {
namespace {

constexpr long double kMinutesOrSecondsLimit = 60;  // a minute or second is below it

enum Unit { kDegrees = 0, kMinutes = 1, kSeconds = 2, kUnits = 3 };

// The marks that end a component, ASCII and UTF-8, and the degree sign of
// the system's single-byte text files (Windows-1250 0xB0); the longer "''"
// (two apostrophes for seconds) is tried before "'".
struct Mark {
  std::string_view text;
  Unit unit;
};
constexpr Mark kMarks[] = {
    {"d", kDegrees},
    {"D", kDegrees},
    {"\xC2\xB0", kDegrees},  // °
    {"\xB0", kDegrees},      // ° in Windows-1250
    {"''", kSeconds},
    {"'", kMinutes},
    {"\xE2\x80\xB2", kMinutes},  // ′
    {"\"", kSeconds},
    {"\xE2\x80\xB3", kSeconds},  // ″
};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.';
}

bool IsWhole(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return !text.empty();
}

// +1 or -1 for a hemisphere letter of the axis, 0 for any other character.
int HemisphereSign(char c, Axis axis) {
  switch (c) {
    case 'N':
    case 'n':
      return axis == Axis::Latitude ? 1 : 0;
    case 'S':
    case 's':
      return axis == Axis::Latitude ? -1 : 0;
    case 'E':
    case 'e':
      return axis == Axis::Longitude ? 1 : 0;
    case 'W':
    case 'w':
      return axis == Axis::Longitude ? -1 : 0;
  }
  return 0;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Degrees, minutes, seconds of an unsigned field; each present component
// holds its text.
std::optional<std::array<std::string_view, kUnits>> SplitComponents(std::string_view f) {
  std::array<std::string_view, kUnits> part{};
  bool colons = false, marks = false;
  int next = kDegrees;
  size_t pos = 0;
  while (pos < f.size()) {
    const size_t start = pos;
    while (pos < f.size() && IsNumberChar(f[pos])) ++pos;
    if (pos == start || next >= kUnits) return std::nullopt;
    const std::string_view number = f.substr(start, pos - start);
    int unit = next;
    if (pos < f.size()) {
      if (f[pos] == ':') {
        if (marks) return std::nullopt;
        colons = true;
        ++pos;
        if (pos == f.size()) return std::nullopt;  // a trailing colon
      } else {
        const Mark* found = nullptr;
        for (const Mark& m : kMarks) {
          if (f.substr(pos).starts_with(m.text)) {
            found = &m;
            break;
          }
        }
        if (found == nullptr || colons || found->unit < next) return std::nullopt;
        marks = true;
        unit = found->unit;
        pos += found->text.size();
      }
    }
    part[unit] = number;
    next = unit + 1;
  }
  return part;
}

}  // namespace

std::optional<long double> AngleField(std::string_view f, Axis axis) {
  // A hemisphere letter at either end, or a sign in front.
  int sign = 1;
  bool hemisphere = false;
  if (!f.empty() && IsLetter(f.back()) && f.back() != 'd' && f.back() != 'D') {
    sign = HemisphereSign(f.back(), axis);
    f.remove_suffix(1);
    hemisphere = true;
  } else if (!f.empty() && IsLetter(f.front())) {
    sign = HemisphereSign(f.front(), axis);
    f.remove_prefix(1);
    hemisphere = true;
  }
  if (sign == 0) return std::nullopt;
  if (!f.empty() && (f.front() == '-' || f.front() == '+')) {
    if (hemisphere) return std::nullopt;
    if (f.front() == '-') sign = -1;
    f.remove_prefix(1);
  }
  if (f.empty()) return std::nullopt;

  auto parts = SplitComponents(f);
  if (!parts) return std::nullopt;
  const auto& [degrees, minutes, seconds] = *parts;
  if (degrees.empty()) return std::nullopt;
  int last = !seconds.empty() ? kSeconds : !minutes.empty() ? kMinutes : kDegrees;

  long double angle;
  try {
    if (last == kDegrees) {
      // Decimal degrees.
      angle = RealField(degrees) * kSecondsPerDegree;
    } else {
      if (!IsWhole(degrees)) return std::nullopt;
      const int32_t d = IntegerField(degrees);
      if (last == kMinutes) {
        const long double m = RealField(minutes);
        if (!(m < kMinutesOrSecondsLimit)) return std::nullopt;
        angle = ArcSeconds(d, 0, m * kSecondsPerMinute);
      } else {
        if (!minutes.empty() && !IsWhole(minutes)) return std::nullopt;
        const int32_t m = minutes.empty() ? 0 : IntegerField(minutes);
        const long double s = RealField(seconds);
        if (m >= kMinutesOrSecondsLimit || !(s < kMinutesOrSecondsLimit)) return std::nullopt;
        // The same sum as the tasks form from the fields of a record.
        angle = ArcSeconds(d, m, s);
      }
    }
  } catch (const ConversionError&) {
    return std::nullopt;
  }
  return sign < 0 ? -angle : angle;
}

}  // namespace qv
