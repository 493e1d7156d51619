// The shift between PL-KRON86-NH and PL-EVRF2007-NH from the PL-geoid2011
// pair: against PROJ's cct running the two vertical grid shifts one after the
// other (the same heights within 5e-6 m both ways, and no height where cct has
// none), the frames' centimetres that do not matter, and the files that are
// not the pair.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../frames/cct_tool.h"
#include "frames/etrf89.h"
#include "frames/grs80.h"
#include "model/grid_cell.h"
#include "model/height_shift.h"
#include "platform/error.h"

namespace qv {
namespace {

constexpr long double kTolerance = 5e-6L;  // metres

std::string Official(std::string_view name) {
  return std::string(QV_SOURCE_DIR "/data/models/") + std::string(name);
}

const HeightShiftFiles kPair{Official(kKron86ShiftFile), Official(kEvrf2007ShiftFile)};

const HeightShift& Pair() {
  static HeightShift shift = [] {
    HeightShift s;
    s.Load(kPair);
    return s;
  }();
  return shift;
}

struct Point {
  double lat, lon, H;  // degrees, metres
};

// Random points over the grids' extent and a little beyond (the Baltic, the
// neighbours' land where the grids hold NoData, the strips beyond the edges).
std::vector<Point> RandomPoints(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> lat(48.9, 55.0), lon(13.9, 24.3), H(-5, 1600);
  std::vector<Point> points;
  for (int k = 0; k < count; ++k) points.push_back({lat(random), lon(random), H(random)});
  return points;
}

std::string Pipeline() {
  return "-d 8 +proj=pipeline +step +proj=vgridshift +grids=" + kPair.kron86 +
         " +multiplier=1 +step +proj=vgridshift +grids=" + kPair.evrf2007 + " +multiplier=-1";
}

class HeightShiftAgainstCct : public ::testing::TestWithParam<HeightSystem> {};

// KRON86 → EVRF2007 is the pipeline forward, EVRF2007 → KRON86 its inverse.
TEST_P(HeightShiftAgainstCct, GivesTheSameHeightsAndTheSameAbsenceOfHeights) {
  ASSERT_TRUE(test::CctInstalled()) << "cct (proj-bin) is part of the project's set-up";
  const HeightSystem from = GetParam();
  const std::vector<Point> points = RandomPoints(4000, from == HeightSystem::Kron86 ? 30 : 31);
  std::vector<std::string> lines;
  for (const Point& p : points) {
    char line[96];
    std::snprintf(line, sizeof line, "%.10f %.10f %.4f", p.lon, p.lat, p.H);
    lines.push_back(line);
  }
  const std::string inverse = from == HeightSystem::Evrf2007 ? "-I " : "";
  const auto reference = test::RunCctHeights(inverse + Pipeline(), lines);

  int compared = 0, neither = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const long double B = points[k].lat * 3600.0L, L = points[k].lon * 3600.0L;
    const std::optional<long double> shift = Pair().At(B, L);
    if (shift && reference[k]) {
      const long double H = std::strtold(lines[k].substr(lines[k].rfind(' ')).c_str(), nullptr);
      EXPECT_NEAR(ShiftHeight(H, *shift, from), *reference[k], kTolerance) << lines[k];
      ++compared;
    } else if (reference[k]) {
      // Only in a cell with a node without a value, which cct fills from the
      // other nodes and the program never interpolates into.
      const bool besideNoData =
          !LocateCell(Pair().Grid(HeightSystem::Kron86), B, L, EdgeClamp::On) ||
          !LocateCell(Pair().Grid(HeightSystem::Evrf2007), B, L, EdgeClamp::On);
      EXPECT_TRUE(besideNoData) << lines[k];
    } else {
      EXPECT_FALSE(shift.has_value()) << "a shift where cct has none: " << lines[k];
      ++neither;
    }
  }
  EXPECT_GT(compared, 2000);
  EXPECT_GT(neither, 300);  // the sea and the neighbours' land are refused
}

INSTANTIATE_TEST_SUITE_P(BothWays, HeightShiftAgainstCct,
                         ::testing::Values(HeightSystem::Kron86, HeightSystem::Evrf2007),
                         [](const auto& info) {
                           return info.param == HeightSystem::Kron86 ? "FromKron86"
                                                                     : "FromEvrf2007";
                         });

// The frames lie centimetres apart: a position taken in PL-ETRF89 as if it
// were in PL-ETRF2000 moves ΔH by far less than its last printed digit.
TEST(HeightShift, PositionsInEitherFrameGiveTheSameShift) {
  long double largest = 0;
  int compared = 0;
  for (const Point& p : RandomPoints(3000, 7)) {
    const GeodeticBLH etrf2000{p.lat * 3600.0L, p.lon * 3600.0L, 100};
    const GeodeticBLH etrf89 = XYZToBLH(TransformToETRF89(BLHToXYZ(etrf2000)));
    ASSERT_GT(std::fabs(etrf89.B - etrf2000.B) + std::fabs(etrf89.L - etrf2000.L), 1e-4L);
    const auto a = Pair().At(etrf2000.B, etrf2000.L);
    const auto b = Pair().At(etrf89.B, etrf89.L);
    if (!a || !b) continue;
    largest = std::max(largest, std::fabs(*a - *b));
    ++compared;
  }
  EXPECT_GT(compared, 1500);
  EXPECT_LT(largest, 1e-5L);
}

// Over the land of the grids ΔH stays within 0.12–0.21 m; the two heights of
// a point differ by it, each way the same.
TEST(HeightShift, StaysWithinTheRangeOfTheTwoSystemsAndGoesBothWays) {
  int inside = 0;
  for (const Point& p : RandomPoints(3000, 8)) {
    const auto shift = Pair().At(p.lat * 3600.0L, p.lon * 3600.0L);
    if (!shift) continue;
    ++inside;
    EXPECT_GT(*shift, 0.12L);
    EXPECT_LT(*shift, 0.21L);
    const long double evrf = ShiftHeight(p.H, *shift, HeightSystem::Kron86);
    EXPECT_NEAR(ShiftHeight(evrf, *shift, HeightSystem::Evrf2007), p.H, 1e-9L);
  }
  EXPECT_GT(inside, 1500);
}

// Anything but the two PL-geoid2011 models of their systems is refused, with
// the file named: another generation would pass its own differences into
// every height.
TEST(HeightShift, RefusesFilesThatAreNotThePair) {
  struct Case {
    const char* what;
    HeightShiftFiles files;
    std::string file;  // the one the error names
  };
  const std::string geoid2021 = Official("pl_gugik_geoid2021-PL-EVRF2007-NH.tif");
  const Case cases[] = {
      {"PL-geoid2021 for EVRF2007", {kPair.kron86, geoid2021}, geoid2021},
      {"the two swapped", {kPair.evrf2007, kPair.kron86}, kPair.evrf2007},
      {"no KRON86 file found", {"", kPair.evrf2007}, std::string(kKron86ShiftFile)},
      {"no EVRF2007 file found", {kPair.kron86, ""}, std::string(kEvrf2007ShiftFile)},
      {"a file that is not there", {kPair.kron86, "/nonexistent/x.tif"}, "/nonexistent/x.tif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeightShift shift;
    try {
      shift.Load(c.files);
      ADD_FAILURE() << "loaded";
    } catch (const Error& e) {
      EXPECT_EQ(e.File(), c.file);
    }
    EXPECT_FALSE(shift.Loaded());
  }
}

TEST(HeightSystemNames, AreReadInEitherFormAndAnyCase) {
  struct Case {
    const char* text;
    std::optional<HeightSystem> system;
  };
  const Case cases[] = {
      {"PL-KRON86-NH", HeightSystem::Kron86},   {"pl-kron86-nh", HeightSystem::Kron86},
      {"kron86", HeightSystem::Kron86},         {"EVRF2007", HeightSystem::Evrf2007},
      {"Pl-Evrf2007-Nh", HeightSystem::Evrf2007}, {"PL-EVRF2007", std::nullopt},
      {"EVRF2007-NH", std::nullopt},            {"KRON86 ", std::nullopt},
      {"PL--NH", std::nullopt},                 {"", std::nullopt},
      {"PL-KRON86-NH-NH", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HeightSystemOfName(c.text), c.system) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace qv
