/*
 * Formats the output of the evaluator: one header line and one line per result, using the
 * separator and decimal mark of the input's line form. The form must be set with SetForm before
 * any line is written, because Separate, Field and Number all read form_. Header and Result write
 * their columns in the same order: the echoed fields or the name first, then the converted height,
 * N, and KSI and ETA.
 */
#include "cli/eval/result_writer.h"

#include "compute/survey_io/result_file.h"
#include "model/height_shift.h"

namespace qv {
namespace {

constexpr int kDeflectionDecimals = 2;
// Written in place of each of KSI and ETA where no deflection is given.
constexpr std::string_view kNoDeflection = "***";

// Column names of the results.
constexpr std::string_view kNameColumn = "nazwa";
constexpr std::string_view kNColumn = "N";
constexpr std::string_view kNormalHeightColumn = "Hn";
constexpr std::string_view kEllipsoidalHeightColumn = "He";
// The normal height in either system of a change of height system.
constexpr std::string_view kKron86HeightColumn = "H-KRON86";
constexpr std::string_view kEvrf2007HeightColumn = "H-EVRF2007";
constexpr std::string_view kKsiColumn = "KSI";
constexpr std::string_view kEtaColumn = "ETA";
constexpr std::string_view kOtherColumn = "pole ";

// The marks of degrees, minutes and seconds in the names of six-field
// positions.
constexpr std::string_view kUnitMarks[] = {"°", "′", "″"};

std::string_view HeightColumn(HeightSystem system) {
  return system == HeightSystem::Kron86 ? kKron86HeightColumn : kEvrf2007HeightColumn;
}

}  // namespace

ResultWriter::ResultWriter(const EvalOptions& options, const LayoutRule& rule)
    : options_(options), rule_(rule) {}

// The separator comes from the line form, so CSV output uses the same separator as its input.
void ResultWriter::Separate(std::string& out) const {
  out.push_back(SeparatorOf(form_));
}

void ResultWriter::Field(std::string_view text, std::string& out) const {
  // A CSV field with its separator, a quote or blanks at its ends is quoted,
  // so that a spreadsheet reads it whole.
  const char separator = SeparatorOf(form_);
  // Quoting applies only to CSV forms.
  const bool quote =
      IsCsv(form_) &&
      (text.find(separator) != std::string_view::npos || text.find('"') != std::string_view::npos ||
       (!text.empty() && (text.front() == ' ' || text.back() == ' ')));
  if (!quote) {
    out.append(text);
    return;
  }
  out.push_back('"');
  // Quotes inside are doubled, so a"b is written as "a""b".
  for (char c : text) {
    out.push_back(c);
    if (c == '"') out.push_back('"');
  }
  out.push_back('"');
}

// Only in the semicolon form is the decimal point turned into a comma: 12.345 becomes 12,345.
void ResultWriter::Number(long double value, int decimals, std::string& out) const {
  const size_t start = out.size();
  AppendReal(out, value, decimals);
  if (form_ == LineForm::Semicolon) {
    for (size_t k = start; k < out.size(); ++k) {
      if (out[k] == '.') out[k] = ',';
    }
  }
}

std::string ResultWriter::RoleName(int index, const FieldRoles* roles) const {
  if (roles != nullptr) {
    if (index == roles->name) return std::string(kNameColumn);
    for (int k = 0; k < roles->positionCount; ++k) {
      if (roles->position[static_cast<size_t>(k)] != index) continue;
      // With two position fields each takes its axis's short name. With six, k / 3 picks the axis
      // and k % 3 the mark, so k = 4 gives the second axis followed by ′.
      if (roles->positionCount == kPositionInTwoFields) return rule_.axisShortNames[k];
      constexpr int kParts = 3;
      return rule_.axisShortNames[k / kParts] + std::string(kUnitMarks[k % kParts]);
    }
    // The height field is named after the system it is in: the source system of a change of
    // system, otherwise the input side of the conversion.
    if (index == roles->height && options_.fromHeights) {
      return std::string(HeightColumn(*options_.fromHeights));
    }
    if (index == roles->height) {
      return std::string(options_.heights == HeightDirection::EllipsoidalToNormal
                             ? kEllipsoidalHeightColumn
                             : kNormalHeightColumn);
    }
  }
  // Any other field is named by its 1-based position, so index 2 gives "pole 3".
  return std::string(kOtherColumn) + std::to_string(index + 1);
}

void ResultWriter::Header(const LineFields* inputHeader, const FieldRoles* roles, int fieldCount,
                          std::string& out) const {
  bool first = true;
  // Puts the separator before every column except the first.
  auto column = [&](std::string_view text) {
    if (!first) Separate(out);
    first = false;
    Field(text, out);
  };
  if (options_.echo) {
    // With echo, the names come from the input's header line when there is one, or else from the
    // roles of the first data line.
    const int count = inputHeader ? inputHeader->size() : fieldCount;
    for (int k = 0; k < count; ++k) {
      column(inputHeader ? std::string((*inputHeader)[k]) : RoleName(k, roles));
    }
  } else if (options_.name) {
    // The name's field is the first of --columns, given 1-based, or else field 0. Its header name
    // is used when present and non-empty.
    const int nameIndex = rule_.columns.empty() ? 0 : rule_.columns.front() - 1;
    const bool named =
        inputHeader && nameIndex < inputHeader->size() && !(*inputHeader)[nameIndex].empty();
    column(named ? (*inputHeader)[nameIndex] : kNameColumn);
  }
  // A change of height system has a single result column, for the other system, and no N.
  if (options_.fromHeights) {
    column(HeightColumn(OtherHeightSystem(*options_.fromHeights)));
    out.push_back('\n');
    return;
  }
  if (options_.heights == HeightDirection::EllipsoidalToNormal) column(kNormalHeightColumn);
  if (options_.heights == HeightDirection::NormalToEllipsoidal) column(kEllipsoidalHeightColumn);
  column(kNColumn);
  if (options_.deflection) {
    column(kKsiColumn);
    column(kEtaColumn);
  }
  out.push_back('\n');
}

void ResultWriter::Result(const LineFields& fields, const FieldRoles& roles,
                          const PointResults& results, std::string& out) const {
  if (options_.echo) {
    // Each echoed field is followed by a separator, so the results come after the last one.
    for (int k = 0; k < fields.size(); ++k) {
      Field(fields[k], out);
      Separate(out);
    }
  } else if (roles.name >= 0) {
    Field(fields[roles.name], out);
    Separate(out);
  }
  // Mirrors the header: only the shifted height follows.
  if (options_.fromHeights) {
    Number(results.height, options_.decimals, out);
    out.push_back('\n');
    return;
  }
  if (options_.heights) {
    Number(results.height, options_.decimals, out);
    Separate(out);
  }
  Number(results.N, options_.decimals, out);
  if (options_.deflection) {
    Separate(out);
    if (results.deflection) {
      Number(results.deflection->ksi, kDeflectionDecimals, out);
      Separate(out);
      Number(results.deflection->eta, kDeflectionDecimals, out);
    } else {
      out.append(kNoDeflection);
      Separate(out);
      out.append(kNoDeflection);
    }
  }
  out.push_back('\n');
}

// Static, so failures can be reported before the form is known.
void ResultWriter::Failure(long lineNumber, std::string_view reason, std::string& out) {
  out.append("# wiersz ");
  out.append(std::to_string(lineNumber));
  out.append(": ");
  out.append(reason);
  out.push_back('\n');
}

}  // namespace qv
