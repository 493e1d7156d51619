// The tasks with the official models: PL-geoid2021 gives exactly the bytes of
// a quavelor_5021RM.bin holding the same values, but for the name of the
// height system; PL-geoid2011's NoData nodes give the out-of-area lines and
// the lines without a deflection, never a number.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "compute/run.h"
#include "model/grid_cell.h"
#include "model/model_file.h"
#include "model/quavelor_bin_file.h"
#include "recording_host.h"
#include "work_folder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::WorkFolder;

// Builds the path of a model shipped in the source tree's data/models folder, so the tests do not
// depend on the working directory.
std::string OfficialGrid(const std::string& name) {
  return std::string(QV_SOURCE_DIR "/data/models/") + name;
}
const std::string kGeoid2021 = "pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
const std::string kGeoid2011Kron = "pl_gugik_geoid2011-PL-KRON86-NH.tif";

// These are the four result files that both tests read back: task 1's bln and the tasks' blh_n.1,
// blh_e.1 and deltah1.
const char* const kResults[] = {"bln", "blh_n.1", "blh_e.1", "deltah1"};

RunOutcome RunOn(const WorkFolder& folder, const std::string& model, Frame frame) {
  // This one grid object lasts across every call, so each run in the process hands RunComputation
  // the same ModelGrid to fill. It is separate from the tests' local grids.
  static ModelGrid grid;
  test::RecordingHost host;
  RunRequest request;
  request.workFolder = folder.path();
  request.frame = frame;
  request.modelPath = model;
  return RunComputation(request, host, grid);
}

// "52 15 30.12345": degrees, minutes and seconds of `degrees`.
std::string Dms(double degrees) {
  // Rounds to 1e-5 of an arc-second before splitting, so the printed fields agree with what is
  // written. For example, 52.25° gives 188100 s, then d = 52, m = 15 and s = 0, printed as "52 15
  // 0.00000".
  const double seconds = std::round(degrees * 3600 * 1e5) / 1e5;
  const int d = static_cast<int>(seconds / 3600);
  const int m = static_cast<int>((seconds - d * 3600) / 60);
  char text[48];
  std::snprintf(text, sizeof text, "%d %d %.5f", d, m, seconds - d * 3600 - m * 60);
  return text;
}

std::string PointLine(const std::string& name, double lat, double lon, double height) {
  char h[32];
  std::snprintf(h, sizeof h, " %.3f", height);
  return name + " " + Dms(lat) + " " + Dms(lon) + h + "\r\n";
}

// Points over the model's area and its edge strips, with the examples'
// vectors and point list.
void WriteInputs(const WorkFolder& folder) {
  // The fixed seed gives the same 3000 points on every run, and each call writes identical inputs
  // into both folders.
  std::mt19937 random(18);
  // The ranges reach 0.015° past 48°–56° N and 13°–25° E, so some points fall just beyond those
  // bounds.
  std::uniform_real_distribution<double> lat(47.985, 56.015), lon(12.985, 25.015);
  std::string points;
  for (int k = 0; k < 3000; ++k) {
    // Heights cycle through 100 to 799, since k % 700 wraps every 700 points.
    points += PointLine("P" + std::to_string(k), lat(random), lon(random), 100 + k % 700);
  }
  // These points sit on the 48°–56° by 13°–25° bounds and 0.004° past the northern and eastern
  // ones.
  for (double b : {48.0, 52.0, 56.0, 56.004}) {
    for (double l : {13.0, 19.0, 25.0, 25.004}) points += PointLine("E", b, l, 250);
  }
  // The same point list feeds all three tasks, so their result files line up point by point.
  for (const char* name : {"bl", "blh_e", "blh_n"}) folder.Write(name, points);
  for (const char* name : {"deltah.gps", "blh.grs"}) {
    fs::copy_file(std::string(QV_SOURCE_DIR "/examples/") + name, folder / name);
  }
}

