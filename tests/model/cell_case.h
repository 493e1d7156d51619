// The cell a point should lie in, for the tables of the cell location tests.
#pragma once

#include <cstdint>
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

}  // namespace qv::test
