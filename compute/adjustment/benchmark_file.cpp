/*
 * Reads hn.rep into good benchmark records and bad lines, and notes the height system it names.
 * Each line is split into fields. A lone field that names a system, or a system word in a first
 * line that fails as a benchmark, goes to Declare. Other data records are parsed and
 * range-checked. Each is then kept as a record or, converted to the encoding asked for, listed as
 * bad.
 */
#include "compute/adjustment/benchmark_file.h"

#include <cmath>
#include <string_view>

#include "compute/adjustment/levelling_least_squares.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/text_conversion.h"

namespace qv {
namespace {

constexpr int kNameField = 1, kHeightField = 2, kMeanErrorField = 3;

// A mean error must leave a weight that double precision holds, and no
// normal height is known worse than to within the range of heights.
bool ValidMeanError(long double m) {
  if (m == 0) return true;
  // The square is taken in double. For example, m = 0.002 gives q = 4e-6 and a weight of 250000. A
  // negative m, one above kMostNormalHeight, or a q that underflows to 0 or whose reciprocal
  // overflows is refused.
  const double q = static_cast<double>(m) * static_cast<double>(m);
  return m > 0 && m <= kMostNormalHeight && q > 0 && std::isfinite(1.0 / q);
}

// The system a word of `line` names, if one does; words are runs of letters,
// digits and '-'.
std::optional<HeightSystem> SystemNamedIn(std::string_view line) {
  auto wordChar = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  };
  std::size_t k = 0;
  while (k < line.size()) {
    while (k < line.size() && !wordChar(line[k])) ++k;
    std::size_t end = k;
    while (end < line.size() && wordChar(line[end])) ++end;
    if (end > k) {
      if (const auto system = HeightSystemOfName(line.substr(k, end - k))) return system;
    }
    k = end;
  }
  return std::nullopt;
}

void Declare(BenchmarkFile& file, HeightSystem system) {
  // Naming the same system again changes nothing; naming a different one marks two systems, and
  // the later name is still what heights keeps.
  if (file.heights && *file.heights != system) file.twoSystems = true;
  file.heights = system;
}

}  // namespace

BenchmarkFile ReadBenchmarkFile(const std::string& path, TextEncoding encoding) {
  LineReader input(path);
  const TextEncoding from = input.Encoding().encoding;
  BenchmarkFile file;
  FieldList fields;
  std::string_view line;
  std::string buffer;
  bool whole = true;
  bool first = true;
  while (input.Next(line)) {
    const int count = SplitRecord(line, fields);
    const bool firstLine = first;
    first = false;
    if (count == 1) {
      if (const auto system = HeightSystemOfName(fields[kNameField])) {
        Declare(file, *system);
        continue;
      }
    }
    if (!IsDataRecord(fields, count, kBenchmarkMinimumFields)) continue;
    BenchmarkRecord record;
    // A record with more than kBenchmarkMostFields fields is bad even when its numbers parse; a
    // decimal comma splits a number into such extra fields.
    bool good = count <= kBenchmarkMostFields;
    try {
      record.height = RealField(fields[kHeightField]);
      if (fields.count >= kMeanErrorField) record.meanError = RealField(fields[kMeanErrorField]);
    } catch (const ConversionError&) {
      good = false;
    }
    // This runs before ValidMeanError, so a positive error such as 0.00005 m is held fixed and
    // flagged rather than refused; negative errors are left for ValidMeanError to refuse.
    if (record.meanError > 0 && record.meanError < kLeastMeanError) {
      record.meanError = 0;
      record.meanErrorBelowLeast = true;
    }
    good =
        good && std::fabs(record.height) <= kMostNormalHeight && ValidMeanError(record.meanError);
    // Only the very first line read can be a title, and only when it passes as a data record but
    // fails as a benchmark; then it is not reported as bad.
    if (!good && firstLine) {
      // The title line may name the system of the heights.
      if (const auto system = SystemNamedIn(line)) {
        Declare(file, *system);
        continue;
      }
    }
    if (!good) {
      file.badLines.emplace_back(TextInEncoding(line, from, encoding, buffer, whole));
      continue;
    }
    record.name =
        TextInEncoding(NameField(fields[kNameField], from), from, encoding, buffer, whole);
    record.matchable = whole;
    file.records.push_back(std::move(record));
  }
  input.Close();
  return file;
}

}  // namespace qv