TEST(OfficialModels, PlGeoid2021GivesTheBytesOfTheSameValuesInTheProgramsOwnFile) {
  ModelGrid grid;
  LoadModelGrid(OfficialGrid(kGeoid2021), grid, [] {});
  // The byte comparison is only meaningful if the TIFF's grid has the geometry the .bin file
  // carries, so the test stops at once otherwise.
  ASSERT_EQ(grid.Geometry(), kQuavelorBinGeometry);
  for (Frame frame : {Frame::ETRF2000, Frame::ETRF89}) {
    WorkFolder viaTiff, viaBin;
    WriteInputs(viaTiff);
    WriteInputs(viaBin);
    // Writes the TIFF's values in the program's own format, so the two runs differ only in the
    // model file they read.
    viaBin.Write("quavelor_5021RM.bin", QuavelorBinBytes(grid));
    ASSERT_EQ(RunOn(viaTiff, OfficialGrid(kGeoid2021), frame), RunOutcome::Completed);
    ASSERT_EQ(RunOn(viaBin, viaBin / "quavelor_5021RM.bin", frame), RunOutcome::Completed);
    for (const char* result : kResults) {
      std::string tiff = viaTiff.Read(result);
      const std::string bin = viaBin.Read(result);
      ASSERT_GT(bin.size(), 100u) << result;
      // The only difference: the name of the heights in task 2's lines.
      size_t renamed = 0;
      // Counts and replaces every occurrence; 14 is the length of "PL-EVRF2007-NH".
      for (size_t at; (at = tiff.find("PL-EVRF2007-NH")) != std::string::npos; ++renamed) {
        tiff.replace(at, 14, "PL-KRON86-NH");
      }
      // The height-system name must appear in blh_n.1 and in no other result file.
      EXPECT_EQ(renamed > 0, std::string(result) == "blh_n.1") << result;
      EXPECT_TRUE(tiff == bin) << result;
    }
    // Reads the file again, unaltered, to check that the header pairs the EVRF2007 heights with
    // the frame.
    EXPECT_NE(viaTiff.Read("blh_n.1").find("  PL-EVRF2007-NH z  PL-ETRF"), std::string::npos);
  }
}

// The cells of PL-geoid2011 (PL-KRON86-NH): one with all its values and
// its whole stencil, one in the NoData sea, and one whose four nodes have
// values while its stencil reaches a NoData node.
struct Geoid2011Cells {
  GridCell inside, noData, nearNoData;
};

Geoid2011Cells FindCells(const ModelGrid& grid) {
  const GridGeometry& g = grid.Geometry();
  auto node = [&](int r, int c) { return grid.G(r, c) != ModelGrid::kNoData; };
  auto cellValid = [&](int r, int c) {
    return node(r, c) && node(r + 1, c) && node(r, c + 1) && node(r + 1, c + 1);
  };
  // Checks the 4×4 nodes from r−1 to r+2 and c−1 to c+2, skipping the four corners, which leaves
  // 12 nodes that must all hold values.
  auto stencilValid = [&](int r, int c) {
    for (int i = -1; i <= 2; ++i) {
      for (int j = -1; j <= 2; ++j) {
        const bool corner = (i == -1 || i == 2) && (j == -1 || j == 2);
        if (!corner && !node(r + i, c + j)) return false;
      }
    }
    return true;
  };
  Geoid2011Cells cells;
  bool found[3] = {};
  // The bounds keep every stencil index, r−1 through r+2, inside the grid.
  for (int r = 2; r < g.rows - 4; ++r) {
    for (int c = 2; c < g.cols - 4; ++c) {
      GridCell cell;
      cell.row = r;
      cell.col = c;
      // Each cell fills at most one slot because of the else-if chain, and the first match in
      // row-major order wins.
      if (!found[0] && cellValid(r, c) && stencilValid(r, c) && r > 250) {
        cells.inside = cell;
        found[0] = true;
      } else if (!found[1] && !node(r, c) && !node(r + 1, c + 1) && r > 500) {
        cells.noData = cell;
        found[1] = true;
      } else if (!found[2] && cellValid(r, c) && !stencilValid(r, c)) {
        cells.nearNoData = cell;
        found[2] = true;
      }
    }
  }
  // If any slot stays empty, the test fails here but still returns default-built cells.
  EXPECT_TRUE(found[0] && found[1] && found[2]);
  return cells;
}

