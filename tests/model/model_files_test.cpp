// The model files of every form: the official grids as shipped, GeoTIFF
// grids with every property the reader checks, the agency's text grids, and
// the form told from a file's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../compute/work_folder.h"
#include "geotiff_fixture.h"
#include "model/geotiff_model_file.h"
#include "model/model_catalogue.h"
#include "model/model_file.h"
#include "model/quavelor_bin_file.h"
#include "model/text_model_file.h"
#include "platform/error.h"

namespace qv {
namespace {

// QV_SOURCE_DIR is a string literal joined at compile time, so the shipped grids are read from the
// source tree.
std::string OfficialGrid(const std::string& name) {
  return std::string(QV_SOURCE_DIR "/data/models/") + name;
}

// Reads `path`; the error's text when it is refused.
std::string ReadError(const std::string& path, ModelGrid& grid) {
  // The empty progress callback ignores the steps. Success returns an empty string, so callers
  // compare with "" and read any other text as the refusal.
  try {
    LoadModelGrid(path, grid, [] {});
  } catch (const Error& e) {
    // Every refusal must name the file it was given.
    EXPECT_EQ(e.File(), path);
    return e.what();
  }
  return {};
}

// One shipped grid and what its reading must give.
struct OfficialCase {
  const char* file;
  const char* name;
  int year;
  HeightSystem heights;
  int rows, cols;
  // Compared with exact equality below, so the expected corner is written as the long double
  // nearest the decimal, for example 1405 / 100.0L for 14.05.
  long double south, west;  // the nearest long double of the decimal
  int decimals;             // of the published values
  // Checked within 0.00005, half of the 0.01 % to which the share is rounded.
  double validShare;        // of the nodes, as published (rounded to 0.01 %)
};

class OfficialGrids : public ::testing::TestWithParam<OfficialCase> {};

TEST_P(OfficialGrids, AreReadWithTheirGeometryHeightsAndExactValues) {
  const OfficialCase& c = GetParam();
  ModelGrid grid;
  // The callback counts progress steps; reading must call it exactly once per node.
  long steps = 0;
  LoadModelGrid(OfficialGrid(c.file), grid, [&] { ++steps; });
  const GridGeometry& g = grid.Geometry();
  EXPECT_EQ(g.rows, c.rows);
  EXPECT_EQ(g.cols, c.cols);
  EXPECT_EQ(g.southDegrees, c.south);
  EXPECT_EQ(g.westDegrees, c.west);
  EXPECT_EQ(g.rowStepsPerDegree, 100.0L);
  EXPECT_EQ(g.colStepsPerDegree, 100.0L);
  EXPECT_EQ(steps, g.Nodes());
  EXPECT_EQ(grid.Description().name, c.name);
  EXPECT_EQ(grid.Description().year, c.year);
  EXPECT_EQ(grid.Description().heights, c.heights);
  EXPECT_EQ(grid.Description().kind, ModelFileKind::GeoTiff);

  // Float32 metres of 3 or 4 decimals come back as whole 0.001 or 0.0001 m.
  const int32_t unit = c.decimals == 3 ? 100 : 10;
  // Nodes are stored in units of 1e-5 m. With 3 decimals every valid value must be a multiple of
  // 100 (22.212 m is 2'221'200), and with 4 decimals a multiple of 10, so a Float32 that is not
  // rounded to the decimal is counted as off unit.
  long valid = 0, offUnit = 0;
  for (long k = 0; k < g.Nodes(); ++k) {
    const int32_t v = grid.data()[k];
    if (v == ModelGrid::kNoData) continue;
    ++valid;
    offUnit += v % unit != 0;
  }
  EXPECT_EQ(offUnit, 0);
  EXPECT_NEAR(static_cast<double>(valid) / g.Nodes(), c.validShare, 0.00005);
  // A grid reports NoData exactly when it has some node without a value, that is, when the
  // published share is below 1.
  EXPECT_EQ(grid.HasNoData(), c.validShare < 1);
}

// The instances are numbered Grid0 to Grid2 because the file names hold dots and hyphens, which
// gtest does not allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Shipped, OfficialGrids,
    ::testing::Values(OfficialCase{"pl_gugik_geoid2021-PL-EVRF2007-NH.tif", "PL-geoid2021", 2021,
                                   HeightSystem::Evrf2007, 801, 1201, 48.0L, 13.0L, 3, 1.0},
                      OfficialCase{"pl_gugik_geoid2011-PL-KRON86-NH.tif", "PL-geoid2011", 2011,
                                   HeightSystem::Kron86, 589, 1016, 49.0L, 1405 / 100.0L, 4,
                                   0.7175},
                      OfficialCase{"pl_gugik_geoid2011-PL-EVRF2007-NH.tif", "PL-geoid2011", 2011,
                                   HeightSystem::Evrf2007, 589, 1016, 49.0L, 1405 / 100.0L, 4,
                                   0.7175}),
    [](const auto& info) { return "Grid" + std::to_string(info.index); });

// The 2021 grid has the same geometry as the program's own grid. Its extremes in 1e-5 m units are
// 2'221'200 and 4'746'600.
TEST(OfficialGrids, PlGeoid2021HasTheLayoutOfTheProgramsOwnFileAndItsPublishedRange) {
  ModelGrid grid;
  LoadModelGrid(OfficialGrid("pl_gugik_geoid2021-PL-EVRF2007-NH.tif"), grid, [] {});
  EXPECT_EQ(grid.Geometry(), kQuavelorBinGeometry);
  const auto [low, high] = std::minmax_element(grid.data(), grid.data() + grid.Geometry().Nodes());
  EXPECT_EQ(*low, 2'221'200);   // 22.212 m
  EXPECT_EQ(*high, 4'746'600);  // 47.466 m
}

// ---- GeoTIFF grids with each property the reader checks.

class GeoTiffFiles : public ::testing::Test {
 protected:
  // Every call without a name overwrites grid.tif in the test's folder, so each loop pass reads
  // only what it just wrote.
  std::string Write(const test::GeoTiffGrid& g, const std::string& name = "grid.tif") {
    const std::string path = folder_ / name;
    EXPECT_TRUE(test::WriteGeoTiff(path, g));
    return path;
  }
  test::WorkFolder folder_;
};

// The base grid holds 30 + 0.01·r + 0.001·c metres. Node (4, 5) is therefore 30.045 m, or
// 3'004'500 units, and every variant below must read back the same numbers.
TEST_F(GeoTiffFiles, EveryLayoutGivesTheSameGrid) {
  const test::GeoTiffGrid base;
  ModelGrid expected;
  LoadModelGrid(Write(base, "base.tif"), expected, [] {});
  EXPECT_EQ(expected.Geometry().rows, base.rows);
  EXPECT_EQ(expected.Geometry().cols, base.cols);
  EXPECT_EQ(expected.Geometry().southDegrees, 49.0L);
  EXPECT_EQ(expected.Geometry().westDegrees, 1405 / 100.0L);
  EXPECT_EQ(expected.Description().heights, HeightSystem::Evrf2007);
  // Row 0 is the southern row, column 0 the western one.
  EXPECT_EQ(expected.G(0, 0), 3'000'000);
  EXPECT_EQ(expected.G(4, 5), 3'004'500);

  struct Variant {
    const char* what;
    std::function<void(test::GeoTiffGrid&)> change;
  };
  const std::vector<Variant> variants = {
      {"tiles", [](test::GeoTiffGrid& g) { g.tiled = true; }},
      {"PixelIsArea", [](test::GeoTiffGrid& g) { g.pixelIsArea = true; }},
      {"rows from the south", [](test::GeoTiffGrid& g) { g.northUp = false; }},
      {"Float64", [](test::GeoTiffGrid& g) { g.bits = 64; }},
      {"ETRF2000-PL as the 3D system", [](test::GeoTiffGrid& g) { g.crs = 9701; }},
      {"a larger grid in tiles",
       [](test::GeoTiffGrid& g) {
         g.tiled = true;
         g.rows = 37;
         g.cols = 41;
       }},
  };
  for (const Variant& v : variants) {
    test::GeoTiffGrid g = base;
    v.change(g);
    ModelGrid grid;
    // ASSERT stops at the first variant that is refused and shows its reason, so a refusal is not
    // reported as a wall of value mismatches.
    ASSERT_EQ(ReadError(Write(g), grid), "") << v.what;
    EXPECT_EQ(grid.Geometry().southDegrees, expected.Geometry().southDegrees) << v.what;
    EXPECT_EQ(grid.Geometry().westDegrees, expected.Geometry().westDegrees) << v.what;
    EXPECT_EQ(grid.Geometry().rowStepsPerDegree, 100.0L) << v.what;
    for (int r = 0; r < g.rows; ++r) {
      for (int c = 0; c < g.cols; ++c) {
        // The expected node is the fixture's value rounded to whole 1e-5 m. This holds whether the
        // file stored it as Float32 or Float64, whatever the row order or the tie point
        // convention.
        ASSERT_EQ(grid.G(r, c), std::llround(g.value(r, c) * 1e5)) << v.what << " " << r << c;
      }
    }
  }
}

// Target code 9650 must give KRON86 heights and 9651 EVRF2007 heights; nothing else in the file is
// changed.
TEST_F(GeoTiffFiles, TheHeightSystemComesFromTheTargetSystem) {
  for (const auto& [target, heights] :
       {std::pair{"9650", HeightSystem::Kron86}, std::pair{"9651", HeightSystem::Evrf2007}}) {
    test::GeoTiffGrid g;
    g.target = target;
    ModelGrid grid;
    LoadModelGrid(Write(g), grid, [] {});
    EXPECT_EQ(grid.Description().heights, heights) << target;
  }
}

// The NoData text −32768 marks row 2, columns 3 to 5. Neighbours in the same row and column keep
// 25.5 m, which is 2'550'000 units.
TEST_F(GeoTiffFiles, NoDataNodesHaveNoValue) {
  test::GeoTiffGrid g;
  g.noData = "-32768";
  g.value = [](int r, int c) { return r == 2 && c > 2 ? -32768.0 : 25.5; };
  ModelGrid grid;
  LoadModelGrid(Write(g), grid, [] {});
  EXPECT_TRUE(grid.HasNoData());
  EXPECT_EQ(grid.G(2, 3), ModelGrid::kNoData);
  EXPECT_EQ(grid.G(2, 5), ModelGrid::kNoData);
  EXPECT_EQ(grid.G(2, 2), 2'550'000);
  EXPECT_EQ(grid.G(3, 3), 2'550'000);
}

// Each refusal changes one property of a valid grid, and its message must contain the given
// fragment, which names the offending value or node.
TEST_F(GeoTiffFiles, WhatIsNoGeoidGridIsRefusedSayingWhyAndTheGridStays) {
  struct Refusal {
    const char* what;
    std::function<void(test::GeoTiffGrid&)> change;
    const char* reason;  // a part of the message
  };
  const std::vector<Refusal> refusals = {
      {"another horizontal system", [](test::GeoTiffGrid& g) { g.crs = 4258; }, "EPSG:4258"},
      {"another kind of grid", [](test::GeoTiffGrid& g) { g.type = "HORIZONTAL_OFFSET"; },
       "HORIZONTAL_OFFSET"},
      {"no TYPE", [](test::GeoTiffGrid& g) { g.type.reset(); }, "TYPE = brak"},
      {"other heights", [](test::GeoTiffGrid& g) { g.target = "5783"; }, "EPSG:5783"},
      {"heights not named", [](test::GeoTiffGrid& g) { g.target.reset(); }, "wysokości"},
      {"three bands", [](test::GeoTiffGrid& g) { g.samples = 3; }, "kanały"},
      {"integers", [](test::GeoTiffGrid& g) { g.floating = false; }, "Float32"},
      {"a value of 250 m",
       [](test::GeoTiffGrid& g) { g.value = [](int r, int) { return r == 3 ? 250.0 : 30.0; }; },
       "N = 250.00000 m w węźle (wiersz 3, kolumna 0)"},
      {"a value that is not a number",
       [](test::GeoTiffGrid& g) {
         g.value = [](int r, int c) { return r == 1 && c == 4 ? std::nan("") : 30.0; };
       },
       "wiersz 1, kolumna 4"},
      {"two values of 250 m in tiles read in another order than the rows",
       [](test::GeoTiffGrid& g) {
         // Tiles of 16 × 16: the first bad value in the file's own order
         // (row 18, the file's second row) is in the third tile read, the
         // other one in the first.
         g.tiled = true;
         // Tiles are 16 × 16, so the 20 × 40 grid is read as 3 tiles across and 2 down. Rows are
         // written from the north, so r = 18 is file row 1 in the third tile, and r = 9 is file
         // row 10 in the first tile. The error must name r = 18.
         g.rows = 20;
         g.cols = 40;
         g.value = [](int r, int c) {
           return (r == 18 && c == 35) || (r == 9 && c == 2) ? 250.0 : 30.0;
         };
       },
       "wiersz 18, kolumna 35"},
      {"nothing but NoData",
       [](test::GeoTiffGrid& g) {
         // A grid in which every node is NoData is refused, though each node on its own is
         // allowed.
         g.noData = "-32768";
         g.value = [](int, int) { return -32768.0; };
       },
       "żadnego węzła"},
  };
  for (const Refusal& r : refusals) {
    test::GeoTiffGrid g;
    r.change(g);
    ModelGrid grid;
    // A sentinel in node 0. Together with the geometry check, it proves a refused read leaves the
    // grid as it was.
    grid.data()[0] = 12345;
    const std::string why = ReadError(Write(g), grid);
    EXPECT_NE(why.find(r.reason), std::string::npos) << r.what << ": " << why;
    // The untouched grid still has the geometry of the program's own grid.
    EXPECT_EQ(grid.Geometry(), kQuavelorBinGeometry) << r.what;
    EXPECT_EQ(grid.G(0, 0), 12345) << r.what;
  }
}

TEST_F(GeoTiffFiles, ADamagedFileIsRefused) {
  std::string bytes;
  {
    std::ifstream in(Write(test::GeoTiffGrid{}), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Half the bytes of a valid GeoTIFF, so libtiff fails partway through the file.
  folder_.Write("cut.tif", bytes.substr(0, bytes.size() / 2));
  ModelGrid grid;
  EXPECT_NE(ReadError(folder_ / "cut.tif", grid), "");
}

// Grids are read on any thread (the map window reads its model on a worker
// while a run may read its own): several at once give what one alone gives,
// and each refusal keeps its own reason.
TEST_F(GeoTiffFiles, ReadOnSeveralThreadsAtOnceGiveWhatOneReadGives) {
  const std::string good = OfficialGrid("pl_gugik_geoid2011-PL-EVRF2007-NH.tif");
  std::string bytes;
  {
    std::ifstream in(Write(test::GeoTiffGrid{}), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  folder_.Write("cut.tif", bytes.substr(0, bytes.size() / 2));
  const std::string cut = folder_ / "cut.tif";
  ModelGrid alone;
  LoadModelGrid(good, alone, [] {});
  ModelGrid refusedAlone;
  // The single-thread refusal text is the reference that every threaded refusal must match word
  // for word.
  const std::string reason = ReadError(cut, refusedAlone);
  ASSERT_NE(reason, "");

  constexpr int kThreads = 4;
  constexpr int kReads = 3;
  std::vector<std::string> outcomes(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Each thread writes only its own slot of outcomes, and an empty slot after the join means all
    // its reads agreed.
    threads.emplace_back([&, t] {
      for (int k = 0; k < kReads; ++k) {
        ModelGrid grid;
        // Even threads read the shipped grid and compare it node by node with the single read. Odd
        // threads read the cut file and must be refused with the same text.
        if (t % 2 == 0) {
          LoadModelGrid(good, grid, [] {});
          const bool same =
              grid.Geometry() == alone.Geometry() &&
              std::equal(grid.data(), grid.data() + grid.Geometry().Nodes(), alone.data());
          if (!same) outcomes[t] = "a different grid";
        } else {
          try {
            LoadModelGrid(cut, grid, [] {});
            outcomes[t] = "not refused";
          } catch (const Error& e) {
            // A different message would mean libtiff's error text from one thread reached another
            // thread's refusal.
            if (e.what() != reason) outcomes[t] = e.what();
          }
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(outcomes[t], "") << "thread " << t;
}

// ---- The agency's text grids.

class TextGrids : public ::testing::Test {
 protected:
  test::WorkFolder folder_;
};

// 7 × 9 = 63 nodes are written as text lines with tabs, double spaces and CRLF endings, shuffled
// with a fixed seed. The node at row 6, column 0 (49.06°, 14.05°) is left out, and the GeoTIFF
// gets −32768 NoData there, so both files must load to the same geometry and values.
TEST_F(TextGrids, NodesInAnyOrderWithAHeaderAndAMissingNodeGiveTheGridOfTheGeoTiff) {
  test::GeoTiffGrid g;
  g.rows = 7;
  g.cols = 9;
  g.value = [](int r, int c) { return 25 + 0.0137 * r - 0.0049 * c; };
  g.noData = "-32768";
  const auto missing = [](int r, int c) { return r == 6 && c == 0; };
  std::vector<std::string> lines;
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.cols; ++c) {
      if (missing(r, c)) continue;
      char line[96];
      std::snprintf(line, sizeof line, "%.6f\t%.6f  %.4f", 49 + 0.01 * r, 14.05 + 0.01 * c,
                    g.value(r, c));
      lines.push_back(line);
    }
  }
  std::shuffle(lines.begin(), lines.end(), std::mt19937(5));
  std::string text = "Model quasi-geoidy PL-geoid2011 (PL-EVRF2007-NH)\r\nB L zeta\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  folder_.Write("model.txt", text);

  const auto value = g.value;
  // The wrapper captures the copy in value, which outlives the write, rather than g.value, which
  // it replaces.
  g.value = [&](int r, int c) { return missing(r, c) ? -32768.0 : value(r, c); };
  ASSERT_TRUE(test::WriteGeoTiff(folder_ / "model.tif", g));

  ModelGrid fromText, fromTiff;
  long steps = 0;
  LoadModelGrid(folder_ / "model.txt", fromText, [&] { ++steps; });
  LoadModelGrid(folder_ / "model.tif", fromTiff, [] {});
  EXPECT_EQ(fromText.Description().kind, ModelFileKind::TextGrid);
  EXPECT_EQ(fromText.Description().name, "PL-geoid2011");
  EXPECT_EQ(fromText.Description().heights, HeightSystem::Evrf2007);
  EXPECT_EQ(fromText.Geometry(), fromTiff.Geometry());
  // The text reader reports one step per grid node, 63, though only 62 lines were written.
  EXPECT_EQ(steps, 63);
  EXPECT_TRUE(fromText.HasNoData());
  EXPECT_EQ(fromText.G(6, 0), ModelGrid::kNoData);
  EXPECT_TRUE(std::equal(fromText.data(), fromText.data() + 63, fromTiff.data()));
}

// The height system comes from the file name or from a header line. A file with neither is
// refused, and so is a name saying KRON86 with a header saying EVRF2007. Either refusal must
// mention EVRF2007.
TEST_F(TextGrids, TheHeightsComeFromTheFileNameOrHeader) {
  const std::string nodes =
      "49.00 14.00 30.0\n49.00 14.01 30.1\n49.01 14.00 30.2\n49.01 14.01 30.3\n";
  struct Case {
    const char* name;
    std::string header;
    std::optional<HeightSystem> heights;  // none: refused
  };
  const std::vector<Case> cases = {
      {"gugik-geoid2011-PL-KRON86-NH.txt", "", HeightSystem::Kron86},
      {"Model_quasi-geoidy-PL-geoid2021-PL-EVRF2007-NH.txt", "", HeightSystem::Evrf2007},
      {"model.txt", "# heights: evrf2007\n", HeightSystem::Evrf2007},
      {"model.txt", "", std::nullopt},
      {"kron86.txt", "EVRF2007\n", std::nullopt},
  };
  for (const Case& c : cases) {
    folder_.Write(c.name, c.header + nodes);
    ModelGrid grid;
    const std::string why = ReadError(folder_ / c.name, grid);
    if (c.heights) {
      EXPECT_EQ(why, "") << c.name;
      EXPECT_EQ(grid.Description().heights, *c.heights) << c.name;
    } else {
      EXPECT_NE(why.find("EVRF2007"), std::string::npos) << c.name << ": " << why;
    }
  }
}

TEST_F(TextGrids, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* what;
    std::string text;
    long line;  // 0: the whole file
  };
  const std::vector<Case> cases = {
      {"two fields", "header\n49 14 30\n49 14.01\n", 3},
      {"four fields", "49 14 30 1\n", 1},
      {"a comma", "49 14 30,5\n", 1},
      {"a node twice with two values", "49 14 30\n49.01 14.01 30\n49 14 31\n", 3},
      {"250 m", "49 14 30\n49 14.01 250\n", 2},
      {"off the grid", "49 14 30\n49 14.01 30\n49 14.023 30\n49.01 14 30\n", 0},
      {"one column", "49 14 30\n49.01 14 30\n", 0},
      {"no nodes", "header only\n", 0},
  };
  for (const Case& c : cases) {
    folder_.Write("m-evrf2007.txt", c.text);
    ModelGrid grid;
    try {
      LoadModelGrid(folder_ / "m-evrf2007.txt", grid, [] {});
      ADD_FAILURE() << c.what << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Line(), c.line) << c.what << ": " << e.what();
    }
  }
}

// ---- The form of a file from its bytes.

TEST(ModelFileKind, IsToldFromTheBytesAndTheName) {
  // The kind is told from the bytes first: a GeoTIFF named .dat is still GeoTiff. A .txt name
  // gives TextGrid. Text named .BIN, unknown bytes and a missing file all fall back to
  // QuavelorBin.
  test::WorkFolder folder;
  ASSERT_TRUE(test::WriteGeoTiff(folder / "grid.dat", test::GeoTiffGrid{}));
  folder.Write("model.txt", "49 14 30\n");
  folder.Write("text.BIN", "49 14 30\n");
  folder.Write("random", std::string("\x01\x02\x03\x00\xff", 5));
  EXPECT_EQ(ModelFileKindOf(folder / "grid.dat"), ModelFileKind::GeoTiff);
  EXPECT_EQ(ModelFileKindOf(folder / "model.txt"), ModelFileKind::TextGrid);
  EXPECT_EQ(ModelFileKindOf(folder / "text.BIN"), ModelFileKind::QuavelorBin);
  EXPECT_EQ(ModelFileKindOf(folder / "random"), ModelFileKind::QuavelorBin);
  EXPECT_EQ(ModelFileKindOf(folder / "missing"), ModelFileKind::QuavelorBin);
}

// ---- The geometry of a grid from degrees.

TEST(GridGeometry, DecimalsAndWholeFractionsOfADegreeAreExact) {
  const GridGeometry own = GeometryFromDegrees(48.0, 13.0, 0.01, 0.01, 801, 1201, "f");
  EXPECT_EQ(own, kQuavelorBinGeometry);
  // Doubles a rounding away from the decimals still mean the decimals.
  const GridGeometry near =
      GeometryFromDegrees(56.0 - 800 * 0.01, 12.995 + 0.005, 1 / 100.0, 0.01, 801, 1201, "f");
  EXPECT_EQ(near, kQuavelorBinGeometry);
  // Steps of 1/60° and 0.025° give 60 and 40 steps per degree, both exact.
  const GridGeometry g = GeometryFromDegrees(49.0, 14.05, 1.0 / 60, 0.025, 10, 20, "f");
  EXPECT_EQ(g.westDegrees, 1405 / 100.0L);
  EXPECT_EQ(g.rowStepsPerDegree, 60.0L);
  EXPECT_EQ(g.colStepsPerDegree, 40.0L);
}

TEST(GridGeometry, WhatIsNoGridIsRefused) {
  struct Case {
    const char* what;
    double south, west, rowStep, colStep;
    long rows, cols;
  };
  // Beyond the pole: 89.5 + 9·0.1 = 90.4°. Too many nodes: 10000 × 10000 = 1e8.
  const std::vector<Case> cases = {
      {"one row", 49, 14, 0.01, 0.01, 1, 10},
      {"one column", 49, 14, 0.01, 0.01, 10, 1},
      {"a step of 0", 49, 14, 0, 0.01, 10, 10},
      {"a negative step", 49, 14, 0.01, -0.01, 10, 10},
      {"beyond the pole", 89.5, 14, 0.1, 0.1, 10, 10},
      {"not a number", std::nan(""), 14, 0.01, 0.01, 10, 10},
      {"too many nodes", 0, 0, 1e-6, 1e-6, 10000, 10000},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(GeometryFromDegrees(c.south, c.west, c.rowStep, c.colStep, c.rows, c.cols, "file"),
                 Error)
        << c.what;
  }
}

}  // namespace
}  // namespace qv
