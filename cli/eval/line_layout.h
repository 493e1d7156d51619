// Which fields of a line are the point's name, its position and its height.
// Without --columns the whole line is read and its number of fields decides:
//   [NAME] B L [HEIGHT]                       the position in two fields, or
//   [NAME] B° B′ B″ L° L′ L″ [HEIGHT]         degrees, minutes and seconds in
//                                             six fields, as in the program's
//                                             own bl, blh_e and blh_n files
// (the name and the height when the options ask for them; with --lonlat the
// longitude or easting comes first; planar coordinates always in two
// fields).  Any other count is refused, naming the first field that is not
// read, so that no field is passed over in silence.  With --columns the
// fields named are read in that order and the others are left alone.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/eval/line_fields.h"

namespace qv {

inline constexpr int kPositionInTwoFields = 2;
inline constexpr int kPositionInSixFields = 6;

// The fields the options ask for.
struct LayoutRule {
  bool name = false;    // a name before the position
  bool height = false;  // a height after it
  bool angular = true;  // angles, which may also take six fields; planar: two only
  // The two coordinates in the order of the line, for messages: "szerokość
  // geograficzna", "długość geograficzna" or "współrzędna x", …; and their
  // short names for headers and descriptions ("B", "L", "x", "y", …).
  std::array<std::string, 2> axisNames;
  std::array<std::string, 2> axisShortNames;
  std::vector<int> columns;  // --columns, 1-based; empty: the whole line

  // Fields of a line with the position in `positionFields` fields.
  int FieldCount(int positionFields) const {
    return (name ? 1 : 0) + positionFields + (height ? 1 : 0);
  }
  // "[nazwa] B L [wysokość]" for the position in `positionFields` fields.
  std::string FieldNames(int positionFields) const;
};

// The roles of a line's fields, as 0-based field indices.
struct FieldRoles {
  int name = -1;  // -1: no name
  int positionCount = kPositionInTwoFields;
  std::array<int, kPositionInSixFields> position{};
  int height = -1;  // -1: no height
};

// The roles of `fields` under `rule`; no value when the line does not fit,
// with the reason (Polish, UTF-8, quoting the field concerned) appended to
// `reason`.
std::optional<FieldRoles> AssignFields(const LayoutRule& rule, const LineFields& fields,
                                       std::string& reason);

// Whether --columns fits `rule`: it names one field for each that is read.
// Throws Error with a Polish message when it does not.
void CheckColumns(const LayoutRule& rule);

// Whether `fields`, the first line of an input that is neither empty nor a
// comment, can be a header: it has at least the fields the rule reads (those
// --columns names, or as many as the shortest layout), and each of them is a
// name (IsColumnName).  Any other first line is data, answered or refused.
bool LooksLikeHeader(const LayoutRule& rule, const LineFields& fields);

// Whether every field the rule reads that `fields` has is a name, and it has
// one at least: a first line that is not a header but has no number either,
// most often a title too short for the layout.
bool NamesOnly(const LayoutRule& rule, const LineFields& fields);

// A column's name: a field with a letter that is not number-like.  A field is
// number-like when it begins with a digit, or with a sign or a decimal point
// or comma before a digit, or when it reads as a number in any way a field
// is read: a real with a decimal point or comma, a whole number of the
// record reader (also hexadecimal), an angle in one field.
bool IsColumnName(std::string_view field);

}  // namespace qv
