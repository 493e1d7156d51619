/*
 * Reads hn.rep into good benchmark records and bad lines. Each data record's height and optional
 * mean error are converted and checked against the range of normal heights. A failed check keeps
 * the raw line, converted to the requested encoding, as a bad line. The name of a good record is
 * converted too, and the conversion decides whether it can be matched.
 */
#include "compute/benchmark_file.h"

#include <cmath>
#include <string_view>

#include "compute/levelling_least_squares.h"
#include "compute/line_reader.h"
#include "compute/record.h"
#include "compute/text_conversion.h"

namespace qv {
namespace {

constexpr int kNameField = 1, kHeightField = 2, kMeanErrorField = 3;

// A mean error must leave a weight that double precision holds, and no
// normal height is known worse than to within the range of heights.
bool ValidMeanError(long double m) {
  // Zero is accepted before the tests below, which it would fail since 0² gives no finite weight.
  if (m == 0) return true;
  const double q = static_cast<double>(m) * static_cast<double>(m);
  // A negative value fails m > 0. A tiny value such as 1e-200 fails because its square underflows
  // to 0.
  return m > 0 && m <= kMostNormalHeight && q > 0 && std::isfinite(1.0 / q);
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
  while (input.Next(line)) {
    if (!IsDataRecord(fields, SplitRecord(line, fields), kBenchmarkMinimumFields)) continue;
    BenchmarkRecord record;
    bool good = true;
    try {
      record.height = RealField(fields[kHeightField]);
      // The mean error field is optional, so a two-field record keeps meanError 0, which means a
      // fixed height.
      if (fields.count >= kMeanErrorField) record.meanError = RealField(fields[kMeanErrorField]);
    } catch (const ConversionError&) {
      good = false;
    }
    good =
        good && std::fabs(record.height) <= kMostNormalHeight && ValidMeanError(record.meanError);
    if (!good) {
      file.badLines.emplace_back(TextInEncoding(line, from, encoding, buffer, whole));
      continue;
    }
    record.name =
        TextInEncoding(NameField(fields[kNameField], from), from, encoding, buffer, whole);
    // Takes the flag that TextInEncoding left in `whole` after converting the name.
    record.matchable = whole;
    file.records.push_back(std::move(record));
  }
  input.Close();
  return file;
}

}  // namespace qv
