/*
 * Computes N at a point by bilinear weighting of the four corner nodes. The grid overload fetches
 * the cell's neighbourhood and hands it to the neighbourhood overload, so both overloads share one
 * arithmetic path.
 */
#include "model/interpolation.h"

namespace qv {

long double BilinearBlend(long double v00, long double v10, long double v11, long double v01,
                          long double p, long double q) {
  return (1 - p) * v00 * (1 - q) + v10 * p * (1 - q) + v11 * p * q + (1 - p) * v01 * q;
}

long double InterpolateAnomaly(const ModelGrid& grid, const GridCell& cell) {
  return InterpolateAnomaly(FetchNeighbourhood(grid, cell), cell);
}

long double InterpolateAnomaly(const GridNeighbourhood& around, const GridCell& cell) {
  // Corners in metres before they are weighted.
  const long double N00 = GridValueToMetres(around.At(0, 0));
  const long double N10 = GridValueToMetres(around.At(1, 0));
  const long double N11 = GridValueToMetres(around.At(1, 1));
  const long double N01 = GridValueToMetres(around.At(0, 1));
  // rowFrac is the northward fraction p and colFrac the eastward q; p = q = 0 returns N00 exactly.
  return BilinearBlend(N00, N10, N11, N01, cell.rowFrac, cell.colFrac);
}

}  // namespace qv
