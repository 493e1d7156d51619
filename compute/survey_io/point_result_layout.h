// The layout of a result line of the point tasks (1, 2, 3 and 6): its columns
// in order, the width and decimals of each, and the field each falls in when
// the line is split at blanks (SplitRecord numbers fields from 1).  The tasks
// write the columns by it (WritePosition, WriteColumn) and the map reads them
// back by it (compute/readback/run_results.cpp), so a column added here moves
// both.  After the last column a task may write more (KSI and ETA, the frame,
// the height systems) that nothing reads back.
//
//   name(w16) Bdeg Bmin Bsec Ldeg Lmin Lsec value [ΔH converted] ...
//
// Lengths are in characters (a UTF-8 name counts characters, not bytes);
// seconds of arc and metres as read or computed.
#pragma once

#include <string_view>

#include "compute/survey_io/record.h"
#include "compute/survey_io/result_line.h"
#include "platform/text_encoding.h"

namespace qv {

// In the order they stand; each is one field (a point's name holds no blank).
enum class PointColumn {
  Name,
  BDegrees,
  BMinutes,
  BSeconds,
  LDegrees,
  LMinutes,
  LSeconds,
  Value,      // N (task 1), the height converted by N (tasks 2 and 3), the height given (task 6)
  Shift,      // task 6: ΔH, metres
  Converted,  // task 6: the height in the other system, metres
};

struct ColumnFormat {
  int width;     // right-aligned in this many characters, never cut
  int decimals;  // of a real; 0 for a name or a whole number
};

constexpr ColumnFormat FormatOf(PointColumn column) {
  switch (column) {
    case PointColumn::Name:
      return {static_cast<int>(kNameLength), 0};
    case PointColumn::BDegrees:
    case PointColumn::LDegrees:
    case PointColumn::BMinutes:
    case PointColumn::LMinutes:
      return {2, 0};
    case PointColumn::BSeconds:
    case PointColumn::LSeconds:
      return {8, 5};
    case PointColumn::Value:
    case PointColumn::Shift:
    case PointColumn::Converted:
      return {9, 4};
  }
  return {0, 0};
}

// The field of `column` in a line split at blanks, from 1.
constexpr int FieldOf(PointColumn column) {
  return static_cast<int>(column) + 1;
}

// The blank that follows every column but the last one a task writes.
inline constexpr std::string_view kColumnSeparator = " ";

// The columns Name to LSeconds of `record` (the seconds as read), each followed
// by kColumnSeparator; the name in characters of `encoding`.
void WritePosition(LineInPlace& out, const PointRecord& record, TextEncoding encoding);

// A real column, `value` in metres, by its format (no separator after it).
inline LineInPlace& WriteColumn(LineInPlace& out, PointColumn column, long double value) {
  const ColumnFormat format = FormatOf(column);
  return out.Real(value, format.width, format.decimals);
}

// The same for a value read from a record: written as read (`text`) when the
// format can, else by its value.
inline LineInPlace& WriteColumnAsRead(LineInPlace& out, PointColumn column, long double value,
                                      std::string_view text) {
  const ColumnFormat format = FormatOf(column);
  return out.RealAsRead(value, text, format.width, format.decimals);
}

}  // namespace qv
