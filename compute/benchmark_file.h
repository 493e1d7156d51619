// hn.rep, the benchmarks of task 5: one record per benchmark with its name
// (the name rule of every data file), its normal height in metres in the
// height system of the model in use and, optionally, the height's mean error
// in metres (missing or 0: the height is held fixed).  Fields after the third
// are remarks.  A record whose height or mean error is not a number, or lies
// beyond what a normal height or its mean error can be, is a bad record.
#pragma once

#include <string>
#include <vector>

#include "platform/text_encoding.h"

namespace qv {

struct BenchmarkRecord {
  std::string name;           // in the encoding asked for
  bool matchable = true;      // false when a character of the name has no place there
  long double height = 0;     // m
  long double meanError = 0;  // m; 0: fixed
};

struct BenchmarkFile {
  std::vector<BenchmarkRecord> records;  // the good records, in file order
  std::vector<std::string> badLines;     // the bad records as read, in the encoding asked for
};

// The minimum field count of a data record of hn.rep.
inline constexpr int kBenchmarkMinimumFields = 2;

// Reads hn.rep at `path` (Windows-1250 or UTF-8, told from its bytes), names
// and bad lines turned into `encoding`.  Throws Error when the file cannot be
// read.
BenchmarkFile ReadBenchmarkFile(const std::string& path, TextEncoding encoding);

}  // namespace qv
