// Deflection of the vertical from the model grid.
#include "model/deflection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "synthetic_grid.h"

namespace qv {
namespace {

using test::Dms;

// Seconds of arc per radian, from π itself.
const long double kRho = 648000 / std::acos(-1.0L);

using test::SharedGrid;

std::string TwoDecimals(long double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2Lf", v);
  return text;
}

// A row with the metres its meridian and parallel steps should have there.
struct StepCase {
  int32_t row;
  long double meridian, parallel;  // metres
};

// The table goes from row 0 to row 800: the meridian step grows from 1111.9 to 1113.42 m, and the
// parallel step shrinks from 746.25 to 623.85 m, each to 1e-12.
TEST(StepLengths, FollowTheRow) {
  for (const StepCase& c : {StepCase{0, 1111.9L, 746.25L}, StepCase{2, 1111.9038L, 745.944L},
                            StepCase{400, 1112.66L, 685.05L}, StepCase{797, 1113.4143L, 624.309L},
                            StepCase{800, 1113.42L, 623.85L}}) {
    EXPECT_NEAR(MeridianStep(c.row), c.meridian, 1e-12L) << c.row;
    EXPECT_NEAR(ParallelStep(c.row), c.parallel, 1e-12L) << c.row;
  }
}

enum class Slope { Flat, RisesNorth, RisesEast, FallsNorth, FallsEast };

// 3,500,000 units are 35 m, so 1,000 units add 0.01 m per row or column step; the final return is
// reached only for a value outside the enum.
int32_t Value(Slope slope, int r, int c) {
  constexpr int32_t kBase = 3'500'000;  // 35 m
  constexpr int32_t kPerStep = 1'000;   // 0.01 m per grid step
  switch (slope) {
    case Slope::Flat:
      return kBase;
    case Slope::RisesNorth:
      return kBase + kPerStep * r;
    case Slope::RisesEast:
      return kBase + kPerStep * c;
    case Slope::FallsNorth:
      return kBase - kPerStep * r;
    case Slope::FallsEast:
      return kBase - kPerStep * c;
  }
  return 0;
}

struct SlopeCase {
  std::string name;
  Slope slope;
  long double B, L;      // the point, seconds of arc
  int32_t row;           // its cell row, for the step length
  std::string ksi, eta;  // written with 2 decimals
};

class SlopeCases : public ::testing::TestWithParam<SlopeCase> {};

// Each case refills the shared grid before locating its point, so no case depends on the grid an
// earlier test left behind.
TEST_P(SlopeCases, GivesTheNegativeSlopeInSecondsOfArc) {
  const SlopeCase& c = GetParam();
  ModelGrid& grid = SharedGrid();
  test::FillGrid(grid, [&](int r, int k) { return Value(c.slope, r, k); });
  const std::optional<GridCell> cell = LocateCell(kQuavelorBinGeometry, c.B, c.L, EdgeClamp::On);
  ASSERT_TRUE(cell.has_value());
  // The row must match the case's row, because the step lengths in the expected angles are taken
  // at that row.
  ASSERT_EQ(cell->row, c.row);
  const Deflection d = ComputeDeflection(grid, *cell);

  EXPECT_EQ(TwoDecimals(d.ksi), c.ksi);
  EXPECT_EQ(TwoDecimals(d.eta), c.eta);
  // 0.01 m per step over the step length, as an angle.
  const long double slope = 0.01L * kRho;
  switch (c.slope) {
    case Slope::Flat:
      EXPECT_EQ(d.ksi, 0);
      EXPECT_EQ(d.eta, 0);
      break;
    case Slope::RisesNorth:
    case Slope::FallsNorth:
      // Only the magnitude is checked here, since the expected strings already fix the sign for
      // each slope direction.
      EXPECT_NEAR(std::fabs(d.ksi), slope / MeridianStep(c.row), 1e-12L);
      EXPECT_EQ(d.eta, 0);
      break;
    case Slope::RisesEast:
    case Slope::FallsEast:
      EXPECT_EQ(d.ksi, 0);
      EXPECT_NEAR(std::fabs(d.eta), slope / ParallelStep(c.row), 1e-12L);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, SlopeCases,
    ::testing::Values(SlopeCase{"Flat", Slope::Flat, Dms(52, 0, 10), Dms(19, 0, 20), 400, "0.00",
                                "0.00"},
                      SlopeCase{"NorthRow400", Slope::RisesNorth, Dms(52, 0, 0), Dms(19, 0, 0), 400,
                                "-1.85", "0.00"},
                      SlopeCase{"NorthRow400InCell", Slope::RisesNorth, Dms(52, 0, 25),
                                Dms(19, 0, 7), 400, "-1.85", "0.00"},
                      SlopeCase{"NorthRow2", Slope::RisesNorth, Dms(48, 1, 15), Dms(19, 0, 0), 2,
                                "-1.86", "0.00"},
                      SlopeCase{"EastRow400", Slope::RisesEast, Dms(52, 0, 0), Dms(19, 0, 0), 400,
                                "0.00", "-3.01"},
                      SlopeCase{"EastRow797", Slope::RisesEast, Dms(55, 58, 30), Dms(19, 0, 30),
                                797, "0.00", "-3.30"},
                      SlopeCase{"FallsNorth", Slope::FallsNorth, Dms(52, 0, 0), Dms(19, 0, 0), 400,
                                "1.85", "0.00"},
                      SlopeCase{"FallsEast", Slope::FallsEast, Dms(52, 0, 0), Dms(19, 0, 0), 400,
                                "0.00", "3.01"}),
    [](const auto& info) { return info.param.name; });

// Nodes outside the stencil hold 0 in one fill and 99,999,999 in the other, so equal results show
// that only stencil nodes are read; the nonzero checks make sure the relief tilts in both
// directions.
TEST(ComputeDeflection, UsesOnlyTheTwelveStencilNodes) {
  ModelGrid& grid = SharedGrid();
  const GridCell cell =
      *LocateCell(kQuavelorBinGeometry, Dms(51, 0, 13), Dms(20, 0, 29), EdgeClamp::On);
  const int r = cell.row, c = cell.col;
  auto inStencil = [&](int i, int j) {
    const int di = i - r, dj = j - c;
    // Rows r and r+1 take columns c-1 to c+2, and rows r-1 and r+2 take columns c and c+1, which
    // makes 8 + 4 = 12 nodes.
    const bool middleRows = (di == 0 || di == 1) && dj >= -1 && dj <= 2;
    const bool outerRows = (di == -1 || di == 2) && (dj == 0 || dj == 1);
    return middleRows || outerRows;
  };
  // Relief varies from node to node within 50,000 units (0.5 m) above 3,000,000.
  auto relief = [](int i, int j) { return 3'000'000 + (i * 7919 + j * 104'729) % 50'000; };
  test::FillGrid(grid, [&](int i, int j) { return inStencil(i, j) ? relief(i, j) : 0; });
  const Deflection quiet = ComputeDeflection(grid, cell);
  test::FillGrid(grid, [&](int i, int j) { return inStencil(i, j) ? relief(i, j) : 99'999'999; });
  const Deflection noisy = ComputeDeflection(grid, cell);
  EXPECT_EQ(quiet.ksi, noisy.ksi);
  EXPECT_EQ(quiet.eta, noisy.eta);
  EXPECT_NE(quiet.ksi, 0);
  EXPECT_NE(quiet.eta, 0);
}

// A grid of 0.01° whose rows lie a whole number of rows north of 48° counts
// its rows in the fit by that whole offset: row r of a grid from 49° N is
// row r + 100 of one from 48° N, to the last bit (from the latitude the
// fit's row would take the rounding of r / 100).
TEST(ComputeDeflection, CountsTheFitRowsByAWholeOffset) {
  // The geometry is the standard one with its south edge and anchor moved to 49°, so its row r
  // lies where row r + 100 lies in the standard grid.
  GridGeometry from49 = kQuavelorBinGeometry;
  from49.southDegrees = 49.0L;
  from49.southAnchorDegrees = 49.0L;
  GridNeighbourhood around;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) around.value[i][j] = 3'000'000 + 1'000 * i + 300 * j * j;
  }
  // Row r + 100 stays below 789, inside the 801 rows of the standard grid.
  for (int32_t r = 1; r < 690; ++r) {
    const GridCell cell{r, 600, 0.25L, 0.75L};
    const GridCell sameFitRow{r + 100, 600, 0.25L, 0.75L};
    // This form takes the 4 × 4 neighbourhood directly, so both calls see the same values and only
    // the fit row differs.
    const Deflection got = ComputeDeflection(from49, around, cell);
    const Deflection want = ComputeDeflection(kQuavelorBinGeometry, around, sameFitRow);
    // ASSERT_EQ demands bit-equal angles, and it stops at the first row where they differ.
    ASSERT_EQ(got.ksi, want.ksi) << r;
    ASSERT_EQ(got.eta, want.eta) << r;
  }
}

}  // namespace
}  // namespace qv
