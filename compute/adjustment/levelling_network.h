// The network of task 5 as read: the vectors of deltah.gps levelled through
// task 4's point table (those that enter the network, and the lines of hn.wyr
// for those left out), the benchmarks of hn.rep matched to the network's
// points, and the parts of the network that hold a benchmark as a
// least-squares problem.  Heights and differences in metres, inverse weights
// in m².
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compute/adjustment/benchmark_file.h"
#include "compute/adjustment/levelling_least_squares.h"
#include "compute/tasks/satellite_levelling.h"
#include "compute/tasks/task_context.h"
#include "platform/text_encoding.h"

namespace qv {

// A text given in UTF-8, in the encoding of hn.wyr (that of deltah.gps).
struct ReportText {
  TextEncoding encoding;
  std::string operator()(std::string_view utf8) const;
};

// Lookup by std::string_view in a map keyed by std::string.
struct NetworkNameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const {
    return std::hash<std::string_view>{}(name);
  }
};

// The points of the network in the order the vectors name them first.
class NetworkPoints {
 public:
  int32_t Add(std::string_view name) {
    const auto found = index_.find(name);
    if (found != index_.end()) return found->second;
    const auto k = static_cast<int32_t>(names_.size());
    names_.emplace_back(name);
    index_.emplace(names_.back(), k);
    return k;
  }
  std::optional<int32_t> Find(std::string_view name) const {
    const auto found = index_.find(name);
    if (found == index_.end()) return std::nullopt;
    return found->second;
  }
  int32_t Count() const { return static_cast<int32_t>(names_.size()); }
  const std::string& Name(int32_t k) const { return names_[static_cast<std::size_t>(k)]; }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, int32_t, NetworkNameHash, std::equal_to<>> index_;
};

struct NetworkVector {
  int32_t from, to;      // network points
  double dH;             // m
  double inverseWeight;  // m²
};

// The vectors of deltah.gps: those that enter the network, and the lines
// of hn.wyr for those left out, in file order.
struct VectorList {
  NetworkPoints points;
  std::vector<NetworkVector> vectors;
  std::vector<std::string> leftOut;
};

struct DoubtfulPoints;

// Reads the vectors of deltah.gps (counted for the host as task 5's lines),
// levelled through the point table and index of `tables`; the lines of the
// vectors left out in the encoding of `say`.  Throws Error when the file
// cannot be read.
// A vector with an end among the names of `doubtful` is left out.
VectorList ReadVectors(const TaskContext& context, const LevellingTables& tables,
                       const ReportText& say, const DoubtfulPoints& doubtful);

// What became of each benchmark record: used for a point, or a remark.
struct BenchmarkUse {
  std::vector<std::string> remarks;  // lines of hn.wyr
  // For each network point, the record that ties it down, or −1.
  std::vector<int32_t> recordOfPoint;
};

// The benchmark records of `file` matched to `points`: a record whose name
// is no network point, or stands more than once, becomes a remark.
BenchmarkUse UseBenchmarks(const BenchmarkFile& file, const NetworkPoints& points,
                           TextEncoding encoding, const ReportText& say);

// The adjusted network: the problem over the points of the parts that hold
// a benchmark, with the ties back to the vectors and benchmark records.
struct Network {
  LevellingProblem problem;
  std::vector<int32_t> problemPoint;  // network point → problem point, or −1
  std::vector<int32_t> networkPoint;  // problem point → network point
  std::vector<std::size_t> vectorOf;  // difference → index into VectorList::vectors
  std::vector<int32_t> recordOf;      // problem benchmark → benchmark record
  std::vector<int32_t> benchmarkOf;   // problem point → problem benchmark, or −1
  long undeterminedPoints = 0;
};

Network BuildNetwork(const VectorList& list, const BenchmarkFile& file, const BenchmarkUse& use);

}  // namespace qv
