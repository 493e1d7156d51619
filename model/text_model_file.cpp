/*
 * Reads a text grid of "B L N" lines into the model grid. Lines that do not start with a number
 * are collected as header text. A node line must hold exactly three finite numbers, with |N|
 * within kMostAnomalyMetres. The height system comes from EVRF2007 or KRON86 in the file name or
 * header, and exactly one must appear. The distinct latitudes and longitudes define the grid
 * lines, each node is placed at its rounded row and column, and nodes absent from the file keep
 * kNoData. The grid takes the values only after every check passes.
 */
#include "model/text_model_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/model_catalogue.h"
#include "platform/ascii_case.h"
#include "platform/error.h"
#include "platform/path_parts.h"

namespace qv {
namespace {

struct TextNode {
  double B, L, N;  // degrees, degrees, metres
  long line;       // 1-based, for messages
};

// Coordinates closer than this (degrees) are the same grid line; a node may
// lie this far (in grid steps) from its grid line.
constexpr double kSameCoordinate = 1e-9;
// kOffGridSteps is measured in grid steps, not degrees: 1e-4 of a 0.01° step is 1e-6°.
constexpr double kOffGridSteps = 1e-4;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

bool BeginsWithNumber(std::string_view line) {
  size_t k = 0;
  while (k < line.size() && IsBlank(line[k])) ++k;
  if (k < line.size() && (line[k] == '-' || line[k] == '+')) ++k;
  if (k < line.size() && line[k] == '.') ++k;
  // "-.5" and "+3" count as numbers, while "." alone or a line starting with a letter makes a
  // header line.
  return k < line.size() && line[k] >= '0' && line[k] <= '9';
}

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && IsBlank(line[k])) ++k;
    const size_t start = k;
    while (k < line.size() && !IsBlank(line[k])) ++k;
    // Runs of blanks produce no empty fields, so "49.0   14.0\t30.1" gives three fields.
    if (k > start) fields.push_back(line.substr(start, k - start));
  }
  return fields;
}

std::optional<double> Number(std::string_view field) {
  // from_chars does not accept a leading '+', so it is dropped first: "+1.5" gives 1.5. "1.5x"
  // fails the end check, and inf or nan fail isfinite.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The grid lines of one coordinate: the first, the step and the count, from
// the coordinates of all nodes.
struct Lines {
  double first = 0, step = 0;
  long count = 0;
};

Lines GridLines(std::vector<double> values, const char* what, const std::string& path) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end(),
                           [](double a, double b) { return b - a <= kSameCoordinate; }),
               values.end());
  Lines lines;
  // values is never empty here, because ReadTextModel refuses a file without nodes before calling.
  lines.first = values.front();
  if (values.size() < 2) {
    throw Error(std::string("wszystkie węzły mają tę samą ") + what, path);
  }
  double step = values[1] - values[0];
  // The step is the smallest gap: latitudes 49.0, 49.5 and 50.5 give step 0.5 and count 4, and the
  // absent 50.0 row stays NoData.
  for (size_t k = 1; k < values.size(); ++k) step = std::min(step, values[k] - values[k - 1]);
  for (double v : values) {
    const double steps = (v - lines.first) / step;
    // With 49.0, 49.5 and 49.8 the step is 0.3, so 49.5 lies about 1.667 steps out and is refused.
    if (std::fabs(steps - std::nearbyint(steps)) > kOffGridSteps) {
      throw Error(std::string("węzły nie leżą na regularnej siatce (") + what + " " +
                      std::to_string(v) + ")",
                  path);
    }
  }
  lines.step = step;
  lines.count = std::lround((values.back() - lines.first) / step) + 1;
  return lines;
}


}  // namespace

