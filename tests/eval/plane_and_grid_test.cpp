// Plane positions of PL-1992 and PL-2000 against cs2cs, and the exported
// GeoTIFF grid read by gdalinfo and used by cct's vgridshift.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compute/work_folder.h"
#include "eval_process.h"
#include "frames/cct_tool.h"

namespace qv::test {
namespace {

class PlaneAndGrid : public ::testing::Test {
 protected:
  void SetUp() override { folder_.WriteModel(Rugged); }
  std::string ModelPath() const { return folder_ / "quavelor_5021RM.bin"; }
  // N with 9 decimals for each input line, as numbers.
  std::vector<double> EvalN(const std::string& arguments, const std::string& input) const {
    const ProgramRun r = RunEval("--model '" + ModelPath() + "' --decimals 9 " + arguments, input);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::vector<double> n;
    for (const std::string& line : SplitLines(r.out))
      n.push_back(std::strtod(line.c_str(), nullptr));
    return n;
  }
  WorkFolder folder_;
};

// A plane position gives the N of the latitude and longitude that cs2cs finds
// for it in the same system (the base ETRF2000-PL, no datum shift); PL-2000
// takes its zone from the leading digit of y.
TEST_F(PlaneAndGrid, PlanePositionsAgreeWithCs2cs) {
  if (!Installed("cs2cs")) GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
  struct System {
    const char* option;
    std::vector<std::pair<const char*, const char*>> points;  // x, y
    std::vector<const char*> codes;                           // per point
  };
  const System systems[] = {
      {"pl1992",
       {{"500000", "500000"},
        {"732156.17", "251020.5"},
        {"150321.9", "745000.25"},
        {"300000", "650000"}},
       {"EPSG:2180", "EPSG:2180", "EPSG:2180", "EPSG:2180"}},
      {"pl2000",
       {{"5700000", "5500000"},
        {"5950321.5", "6432109.8"},
        {"5600000.25", "7520000"},
        {"5800000", "8420000.125"},
        {"5750000", "5460000"}},
       {"EPSG:2176", "EPSG:2177", "EPSG:2178", "EPSG:2179", "EPSG:2176"}},
  };
  for (const System& s : systems) {
    std::string planeInput, geoInput;
    for (size_t k = 0; k < s.points.size(); ++k) {
      const auto& [x, y] = s.points[k];
      planeInput += std::string(x) + " " + y + "\n";
      const std::string latLon = Capture("echo '" + std::string(x) + " " + y +
                                         "' | cs2cs -f %.12f " + s.codes[k] + " EPSG:9702");
      std::istringstream words(latLon);
      std::string lat, lon;
      words >> lat >> lon;
      ASSERT_FALSE(lon.empty()) << latLon;
      geoInput += lat + " " + lon + "\n";
    }
    const std::vector<double> plane = EvalN(std::string("--input ") + s.option, planeInput);
    const std::vector<double> geo = EvalN("", geoInput);
    ASSERT_EQ(plane.size(), s.points.size());
    ASSERT_EQ(geo.size(), s.points.size());
    for (size_t k = 0; k < plane.size(); ++k) {
      EXPECT_NEAR(plane[k], geo[k], 1e-8)
          << s.option << " " << s.points[k].first << " " << s.points[k].second;
    }
  }
}

TEST_F(PlaneAndGrid, ExportedGridIsReadByGdal) {
  if (!Installed("gdalinfo")) GTEST_SKIP() << "gdalinfo (gdal-bin) is not installed";
  const std::string tif = folder_ / "model.tif";
  const ProgramRun r = RunEval("--export-geotiff '" + tif + "' --model '" + ModelPath() + "'", "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  const std::string info = Capture("gdalinfo -mdd all '" + tif + "' 2>&1");
  for (const char* text : {
           "Driver: GTiff/GeoTIFF",
           "Size is 1201, 801",
           // The CRS of the ellipsoidal heights, as in the official grids;
           // the heights' system is the target.
           "GEOGCRS[\"ETRF2000-PL\"",
           "ID[\"EPSG\",9701]",
           // PixelIsPoint: the first node lies on 13° E 56° N, the corner half a
           // step beyond it.
           "Upper Left  (  12.9950000,  56.0050000)",
           "Lower Right (  25.0050000,  47.9950000)",
           "Pixel Size = (0.010000000000000,-0.010000000000000)",
           "AREA_OR_POINT=Point",
           "TYPE=VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL",
           "TIFFTAG_IMAGEDESCRIPTION=ETRF2000-PL (EPSG:9701) to Baltic 1986 height "
           "(EPSG:9650). Model quasi-geoidy quavelor_5021RM z pliku quavelor_5021RM.bin, "
           "wysokości PL-KRON86-NH",
           "target_crs_epsg_code=9650",
           "area_of_use=Poland - onshore",
           "COMPRESSION=DEFLATE",
           "PREDICTOR=3",
           "Block=256x256",
           "Type=Float32",
           "Description = geoid_undulation",
           "Unit Type: metre",
       }) {
    EXPECT_NE(info.find(text), std::string::npos) << text << "\n" << info;
  }
  // Little-endian: "II" at the start of the file.
  EXPECT_EQ(folder_.Read("model.tif").substr(0, 2), "II");
}

// cct's vertical grid shift with the exported grid gives the N of
// quavelor-eval to within the rounding of Float32.
TEST_F(PlaneAndGrid, ExportedGridGivesTheSameNInCct) {
  if (!CctInstalled()) GTEST_SKIP() << "cct (proj-bin) is not installed";
  const std::string tif = folder_ / "model.tif";
  ASSERT_EQ(RunEval("--export-geotiff '" + tif + "' --model '" + ModelPath() + "'", "").status, 0);

  std::mt19937 random(20261212);
  std::uniform_real_distribution<double> lat(48.0, 56.0), lon(13.0, 25.0);
  std::vector<std::string> cctLines;
  std::string evalInput;
  // The corners and edges of the grid, then random points.  PROJ finds the
  // southern edge a rounding error north of 48° (it works in radians), so the
  // points of that edge lie a hair inside.
  constexpr double kSouth = 48 + 1e-9;
  std::vector<std::pair<double, double>> points = {{kSouth, 13}, {56, 13}, {kSouth, 25}, {56, 25},
                                                   {52, 13},     {52, 25}, {kSouth, 19}, {56, 19}};
  for (int k = 0; k < 400; ++k) points.emplace_back(lat(random), lon(random));
  for (const auto& [b, l] : points) {
    char text[128];
    std::snprintf(text, sizeof text, "%.10f %.10f 0", l, b);
    cctLines.push_back(text);
    std::snprintf(text, sizeof text, "%.10f %.10f\n", b, l);
    evalInput += text;
  }
  const auto reference = RunCct("-d 6 +proj=vgridshift +grids=" + tif + " +multiplier=1", cctLines);
  const std::vector<double> n = EvalN("", evalInput);
  ASSERT_EQ(n.size(), points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_NEAR(static_cast<double>(reference[k][2]), n[k], 1e-5) << cctLines[k];
  }
}

TEST_F(PlaneAndGrid, UnwritableExportTargetLeavesNoFile) {
  std::filesystem::create_directory(folder_ / "taken.tif");
  for (const std::string& target : {folder_ / "no/such/folder/model.tif", folder_ / "taken.tif"}) {
    const ProgramRun r =
        RunEval("--export-geotiff '" + target + "' --model '" + ModelPath() + "'", "");
    EXPECT_EQ(r.status, 5) << target;
    EXPECT_NE(r.err.find("*** Błąd pliku: "), std::string::npos) << r.err;
  }
  // Nothing but the model and the folder that was there.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"quavelor_5021RM.bin", "taken.tif"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder_ / "taken.tif"));

  // A missing model is a model error, whatever the target.
  EXPECT_EQ(RunEval("--export-geotiff '" + (folder_ / "x.tif") + "' --model '" +
                        (folder_ / "none.bin") + "'",
                    "")
                .status,
            3);
  EXPECT_FALSE(folder_.Exists("x.tif"));
}

}  // namespace
}  // namespace qv::test
