/*
 * Writes the position part of a point result line: the name, then latitude B and longitude L as
 * degrees, minutes and seconds, each placed in its FormatOf width and followed by the separator,
 * so the fields split back by FieldOf.
 */
#include "compute/survey_io/point_result_layout.h"

namespace qv {
namespace {

void WriteWhole(LineInPlace& out, PointColumn column, int32_t value) {
  out.Integer(value, FormatOf(column).width).Text(kColumnSeparator);
}

// Seconds keep the text they were read from when that text fits the column format; otherwise they
// are written from their value.
void WriteSeconds(LineInPlace& out, PointColumn column, long double value, std::string_view text) {
  WriteColumnAsRead(out, column, value, text).Text(kColumnSeparator);
}

}  // namespace

void WritePosition(LineInPlace& out, const PointRecord& record, TextEncoding encoding) {
  // The width counts characters of `encoding`, so a UTF-8 name is not measured in bytes.
  out.Text(record.name, FormatOf(PointColumn::Name).width, encoding).Text(kColumnSeparator);
  WriteWhole(out, PointColumn::BDegrees, record.BDeg);
  WriteWhole(out, PointColumn::BMinutes, record.BMin);
  WriteSeconds(out, PointColumn::BSeconds, record.BSec, record.BSecText);
  WriteWhole(out, PointColumn::LDegrees, record.LDeg);
  WriteWhole(out, PointColumn::LMinutes, record.LMin);
  WriteSeconds(out, PointColumn::LSeconds, record.LSec, record.LSecText);
}

}  // namespace qv