void ReadTextModel(const std::string& path, ModelGrid& grid, const std::function<void()>& step) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SystemError(path, errno);

  std::vector<TextNode> nodes;
  std::string header;
  std::string line;
  long number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string_view text(line);
    // A UTF-8 byte order mark is stripped only from the first line, so it is not mistaken for
    // header text.
    if (number == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!BeginsWithNumber(text)) {
      header.append(text).push_back('\n');
      continue;
    }
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() != 3) {
      throw Error(
          "wiersz węzła ma " + std::to_string(fields.size()) + " pól zamiast trzech (B L N)", path,
          number);
    }
    const std::optional<double> B = Number(fields[0]), L = Number(fields[1]), N = Number(fields[2]);
    if (!B || !L || !N) throw Error("to nie są trzy liczby (B L N)", path, number);
    if (std::fabs(*N) > kMostAnomalyMetres) {
      throw Error("N = " + std::string(fields[2]) + " m nie jest odstępem quasi-geoidy", path,
                  number);
    }
    // The cap is checked before each node is stored, so a huge file fails at its first excess
    // line.
    if (static_cast<long>(nodes.size()) >= kMostGridNodes) {
      throw Error("więcej niż " + std::to_string(kMostGridNodes) + " węzłów", path, number);
    }
    nodes.push_back({*B, *L, *N, number});
  }
  // bad() tells a read failure apart from a normal end of file, which only sets eof and fail.
  if (in.bad()) throw SystemError(path, errno);
  if (nodes.empty()) throw Error("plik nie zawiera żadnego węzła (B L N)", path);

  // The heights, from the file's name or its header.
  const std::string named = AsciiUppered(FileNameOf(path) + "\n" + header);
  const bool evrf = named.find("EVRF2007") != std::string::npos;
  const bool kron = named.find("KRON86") != std::string::npos;
  // Both names present, or neither, leave the heights unknown and stop the read.
  if (evrf == kron) {
    throw Error(
        "nie wiadomo, do jakich wysokości normalnych prowadzi model: nazwa pliku albo nagłówek "
        "musi zawierać EVRF2007 (PL-EVRF2007-NH) albo KRON86 (PL-KRON86-NH)",
        path);
  }

  std::vector<double> latitudes, longitudes;
  latitudes.reserve(nodes.size());
  longitudes.reserve(nodes.size());
  for (const TextNode& node : nodes) {
    latitudes.push_back(node.B);
    longitudes.push_back(node.L);
  }
  const Lines rows = GridLines(std::move(latitudes), "szerokość", path);
  const Lines cols = GridLines(std::move(longitudes), "długość", path);
  const GridGeometry geometry = GeometryFromDegrees(rows.first, cols.first, rows.step, cols.step,
                                                    rows.count, cols.count, path);

  ModelGrid::Values values = ModelGrid::AllocateValues(geometry.Nodes(), /*zeroed=*/false);
  // Every slot starts as kNoData, so nodes missing from the file stay marked; Adopt's NoteNoData
  // then sets HasNoData.
  std::fill_n(values.get(), geometry.Nodes(), ModelGrid::kNoData);
  for (const TextNode& node : nodes) {
    const long row = std::lround((node.B - rows.first) / rows.step);
    const long col = std::lround((node.L - cols.first) / cols.step);
    // Metres are rounded to grid units: 34.12345678 m is 3412345.678 units, stored as 3412346.
    const auto value = static_cast<int32_t>(std::llround(node.N * kGridUnitsPerMetre));
    int32_t& slot = values[static_cast<size_t>(row) * geometry.cols + col];
    // A repeated node with the same value is accepted; a different value is refused at the line of
    // the later node.
    if (slot != ModelGrid::kNoData && slot != value) {
      throw Error("węzeł podany drugi raz z inną wartością N", path, node.line);
    }
    slot = value;
  }

  ModelDescription description = ModelDescriptionFor(path, header);
  // ModelDescriptionFor leaves heights and kind unset, so they are filled in here from what the
  // reader found.
  description.heights = evrf ? HeightSystem::Evrf2007 : HeightSystem::Kron86;
  description.kind = ModelFileKind::TextGrid;
  grid.Adopt(geometry, std::move(description), std::move(values), step);
}

}  // namespace qv
