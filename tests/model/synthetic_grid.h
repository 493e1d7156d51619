// Model grids for tests, filled in memory from a function of row and column.
#pragma once

#include <cstdint>
#include <functional>

#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"

namespace qv::test {

// Grids are large; each test program shares one and refills it.
inline ModelGrid& SharedGrid() {
  static ModelGrid grid;
  return grid;
}

inline void FillGrid(ModelGrid& grid, const std::function<int32_t(int, int)>& value) {
  for (int r = 0; r < kQuavelorBinGeometry.rows; ++r) {
    for (int c = 0; c < kQuavelorBinGeometry.cols; ++c)
      grid.data()[long{r} * kQuavelorBinGeometry.cols + c] = value(r, c);
  }
}

// Seconds of arc of degrees, minutes and seconds.
constexpr long double Dms(int deg, int min, long double sec) {
  return deg * 3600 + min * 60 + sec;
}

}  // namespace qv::test
