/*
 * Turns the vectors of deltah.gps and the records of hn.rep into a least-squares levelling
 * problem. ReadVectors parses each vector through the point table, numbers the points in the order
 * in which accepted vectors first name them, and turns every rejected vector into a report line.
 * UseBenchmarks matches the benchmark records to those points; duplicates, unusable records and
 * absent names become remarks. BuildNetwork keeps only the parts of the network, connected through
 * vectors, that hold a matched benchmark. It renumbers their points and keeps maps back to the
 * vectors and records, so the three calls must run in this order.
 */
#include "compute/adjustment/levelling_network.h"

#include <algorithm>
#include <cmath>

#include "compute/adjustment/doubtful_points.h"
#include "compute/adjustment/network_adjustment.h"
#include "compute/survey_io/bad_record_text.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/result_file.h"
#include "compute/tasks/block_loop.h"
#include "compute/tasks/task_table.h"
#include "platform/folder_names.h"
#include "platform/win1250.h"

namespace qv {
namespace {

constexpr const char* kVectorFile = DataFileName(DataFileId::DeltahGps);

constexpr int kNameWidth = static_cast<int>(kNameLength);

constexpr std::string_view kBadRecord =
    BadRecordText(BadRecordSpelling::WithoutE, TextEncoding::Utf8);
constexpr std::string_view kDuplicate = " *** reper podany więcej niż raz - pominięty";
constexpr std::string_view kAbsent = " *** reperu nie ma w wektorach - pominięty";
constexpr std::string_view kUnusable = " *** ";
constexpr std::string_view kLeftOutMark = " - pominięty";
constexpr std::string_view kHeldFixed =
    " *** błąd średni poniżej 0.1 mm - reper stały";
constexpr std::string_view kMissingPoint = " *** Brak współrzędnych B,L";
constexpr std::string_view kBadWeight = " *** błędna waga 1/w";
constexpr std::string_view kSamePoint = " *** ten sam punkt na obu końcach";
constexpr std::string_view kAmbiguousPoint = " *** punkt niejednoznaczny w BLH.grs";

// NaN fails the first test, and the last test refuses a tiny value such as 1e-320, whose
// reciprocal overflows to infinity.
bool ValidInverseWeight(double q) {
  return q > 0 && std::isfinite(q) && std::isfinite(1.0 / q);
}

// The parts of the network: a representative of each point's part.
class Parts {
 public:
  explicit Parts(int32_t points) : parent_(static_cast<std::size_t>(points)) {
    for (int32_t k = 0; k < points; ++k) parent_[static_cast<std::size_t>(k)] = k;
  }
  // Path halving: each visited entry is pointed at its grandparent. For a chain 3→2→1→0, entry 3
  // becomes 1, then entry 1 stays 0, and 0 is returned.
  int32_t Of(int32_t k) {
    while (parent_[static_cast<std::size_t>(k)] != k) {
      auto& p = parent_[static_cast<std::size_t>(k)];
      p = parent_[static_cast<std::size_t>(p)];  // halves the path
      k = p;
    }
    return k;
  }
  // The root of a's part is hung under the root of b's part; joining two points of one part sets
  // that root to itself.
  void Join(int32_t a, int32_t b) { parent_[static_cast<std::size_t>(Of(a))] = Of(b); }