TEST(OfficialModels, NoDataNodesGiveTheOutOfAreaLineOrNoDeflectionAndNeverANumber) {
  ModelGrid grid;
  LoadModelGrid(OfficialGrid(kGeoid2011Kron), grid, [] {});
  const Geoid2011Cells cells = FindCells(grid);
  const GridGeometry& g = grid.Geometry();
  // The middle of each cell.
  auto lat = [&](const GridCell& c) { return static_cast<double>(g.LatitudeOfRow(c.row + 0.5L)); };
  auto lon = [&](const GridCell& c) { return static_cast<double>(g.LongitudeOfCol(c.col + 0.5L)); };
  WorkFolder folder;
  const std::string points = PointLine("INSIDE", lat(cells.inside), lon(cells.inside), 300) +
                             PointLine("SEA", lat(cells.noData), lon(cells.noData), 300) +
                             PointLine("COAST", lat(cells.nearNoData), lon(cells.nearNoData), 300);
  for (const char* name : {"bl", "blh_e", "blh_n"}) folder.Write(name, points);
  folder.Write("blh.grs", points);
  // Two records pair INSIDE with COAST and with SEA, followed by an all-zero line.
  folder.Write("deltah.gps", "INSIDE COAST 1.234 0.5\r\nINSIDE SEA 2.345 0.5\r\n0 0 0 0\r\n");
  ASSERT_EQ(RunOn(folder, OfficialGrid(kGeoid2011Kron), Frame::ETRF2000), RunOutcome::Completed);

  const std::string bln = folder.Read("bln");
  const std::string blhN = folder.Read("blh_n.1");
  const std::string blhE = folder.Read("blh_e.1");
  const std::string deltah1 = folder.Read("deltah1");
  // The suffix (1), (2) or (3) in the out-of-area line is task 1's, 2's or 3's number. The deltah1
  // line carries no number.
  EXPECT_NE(bln.find("SEA *** punkt poza obszarem dopuszczalnym (1)\r\n"), std::string::npos);
  EXPECT_NE(blhN.find("SEA *** punkt poza obszarem dopuszczalnym (2)\r\n"), std::string::npos);
  EXPECT_NE(blhE.find("SEA *** punkt poza obszarem dopuszczalnym (3)\r\n"), std::string::npos);
  EXPECT_NE(deltah1.find("SEA *** punkt poza obszarem dopuszczalnym\r\n"), std::string::npos);
  EXPECT_NE(deltah1.find(" *** Brak wsp\xF3\xB3rz\xEA"
                         "dnych B,L"),
            std::string::npos)
      << deltah1;
  // A computed N with a deflection inside; N without KSI and ETA at the coast.
  for (const std::string* file : {&bln, &blhN}) {
    const size_t inside = file->find("INSIDE");
    const size_t coast = file->find("COAST");
    ASSERT_NE(inside, std::string::npos);
    ASSERT_NE(coast, std::string::npos);
    // If no newline follows, substr takes the rest of the file.
    const std::string insideLine = file->substr(inside, file->find('\n', inside) - inside);
    const std::string coastLine = file->substr(coast, file->find('\n', coast) - coast);
    EXPECT_EQ(insideLine.find("***"), std::string::npos) << insideLine;
    // The coast cell's four nodes hold values, so N is computed, but its stencil reaches NoData,
    // so both deflections print as ***.
    EXPECT_NE(coastLine.find("KSI =  ***  [\"] ETA =  ***  [\"]"), std::string::npos) << coastLine;
  }
  // No NoData value ever reaches a result.
  for (const std::string* file : {&bln, &blhN, &blhE, &deltah1}) {
    EXPECT_EQ(file->find("-32768"), std::string::npos);
    EXPECT_EQ(file->find("-21474"), std::string::npos);
  }
  // The geoid2011 model's heights are named PL-KRON86-NH in task 2's header.
  EXPECT_NE(blhN.find("  PL-KRON86-NH z  PL-ETRF2000"), std::string::npos);
}

}  // namespace
}  // namespace qv
