// The forms of a latitude or longitude in one field, and the bit-for-bit
// agreement of degrees, minutes and seconds with the angle the tasks form.
#include "cli/eval/angle_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "compute/survey_io/record.h"

namespace qv {
namespace {

struct Case {
  const char* field;
  Axis axis;
  std::optional<long double> seconds;  // no value: rejected
};

constexpr Axis kLat = Axis::Latitude;
constexpr Axis kLon = Axis::Longitude;

TEST(AngleField, EveryWrittenForm) {
  const long double dms = ArcSeconds(52, 15, RealField("30.12"));
  const long double lonDms = ArcSeconds(21, 0, RealField("45"));
  const Case cases[] = {
      {"52.258333", kLat, RealField("52.258333") * 3600},
      {"19", kLon, 19 * 3600.0L},
      {"52:15:30.12", kLat, dms},
      {"52d15'30.12\"", kLat, dms},
      {"52D15'30.12\"", kLat, dms},
      {"52\xB0"
       "15'30.12\"",
       kLat, dms},  // the degree sign in Windows-1250
      {"52\xC2\xB0"
       "15\xE2\x80\xB2"
       "30.12\xE2\x80\xB3",
       kLat, dms},  // 52°15′30.12″
      {"52\xC2\xB0"
       "15'30.12''",
       kLat, dms},
      {"52:15:30.12N", kLat, dms},
      {"N52:15:30.12", kLat, dms},
      {"52:15:30.12n", kLat, dms},
      {"52:15:30.12S", kLat, -dms},
      {"-52:15:30.12", kLat, -dms},
      {"+52:15:30.12", kLat, dms},
      {"21:00:45E", kLon, lonDms},
      {"21:0:45", kLon, lonDms},
      {"21d0'45\"E", kLon, lonDms},
      {"21:00:45W", kLon, -lonDms},
      {"52:30", kLat, ArcSeconds(52, 30, 0)},
      {"52:30.5", kLat, 52 * 3600 + 30.5L * 60},
      {"52d30'", kLat, ArcSeconds(52, 30, 0)},
      {"52d", kLat, 52 * 3600.0L},
      {"52.5\xC2\xB0", kLat, 52.5L * 3600},
      {"52d30\"", kLat, ArcSeconds(52, 0, 30)},
      {"52.5N", kLat, 52.5L * 3600},
      // Rejected.
      {"", kLat, std::nullopt},
      {"N", kLat, std::nullopt},
      {"52:15:30.12E", kLat, std::nullopt},  // a longitude's letter
      {"21:00:45N", kLon, std::nullopt},
      {"-52:15:30S", kLat, std::nullopt},  // sign and letter
      {"52:60:00", kLat, std::nullopt},
      {"52:15:60", kLat, std::nullopt},
      {"52.5:15:30", kLat, std::nullopt},  // decimals before the last component
      {"52:15.5:30", kLat, std::nullopt},
      {"52:15:30:10", kLat, std::nullopt},
      {"52:", kLat, std::nullopt},
      {":15", kLat, std::nullopt},
      {"52::30", kLat, std::nullopt},
      {"52d15:30", kLat, std::nullopt},  // marks and colons mixed
      {"52'15d", kLat, std::nullopt},    // units out of order
      {"52,5", kLat, std::nullopt},
      {"5e1", kLat, std::nullopt},
      {"52.1.2", kLat, std::nullopt},
      {"abc", kLat, std::nullopt},
      {"x52", kLat, std::nullopt},
      {"99999999999:0:0", kLat, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<long double> got = AngleField(c.field, c.axis);
    ASSERT_EQ(got.has_value(), c.seconds.has_value()) << c.field;
    if (got) {
      EXPECT_EQ(*got, *c.seconds) << c.field;  // bit for bit
    }
  }
}

// Seconds with many digits and awkward values come out as the tasks' sum of
// the same three numbers, to the last bit.
TEST(AngleField, DegreesMinutesSecondsAreTheTasksAngle) {
  const char* seconds[] = {"0", "0.00001", "59.99999", "30.123456789012345678", "1e1", "17.5"};
  for (int degrees : {13, 25, 48, 52, 56}) {
    for (int minutes : {0, 1, 29, 59}) {
      for (const char* s : seconds) {
        const std::string field = std::to_string(degrees) + ":" + std::to_string(minutes) + ":" + s;
        const std::optional<long double> got = AngleField(field, kLat);
        if (std::string(s) == "1e1") {
          EXPECT_FALSE(got) << field;  // no exponent inside degrees, minutes, seconds
          continue;
        }
        ASSERT_TRUE(got) << field;
        EXPECT_EQ(*got, ArcSeconds(degrees, minutes, RealField(s))) << field;
      }
    }
  }
}

}  // namespace
}  // namespace qv
