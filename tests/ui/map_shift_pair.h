// A small pair of models for the map's shift layer, written as text grids
// under the file names of the PL-geoid2011 pair: both over 49°–55° N,
// 14°–24° E, 0.25° apart, N of PL-EVRF2007-NH a plane and N of PL-KRON86-NH
// that plane plus ΔH = 0.125 m + 0.01 m per degree north of 49°, so that ΔH
// runs from 0.125 m to 0.185 m and crosses a whole centimetre at 49.5°,
// 50.5°, … 54.5°.  The model of PL-EVRF2007-NH may leave out the nodes of a
// corner (no ΔH there) or lie on another grid.
#pragma once

#include <cstdio>
#include <string>

#include "../compute/work_folder.h"
#include "model/height_shift.h"

namespace qv::test {

inline constexpr double kPairSouth = 49, kPairNorth = 55, kPairWest = 14, kPairEast = 24;
inline constexpr double kPairStep = 0.25;  // degrees
// The corner that the PL-EVRF2007-NH model may leave without values.
inline constexpr double kPairHoleSouth = 53.5, kPairHoleWest = 21.5;

// ΔH of the pair at latitude B (degrees), metres.
inline double PairShift(double B) {
  return 0.125 + 0.01 * (B - kPairSouth);
}

struct PairForm {
  bool hole = false;            // the corner north of kPairHoleSouth, east of kPairHoleWest
  double evrfStep = kPairStep;  // the grid of the PL-EVRF2007-NH model, degrees
};

// One model as lines "B L N", N from `metres` (latitude, longitude).
template <typename Value>
std::string PairGrid(double step, bool hole, Value metres) {
  std::string text = "# PL-geoid2011, siatka testowa\n";
  const int rows = static_cast<int>((kPairNorth - kPairSouth) / step + 0.5);
  const int cols = static_cast<int>((kPairEast - kPairWest) / step + 0.5);
  for (int r = 0; r <= rows; ++r) {
    for (int c = 0; c <= cols; ++c) {
      const double B = kPairSouth + r * step, L = kPairWest + c * step;
      if (hole && B >= kPairHoleSouth && L >= kPairHoleWest) continue;
      char line[80];
      std::snprintf(line, sizeof line, "%.6f %.6f %.5f\n", B, L, metres(B, L));
      text += line;
    }
  }
  return text;
}

inline void WritePair(const WorkFolder& folder, const PairForm& form) {
  auto plane = [](double B, double L) {
    return 30 + 0.1 * (L - kPairWest) + 0.05 * (B - kPairSouth);
  };
  folder.Write(std::string(kEvrf2007ShiftFile), PairGrid(form.evrfStep, form.hole, plane));
  folder.Write(std::string(kKron86ShiftFile), PairGrid(kPairStep, false, [&](double B, double L) {
                 return plane(B, L) + PairShift(B);
               }));
}

}  // namespace qv::test
