/*
 * Turns input lines into output lines one at a time, keeping state from the first data or header
 * line on. Evaluate copies blank and comment lines and reports over-long ones. It fixes the line
 * form on the first other line, splits the fields and, on that first line only, decides whether it
 * is a header. It then hands over to Compute. Compute assigns field roles, reads the position,
 * carries it to the model frame with the CRS, reads the height and gets N or the shifted height.
 * Each step that fails appends its reason to reason_, and the line becomes one failure line.
 */
#include "cli/eval/point_evaluator.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "cli/eval/angle_field.h"
#include "cli/eval/quoted_field.h"
#include "compute/adjustment/levelling_least_squares.h"
#include "compute/survey_io/record.h"
#include "compute/tasks/point_anomaly.h"
#include "compute/tasks/task_table.h"
#include "model/deflection.h"
#include "model/grid_cell.h"

namespace qv {
namespace {

// Minutes and seconds must stay below this, so 59.999 passes and 60 is refused.
constexpr long double kMinutesOrSecondsLimit = 60;  // a minute or second is below it
constexpr int kMinutesPerDegree = 60;
constexpr int kPartsOfAngle = 3;  // degrees, minutes, seconds

// An empty line is blank too, since no character is found.
bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// "2,35" for a Polish sentence.
std::string Degrees(double value) {
  // snprintf never writes past the 32 bytes; a longer number would be cut.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  return s;
}

// Indexed by the part (0 degrees, 1 minutes, 2 seconds) to name the field refused in
// ReadDegreesMinutesSeconds.
const char* const kPartNames[kPartsOfAngle] = {"stopnie", "minuty", "sekundy"};

// After the reason of a first line of names only.
constexpr std::string_view kHeaderNote = "; jeśli to wiersz nagłówka, podaj --header";

}  // namespace

LayoutRule LayoutRuleOf(const EvalOptions& options, const InputCrs& crs) {
  LayoutRule rule;
  rule.name = options.name;
  // A height column is expected when either height conversion or a change of height system is
  // asked for.
  rule.height = options.heights.has_value() || options.fromHeights.has_value();
  rule.angular = crs.Angular();
  rule.axisNames = crs.AxisNames();
  rule.axisShortNames = crs.AxisShortNames();
  rule.columns = options.columns;
  return rule;
}

// Only grid_ is set here and shift_ stays null; which pointer is set decides the path in Covered
// and ResultsAt.
PointEvaluator::PointEvaluator(const ModelGrid& grid, const EvalOptions& options,
                               const InputCrs& crs)
    : grid_(&grid),
      options_(options),
      crs_(crs),
      rule_(LayoutRuleOf(options, crs)),
      writer_(options, rule_) {}

// Only shift_ is set here, so ResultsAt gives the shifted height and no N.
PointEvaluator::PointEvaluator(const HeightShift& shift, const EvalOptions& options,
                               const InputCrs& crs)
    : shift_(&shift),
      options_(options),
      crs_(crs),
      rule_(LayoutRuleOf(options, crs)),
      writer_(options, rule_) {}

bool PointEvaluator::Covered(long double B, long double L) const {
  // Used only for the hint about swapped latitude and longitude, with the same lookup ResultsAt
  // makes.
  if (shift_ != nullptr) return shift_->At(B, L).has_value();
  return LocateCell(*grid_, B, L, EdgeClamp::On).has_value();
}

PointEvaluator::Outcome PointEvaluator::Evaluate(const InputLine& line, long lineNumber,
                                                 std::string& out) {
  // A line cut at the byte limit is never parsed; the message quotes its beginning.
  if (line.cut) {
    reason_ = "wiersz dłuższy niż " + std::to_string(InputLines::kMostLineBytes) + " bajtów (";
    AppendQuotedField(reason_, line.text);
    reason_ += ")";
    ResultWriter::Failure(lineNumber, reason_, out);
    return Outcome::Failed;
  }
  // Blank and comment lines are copied and do not fix the form, so the form comes from the first
  // line of data or names. front() cannot meet an empty text here, because an empty line is blank.
  if (IsBlank(line.text) || line.text.front() == '#') {
    out.append(line.text);
    out.push_back('\n');
    return Outcome::Copied;
  }
  // Taken before formFixed_ is set, so it is true for one line only.
  const bool first = !formFixed_;
  if (first) {
    form_ = DetectLineForm(line.text);
    writer_.SetForm(form_);
    formFixed_ = true;
  }
  // Split fails only on an unclosed quote; with the form already fixed, later lines are split the
  // same way.
  if (!fields_.Split(line.text, form_)) {
    ResultWriter::Failure(lineNumber, "pole w cudzysłowie bez cudzysłowu zamykającego", out);
    return Outcome::Failed;
  }
  std::string_view note;
  if (first) {
    // A header line, whether given by --header or recognised, is echoed through the writer and not
    // computed.
    if (options_.header || LooksLikeHeader(rule_, fields_)) {
      writer_.Header(&fields_, nullptr, 0, out);
      return Outcome::Header;
    }
    if (IsCsv(form_)) {
      std::string ignored;
      // The output header of CSV input without a header line uses the roles of this first data
      // line. Its reason is dropped, because Compute assigns the roles again and reports any
      // failure itself.
      const std::optional<FieldRoles> roles = AssignFields(rule_, fields_, ignored);
      writer_.Header(nullptr, roles ? &*roles : nullptr, fields_.size(), out);
    }
    // Names too few for a header: a title line, which --header skips.
    if (NamesOnly(rule_, fields_)) note = kHeaderNote;
  }
  // The note is non-empty only for a first line of names alone, so the --header hint is added only
  // there.
  return Compute(lineNumber, note, out);
}

PointEvaluator::Outcome PointEvaluator::Compute(long lineNumber, std::string_view note,
                                                std::string& out) {
  // reason_ is shared by every step, so it is cleared for each line; fail adds the note after
  // whatever reason the step wrote.
  reason_.clear();
  auto fail = [&]() {
    reason_ += note;
    ResultWriter::Failure(lineNumber, reason_, out);
    return Outcome::Failed;
  };
  const std::optional<FieldRoles> roles = AssignFields(rule_, fields_, reason_);
  if (!roles) return fail();
  Coordinates read;
  // The position is either two fields or six: degrees, minutes and seconds for each coordinate.
  const bool coordinatesRead = roles->positionCount == kPositionInTwoFields
                                   ? ReadTwoFields(*roles, read)
                                   : ReadDegreesMinutesSeconds(*roles, read);
  if (!coordinatesRead) return fail();
  const PositionOutcome position =
      crs_.ToModelFrame(read.value[0], read.value[1], read.text[0], read.text[1]);
  // A refused position gets its reason from ExplainRefusal before the failure line is written.
  if (!position.position) {
    ExplainRefusal(position, *roles, read);
    return fail();
  }
  const long double B = position.position->B, L = position.position->L;
  // Stays 0 when the line has no height field.
  long double height = 0;
  if (!ReadHeight(*roles, height)) return fail();
  PointResults results;
  if (!ResultsAt(B, L, height, results)) {
    reason_ += "punkt poza obszarem dopuszczalnym (" + QuotedPosition(*roles) + ")";
    // Latitude and longitude the other way round would lie in the model.
    if (crs_.Angular() && Covered(L, B)) {
      reason_ += "; czy szerokość i długość nie są zamienione (--lonlat)?";
    }
    return fail();
  }
  writer_.Result(fields_, *roles, results, out);
  return Outcome::Computed;
}

void PointEvaluator::RefuseField(std::string_view what, std::string_view field) {
  reason_ += what;
  reason_ += ' ';
  AppendQuotedField(reason_, field);
}

// read.text keeps the raw field for messages. The value is parsed from NumberText's result right
// away, because that text may live in scratch_, which the next field reuses.
bool PointEvaluator::ReadTwoFields(const FieldRoles& roles, Coordinates& read) {
  for (int k = 0; k < 2; ++k) {
    const std::string_view field = fields_[roles.position[static_cast<size_t>(k)]];
    read.text[k] = field;
    const std::string_view text = NumberText(field, form_, scratch_);
    const std::string& axis = rule_.axisNames[static_cast<size_t>(k)];
    if (crs_.Angular()) {
      // The first coordinate is the longitude when the CRS or --lonlat
      // puts it first.
      const bool longitude = (k == 0) == crs_.LongitudeFirst();
      const std::optional<long double> angle =
          AngleField(text, longitude ? Axis::Longitude : Axis::Latitude);
      if (!angle) {
        RefuseField("błędna " + axis, field);
        return false;
      }
      read.value[k] = *angle;
    } else {
      try {
        read.value[k] = RealField(text);
      } catch (const ConversionError&) {
        RefuseField("błędna " + axis, field);
        return false;
      }
    }
  }
  return true;
}

// Field k·3 + part holds each piece; the second coordinate's seconds, for example, is field
// roles.position[5]. Minutes must be whole numbers from 0 to 59 and seconds must lie in [0, 60).
// The degrees get no range check here.
bool PointEvaluator::ReadDegreesMinutesSeconds(const FieldRoles& roles, Coordinates& read) {
  for (int k = 0; k < 2; ++k) {
    const std::string& axis = rule_.axisNames[static_cast<size_t>(k)];
    int32_t whole[2] = {0, 0};
    long double seconds = 0;
    for (int part = 0; part < kPartsOfAngle; ++part) {
      const std::string_view field =
          fields_[roles.position[static_cast<size_t>(k * kPartsOfAngle + part)]];
      const std::string_view text = NumberText(field, form_, scratch_);
      bool ok = true;
      try {
        if (part < 2) {
          whole[part] = IntegerField(text);
          ok = part == 0 || (whole[part] >= 0 && whole[part] < kMinutesPerDegree);
        } else {
          seconds = RealField(text);
          ok = seconds >= 0 && seconds < kMinutesOrSecondsLimit;
        }
      } catch (const ConversionError&) {
        ok = false;
      }
      if (!ok) {
        RefuseField("błędna " + axis + " (" + kPartNames[part] + ")", field);
        return false;
      }
    }
    // For messages, the text kept is the degrees field alone.
    read.value[k] = ArcSeconds(whole[0], whole[1], seconds);
    read.text[k] = fields_[roles.position[static_cast<size_t>(k * kPartsOfAngle)]];
  }
  return true;
}

std::string PointEvaluator::QuotedPosition(const FieldRoles& roles) const {
  std::string text;
  // Joins all position fields, two or six, with blanks, each quoted and possibly cut.
  for (int k = 0; k < roles.positionCount; ++k) {
    if (k > 0) text += ' ';
    AppendQuotedField(text, fields_[roles.position[static_cast<size_t>(k)]]);
  }
  return text;
}

// The default hint suggests the two axes are swapped. When the easting names a PL-2000 zone
// (zoneOfY), it is replaced by that zone's number and EPSG code, taken from the easting field:
// index 0 when longitude comes first, else 1.
void PointEvaluator::ExplainRefusal(const PositionOutcome& position, const FieldRoles& roles,
                                    const Coordinates& read) {
  const std::array<std::string, 2>& axes = rule_.axisShortNames;
  // Axes swapped, unless y names another zone of PL-2000 than the CRS's.
  std::string swapped = "; czy " + axes[0] + " i " + axes[1] + " nie są zamienione?";
  if (const std::optional<PL2000Zone> zone = position.zoneOfY) {
    const int east = crs_.LongitudeFirst() ? 0 : 1;
    swapped = "; " + axes[east] + " = " + std::string(read.text[east]) + " należy do strefy " +
              std::to_string(zone->number) + " (EPSG:" + std::to_string(zone->epsg) + ")";
  }
  switch (position.refusal) {
    // Names the field read as the easting, by the same longitude-first rule.
    case PositionRefusal::NoZone: {
      const std::string_view y = crs_.LongitudeFirst() ? read.text[0] : read.text[1];
      reason_ += "współrzędna y ";
      AppendQuotedField(reason_, y);
      reason_ += " nie wskazuje strefy PL-2000 (pierwsza cyfra 5, 6, 7 albo 8)";
      break;
    }
    case PositionRefusal::NotFinite:
      reason_ += "nie można przeliczyć położenia " + QuotedPosition(roles);
      break;
    // Gives the point in degrees and the CRS's area of use, followed by the swap or zone hint.
    case PositionRefusal::OutsideArea: {
      const AreaOfUse& area = *position.area;
      reason_ += "punkt " + QuotedPosition(roles) + " (B " + Degrees(position.latitude) + "°, L " +
                 Degrees(position.longitude) + "°) leży poza obszarem stosowania " + area.crs +
                 " (" + Degrees(area.west) + "°–" + Degrees(area.east) + "° E, " +
                 Degrees(area.south) + "°–" + Degrees(area.north) + "° N)" + swapped;
      break;
    }
    case PositionRefusal::OutsideZoneBand:
      // The distance is the absolute difference of the longitudes, so 19.80° against the 18°
      // meridian gives 1,80.
      reason_ += "punkt " + QuotedPosition(roles) + " leży " +
                 Degrees(std::fabs(position.longitude - position.centralMeridian)) +
                 "° od południka osiowego " + Degrees(position.centralMeridian) +
                 "° strefy PL-2000 (dopuszczalne " + Degrees(kPL2000HalfZoneDegrees) + "°)" +
                 swapped;
      break;
    // Nothing is added, so the failure line carries only the note.
    case PositionRefusal::None:
      break;
  }
}

bool PointEvaluator::ReadHeight(const FieldRoles& roles, long double& height) {
  // A negative index means the layout has no height field, and `height` keeps the caller's 0.
  if (roles.height < 0) return true;
  const std::string_view field = fields_[roles.height];
  try {
    height = RealField(NumberText(field, form_, scratch_));
  } catch (const ConversionError&) {
    RefuseField("błędna wysokość", field);
    return false;
  }
  // No height on Earth lies beyond; a number this large is a wrong field,
  // and N would vanish in its digits.
  if (!(std::fabs(height) <= kMostNormalHeight)) {
    reason_ += "wysokość ";
    AppendQuotedField(reason_, field);
    // The limit is printed in whole metres through the cast to long.
    reason_ += " poza zakresem ±" + std::to_string(static_cast<long>(kMostNormalHeight)) + " m";
    return false;
  }
  return true;
}

bool PointEvaluator::ResultsAt(long double B, long double L, long double height,
                               PointResults& results) const {
  // This path dereferences options_.fromHeights, so the shift constructor needs options that set
  // it.
  if (shift_ != nullptr) {
    const std::optional<long double> shift = shift_->At(B, L);
    if (!shift) return false;
    results.height = ShiftHeight(height, *shift, *options_.fromHeights);
    return true;
  }
  // N exactly as the tasks form it (AnomalyAtPoint, from B and L here rather
  // than from the fields of a record): the cell with the edge clamp, then N
  // in the frame asked for.
  const std::optional<GridCell> cell = LocateCell(*grid_, B, L, EdgeClamp::On);
  // A point outside the grid's cells, even with the edge clamp, counts as outside the area.
  if (!cell) return false;
  const GridNeighbourhood around = FetchNeighbourhood(*grid_, *cell);
  results.N = AnomalyInFrame(around, *cell, B, L, options_.frame);
  // The height is converted only when a direction is asked for; otherwise results.height is left
  // alone.
  if (options_.heights) results.height = ConvertHeight(height, results.N, *options_.heights);
  if (options_.deflection) {
    // The cells of task 2 (blh_e -> blh_n.1) for normal heights, else those
    // of task 1 (bl -> bln); from the grid in PL-ETRF2000 whatever the frame
    // of N.
    const DeflectionCells cells = options_.heights == HeightDirection::EllipsoidalToNormal
                                      ? TaskOf(2).line.cells
                                      : TaskOf(1).line.cells;
    // When the grid cannot give a deflection there, results.deflection stays empty and the writer
    // prints its placeholder.
    if (HasDeflection(grid_->Geometry(), around, *cell, cells)) {
      results.deflection = ComputeDeflection(grid_->Geometry(), around, *cell);
    }
  }
  return true;
}

}  // namespace qv
