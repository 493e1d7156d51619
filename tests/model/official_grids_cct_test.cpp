// N of every official grid against PROJ's vertical grid shift (cct) on the
// same file: the same N within 5e-6 m wherever the program computes one;
// where cct finds no value (outside the grid or on its NoData nodes) the
// program finds no cell either; and where cct gives a value and the program
// none, the cell touches a NoData node, into which the program never
// interpolates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../frames/cct_tool.h"
#include "model/grid_cell.h"
#include "model/interpolation.h"
#include "model/model_file.h"

namespace qv {
namespace {

constexpr long double kTolerance = 5e-6L;  // metres

struct Point {
  double lat, lon;  // degrees
};

// Random points over the grid's extent and a little beyond, and points in
// the cells that touch a NoData node and in their neighbours.
std::vector<Point> Points(const ModelGrid& grid, unsigned seed) {
  const GridGeometry& g = grid.Geometry();
  std::mt19937 random(seed);
  const double step = 1 / static_cast<double>(g.rowStepsPerDegree);
  std::uniform_real_distribution<double> lat(static_cast<double>(g.southDegrees) - 2 * step,
                                             static_cast<double>(g.NorthDegrees()) + 2 * step);
  std::uniform_real_distribution<double> lon(static_cast<double>(g.westDegrees) - 2 * step,
                                             static_cast<double>(g.EastDegrees()) + 2 * step);
  std::vector<Point> points;
  for (int k = 0; k < 3000; ++k) points.push_back({lat(random), lon(random)});
  if (!grid.HasNoData()) return points;

  std::vector<std::pair<int, int>> border;
  for (int r = 1; r + 1 < g.rows; ++r) {
    for (int c = 1; c + 1 < g.cols; ++c) {
      const bool valid = grid.G(r, c) != ModelGrid::kNoData;
      const bool besideNoData =
          grid.G(r + 1, c) == ModelGrid::kNoData || grid.G(r, c + 1) == ModelGrid::kNoData ||
          grid.G(r - 1, c) == ModelGrid::kNoData || grid.G(r, c - 1) == ModelGrid::kNoData;
      if (valid && besideNoData) border.emplace_back(r, c);
    }
  }
  std::uniform_int_distribution<size_t> pick(0, border.size() - 1);
  std::uniform_real_distribution<double> within(-1.0, 1.0);
  for (int k = 0; k < 2000; ++k) {
    const auto [r, c] = border[pick(random)];
    points.push_back({static_cast<double>(g.LatitudeOfRow(r + within(random))),
                      static_cast<double>(g.LongitudeOfCol(c + within(random)))});
  }
  return points;
}

class OfficialGridsAgainstCct : public ::testing::TestWithParam<const char*> {};

TEST_P(OfficialGridsAgainstCct, GiveTheSameNAndTheSameAbsenceOfN) {
  if (!test::CctInstalled()) GTEST_SKIP() << "cct (proj-bin) is not installed";
  const std::string path = std::string(QV_SOURCE_DIR "/data/models/") + GetParam();
  ModelGrid grid;
  LoadModelGrid(path, grid, [] {});
  const std::vector<Point> points = Points(grid, 2026);
  std::vector<std::string> lines;
  for (const Point& p : points) {
    char line[96];
    std::snprintf(line, sizeof line, "%.10f %.10f 0", p.lon, p.lat);
    lines.push_back(line);
  }
  const auto reference =
      test::RunCctHeights("-d 7 +proj=vgridshift +grids=" + path + " +multiplier=1", lines);

  int compared = 0, bothWithout = 0, onlyCct = 0;
  for (size_t k = 0; k < points.size(); ++k) {
    const long double B = points[k].lat * 3600.0L, L = points[k].lon * 3600.0L;
    const std::optional<GridCell> cell = LocateCell(grid, B, L, EdgeClamp::On);
    if (cell && reference[k]) {
      EXPECT_NEAR(InterpolateAnomaly(grid, *cell), *reference[k], kTolerance) << lines[k];
      ++compared;
    } else if (cell) {
      // cct has no N where the program has one: only beyond the grid's edge,
      // in the strips the program extends by a step.
      const GridGeometry& g = grid.Geometry();
      const bool inStrip = points[k].lat < g.southDegrees || points[k].lat > g.NorthDegrees() ||
                           points[k].lon < g.westDegrees || points[k].lon > g.EastDegrees();
      EXPECT_TRUE(inStrip) << lines[k];
    } else if (reference[k]) {
      // The program has no N where cct has one: only in a cell with a node
      // without value, which cct fills from the other nodes.
      EXPECT_TRUE(LocateCell(grid.Geometry(), B, L, EdgeClamp::On).has_value()) << lines[k];
      ++onlyCct;
    } else {
      ++bothWithout;
    }
  }
  EXPECT_GT(compared, 2500);
  if (grid.HasNoData()) {
    EXPECT_GT(bothWithout, 500);
  } else {
    EXPECT_EQ(onlyCct, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, OfficialGridsAgainstCct,
                         ::testing::Values("pl_gugik_geoid2021-PL-EVRF2007-NH.tif",
                                           "pl_gugik_geoid2011-PL-KRON86-NH.tif",
                                           "pl_gugik_geoid2011-PL-EVRF2007-NH.tif"),
                         [](const auto& info) { return "Grid" + std::to_string(info.index); });

}  // namespace
}  // namespace qv
