// Cell location, NoData and the deflection on grids of other extents and
// steps than quavelor_5021RM.bin's: the official PL-geoid2011 layout
// (49.00°–54.88° N, 14.05°–24.20° E every 0.01°) and a grid of 0.02°.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cell_case.h"
#include "model/deflection.h"
#include "model/grid_cell.h"
#include "model/interpolation.h"
#include "synthetic_grid.h"

namespace qv {
namespace {

using test::Dms;

// The layout of PL-geoid2011.
const GridGeometry kGeoid2011 = GeometryFromDegrees(49.0, 14.05, 0.01, 0.01, 589, 1016, "");

using test::CellCase;
using test::CellCaseName;

class Geoid2011Cells : public test::CellCaseTest {};

// The first column lies at 14.05°, not exact in any binary precision: cells
// are still found from the whole degree, so a point on a round longitude
// lies on its node and the eastern edge is outside without the clamp.
TEST_P(Geoid2011Cells, HaveTheStripsOfTheProgramsOwnGridAtTheirOwnEdges) {
  ExpectCaseIn(kGeoid2011);
}

using test::kB52;  // row 300
using test::kL19;  // column 495
using test::Off;
using test::On;

INSTANTIATE_TEST_SUITE_P(
    Edges, Geoid2011Cells,
    ::testing::Values(
        CellCase{"Node", kB52, kL19, On, true, 300, 495, 0, 0},
        CellCase{"SouthWestNode", Dms(49, 0, 0), Dms(14, 3, 0), Off, true, 0, 0, 0, 0},
        CellCase{"SouthStrip", Dms(48, 59, 50), kL19, Off, true, 0, 495, -5.0L / 18, 0},
        CellCase{"BeyondSouthStrip", Dms(48, 59, 20), kL19, On, false},
        CellCase{"WestStrip", kB52, Dms(14, 2, 50), On, true, 300, 0, 0, -5.0L / 18},
        CellCase{"BeyondWestStrip", kB52, Dms(14, 2, 20), On, false},
        // 54.88° N is the last row: with the clamp it falls into the last cell.
        CellCase{"NorthEdge", Dms(54, 52, 48), kL19, On, true, 587, 495, 1, 0},
        CellCase{"NorthEdgeNoClamp", Dms(54, 52, 48), kL19, Off, false},
        CellCase{"NorthStrip", Dms(54, 53, 6), kL19, On, true, 587, 495, 1.5L, 0},
        CellCase{"BeyondNorthStrip", Dms(54, 53, 30), kL19, On, false},
        // 24.20° E is the last column.
        CellCase{"EastEdge", kB52, Dms(24, 12, 0), On, true, 300, 1014, 0, 1},
        CellCase{"EastEdgeNoClamp", kB52, Dms(24, 12, 0), Off, false},
        CellCase{"EastStrip", kB52, Dms(24, 12, 18), On, true, 300, 1014, 0, 1.5L},
        CellCase{"BeyondEastStrip", kB52, Dms(24, 12, 40), On, false}),
    CellCaseName);

// A grid of the PL-geoid2011 layout with a smooth relief.
ModelGrid ReliefGrid(const GridGeometry& geometry) {
  ModelGrid grid(geometry, {"test", 0, HeightSystem::Evrf2007, ModelFileKind::GeoTiff});
  for (int r = 0; r < geometry.rows; ++r) {
    for (int c = 0; c < geometry.cols; ++c) {
      grid.data()[long{r} * geometry.cols + c] = 3'000'000 + 1'301 * r - 977 * c + (r * c) % 89;
    }
  }
  return grid;
}

TEST(NoData, ACellWithANodeWithoutValueIsNoCellAndItsNeighboursStay) {
  ModelGrid grid = ReliefGrid(kGeoid2011);
  const int r = 300, c = 495;
  grid.data()[long{r} * kGeoid2011.cols + c] = ModelGrid::kNoData;
  grid.NoteNoData();
  ASSERT_TRUE(grid.HasNoData());
  // The four cells around the node, by points inside each.
  for (int dr : {-1, 0}) {
    for (int dc : {-1, 0}) {
      const long double B = (49.0L + (r + dr + 0.5L) / 100) * 3600;
      const long double L = (14.05L + (c + dc + 0.5L) / 100) * 3600;
      EXPECT_FALSE(LocateCell(grid, B, L, EdgeClamp::On).has_value()) << dr << " " << dc;
      // Geometry alone still finds the cell.
      EXPECT_TRUE(LocateCell(grid.Geometry(), B, L, EdgeClamp::On).has_value());
    }
  }
  // One cell further is computed.
  const long double B = (49.0L + (r + 1.5L) / 100) * 3600;
  const long double L = (14.05L + (c + 0.5L) / 100) * 3600;
  EXPECT_TRUE(LocateCell(grid, B, L, EdgeClamp::On).has_value());
}

TEST(NoData, TheDeflectionNeedsEveryNodeOfItsStencilButNotTheCorners) {
  ModelGrid grid = ReliefGrid(kGeoid2011);
  GridCell cell;
  cell.row = 300;
  cell.col = 495;
  ASSERT_TRUE(
      HasDeflection(kGeoid2011, FetchNeighbourhood(grid, cell), cell, kInnerDeflectionCells));
  for (int i = -1; i <= 2; ++i) {
    for (int j = -1; j <= 2; ++j) {
      ModelGrid holed = ReliefGrid(kGeoid2011);
      holed.data()[long{cell.row + i} * kGeoid2011.cols + cell.col + j] = ModelGrid::kNoData;
      const bool corner = (i == -1 || i == 2) && (j == -1 || j == 2);
      EXPECT_EQ(
          HasDeflection(kGeoid2011, FetchNeighbourhood(holed, cell), cell, kInnerDeflectionCells),
          corner)
          << i << " " << j;
    }
  }
}

TEST(Deflection, RangesFollowTheGridsOwnSize) {
  const ModelGrid grid = ReliefGrid(kGeoid2011);
  struct Case {
    int32_t row, col;
    bool task1, task2;
  };
  // 589 rows, 1016 columns: task 1 to row 585 and column 1012, task 2 one further.
  for (const Case& c :
       {Case{2, 2, true, true}, Case{1, 300, false, false}, Case{585, 1012, true, true},
        Case{586, 300, false, true}, Case{300, 1013, false, true}, Case{587, 300, false, false}}) {
    GridCell cell;
    cell.row = c.row;
    cell.col = c.col;
    const GridNeighbourhood around = FetchNeighbourhood(grid, cell);
    EXPECT_EQ(HasDeflection(kGeoid2011, around, cell, kInnerDeflectionCells), c.task1)
        << c.row << " " << c.col;
    EXPECT_EQ(HasDeflection(kGeoid2011, around, cell, kNorthEastDeflectionCells), c.task2)
        << c.row << " " << c.col;
  }
}

// The same values on the same latitudes give the same deflection, bit for
// bit, whether the grid starts at 48° N and 13° E or at 49° N and 14.05° E.
TEST(Deflection, IsTheSameOnTheSameLatitudesWhateverTheGridsOrigin) {
  ModelGrid own;
  auto value = [](int r, int c) { return 2'800'000 + 1'301 * r - 977 * c + (r * c) % 89; };
  test::FillGrid(own, value);
  ModelGrid shifted(kGeoid2011, {"test", 0, HeightSystem::Kron86, ModelFileKind::GeoTiff});
  for (int r = 0; r < kGeoid2011.rows; ++r) {
    for (int c = 0; c < kGeoid2011.cols; ++c) {
      shifted.data()[long{r} * kGeoid2011.cols + c] = value(r + 100, c + 105);
    }
  }
  for (const auto& [row, col] : {std::pair{2, 2}, std::pair{300, 495}, std::pair{585, 1012}}) {
    GridCell a, b;
    b.row = row;
    b.col = col;
    a.row = row + 100;
    a.col = col + 105;
    a.rowFrac = b.rowFrac = 0.3L;
    a.colFrac = b.colFrac = 0.7L;
    const Deflection da = ComputeDeflection(own, a);
    const Deflection db = ComputeDeflection(shifted, b);
    EXPECT_EQ(da.ksi, db.ksi) << row;
    EXPECT_EQ(da.eta, db.eta) << row;
    EXPECT_EQ(InterpolateAnomaly(own, a), InterpolateAnomaly(shifted, b)) << row;
  }
}

// A grid of 0.02° takes its slopes over 0.02° steps: a model rising 0.01 m
// every 0.01° northwards has the same KSI on either grid.
TEST(Deflection, ScalesWithTheGridsStep) {
  const GridGeometry coarse = GeometryFromDegrees(48.0, 13.0, 0.02, 0.02, 401, 601, "");
  ModelGrid grid(coarse, {"test", 0, HeightSystem::Kron86, ModelFileKind::TextGrid});
  for (int r = 0; r < coarse.rows; ++r) {
    for (int c = 0; c < coarse.cols; ++c) {
      grid.data()[long{r} * coarse.cols + c] = 3'000'000 + 2'000 * r + 2'000 * c;
    }
  }
  ModelGrid fine;
  test::FillGrid(fine, [](int r, int c) { return 3'000'000 + 1'000 * r + 1'000 * c; });
  GridCell coarseCell, fineCell;
  coarseCell.row = 200;  // 52° N
  coarseCell.col = 300;
  fineCell.row = 400;
  fineCell.col = 600;
  const Deflection dc = ComputeDeflection(grid, coarseCell);
  const Deflection df = ComputeDeflection(fine, fineCell);
  EXPECT_NEAR(dc.ksi, df.ksi, 1e-12L);
  EXPECT_NEAR(dc.eta, df.eta, 1e-12L);
  EXPECT_NE(df.ksi, 0);
}

}  // namespace
}  // namespace qv
