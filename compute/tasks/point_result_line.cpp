/*
 * Writes the parts of a point result line after its position. It writes the value, then, if the
 * task asks for them, KSI and ETA or the no-value marks. Then comes either the grid's height
 * system name or the task's text before the frame, and finally the frame tag and the line end. It
 * also writes the out-of-area and bad-record lines.
 */
#include "compute/tasks/point_result_line.h"

#include "model/deflection.h"

namespace qv {
namespace {

constexpr int kDeflectionWidth = 6, kDeflectionDecimals = 2;
constexpr std::string_view kNoDeflection = " ***  ";

// Text between a height system's name and the frame's name.
constexpr std::string_view kBeforeHeights = "  ";
constexpr std::string_view kAfterHeights = " z ";

}  // namespace

void WriteValueToLineEnd(LineInPlace& out, long double value, const PointAnomaly& point,
                         const TaskContext& context, const PointLine& line) {
  WriteColumn(out, PointColumn::Value, value);
  if (line.deflection) {
    out.Text(" KSI = ");
    const GridGeometry& geometry = context.grid.Geometry();
    // When the task's cells give no deflection, the no-value mark takes the place of each number,
    // but the labels and arc-second marks are still written, so the line keeps its shape.
    if (HasDeflection(geometry, point.around, point.cell, line.cells)) {
      // From the grid in PL-ETRF2000 whatever the frame of N.
      const Deflection d = ComputeDeflection(geometry, point.around, point.cell);
      out.Real(d.ksi, kDeflectionWidth, kDeflectionDecimals).Text(kArcSecondMark);
      out.Text(line.etaLabelAfterKsi).Real(d.eta, kDeflectionWidth, kDeflectionDecimals);
    } else {
      out.Text(kNoDeflection).Text(kArcSecondMark);
      out.Text(line.etaLabelAfterNoKsi).Text(kNoDeflection);
    }
    out.Text(kArcSecondMark);
  }
  // Either the height system's name with " z " or the task's own text goes before the frame tag,
  // never both.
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

// The bad-record text comes first, then the input line unchanged.
void WriteBadRecord(LineInPlace& out, std::string_view line, std::string_view text) {
  out.Text(text).Text(line).EndLine();
}

}  // namespace qv
