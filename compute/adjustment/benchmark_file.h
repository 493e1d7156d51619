// hn.rep, the benchmarks of task 5: one record per benchmark with its name
// (the name rule of every data file), its normal height in metres and,
// optionally, the height's mean error in metres (missing or 0: the height is
// held fixed; below kLeastMeanError, which the heights' digits cannot carry,
// held fixed too).  Numbers take a decimal point: a record with more fields
// than these three (as "108,010 0,01" splits into) is a bad record, as is a
// record whose height or mean error is not a number, or lies beyond what a
// normal height or its mean error can be.
//
// The heights are in the height system the file names: a line holding only
// the name of a system (PL-KRON86-NH or PL-EVRF2007-NH, also KRON86 or
// EVRF2007, in any letter case), or that name among the words of the file's
// first line when that line is no benchmark (its title).  Without such a line
// they are taken in the system of the model in use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compute/survey_io/levelling_layout.h"
#include "model/height_system.h"
#include "platform/text_encoding.h"

namespace qv {

struct BenchmarkRecord {
  std::string name;           // in the encoding asked for
  bool matchable = true;      // false when a character of the name has no place there
  long double height = 0;     // m, in the system of the model once converted
  long double meanError = 0;  // m; 0: fixed
  bool meanErrorBelowLeast = false;  // a mean error below kLeastMeanError, held fixed
  // Why the benchmark cannot be used (UTF-8), or empty.
  std::string_view unusable;
};

struct BenchmarkFile {
  std::vector<BenchmarkRecord> records;  // the good records, in file order
  std::vector<std::string> badLines;     // the bad records as read, in the encoding asked for
  std::optional<HeightSystem> heights;   // the system the file names, if any
  bool twoSystems = false;               // it names both: its heights are in neither
};

// The greatest field count of a data record of hn.rep; its least is
// kBenchmarkMinimumFields (levelling_layout.h).
inline constexpr int kBenchmarkMostFields = 3;

// The least mean error a benchmark is weighted with, m: heights are given to
// 0.1 mm at best, and a smaller error only overwhelms the statistics.
inline constexpr long double kLeastMeanError = 1e-4L;

// Reads hn.rep at `path` (Windows-1250 or UTF-8, told from its bytes), names
// and bad lines turned into `encoding`.  Throws Error when the file cannot be
// read.
BenchmarkFile ReadBenchmarkFile(const std::string& path, TextEncoding encoding);

}  // namespace qv
