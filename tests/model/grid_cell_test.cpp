// Location of a point in the model grid, with and without the edge clamp.
#include "model/grid_cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cell_case.h"
#include "synthetic_grid.h"

namespace qv {
namespace {

using test::Dms;

using test::CellCase;
using test::CellCaseName;
using test::kB52;  // row 400
using test::kL19;  // column 600
using test::Off;
using test::On;

// Only names the parameterised suite; the case data and the check come from test::CellCaseTest.
class LocateCellCases : public test::CellCaseTest {};

// Each case is checked against the program's own grid: 801 rows north from 48° and 1201 columns
// east from 13°, 0.01° (36″) apart. So 52° N is row (52 − 48) · 100 = 400 and 19° E is column 600.
TEST_P(LocateCellCases, FindsTheCellOrTheOutside) {
  ExpectCaseIn(kQuavelorBinGeometry);
}

// A quiet NaN and positive infinity in long double, used by the Absurd cases. They must come out
// as outside and never reach an integer conversion.
const long double kNaN = std::nanl("");
const long double kInf = HUGE_VALL;

// Worked numbers with 36″ per step: 9″ north of 52° is 9/36 = 0.25 of a cell, and 27″ east of 19°
// is 0.75. 18″ beyond 56° is 1 + 18/36 = 1.5 in cell 799. 30″ beyond gives 1 + 5/6 and is still
// inside with the clamp, while 40″ is outside. 10″ south of 48° is −10/36 = −5/18 and stays in row
// 0 even without the clamp. Without the clamp, the north and east edges themselves are outside.
INSTANTIATE_TEST_SUITE_P(
    Edges, LocateCellCases,
    ::testing::Values(
        CellCase{"Node52N19E", kB52, kL19, On, true, 400, 600, 0, 0},
        CellCase{"Node52N19ENoClamp", kB52, kL19, Off, true, 400, 600, 0, 0},
        CellCase{"SouthWestCorner", Dms(48, 0, 0), Dms(13, 0, 0), On, true, 0, 0, 0, 0},
        CellCase{"InsideCell", Dms(52, 0, 9), Dms(19, 0, 27), Off, true, 400, 600, 0.25L, 0.75L},
        CellCase{"JustBelowNorthEdge", Dms(55, 59, 59), kL19, Off, true, 799, 600, 35.0L / 36, 0},
        // 56° N: row 800 falls into the last cell, along its northern edge.
        CellCase{"NorthEdge", Dms(56, 0, 0), kL19, On, true, 799, 600, 1, 0},
        CellCase{"NorthEdgeNoClamp", Dms(56, 0, 0), kL19, Off, false},
        CellCase{"NorthStrip", Dms(56, 0, 18), kL19, On, true, 799, 600, 1.5L, 0},
        CellCase{"NorthStripNoClamp", Dms(56, 0, 18), kL19, Off, false},
        CellCase{"NorthStrip30", Dms(56, 0, 30), kL19, On, true, 799, 600, 1 + 5.0L / 6, 0},
        CellCase{"BeyondNorthStrip", Dms(56, 0, 40), kL19, On, false},
        // South of 48° the cut toward zero still gives row 0.
        CellCase{"SouthStrip", Dms(47, 59, 50), kL19, On, true, 0, 600, -5.0L / 18, 0},
        CellCase{"SouthStripNoClamp", Dms(47, 59, 50), kL19, Off, true, 0, 600, -5.0L / 18, 0},
        CellCase{"BeyondSouthStrip", Dms(47, 59, 20), kL19, On, false},
        CellCase{"EastEdge", kB52, Dms(25, 0, 0), On, true, 400, 1199, 0, 1},
        CellCase{"EastEdgeNoClamp", kB52, Dms(25, 0, 0), Off, false},
        CellCase{"EastStrip", kB52, Dms(25, 0, 18), On, true, 400, 1199, 0, 1.5L},
        CellCase{"EastStripNoClamp", kB52, Dms(25, 0, 18), Off, false},
        CellCase{"BeyondEastStrip", kB52, Dms(25, 0, 40), On, false},
        CellCase{"WestStrip", kB52, Dms(12, 59, 50), Off, true, 400, 0, 0, -5.0L / 18},
        CellCase{"BeyondWestStrip", kB52, Dms(12, 59, 20), On, false},
        CellCase{"NorthEastCorner", Dms(56, 0, 0), Dms(25, 0, 0), On, true, 799, 1199, 1, 1}),
    CellCaseName);

// Latitudes and longitudes far beyond anything a record holds: grid
// coordinates beyond 32 bits, infinities and NaN are outside, with no
// undefined conversion.
INSTANTIATE_TEST_SUITE_P(Absurd, LocateCellCases,
                         ::testing::Values(CellCase{"HugeB", 1e30L, kL19, On, false},
                                           CellCase{"HugeNegativeB", -1e30L, kL19, On, false},
                                           CellCase{"HugeL", kB52, 1e4000L, Off, false},
                                           // x ≈ 2.17e9, just past the largest 32-bit integer.
                                           CellCase{"BJustBeyond32Bits", 7.8e10L, kL19, On, false},
                                           CellCase{"BJustWithin32Bits", 7.7e10L, kL19, On, false},
                                           CellCase{"LJustBeyond32BitsBelow", kB52, -7.8e10L, On,
                                                    false},
                                           CellCase{"InfiniteB", kInf, kL19, On, false},
                                           CellCase{"MinusInfiniteL", kB52, -kInf, On, false},
                                           CellCase{"NaNB", kNaN, kL19, On, false},
                                           CellCase{"NaNL", kB52, kNaN, Off, false}),
                         CellCaseName);

}  // namespace
}  // namespace qv
