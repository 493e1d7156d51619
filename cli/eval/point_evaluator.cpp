#include "cli/eval/point_evaluator.h"

#include <array>
#include <optional>

#include "cli/eval/angle_field.h"
#include "compute/point_anomaly.h"
#include "compute/point_task_texts.h"
#include "compute/record.h"
#include "compute/result_file.h"
#include "model/deflection.h"
#include "model/grid_cell.h"

namespace qv {
namespace {

constexpr int kDeflectionDecimals = 2;
// Written in place of each of KSI and ETA where no deflection is given.
constexpr std::string_view kNoDeflection = "***";

// The fields of a line: runs of characters other than blank and tab.
constexpr int kMostFields = 4;  // name, two coordinates, height
int SplitFields(std::string_view line, std::array<std::string_view, kMostFields>& field) {
  int count = 0;
  size_t pos = 0;
  while (count < kMostFields) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos == line.size()) break;
    const size_t start = pos;
    while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t') ++pos;
    field[count++] = line.substr(start, pos - start);
  }
  return count;
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

void Quote(std::string& out, std::string_view text) {
  out.push_back('"');
  out.append(text);
  out.push_back('"');
}

// Appends "# wiersz N: " to start the reason of a failed line.
void StartFailure(std::string& out, long lineNumber) {
  out.append("# wiersz ");
  out.append(std::to_string(lineNumber));
  out.append(": ");
}

}  // namespace

PointEvaluator::PointEvaluator(const ModelGrid& grid, const EvalOptions& options)
    : grid_(grid), options_(options) {
  if (options.input == InputForm::PL1992) {
    plane_ = std::make_unique<PlaneProjection>(PlaneSystem::PL1992);
  } else if (options.input == InputForm::PL2000) {
    plane_ = std::make_unique<PlaneProjection>(PlaneSystem::PL2000);
  }
}

PointEvaluator::Outcome PointEvaluator::Evaluate(std::string_view line, long lineNumber,
                                                 std::string& out) const {
  if (IsBlank(line) || line.front() == '#') {
    out.append(line);
    out.push_back('\n');
    return Outcome::Copied;
  }
  const size_t start = out.size();
  auto fail = [&](auto&&... parts) {
    out.resize(start);
    StartFailure(out, lineNumber);
    (out.append(parts), ...);
    out.push_back('\n');
    return Outcome::Failed;
  };
  auto failQuoting = [&](std::string_view what, std::string_view field) {
    out.resize(start);
    StartFailure(out, lineNumber);
    out.append(what);
    out.push_back(' ');
    Quote(out, field);
    out.push_back('\n');
    return Outcome::Failed;
  };

  std::array<std::string_view, kMostFields> field{};
  const int count = SplitFields(line, field);
  const int first = options_.name ? 1 : 0;  // the first field of the position
  const bool hasHeight = options_.heights != HeightConversion::None;
  const bool geo = options_.input == InputForm::Geo;
  if (count < first + 1) return fail(geo ? "brak szerokości geograficznej" : "brak współrzędnej x");
  if (count < first + 2) return fail(geo ? "brak długości geograficznej" : "brak współrzędnej y");
  if (hasHeight && count < first + 3) return fail("brak wysokości");

  // The position in seconds of arc.
  long double B, L;
  const std::string_view firstField = field[first], secondField = field[first + 1];
  if (geo) {
    std::optional<long double> b = AngleField(firstField, Axis::Latitude);
    if (!b) return failQuoting("błędna szerokość geograficzna", firstField);
    std::optional<long double> l = AngleField(secondField, Axis::Longitude);
    if (!l) return failQuoting("błędna długość geograficzna", secondField);
    B = *b;
    L = *l;
  } else {
    long double x, y;
    try {
      x = RealField(firstField);
    } catch (const ConversionError&) {
      return failQuoting("błędna współrzędna x", firstField);
    }
    try {
      y = RealField(secondField);
    } catch (const ConversionError&) {
      return failQuoting("błędna współrzędna y", secondField);
    }
    int zone = 0;
    if (options_.input == InputForm::PL2000) {
      std::optional<int> z = PlaneProjection::ZoneOfEasting(secondField);
      if (!z) {
        return fail("współrzędna y \"", secondField,
                    "\" nie wskazuje strefy PL-2000 (pierwsza cyfra 5, 6, 7 albo 8)");
      }
      zone = *z;
    }
    std::optional<GeodeticBL> bl =
        plane_->Inverse(static_cast<double>(x), static_cast<double>(y), zone);
    if (!bl) return fail("nie można przeliczyć x \"", firstField, "\" y \"", secondField, "\"");
    B = bl->B;
    L = bl->L;
  }

  long double height = 0;
  const std::string_view heightField = hasHeight ? field[first + 2] : std::string_view{};
  if (hasHeight) {
    try {
      height = RealField(heightField);
    } catch (const ConversionError&) {
      return failQuoting("błędna wysokość", heightField);
    }
  }

  // N exactly as the tasks form it: the cell with the edge clamp, then N in
  // the frame asked for.
  const std::optional<GridCell> cell = LocateCell(grid_, B, L, EdgeClamp::On);
  if (!cell) {
    return fail("punkt poza obszarem dopuszczalnym (\"", firstField, "\" \"", secondField, "\")");
  }
  const GridNeighbourhood around = FetchNeighbourhood(grid_, *cell);
  const long double N = AnomalyInFrame(around, *cell, B, L, options_.frame);

  if (options_.name) {
    out.append(field[0]);
    out.push_back(' ');
  }
  if (options_.heights == HeightConversion::ToNormal) {
    AppendReal(out, height - N, options_.decimals);
    out.push_back(' ');
  } else if (options_.heights == HeightConversion::ToEllipsoidal) {
    AppendReal(out, height + N, options_.decimals);
    out.push_back(' ');
  }
  AppendReal(out, N, options_.decimals);
  if (options_.deflection) {
    // The cells of task 1 (bl -> bln).
    if (HasDeflection(grid_.Geometry(), around, *cell, kTask1DeflectionCells)) {
      // From the grid in PL-ETRF2000 whatever the frame of N.
      const Deflection d = ComputeDeflection(grid_.Geometry(), around, *cell);
      out.push_back(' ');
      AppendReal(out, d.KSI, kDeflectionDecimals);
      out.push_back(' ');
      AppendReal(out, d.ETA, kDeflectionDecimals);
    } else {
      out.push_back(' ');
      out.append(kNoDeflection);
      out.push_back(' ');
      out.append(kNoDeflection);
    }
  }
  out.push_back('\n');
  return Outcome::Computed;
}

}  // namespace qv
