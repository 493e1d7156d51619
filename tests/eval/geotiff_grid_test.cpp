// The exported GeoTIFF grid is laid out like the official grids: 256 × 256
// tiles, DEFLATE with the floating-point predictor, every node the model's N
// as Float32 (NoData where the model has none), the same georeferencing and
// metadata as the official file of the same model, its CRS identified by
// PROJ at 100 %; with --frame 89 N carried to PL-ETRF89 in ETRS89, as
// quavelor-eval --frame 89 gives it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "compute/work_folder.h"
#include "eval_process.h"
#include "frames/cct_tool.h"
#include "tiff_raster.h"

namespace qv::test {
namespace {

const std::string kOfficial2021 =
    std::string(QV_SOURCE_DIR) + "/data/models/pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
const std::string kOfficial2011 =
    std::string(QV_SOURCE_DIR) + "/data/models/pl_gugik_geoid2011-PL-KRON86-NH.tif";

class GeoTiffGrid : public ::testing::Test {
 protected:
  std::string Export(const std::string& model, const std::string& more = "") {
    const std::string tif = folder_ / "grid.tif";
    const ProgramRun r =
        RunEval("--export-geotiff '" + tif + "' --model '" + model + "' " + more, "");
    EXPECT_EQ(r.status, 0) << r.err;
    return tif;
  }
  WorkFolder folder_;
};

TEST_F(GeoTiffGrid, TiledAndEveryNodeTheModels) {
  folder_.WriteModel(Rugged);
  const Raster r = ReadRaster(Export(folder_ / "quavelor_5021RM.bin"));
  EXPECT_TRUE(r.tiled);
  EXPECT_EQ(r.tileWidth, 256u);
  EXPECT_EQ(r.tileHeight, 256u);
  EXPECT_EQ(r.compression, COMPRESSION_ADOBE_DEFLATE);
  EXPECT_EQ(r.predictor, PREDICTOR_FLOATINGPOINT);
  EXPECT_EQ(r.planar, PLANARCONFIG_SEPARATE);
  EXPECT_EQ(r.bits, 32);
  EXPECT_EQ(r.format, SAMPLEFORMAT_IEEEFP);
  ASSERT_EQ(r.width, 1201u);
  ASSERT_EQ(r.height, 801u);
  // Row 0 of the file is the northernmost row of the model (row 800).
  int wrong = 0;
  for (uint32_t row = 0; row < r.height; ++row) {
    for (uint32_t col = 0; col < r.width; ++col) {
      const int modelRow = 800 - static_cast<int>(row);
      const float expected = static_cast<float>(
          static_cast<long double>(Rugged(modelRow, static_cast<int>(col))) * 1e-5L);
      wrong += r.samples[size_t{row} * r.width + col] != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The official grid with NoData, exported again: the same samples, NoData
// nodes included, bit for bit, now in tiles like the official file.
TEST_F(GeoTiffGrid, OfficialGridWithNoDataComesBackTheSame) {
  const Raster official = ReadRaster(kOfficial2011);
  const Raster ours = ReadRaster(Export(kOfficial2011));
  ASSERT_EQ(ours.width, official.width);
  ASSERT_EQ(ours.height, official.height);
  int noData = 0, wrong = 0;
  for (size_t k = 0; k < ours.samples.size(); ++k) {
    wrong += ours.samples[k] != official.samples[k];
    noData += official.samples[k] == -32768.0f;
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(noData, 100000);
  EXPECT_EQ(ours.tileWidth, official.tileWidth);
  EXPECT_EQ(ours.predictor, official.predictor);
}

// gdalinfo of our grid of PL-geoid2021 and of the official file: the same
// size, georeferencing, CRS, metadata items and band.
TEST_F(GeoTiffGrid, GdalSeesWhatTheOfficialGridCarries) {
  if (!Installed("gdalinfo")) GTEST_SKIP() << "gdalinfo (gdal-bin) is not installed";
  const std::string ours = Capture("gdalinfo '" + Export(kOfficial2021) + "' 2>&1");
  const std::string theirs = Capture("gdalinfo '" + kOfficial2021 + "' 2>&1");
  // The lines both carry, word for word.
  auto from = [](const std::string& text, const std::string& start, const std::string& end) {
    const size_t a = text.find(start);
    const size_t b = text.find(end, a);
    return a == std::string::npos ? std::string() : text.substr(a, b - a);
  };
  // The CRS and the steps alike; the origin within the last bit (the
  // official file's steps are a hair below 0.01°, ours are the double nearest
  // to it).
  EXPECT_EQ(from(ours, "Size is", "Origin"), from(theirs, "Size is", "Origin"));
  EXPECT_EQ(from(ours, "Pixel Size", "Metadata:"), from(theirs, "Pixel Size", "Metadata:"));
  double ourX, ourY, theirX, theirY;
  ASSERT_EQ(std::sscanf(from(ours, "Origin", "\n").c_str(), "Origin = (%lf,%lf)", &ourX, &ourY), 2);
  ASSERT_EQ(
      std::sscanf(from(theirs, "Origin", "\n").c_str(), "Origin = (%lf,%lf)", &theirX, &theirY), 2);
  EXPECT_NEAR(ourX, theirX, 1e-12);
  EXPECT_NEAR(ourY, theirY, 1e-12);
  EXPECT_EQ(from(ours, "Image Structure", "Corner"), from(theirs, "Image Structure", "Corner"));
  EXPECT_EQ(from(ours, "Corner Coordinates", "\n  NoData"),
            from(theirs, "Corner Coordinates", "\n  NoData"));
  for (const char* item :
       {"  area_of_use=Poland - onshore\n", "  AREA_OR_POINT=Point\n",
        "  target_crs_epsg_code=9651\n", "  TYPE=VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL\n",
        "Band 1 Block=256x256 Type=Float32, ColorInterp=Gray\n",
        "  Description = geoid_undulation\n", "  Unit Type: metre\n"}) {
    EXPECT_NE(theirs.find(item), std::string::npos) << item;
    EXPECT_NE(ours.find(item), std::string::npos) << item << ours;
  }
  EXPECT_NE(ours.find("TIFFTAG_COPYRIGHT=© Główny Urząd Geodezji i Kartografii, CC BY 4.0"),
            std::string::npos);
  EXPECT_NE(ours.find("TIFFTAG_IMAGEDESCRIPTION=ETRF2000-PL (EPSG:9701) to EVRF2007-PL height "
                      "(EPSG:9651). Model quasi-geoidy PL-geoid2021"),
            std::string::npos);
  // A model that is no official one carries no credit.
  folder_.WriteModel(Rugged);
  EXPECT_EQ(Capture("gdalinfo '" + Export(folder_ / "quavelor_5021RM.bin") + "'").find("COPYRIGHT"),
            std::string::npos);
}

// PROJ identifies the grid's CRS at 100 %: ETRF2000-PL 3D, or ETRS89 3D for
// PL-ETRF89.
TEST_F(GeoTiffGrid, ProjIdentifiesTheCrsWhole) {
  if (!Installed("gdalsrsinfo") || !Installed("projinfo")) GTEST_SKIP() << "gdal-bin, proj-bin";
  folder_.WriteModel(Rugged);
  struct Case {
    const char* frame;
    const char* identified;
  };
  for (const Case& c : {Case{"2000", "EPSG:9701: 100 %"}, Case{"89", "EPSG:4937: 100 %"}}) {
    const std::string tif =
        Export(folder_ / "quavelor_5021RM.bin", std::string("--frame ") + c.frame);
    folder_.Write("crs.wkt", Capture("gdalsrsinfo -o wkt2 '" + tif + "'"));
    const std::string identified = Capture("projinfo --identify '@" + (folder_ / "crs.wkt") + "'");
    EXPECT_NE(identified.find(c.identified), std::string::npos) << c.frame << "\n" << identified;
  }
}

// The PL-ETRF89 grid in cct gives the N quavelor-eval gives with --frame 89,
// within the rounding of Float32, and differs from the PL-ETRF2000 grid.
TEST_F(GeoTiffGrid, Frame89GridGivesTheNOfFrame89) {
  if (!CctInstalled()) GTEST_SKIP() << "cct (proj-bin) is not installed";
  folder_.WriteModel(Rugged);
  const std::string model = folder_ / "quavelor_5021RM.bin";
  const std::string tif = Export(model, "--frame 89");
  std::mt19937 random(89);
  std::uniform_real_distribution<double> lat(48.01, 55.99), lon(13.01, 24.99);
  std::vector<std::string> cctLines;
  std::string evalInput;
  for (int k = 0; k < 300; ++k) {
    const double b = lat(random), l = lon(random);
    char text[128];
    std::snprintf(text, sizeof text, "%.10f %.10f 0", l, b);
    cctLines.push_back(text);
    std::snprintf(text, sizeof text, "%.10f %.10f\n", b, l);
    evalInput += text;
  }
  const auto reference = RunCct("-d 6 +proj=vgridshift +grids=" + tif + " +multiplier=1", cctLines);
  for (const char* frame : {"89", "2000"}) {
    const ProgramRun r =
        RunEval("--model '" + model + "' --decimals 9 --frame " + frame, evalInput);
    const std::vector<std::string> n = SplitLines(r.out);
    ASSERT_EQ(n.size(), cctLines.size());
    double most = 0;
    for (size_t k = 0; k < n.size(); ++k) {
      most = std::max(most, std::fabs(static_cast<double>(reference[k][2]) - std::stod(n[k])));
    }
    if (std::string(frame) == "89") {
      EXPECT_LT(most, 1e-5);
    } else {
      EXPECT_GT(most, 1e-3);  // the frames differ by centimetres
    }
  }
}

}  // namespace
}  // namespace qv::test