 private:
  std::vector<int32_t> parent_;
};

}  // namespace

// Report texts are kept in UTF-8 and converted to Windows-1250 when hn.wyr is not UTF-8.
std::string ReportText::operator()(std::string_view utf8) const {
  return encoding == TextEncoding::Utf8 ? std::string(utf8) : Utf8ToWin1250(utf8);
}

VectorList ReadVectors(const TaskContext& context, const LevellingTables& tables,
                       const ReportText& say, const DoubtfulPoints& doubtful) {
  const TextEncoding encoding = tables.vectors.encoding;
  const std::string badRecord = say(kBadRecord), missing = say(kMissingPoint),
                    badWeight = say(kBadWeight), samePoint = say(kSamePoint),
                    ambiguous = say(kAmbiguousPoint);
  LineReader input(ResolveInFolder(context.workFolder, kVectorFile));
  RecordCounter counter(context.host, kAdjustmentTask);
  VectorList list;
  // Lets the callback recognise the first record, the only one that may be the title.
  bool first = true;
  ReadRecordsInOrder(
      input, TaskOf(kSatelliteLevellingTask).minimumFields, counter,
      [&](std::string_view line, const FieldList& fields) {
        const LevelledVector v = LevelVector(encoding, *tables.table, *tables.index, fields);
        const bool firstRecord = first;
        first = false;
        // The file's title ("NrI NrJ DH 1/w"): no vector, neither counted
        // nor listed as one left out.
        if (firstRecord && v.status == VectorStatus::BadRecord &&
            !ParseReal(fields[kDHField]) && !ParseReal(fields[kWeightField])) {
          return true;
        }
        if (v.status == VectorStatus::BadRecord) {
          list.leftOut.push_back(badRecord + std::string(line));
          return true;
        }
        const double q = static_cast<double>(v.inverseWeight);
        std::string text;
        ResultLine ends(text);
        ends.Text(v.nrI, kNameWidth, encoding).Text(" ").Text(v.nrJ, kNameWidth, encoding);
        // The checks run in a fixed order, so a vector with several faults gets only the first
        // remark: missing point, doubtful point, same point, bad weight.
        if (v.status == VectorStatus::MissingPoint) {
          list.leftOut.push_back(text + missing);
        } else if (doubtful.names.contains(v.nrI) || doubtful.names.contains(v.nrJ)) {
          list.leftOut.push_back(text + ambiguous);
        } else if (v.nrI == v.nrJ) {
          list.leftOut.push_back(text + samePoint);
        } else if (!ValidInverseWeight(q)) {
          list.leftOut.push_back(text + badWeight);
        } else {
          // Only accepted vectors add points, so a point named only by vectors left out is no
          // network point, and a benchmark on it counts as absent.
          const int32_t from = list.points.Add(v.nrI);
          const int32_t to = list.points.Add(v.nrJ);
          list.vectors.push_back({from, to, static_cast<double>(v.dH), q});
        }
        return true;
      });
  counter.Finish();
  input.Close();
  return list;
}

BenchmarkUse UseBenchmarks(const BenchmarkFile& file, const NetworkPoints& points,
                           TextEncoding encoding, const ReportText& say) {
  BenchmarkUse use;
  // A point starts with −1 (no record); only the last branch below fills in a record.
  use.recordOfPoint.assign(static_cast<std::size_t>(points.Count()), -1);
  for (const std::string& line : file.badLines) use.remarks.push_back(say(kBadRecord) + line);
  std::unordered_map<std::string, int, NetworkNameHash, std::equal_to<>> times;
  // A name with a character that the vectors' encoding lacks matches no
  // point, and is no second record of one.
  for (const BenchmarkRecord& r : file.records) times[r.name] += r.matchable ? 1 : 0;
  for (std::size_t k = 0; k < file.records.size(); ++k) {
    const BenchmarkRecord& r = file.records[k];
    std::string name;
    ResultLine(name).Text(r.name, kNameWidth, encoding);
    const std::optional<int32_t> point = r.matchable ? points.Find(r.name) : std::nullopt;
    // Every record of a name given twice is refused, even a usable one, so such a point gets no
    // benchmark from hn.rep.
    if (r.matchable && times[r.name] > 1) {
      use.remarks.push_back(name + say(kDuplicate));
    } else if (!r.unusable.empty()) {
      use.remarks.push_back(name + say(kUnusable) + say(r.unusable) + say(kLeftOutMark));
    } else if (!point) {
      use.remarks.push_back(name + say(kAbsent));
    } else {
      use.recordOfPoint[static_cast<std::size_t>(*point)] = static_cast<int32_t>(k);
      // The record still ties the point; the remark only reports it.
      if (r.meanErrorBelowLeast) use.remarks.push_back(name + say(kHeldFixed));
    }
  }
  return use;
}

Network BuildNetwork(const VectorList& list, const BenchmarkFile& file, const BenchmarkUse& use) {
  const int32_t count = list.points.Count();
  Parts parts(count);
  // After this loop the points of each part are exactly those connected through vectors.
  for (const NetworkVector& v : list.vectors) parts.Join(v.from, v.to);
  std::vector<bool> tied(static_cast<std::size_t>(count), false);
  for (int32_t k = 0; k < count; ++k) {
    // A part counts as tied when any of its points has a benchmark record.
    if (use.recordOfPoint[static_cast<std::size_t>(k)] >= 0) {
      tied[static_cast<std::size_t>(parts.Of(k))] = true;
    }
  }
  Network net;
  LevellingProblem& problem = net.problem;
  net.problemPoint.assign(static_cast<std::size_t>(count), -1);
  for (int32_t k = 0; k < count; ++k) {
    if (!tied[static_cast<std::size_t>(parts.Of(k))]) {
      ++net.undeterminedPoints;
      continue;
    }
    // Problem numbers keep network order without gaps. For network points 0, 1, 2 with point 1
    // untied, problemPoint becomes {0, −1, 1} and networkPoint becomes {0, 2}.
    net.problemPoint[static_cast<std::size_t>(k)] = problem.points++;
    net.networkPoint.push_back(k);
  }
  for (std::size_t k = 0; k < list.vectors.size(); ++k) {
    const NetworkVector& v = list.vectors[k];
    // Both ends of a vector lie in one part, so testing `from` is enough; `to` is then mapped too.
    const int32_t from = net.problemPoint[static_cast<std::size_t>(v.from)];
    if (from < 0) continue;
    problem.differences.push_back(
        {from, net.problemPoint[static_cast<std::size_t>(v.to)], v.dH, v.inverseWeight});
    net.vectorOf.push_back(k);
  }
  // The benchmarks in the order of hn.rep.
  net.benchmarkOf.assign(static_cast<std::size_t>(problem.points), -1);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t r = use.recordOfPoint[static_cast<std::size_t>(k)];
    if (r >= 0) net.recordOf.push_back(r);
  }
  // Sorting by record index puts the benchmarks in file order rather than point order.
  std::sort(net.recordOf.begin(), net.recordOf.end());
  for (const int32_t r : net.recordOf) {
    const BenchmarkRecord& record = file.records[static_cast<std::size_t>(r)];
    // Find succeeds here because recordOfPoint was set only for found points, and this point's
    // part is tied by this very record.
    const int32_t p = net.problemPoint[static_cast<std::size_t>(*list.points.Find(record.name))];
    // The inverse weight is the square of the mean error, so m = 0.002 m gives 4e-6 m², and a mean
    // error of 0 holds the height fixed.
    const double m = static_cast<double>(record.meanError);
    net.benchmarkOf[static_cast<std::size_t>(p)] = static_cast<int32_t>(problem.benchmarks.size());
    problem.benchmarks.push_back({p, static_cast<double>(record.height), m * m});
  }
  return net;
}

}  // namespace qv
