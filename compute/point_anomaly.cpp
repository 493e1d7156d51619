/*
 * Computes a survey point's height anomaly N in the run's frame and writes the parts of its result
 * line. AnomalyAtPoint turns the record's degrees, minutes and seconds into arc-seconds and finds
 * the grid cell with the edge clamp. It fetches the neighbourhood once and keeps it in
 * PointAnomaly, so the deflection later reuses the same grid values. A result line is written by
 * WritePosition and then WriteValueToLineEnd into the same LineInPlace, in that order. The
 * out-of-area and bad-record lines are complete lines on their own.
 */
#include "compute/point_anomaly.h"

#include "frames/etrf89.h"
#include "model/deflection.h"
#include "model/interpolation.h"

namespace qv {
namespace {

constexpr int kDegreeWidth = 2;
constexpr int kMinuteWidth = 2;
constexpr int kSecondWidth = 8;
constexpr int kSecondDecimals = 5;
// The name's width comes from kNameLength, cast to the int widths the writer takes.
constexpr int kNameWidth = static_cast<int>(kNameLength);

constexpr int kValueWidth = 9, kValueDecimals = 4;
constexpr int kDeflectionWidth = 6, kDeflectionDecimals = 2;
// Six characters, the same as kDeflectionWidth, so KSI and ETA keep their columns whether or not a
// value is computed.
constexpr std::string_view kNoDeflection = " ***  ";

// Text between a height system's name and the frame's name.
constexpr std::string_view kBeforeHeights = "  ";
constexpr std::string_view kAfterHeights = " z ";

}  // namespace

long double AnomalyInFrame(const ModelGrid& grid, const GridCell& cell, long double B,
                           long double L, Frame frame) {
  // For callers that keep no neighbourhood: it is fetched here and then dropped.
  return AnomalyInFrame(FetchNeighbourhood(grid, cell), cell, B, L, frame);
}

long double AnomalyInFrame(const GridNeighbourhood& around, const GridCell& cell, long double B,
                           long double L, Frame frame) {
  const long double N = InterpolateAnomaly(around, cell);
  // Only ETRF89 goes through the transformation; every other frame gets the interpolated N
  // unchanged.
  return frame == Frame::ETRF89 ? AnomalyToETRF89(B, L, N) : N;
}

std::optional<PointAnomaly> AnomalyAtPoint(const PointRecord& record, const ModelGrid& grid,
                                           Frame frame) {
  const long double B = ArcSeconds(record.BDeg, record.BMin, record.BSec);
  const long double L = ArcSeconds(record.LDeg, record.LMin, record.LSec);
  std::optional<GridCell> cell = LocateCell(grid, B, L, EdgeClamp::On);
  // No cell means the point lies outside the model area; the caller then writes the out-of-area
  // line.
  if (!cell) return std::nullopt;
  const GridNeighbourhood around = FetchNeighbourhood(grid, *cell);
  return PointAnomaly{*cell, around, AnomalyInFrame(around, *cell, B, L, frame)};
}

void WritePosition(LineInPlace& out, const PointRecord& record, TextEncoding encoding) {
  out.Text(record.name, kNameWidth, encoding).Text(" ");
  out.Integer(record.BDeg, kDegreeWidth).Text(" ");
  out.Integer(record.BMin, kMinuteWidth).Text(" ");
  out.RealAsRead(record.BSec, record.BSecText, kSecondWidth, kSecondDecimals).Text(" ");
  out.Integer(record.LDeg, kDegreeWidth).Text(" ");
  out.Integer(record.LMin, kMinuteWidth).Text(" ");
  out.RealAsRead(record.LSec, record.LSecText, kSecondWidth, kSecondDecimals).Text(" ");
}

void WriteValueToLineEnd(LineInPlace& out, long double value, const PointAnomaly& point,
                         const TaskContext& context, const PointLine& line) {
  out.Real(value, kValueWidth, kValueDecimals);
  if (line.deflection) {
    out.Text(" KSI = ");
    const GridGeometry& geometry = context.grid.Geometry();
    // When the cell is outside line.cells, the no-value marks are written instead, with the same
    // widths and ETA spacing taken from the table.
    if (HasDeflection(geometry, point.around, point.cell, line.cells)) {
      // From the grid in PL-ETRF2000 whatever the frame of N.
      const Deflection d = ComputeDeflection(geometry, point.around, point.cell);
      out.Real(d.ksi, kDeflectionWidth, kDeflectionDecimals).Text(kArcSecondMark);
      out.Text(line.etaAfterValue).Real(d.eta, kDeflectionWidth, kDeflectionDecimals);
    } else {
      out.Text(kNoDeflection).Text(kArcSecondMark);
      out.Text(line.etaAfterNoValue).Text(kNoDeflection);
    }
    // This closes ETA in both branches, so the mark follows KSI and ETA alike.
    out.Text(kArcSecondMark);
  }
  // A task that names heights writes the model's height system in place of beforeFrameTag.
  if (line.namesHeights) {
    out.Text(kBeforeHeights)
        .Text(HeightSystemName(context.grid.Description().heights))
        .Text(kAfterHeights);
  } else {
    out.Text(line.beforeFrameTag);
  }
  out.Text(context.frameTag).EndLine();
}

void WriteOutOfArea(LineInPlace& out, std::string_view name, const PointLine& line) {
  out.Text(name).Text(line.outOfArea).EndLine();
}

void WriteBadRecord(LineInPlace& out, std::string_view line, std::string_view text) {
  out.Text(text).Text(line).EndLine();
}

}  // namespace qv
