// Positions of every --input form through PROJ: 1,000 random points for each
// form, written in it by cs2cs, give the N of their latitude and longitude;
// swapped coordinates and positions outside a CRS's area of use or a PL-2000
// zone's band are refused with the question whether they are swapped; a way
// to ETRF2000-PL that is not exact is told on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compute/work_folder.h"
#include "eval_process.h"

namespace qv::test {
namespace {

// The words of each line of `text`.
std::vector<std::vector<std::string>> WordsOfEachLine(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  for (const std::string& line : SplitLines(text)) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    lines.push_back(words);
  }
  return lines;
}

struct LatLon {
  double lat, lon;
};

// How a form writes a position.
enum class Text {
  Degrees,    // "lat lon" in decimal degrees
  Colons,     // "D:M:S D:M:S"
  SixFields,  // "D M S D M S"
  Cs2cs,      // the two coordinates cs2cs gives in the CRS
};

struct Form {
  std::string arguments;
  Text text;
  std::string crs;                  // for Text::Cs2cs: the target of cs2cs
  bool swap;                        // the two coordinates the other way round
  double south, north, west, east;  // where the points lie: inside the CRS's area of use
};

std::string Dms(double degrees, const char* separator) {
  const int d = static_cast<int>(degrees);
  const int m = static_cast<int>((degrees - d) * 60);
  const double s = (degrees - d - m / 60.0) * 3600;
  char text[64];
  std::snprintf(text, sizeof text, "%d%s%d%s%.9f", d, separator, m, separator, s);
  return text;
}

// The PL-2000 zone (0 to 3) of a longitude in degrees.
int Zone(double lon) {
  return std::clamp(static_cast<int>(std::lround((lon - 15) / 3)), 0, 3);
}

// The two coordinates cs2cs gives for each point (ETRF2000-PL) in the CRS
// `targets[k]`: one run of cs2cs for each CRS.
std::vector<std::pair<std::string, std::string>> Cs2cs(const WorkFolder& folder,
                                                       const std::vector<LatLon>& points,
                                                       const std::vector<std::string>& targets) {
  std::vector<std::pair<std::string, std::string>> written(points.size());
  std::vector<std::string> done;
  for (size_t first = 0; first < points.size(); ++first) {
    const std::string& target = targets[first];
    if (std::find(done.begin(), done.end(), target) != done.end()) continue;
    done.push_back(target);
    std::vector<size_t> these;
    std::string batch;
    for (size_t k = first; k < points.size(); ++k) {
      if (targets[k] != target) continue;
      these.push_back(k);
      char text[64];
      std::snprintf(text, sizeof text, "%.12f %.12f\n", points[k].lat, points[k].lon);
      batch += text;
    }
    folder.Write("in", batch);
    const std::string command = "cs2cs -f %.10f EPSG:9702 " + target + " <'" + (folder / "in") +
                                "' >'" + (folder / "out") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::vector<std::string>> out = WordsOfEachLine(folder.Read("out"));
    EXPECT_EQ(out.size(), these.size()) << command;
    for (size_t k = 0; k < these.size() && k < out.size(); ++k) {
      if (out[k].size() >= 2) written[these[k]] = {out[k][0], out[k][1]};
    }
  }
  return written;
}

class InputCrsForms : public ::testing::Test {
 protected:
  void SetUp() override { folder_.WriteModel(Rugged); }
  ProgramRun Eval(const std::string& arguments, const std::string& input) const {
    return RunEval("--model '" + (folder_ / "quavelor_5021RM.bin") + "' " + arguments, input);
  }
  WorkFolder folder_;
};

TEST_F(InputCrsForms, EveryFormGivesTheNOfItsLatitudeAndLongitude) {
  if (!Installed("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  // Poland, and the parts of it in each CRS's area of use.
  constexpr double kS = 49.1, kN = 54.8, kW = 14.3, kE = 24.0;
  const std::vector<Form> forms = {
      {"", Text::Colons, "", false, kS, kN, kW, kE},
      {"", Text::SixFields, "", false, kS, kN, kW, kE},
      {"--lonlat", Text::Degrees, "", true, kS, kN, kW, kE},
      {"--input geo --lonlat", Text::SixFields, "", true, kS, kN, kW, kE},
      {"--input pl1992", Text::Cs2cs, "EPSG:2180", false, kS, kN, kW, kE},
      {"--input pl1992 --lonlat", Text::Cs2cs, "EPSG:2180", true, kS, kN, kW, kE},
      {"--input pl2000", Text::Cs2cs, "zone", false, 50.3, 54.3, kW, kE},
      {"--input epsg:2180", Text::Cs2cs, "EPSG:2180", false, kS, kN, kW, kE},
      {"--input epsg:2176", Text::Cs2cs, "EPSG:2176", false, 50.3, 55.3, 14.2, 16.5},
      {"--input epsg:2177", Text::Cs2cs, "EPSG:2177", false, 49.4, 54.8, 16.5, 19.5},
      {"--input epsg:2178", Text::Cs2cs, "EPSG:2178", false, 49.1, 54.5, 19.5, 22.5},
      {"--input epsg:2179 --lonlat", Text::Cs2cs, "EPSG:2179", true, 49.0, 54.4, 22.5, 24.1},
      {"--input epsg:9702", Text::Cs2cs, "EPSG:9702", false, kS, kN, kW, kE},
      {"--input epsg:9701", Text::Cs2cs, "EPSG:9701", false, kS, kN, kW, kE},
      {"--input epsg:4258", Text::Cs2cs, "EPSG:4258", false, kS, kN, kW, kE},
      {"--input epsg:4326", Text::Cs2cs, "EPSG:4326", false, kS, kN, kW, kE},
      {"--input epsg:4326 --lonlat", Text::Cs2cs, "EPSG:4326", true, kS, kN, kW, kE},
      {"--input epsg:25833", Text::Cs2cs, "EPSG:25833", false, kS, kN, 14.2, 18.0},
      {"--input epsg:25834", Text::Cs2cs, "EPSG:25834", false, kS, kN, 18.0, 24.0},
      {"--input epsg:25835", Text::Cs2cs, "EPSG:25835", false, kS, kN, 24.0, 24.15},
  };
  constexpr int kPoints = 1000;
  int seed = 19;
  for (const Form& form : forms) {
    SCOPED_TRACE(form.arguments);
    std::mt19937 random(seed++);
    std::uniform_real_distribution<double> lat(form.south, form.north), lon(form.west, form.east);
    std::vector<LatLon> points;
    std::string geo;
    for (int k = 0; k < kPoints; ++k) {
      points.push_back({lat(random), lon(random)});
      char text[64];
      std::snprintf(text, sizeof text, "%.12f %.12f\n", points.back().lat, points.back().lon);
      geo += text;
    }
    // The same points written in the form.
    std::vector<std::pair<std::string, std::string>> written;
    if (form.text == Text::Cs2cs) {
      // PL-2000 without a code: the zone of each point's longitude.
      std::vector<std::string> targets;
      for (const LatLon& p : points) {
        targets.push_back(form.crs == "zone" ? "EPSG:" + std::to_string(2176 + Zone(p.lon))
                                             : form.crs);
      }
      written = Cs2cs(folder_, points, targets);
    } else {
      for (const LatLon& p : points) {
        char a[32], b[32];
        std::snprintf(a, sizeof a, "%.12f", p.lat);
        std::snprintf(b, sizeof b, "%.12f", p.lon);
        if (form.text == Text::Degrees) written.emplace_back(a, b);
        if (form.text == Text::Colons) written.emplace_back(Dms(p.lat, ":"), Dms(p.lon, ":"));
        if (form.text == Text::SixFields) written.emplace_back(Dms(p.lat, " "), Dms(p.lon, " "));
      }
    }
    ASSERT_EQ(written.size(), points.size());
    std::string input;
    for (const auto& [a, b] : written) input += form.swap ? b + " " + a + "\n" : a + " " + b + "\n";

    const ProgramRun reference = Eval("--decimals 12", geo);
    const ProgramRun r = Eval("--decimals 12 " + form.arguments, input);
    ASSERT_EQ(reference.status, 0) << reference.out;
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000) << r.err;
    const std::vector<std::string> expected = SplitLines(reference.out), got = SplitLines(r.out);
    ASSERT_EQ(got.size(), expected.size());
    double most = 0;
    for (size_t k = 0; k < got.size(); ++k) {
      const double difference = std::fabs(std::stod(got[k]) - std::stod(expected[k]));
      most = std::max(most, difference);
      EXPECT_LE(difference, 1e-8) << input.substr(0, 0) << written[k].first << " "
                                  << written[k].second;
    }
    char most_text[32];
    std::snprintf(most_text, sizeof most_text, "%.3g m", most);
    RecordProperty("largest difference with " + form.arguments, most_text);
  }
}

// Swapped coordinates lead outside the CRS's area of use or the zone's band
// and are refused with the question whether they are swapped.
TEST_F(InputCrsForms, SwappedCoordinatesAreRefused) {
  struct Case {
    std::string arguments, line, reason;
  };
  const std::vector<Case> cases = {
      // Warsaw in PL-2000 zone 7, swapped: y begins with 5, zone 5.
      {"--input pl2000", "7501000 5788000",
       "punkt \"7501000\" \"5788000\" leży 6,74° od południka osiowego 15,00° strefy PL-2000 "
       "(dopuszczalne 1,50°); czy x i y nie są zamienione?"},
      {"--input pl2000", "5600000 5372000", "leży 1,81° od południka osiowego 15,00°"},
      // Within the band of zone 5, but in Germany.
      {"--input pl2000", "5650000 5390000",
       "punkt \"5650000\" \"5390000\" (B 50,97°, L 13,43°) leży poza obszarem stosowania "
       "EPSG:2176 (14,14°–16,50° E, 50,26°–55,35° N); czy x i y nie są zamienione?"},
      // Warsaw's zone 7 coordinates read in zone 5.
      {"--input epsg:2176", "5788000 7501000", "leży 27,45° od południka osiowego 15,00°"},
      // PL-1992 at 56.4° N.  (Swapped PL-1992 coordinates mostly stay in
      // Poland: the area cannot tell them.)
      {"--input pl1992", "950000 500000", "leży poza obszarem stosowania EPSG:2180"},
      // UTM east before north, swapped.
      {"--input epsg:25834", "5800000 700000", "czy E i N nie są zamienione?"},
      {"--input epsg:25833", "5800000 800000", "leży poza obszarem stosowania EPSG:25833"},
      // A latitude and longitude the other way round.
      {"", "21.0 52.2", "czy szerokość i długość nie są zamienione (--lonlat)?"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.line + "\n");
    EXPECT_EQ(r.status, 1) << c.line << "\n" << r.out;
    EXPECT_TRUE(r.out.starts_with("# wiersz 1: ")) << r.out;
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << c.line << "\n" << r.out;
  }
  // The same points the right way round are computed.
  for (const auto& [arguments, line] :
       std::vector<std::pair<std::string, std::string>>{{"--input pl2000", "5788000 7501000"},
                                                        {"--input pl1992", "500000 600000"},
                                                        {"--input epsg:25834", "700000 5800000"},
                                                        {"", "52.2 21.0"}}) {
    const ProgramRun r = Eval(arguments, line + "\n");
    EXPECT_EQ(r.status, 0) << line << "\n" << r.out;
  }
}

// A PL-2000 position given with the code of another zone than its y names
// is refused naming that zone, where the position lies; swapped axes are
// still asked about.
TEST_F(InputCrsForms, APositionOfAnotherPL2000ZoneNamesItsZone) {
  struct Case {
    std::string arguments, line, reason;
  };
  const std::string swapped = "; czy x i y nie są zamienione?";
  const std::vector<Case> cases = {
      {"--input epsg:2177", "5788000 7501000", "; y = 7501000 należy do strefy 7 (EPSG:2178)"},
      {"--input epsg:2176", "5788000 7501000", "; y = 7501000 należy do strefy 7 (EPSG:2178)"},
      {"--input epsg:2179", "5788000 5501000", "; y = 5501000 należy do strefy 5 (EPSG:2176)"},
      {"--input epsg:2176 --lonlat", "8490000 5788000",
       "; y = 8490000 należy do strefy 8 (EPSG:2179)"},
      // y of zone 5, but x and y swapped: no position in zone 5 either.
      {"--input epsg:2177", "7501000 5788000", swapped},
      // No zone begins with 9.
      {"--input epsg:2177", "5788000 9501000", swapped},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.line + "\n");
    EXPECT_EQ(r.status, 1) << c.arguments << " " << c.line;
    EXPECT_TRUE(r.out.starts_with("# wiersz 1: punkt ")) << r.out;
    EXPECT_TRUE(r.out.ends_with(c.reason + "\n")) << c.arguments << " " << c.line << "\n" << r.out;
  }
  // In the zone named the position is computed, as pl2000 computes it.
  const ProgramRun right = Eval("--input epsg:2178", "5788000 7501000\n");
  EXPECT_EQ(right.status, 0) << right.out;
  EXPECT_EQ(right.out, Eval("--input pl2000", "5788000 7501000\n").out);
}

// Of 1,000 points on land given in PL-2000 with x and y swapped, hardly any
// gets an N (before: 140 did with PL-geoid2021).  Land: where PL-geoid2011,
// which covers land only, has values.
TEST(SwappedPlanePoints, PL2000PointsOnLandAreRefused) {
  if (!Installed("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  const std::string models = std::string(QV_SOURCE_DIR) + "/data/models/";
  const std::string land = "--model '" + models + "pl_gugik_geoid2011-PL-KRON86-NH.tif' ";
  const std::string full = "--model '" + models + "pl_gugik_geoid2021-PL-EVRF2007-NH.tif' ";
  std::mt19937 random(2000);
  std::uniform_real_distribution<double> lat(49.0, 54.9), lon(14.1, 24.2);
  std::string candidates;
  for (int k = 0; k < 3000; ++k) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9f %.9f\n", lat(random), lon(random));
    candidates += text;
  }
  const std::vector<std::string> where = SplitLines(candidates),
                                 n = SplitLines(RunEval(land, candidates).out);
  ASSERT_EQ(where.size(), n.size());
  WorkFolder folder;
  std::vector<LatLon> onLand;
  std::vector<std::string> zones;
  for (size_t k = 0; k < where.size() && onLand.size() < 1000; ++k) {
    if (n[k].starts_with("#")) continue;
    std::istringstream words(where[k]);
    LatLon p{};
    words >> p.lat >> p.lon;
    onLand.push_back(p);
    zones.push_back("EPSG:" + std::to_string(2176 + Zone(p.lon)));
  }
  const size_t points = onLand.size();
  std::string swapped;
  for (const auto& [x, y] : Cs2cs(folder, onLand, zones)) swapped += y + " " + x + "\n";
  ASSERT_EQ(points, 1000u);
  const std::vector<std::string> out = SplitLines(RunEval(full + "--input pl2000", swapped).out);
  ASSERT_EQ(out.size(), 1000u);
  int computed = 0;
  for (const std::string& line : out) computed += !line.starts_with("#");
  EXPECT_LE(computed, 10);
  RecordProperty("swapped_points_computed", computed);
}

TEST_F(InputCrsForms, WaysThatAreNotExactAreTold) {
  struct Case {
    std::string arguments, told;  // "" when nothing is told
  };
  const std::vector<Case> cases = {
      {"--input epsg:4326",
       "quavelor-eval: położenia: EPSG:4326 (WGS 84) → ETRF2000-PL: Inverse of ETRF2000-PL to "
       "WGS 84 (1), dokładność 1 m; WGS 84 to zespół realizacji układu odniesienia (dokładność "
       "2 m)\n"},
      {"--input epsg:4258", "ETRS89 to zespół realizacji układu odniesienia (dokładność 0,1 m)"},
      {"--input pl1992", ""},
      {"--input epsg:2178", ""},
      {"--input epsg:9701", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, "");
    EXPECT_EQ(r.status, 0) << c.arguments << r.err;
    if (c.told.empty()) {
      EXPECT_EQ(WithoutModelLine(r.err), "") << c.arguments;
    } else {
      EXPECT_NE(r.err.find(c.told), std::string::npos) << c.arguments << "\n" << r.err;
    }
  }
}

}  // namespace
}  // namespace qv::test
