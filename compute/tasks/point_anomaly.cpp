/*
 * Computes the height anomaly N at a point in the run's frame. AnomalyAtPoint turns B and L into
 * seconds of arc and finds the cell with the edge clamp. It fetches the grid values around that
 * cell once and uses them both for N and, kept in the result, for a later deflection.
 */
#include "compute/tasks/point_anomaly.h"

#include "frames/etrf89.h"
#include "model/interpolation.h"

namespace qv {

long double AnomalyInFrame(const ModelGrid& grid, const GridCell& cell, long double B,
                           long double L, Frame frame) {
  // This overload fetches the neighbourhood itself, for callers that hold only the cell.
  return AnomalyInFrame(FetchNeighbourhood(grid, cell), cell, B, L, frame);
}

long double AnomalyInFrame(const GridNeighbourhood& around, const GridCell& cell, long double B,
                           long double L, Frame frame) {
  const long double N = InterpolateAnomaly(around, cell);
  // N is interpolated first; only PL-ETRF89 converts it, and any other frame returns it unchanged.
  return frame == Frame::ETRF89 ? AnomalyToETRF89(B, L, N) : N;
}

std::optional<PointAnomaly> AnomalyAtPoint(const PointRecord& record, const ModelGrid& grid,
                                           Frame frame) {
  const long double B = ArcSeconds(record.BDeg, record.BMin, record.BSec);
  const long double L = ArcSeconds(record.LDeg, record.LMin, record.LSec);
  std::optional<GridCell> cell = LocateCell(grid, B, L, EdgeClamp::On);
  if (!cell) return std::nullopt;
  const GridNeighbourhood around = FetchNeighbourhood(grid, *cell);
  return PointAnomaly{*cell, around, AnomalyInFrame(around, *cell, B, L, frame)};
}

}  // namespace qv
