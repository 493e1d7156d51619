// The cell a point should lie in, for the tables of the cell location tests,
// and the test body that locates each case's point in a grid's geometry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "model/grid_cell.h"
#include "synthetic_grid.h"

namespace qv::test {

struct CellCase {
  std::string name;
  long double B, L;  // seconds of arc
  EdgeClamp clamp;
  bool inside;
  int32_t row = 0, col = 0;
  long double rowFrac = 0, colFrac = 0;  // worked out by hand from the degrees
};

constexpr auto On = EdgeClamp::On;
constexpr auto Off = EdgeClamp::Off;
constexpr long double kB52 = Dms(52, 0, 0);  // 52° N in seconds of arc
constexpr long double kL19 = Dms(19, 0, 0);  // 19° E in seconds of arc

// A table of cell cases: each test locates its case's point in one geometry.
class CellCaseTest : public ::testing::TestWithParam<CellCase> {
 protected:
  // The case's point is inside or outside `geometry` as the case says, and
  // inside in the case's cell at the case's fractions (to 1e-12 of a cell).
  void ExpectCaseIn(const GridGeometry& geometry) {
    const CellCase& c = GetParam();
    const std::optional<GridCell> cell = LocateCell(geometry, c.B, c.L, c.clamp);
    ASSERT_EQ(cell.has_value(), c.inside);
    if (!cell) return;
    EXPECT_EQ(cell->row, c.row);
    EXPECT_EQ(cell->col, c.col);
    EXPECT_NEAR(cell->rowFrac, c.rowFrac, 1e-12L);
    EXPECT_NEAR(cell->colFrac, c.colFrac, 1e-12L);
  }
};

// The name of a case's test: the case's own.
inline std::string CellCaseName(const ::testing::TestParamInfo<CellCase>& info) {
  return info.param.name;
}

}  // namespace qv::test
