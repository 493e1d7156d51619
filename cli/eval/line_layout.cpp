/*
 * Works out which fields of a split line hold the name, the position and the height under a
 * LayoutRule, and explains in Polish why a line does not fit. With --columns, AssignFields takes
 * the listed indices in order as name, position fields and height; it relies on CheckColumns
 * having already accepted their count, which keeps the position at two or six fields. Without
 * --columns, the number of fields picks the layout. LooksLikeHeader and NamesOnly judge a first
 * line through IsColumnName, which rejects any field that reads as a number or an angle.
 */
#include "cli/eval/line_layout.h"

#include "cli/eval/angle_field.h"
#include "cli/eval/quoted_field.h"
#include "compute/survey_io/record.h"
#include "platform/error.h"

namespace qv {
namespace {

// The Polish genitive of a coordinate's name for "brak …": "szerokość
// geograficzna" -> "szerokości geograficznej", "współrzędna x" ->
// "współrzędnej x".
std::string Genitive(const std::string& name) {
  // Only the two geographic names and the "współrzędna " prefix are changed; any other name comes
  // back unchanged.
  if (name == "szerokość geograficzna") return "szerokości geograficznej";
  if (name == "długość geograficzna") return "długości geograficznej";
  const std::string nominative = "współrzędna ";
  if (name.starts_with(nominative)) return "współrzędnej " + name.substr(nominative.size());
  return name;
}

// "1 pole", "3 pola", "5 pól", "22 pola": the Polish plural of a count.
std::string FieldCountText(int count) {
  // Polish uses "pola" when the last digit is 2 to 4 and the last two digits are not 12 to 14, and
  // "pól" otherwise: 22 gives "22 pola", 12 gives "12 pól", 21 gives "21 pól". Only exactly 1
  // gives "pole".
  const int lastTwo = count % 100, last = count % 10;
  if (count == 1) return "1 pole";
  const bool few = last >= 2 && last <= 4 && !(lastTwo >= 12 && lastTwo <= 14);
  return std::to_string(count) + (few ? " pola" : " pól");
}

// Takes a 0-based index and writes the 1-based number: index 2 gives "pole 3".
void AppendFieldNumber(std::string& out, int index) {
  out += "pole ";
  out += std::to_string(index + 1);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A digit first, or after a sign, a decimal point or comma, or both.
bool BeginsLikeNumber(std::string_view field) {
  // Skips at most one sign, then at most one point or comma: "-.5" and "+,7" begin like numbers,
  // while "-" and "e5" do not.
  size_t k = 0;
  if (k < field.size() && (field[k] == '+' || field[k] == '-')) ++k;
  if (k < field.size() && (field[k] == '.' || field[k] == ',')) ++k;
  return k < field.size() && IsDigit(field[k]);
}

bool IsNumberLike(std::string_view field) {
  if (BeginsLikeNumber(field)) return true;
  // A decimal comma is read in the semicolon form; here in every form.
  std::string scratch;
  const std::string_view text = NumberText(field, LineForm::Semicolon, scratch);
  // ParseInteger gets the raw field, while the real and angle readers get the text with a point.
  // An angle counts for either axis, since the field's role is not known here.
  return ParseReal(text).has_value() || ParseInteger(field).has_value() ||
         AngleField(text, Axis::Latitude).has_value() ||
         AngleField(text, Axis::Longitude).has_value();
}

// Any byte of 0x80 or more counts as a letter, so a field holding only "°" has one. "52°" is still
// kept a number by IsNumberLike.
bool HasLetter(std::string_view field) {
  for (unsigned char c : field) {
    // ASCII letters, and every byte of a letter beyond ASCII.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) return true;
  }
  return false;
}

// Calls `look` with each field the rule reads that the line has; false as
// soon as it does.
template <typename Look>
bool EveryFieldRead(const LayoutRule& rule, const LineFields& fields, Look look) {
  if (rule.columns.empty()) {
    for (int k = 0; k < fields.size(); ++k) {
      if (!look(fields[k])) return false;
    }
    return true;
  }
  // A listed column past the end of the line is skipped rather than failed: LooksLikeHeader checks
  // the bounds first, and NamesOnly counts only the fields that exist.
  for (int column : rule.columns) {
    if (column - 1 < fields.size() && !look(fields[column - 1])) return false;
  }
  return true;
}

}  // namespace

// Each name is appended with a trailing blank and the last blank is dropped: with a name, a height
// and short names B and L, two fields give "nazwa B L wysokość".
std::string LayoutRule::FieldNames(int positionFields) const {
  std::string text = name ? "nazwa " : "";
  if (positionFields == kPositionInSixFields) {
    for (const std::string& axis : axisShortNames) {
      text += axis + "° " + axis + "′ " + axis + "″ ";
    }
  } else {
    text += axisShortNames[0] + " " + axisShortNames[1] + " ";
  }
  if (height) text += "wysokość ";
  text.pop_back();
  return text;
}

std::optional<FieldRoles> AssignFields(const LayoutRule& rule, const LineFields& fields,
                                       std::string& reason) {
  FieldRoles roles;
  const int nameCount = rule.name ? 1 : 0;
  // With a name and a height, --columns 4,1,2,5 gives positionCount 2, name 3, position 0 and 1,
  // and height 4.
  if (!rule.columns.empty()) {
    const int count = static_cast<int>(rule.columns.size());
    roles.positionCount = count - nameCount - (rule.height ? 1 : 0);
    for (int k = 0; k < count; ++k) {
      const int index = rule.columns[static_cast<size_t>(k)] - 1;
      if (index >= fields.size()) {
        reason += "brak pola " + std::to_string(index + 1) + " (wiersz ma " +
                  FieldCountText(fields.size()) + "; --columns czyta " +
                  rule.FieldNames(roles.positionCount) + ")";
        return std::nullopt;
      }
      if (k < nameCount) {
        roles.name = index;
      } else if (k < nameCount + roles.positionCount) {
        roles.position[static_cast<size_t>(k - nameCount)] = index;
      } else {
        roles.height = index;
      }
    }
    return roles;
  }

  const int count = fields.size();
  const int heightCount = rule.height ? 1 : 0;
  // Too few fields for the shortest layout: the first one missing.
  if (count < nameCount + 1) {
    reason += "brak " + Genitive(rule.axisNames[0]);
    return std::nullopt;
  }
  // The checks follow layout order, so with a name and a height, a line of two fields reports the
  // second coordinate as missing.
  if (count < nameCount + 2) {
    reason += "brak " + Genitive(rule.axisNames[1]);
    return std::nullopt;
  }
  if (count < nameCount + 2 + heightCount) {
    reason += "brak wysokości";
    return std::nullopt;
  }
  // The fields left after the name and height: with both, eight fields leave six, which are
  // accepted only when rule.angular is set.
  const int positionFields = count - nameCount - heightCount;
  if (positionFields == kPositionInTwoFields ||
      (rule.angular && positionFields == kPositionInSixFields)) {
    roles.positionCount = positionFields;
    if (rule.name) roles.name = 0;
    for (int k = 0; k < positionFields; ++k) roles.position[static_cast<size_t>(k)] = nameCount + k;
    if (rule.height) roles.height = nameCount + positionFields;
    return roles;
  }
  // The first field past the longest layout the line reaches.
  const int fitted = rule.angular && positionFields > kPositionInSixFields ? kPositionInSixFields
                                                                           : kPositionInTwoFields;
  // Here positionFields is at least three, so unread always falls inside the line. With a name and
  // no height, five fields give positionFields 4, fitted 2 and unread 3, so "pole 4" is quoted.
  const int unread = nameCount + fitted + heightCount;
  AppendFieldNumber(reason, unread);
  reason += ' ';
  AppendQuotedField(reason, fields[unread]);
  reason += " nie jest czytane: wiersz ma " + FieldCountText(count) + ", a program czyta " +
            std::to_string(rule.FieldCount(kPositionInTwoFields)) + " (" +
            rule.FieldNames(kPositionInTwoFields) + ")";
  if (rule.angular) {
    reason += " albo " + std::to_string(rule.FieldCount(kPositionInSixFields)) + " (" +
              rule.FieldNames(kPositionInSixFields) + ")";
  }
  reason += "; inne pola wskazuje --columns";
  return std::nullopt;
}

void CheckColumns(const LayoutRule& rule) {
  if (rule.columns.empty()) return;
  const int count = static_cast<int>(rule.columns.size());
  // With a name and a height, --columns must list 4 fields, or 8 when the coordinates are angles.
  if (count == rule.FieldCount(kPositionInTwoFields)) return;
  if (rule.angular && count == rule.FieldCount(kPositionInSixFields)) return;
  std::string expected = std::to_string(rule.FieldCount(kPositionInTwoFields)) + " (" +
                         rule.FieldNames(kPositionInTwoFields) + ")";
  if (rule.angular) {
    expected += " albo " + std::to_string(rule.FieldCount(kPositionInSixFields)) + " (" +
                rule.FieldNames(kPositionInSixFields) + ")";
  }
  throw Error("--columns podaje " + FieldCountText(count) + ", a czytanych jest " + expected);
}

bool IsColumnName(std::string_view field) {
  return HasLetter(field) && !IsNumberLike(field);
}

bool LooksLikeHeader(const LayoutRule& rule, const LineFields& fields) {
  if (rule.columns.empty()) {
    // Without --columns, a line shorter than the shortest layout is never a header.
    if (fields.size() < rule.FieldCount(kPositionInTwoFields)) return false;
  } else {
    for (int column : rule.columns) {
      if (column - 1 >= fields.size()) return false;
    }
  }
  return EveryFieldRead(rule, fields, IsColumnName);
}

bool NamesOnly(const LayoutRule& rule, const LineFields& fields) {
  // any is set only when a read field exists, so an empty line, or one lacking every listed
  // column, is not names only.
  bool any = false;
  const bool names = EveryFieldRead(rule, fields, [&any](std::string_view field) {
    any = true;
    return IsColumnName(field);
  });
  return names && any;
}

}  // namespace qv
