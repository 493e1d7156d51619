/*
 * Adjusts the satellite-levelling network and writes hn.wyr. Vectors of deltah.gps are levelled
 * through task 4's tables; the valid ones number the network points, and the rest are listed as
 * left out. hn.rep records are matched to those points. A union-find over the vectors finds the
 * connected parts, and only parts holding a benchmark go into the LevellingProblem passed to
 * SolveLevellingNetwork. The report sections follow in a fixed order, and a failure still writes
 * its reason into the file before the host is told. Texts are held in UTF-8 and converted to the
 * encoding of deltah.gps when written.
 */
#include "compute/network_adjustment.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "compute/benchmark_file.h"
#include "compute/chi_square.h"
#include "compute/levelling_least_squares.h"
#include "compute/line_reader.h"
#include "compute/record.h"
#include "compute/record_loop.h"
#include "compute/result_file.h"
#include "model/height_system.h"
#include "platform/folder_names.h"
#include "platform/win1250.h"

namespace qv {
namespace {

// File names come from the platform's data-file table, so they match what the host shows and marks
// present.
constexpr const char* kBenchmarkFile = DataFileName(DataFileId::HnRep);
constexpr const char* kVectorFile = DataFileName(DataFileId::DeltahGps);
constexpr const char* kResultFile = DataFileName(DataFileId::HnWyr);

// Columns of hn.wyr: names right-aligned in 16 as in every result file,
// heights and differences to 0.01 mm, inverse weights as in deltah1.
constexpr int kNameWidth = static_cast<int>(kNameLength);
constexpr int kHeightWidth = 12, kHeightDecimals = 5;
constexpr int kErrorWidth = 9, kErrorDecimals = 5;
constexpr int kWeightWidth = 12, kWeightDecimals = 8;
constexpr int kResidualWidth = 9, kResidualDecimals = 5;
constexpr int kStandardisedWidth = 7, kStandardisedDecimals = 2;
constexpr int kCountWidth = 12;
constexpr int kStatisticWidth = 12, kStatisticDecimals = 4;

// The two-sided test of the variance factor at 95 %.
constexpr double kLowerTail = 0.025, kUpperTail = 0.975;

// The texts of hn.wyr, UTF-8 here, written in the encoding of deltah.gps.
constexpr std::string_view kTitle = " WYRÓWNANIE SIECI NIWELACJI SATELITARNEJ";
// Followed on its line by the name of the model's height system.
constexpr std::string_view kHeightsAre = " wysokości normalne ";
constexpr std::string_view kVectorsFrom = ", wektory z DELTAH.gps w";
constexpr std::string_view kModelOfObservations =
    " obserwacje: dH(norm) = H(NrJ) - H(NrI), waga p = 1/(1/w), m0 a priori = 1";
constexpr std::string_view kCountVectors = " wektory w wyrównaniu                 :";
constexpr std::string_view kCountFixed = " repery stałe                         :";
constexpr std::string_view kCountWeighted = " repery ważone                        :";
constexpr std::string_view kCountUnknowns = " wysokości wyznaczane                 :";
constexpr std::string_view kCountRedundancy = " liczba stopni swobody f              :";
constexpr std::string_view kSumPvv = " suma [pvv]                           :";
constexpr std::string_view kSigmaPosteriori = " m0 a posteriori                      :";
// Stands where the m0 value would be when there is no redundancy.
constexpr std::string_view kNoSigma = "        brak (f = 0)";
constexpr std::string_view kTestTitle = " test chi2 wariancji (95 %), f = ";
// Ends the line that carries the degrees of freedom, before the line of quantiles.
constexpr std::string_view kTestRange = ":";
constexpr std::string_view kTestAccepted = "  przyjęty (m0 zgodne z 1)";
constexpr std::string_view kTestRejectedHigh = "  odrzucony (m0 > 1: błędy wektorów zaniżone lub błąd gruby)";
constexpr std::string_view kTestRejectedLow = "  odrzucony (m0 < 1: błędy wektorów zawyżone)";
constexpr std::string_view kNoTest = " test chi2 wariancji: niewykonany (f = 0)";
constexpr std::string_view kErrorsPosteriori = " błędy średnie: mH = m0 a posteriori * sqrt(Qii)";
constexpr std::string_view kErrorsPriori = " błędy średnie: mH = sqrt(Qii), m0 a priori = 1 (f = 0)";
constexpr std::string_view kCountBlunders = " poprawki |w| > 3 (błąd gruby?)       :";
constexpr std::string_view kCountUndetermined = " punkty niewyznaczalne                :";
constexpr std::string_view kCountLeftOut = " wektory pominięte                    :";
// Goes into hn.wyr before the reason; the host gets kFailedMessage, the same words without the
// leading space.
constexpr std::string_view kFailed = " *** Wyrównanie sieci niewykonane: ";

constexpr std::string_view kBenchmarkRemarks = " HN.rep - UWAGI";
// Prefixes the raw line of both a bad hn.rep record and a bad deltah.gps record.
constexpr std::string_view kBadRecord = "*** Błedny rekord: ";
// Every record whose name occurs more than once gets this remark, the first one included.
constexpr std::string_view kDuplicate = " *** reper podany więcej niż raz - pominięty";
constexpr std::string_view kAbsent = " *** reperu nie ma w wektorach - pominięty";

constexpr std::string_view kLeftOutTitle = " DELTAH.gps - WEKTORY POMINIĘTE";
// LevelVector found no point of task 4's table for one of the ends.
constexpr std::string_view kMissingPoint = " *** Brak współrzędnych B,L";
constexpr std::string_view kBadWeight = " *** błędna waga 1/w";
constexpr std::string_view kSamePoint = " *** ten sam punkt na obu końcach";

constexpr std::string_view kPointsTitle = " WYSOKOŚCI NORMALNE PO WYRÓWNANIU";
constexpr std::string_view kPointsHeading = "               Nr        H [m]    mH [m]";
constexpr std::string_view kFixedMark = "  reper stały";
constexpr std::string_view kWeightedMark = "  reper ważony";

constexpr std::string_view kUndeterminedTitle =
    " PUNKTY NIEWYZNACZALNE (ich część sieci nie ma reperu)";
constexpr std::string_view kUndetermined = " *** wysokość niewyznaczalna";
constexpr std::string_view kUndeterminedVectors = " wektory tych punktów (nie wyrównane):";

constexpr std::string_view kBenchmarksTitle = " REPERY: v = H(wyr) - H(dane), w = v / sqrt(Qvv)";
constexpr std::string_view kBenchmarksHeading =
    "               Nr  H dane [m]     m [m]    H wyr [m]    v [m]       w";
constexpr std::string_view kFixedError = "stały";

constexpr std::string_view kVectorsTitle = " WEKTORY: v = dH(wyr) - dH(norm), w = v / sqrt(Qvv)";
constexpr std::string_view kVectorsHeading =
    "              NrI              NrJ     dH(norm)          1/w    v [m]       w";
constexpr std::string_view kUncontrolled = "---";
constexpr std::string_view kBlunderMark = "  ***";

// Messages to the host, UTF-8.
constexpr std::string_view kFailedMessage = "*** Wyrównanie sieci niewykonane: ";
// Chosen when no vector at all entered the network, which takes precedence over the
// missing-benchmark reason.
constexpr std::string_view kNoVectors = "brak wektorów do wyrównania";
constexpr std::string_view kNoBenchmark = "żaden reper z HN.rep nie występuje w wektorach";
// These three reasons answer the solver's statuses other than Solved.
constexpr std::string_view kSingular = "układ równań normalnych osobliwy";
constexpr std::string_view kIllConditioned =
    "układ równań normalnych źle uwarunkowany (wagi różnią się zbyt wiele)";
constexpr std::string_view kOutOfRange = "wysokości po wyrównaniu poza zakresem +-10000 m";

// A text of this file in the encoding of hn.wyr.
struct Texts {
  TextEncoding encoding;
  // Any encoding other than UTF-8 is taken as Windows-1250.
  std::string operator()(std::string_view utf8) const {
    return encoding == TextEncoding::Utf8 ? std::string(utf8) : Utf8ToWin1250(utf8);
  }
};

// Lookup by std::string_view in a map keyed by std::string.
struct NameHash {
  using is_transparent = void;
  // With is_transparent and std::equal_to<>, find() takes a string_view directly, without building
  // a std::string for each lookup.
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The points of the network in the order the vectors name them first.
class NetworkPoints {
 public:
  // Numbering by first appearance: the vectors A→B and then B→C give A = 0, B = 1, C = 2. A name
  // seen again returns its earlier index.
  int32_t Add(std::string_view name) {
    const auto found = index_.find(name);
    if (found != index_.end()) return found->second;
    const auto k = static_cast<int32_t>(names_.size());
    names_.emplace_back(name);
    // The key is a separate copy of the name, so the growth of names_ leaves the map's keys
    // unchanged.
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
  std::unordered_map<std::string, int32_t, NameHash, std::equal_to<>> index_;
};

// The ends are indices into NetworkPoints, and dH is the levelled normal-height difference from →
// to.
struct NetworkVector {
  int32_t from, to;  // network points
  double dH;             // m
  double inverseWeight;  // m²
};

bool ValidInverseWeight(double q) {
  // The weight 1/q must also be finite: a subnormal q such as 1e-320 gives 1/q = inf and is
  // rejected.
  return q > 0 && std::isfinite(q) && std::isfinite(1.0 / q);
}

// The vectors of deltah.gps: those that enter the network, and the lines
// of hn.wyr for those left out, in file order.
struct VectorList {
  NetworkPoints points;
  std::vector<NetworkVector> vectors;
  std::vector<std::string> leftOut;
};

// Reads deltah.gps from the work folder in file order and counts progress for the adjustment task.
// A record is left out for the first reason that applies: bad record, missing point, same point at
// both ends, then bad inverse weight. Only fully valid vectors add points, so the ends of a
// left-out vector never become network points through it.
VectorList ReadVectors(const TaskContext& context, const LevellingTables& tables,
                       const Texts& say) {
  // The encoding of deltah.gps recorded by task 4 is also the encoding of hn.wyr and of every name
  // written.
  const TextEncoding encoding = tables.vectors.encoding;
  const std::string badRecord = say(kBadRecord), missing = say(kMissingPoint),
                    badWeight = say(kBadWeight), samePoint = say(kSamePoint);
  LineReader input(ResolveInFolder(context.WorkFolder, kVectorFile));
  // Called before the first Next() so that a UTF-8 byte-order mark is not read into the first
  // line. The returned encoding is not needed, because it comes from the tables.
  input.DetectEncoding();
  RecordCounter counter(context.host, kAdjustmentTask);
  VectorList list;
  RecordLoop(input, kVectorMinimumFields, counter,
             [&](std::string_view line, const FieldList& fields) {
               const LevelledVector v = LevelVector(encoding, *tables.table, *tables.index, fields);
               if (v.status == VectorStatus::BadRecord) {
                 list.leftOut.push_back(badRecord + std::string(line));
                 return;
               }
               // Narrowed before the test, so a long double too large for a double becomes inf and
               // is rejected as a bad weight.
               const double q = static_cast<double>(v.inverseWeight);
               std::string text;
               // The left-out line starts with both end names, right-aligned in 16 each, with a
               // space between them.
               ResultLine ends(text);
               ends.Text(v.nrI, kNameWidth, encoding).Text(" ").Text(v.nrJ, kNameWidth, encoding);
               if (v.status == VectorStatus::MissingPoint) {
                 list.leftOut.push_back(text + missing);
               } else if (v.nrI == v.nrJ) {
                 list.leftOut.push_back(text + samePoint);
               } else if (!ValidInverseWeight(q)) {
                 list.leftOut.push_back(text + badWeight);
               } else {
                 // The only place where network points are created.
                 const int32_t from = list.points.Add(v.nrI);
                 const int32_t to = list.points.Add(v.nrJ);
                 list.vectors.push_back({from, to, static_cast<double>(v.dH), q});
               }
             });
  counter.Finish();
  input.Close();
  return list;
}

// The parts of the network: a representative of each point's part.
class Parts {
 public:
  // Every point starts as its own part, with itself as its representative.
  explicit Parts(int32_t points) : parent_(static_cast<std::size_t>(points)) {
    for (int32_t k = 0; k < points; ++k) parent_[static_cast<std::size_t>(k)] = k;
  }
  // Path halving: with parents 3→2→1→1, Of(3) points 3 at 1 and returns 1, which shortens later
  // searches.
  int32_t Of(int32_t k) {
    while (parent_[static_cast<std::size_t>(k)] != k) {
      auto& p = parent_[static_cast<std::size_t>(k)];
      p = parent_[static_cast<std::size_t>(p)];  // halves the path
      k = p;
    }
    return k;
  }
  // Joins the two representatives; the part of b keeps its representative.
  void Join(int32_t a, int32_t b) { parent_[static_cast<std::size_t>(Of(a))] = Of(b); }

 private:
  std::vector<int32_t> parent_;
};

// What became of each benchmark record: used for a point, or a remark.
struct BenchmarkUse {
  std::vector<std::string> remarks;  // lines of hn.wyr
  // For each network point, the record that ties it down, or −1.
  std::vector<int32_t> recordOfPoint;
};

// Bad hn.rep lines become remarks first. A name that occurs more than once is skipped in all its
// records. A record whose name is unmatchable or not a network point is reported absent. The rest
// tie their point down, so each point gets at most one record.
BenchmarkUse UseBenchmarks(const BenchmarkFile& file, const NetworkPoints& points,
                           TextEncoding encoding, const Texts& say) {
  BenchmarkUse use;
  use.recordOfPoint.assign(static_cast<std::size_t>(points.Count()), -1);
  for (const std::string& line : file.badLines) use.remarks.push_back(say(kBadRecord) + line);
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> times;
  // Counted over all good records before any is used, which is what makes the first copy of a
  // duplicate rejected as well.
  for (const BenchmarkRecord& r : file.records) ++times[r.name];
  for (std::size_t k = 0; k < file.records.size(); ++k) {
    const BenchmarkRecord& r = file.records[k];
    std::string name;
    ResultLine(name).Text(r.name, kNameWidth, encoding);
    // A name with a character lost in conversion is not looked up and is reported as absent.
    const std::optional<int32_t> point = r.matchable ? points.Find(r.name) : std::nullopt;
    if (times[r.name] > 1) {
      use.remarks.push_back(name + say(kDuplicate));
    } else if (!point) {
      use.remarks.push_back(name + say(kAbsent));
    } else {
      use.recordOfPoint[static_cast<std::size_t>(*point)] = static_cast<int32_t>(k);
    }
  }
  return use;
}

void WriteLines(ResultFile& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out.Text(line).EndLine();
}

void WriteCount(ResultFile& out, const std::string& label, long count) {
  // The count is right-aligned in 12 after its label.
  out.Text(label).Text(std::to_string(count), kCountWidth).EndLine();
}

// The standardised residual with its blunder mark, or the mark of an
// uncontrolled observation.  True for a likely blunder.
bool WriteStandardised(ResultFile& out, double v, double qvv, double inverseWeight) {
  // No value means the observation is uncontrolled, and "---" fills its column instead. A likely
  // blunder needs |w| > 3, so w = -3.4 is marked while exactly 3.0 is not.
  const std::optional<double> w = StandardisedResidual(v, qvv, inverseWeight);
  out.Text(" ");
  if (!w) {
    out.Text(kUncontrolled, kStandardisedWidth);
    return false;
  }
  out.Real(*w, kStandardisedWidth, kStandardisedDecimals);
  const bool blunder = std::fabs(*w) > kBlunderLimit;
  if (blunder) out.Text(kBlunderMark);
  return blunder;
}

}  // namespace

RunOutcome RunNetworkAdjustment(const TaskContext& context, const LevellingTables& tables) {
  const std::string benchmarkPath = ResolveInFolder(context.WorkFolder, kBenchmarkFile);
  // hn.wyr is opened and marked present before any reading, so even a failed adjustment leaves a
  // fresh report.
  ResultFile out(ResolveInFolder(context.WorkFolder, kResultFile));
  context.host.MarkFilePresent(DataFileId::HnWyr);
  context.host.ShowMessage(benchmarkPath + "->" + out.path());
  const TextEncoding encoding = tables.vectors.encoding;
  const Texts say{encoding};
  // The result keeps deltah.gps's byte-order mark, matching its encoding.
  if (tables.vectors.byteOrderMark) out.Text(kUtf8ByteOrderMark);

  const BenchmarkFile benchmarks = ReadBenchmarkFile(benchmarkPath, encoding);
  const VectorList list = ReadVectors(context, tables, say);
  const NetworkPoints& points = list.points;
  const BenchmarkUse use = UseBenchmarks(benchmarks, points, encoding, say);

  // The parts of the network that hold a benchmark are adjusted; the points
  // of the others cannot be determined.
  const int32_t count = points.Count();
  Parts parts(count);
  // Every valid vector joins its two ends, so each part is a connected piece of the network.
  for (const NetworkVector& v : list.vectors) parts.Join(v.from, v.to);
  std::vector<bool> tied(static_cast<std::size_t>(count), false);
  for (int32_t k = 0; k < count; ++k) {
    if (use.recordOfPoint[static_cast<std::size_t>(k)] >= 0) {
      // The mark sits on the part's representative, so one benchmark ties its whole part.
      tied[static_cast<std::size_t>(parts.Of(k))] = true;
    }
  }
  // Network point → point of the problem, or −1.
  std::vector<int32_t> problemPoint(static_cast<std::size_t>(count), -1);
  std::vector<int32_t> networkPoint;
  LevellingProblem problem;
  for (int32_t k = 0; k < count; ++k) {
    if (!tied[static_cast<std::size_t>(parts.Of(k))]) continue;
    // Problem points are numbered in network order over the tied parts only.
    problemPoint[static_cast<std::size_t>(k)] = problem.points++;
    networkPoint.push_back(k);
  }
  std::vector<std::size_t> adjustedVector;  // index into list.vectors, per difference
  for (std::size_t k = 0; k < list.vectors.size(); ++k) {
    const NetworkVector& v = list.vectors[k];
    const int32_t from = problemPoint[static_cast<std::size_t>(v.from)];
    // Both ends lie in one part because this vector joined them, so a valid `from` implies a valid
    // `to` below.
    if (from < 0) continue;
    problem.differences.push_back(
        {from, problemPoint[static_cast<std::size_t>(v.to)], v.dH, v.inverseWeight});
    adjustedVector.push_back(k);
  }
  // Parallel to problem.benchmarks; it gives each one its hn.rep record for the name and mean
  // error in the report.
  std::vector<int32_t> benchmarkRecord;  // per benchmark of the problem
  for (int32_t p = 0; p < problem.points; ++p) {
    const int32_t r = use.recordOfPoint[static_cast<std::size_t>(networkPoint[p])];
    if (r < 0) continue;
    const BenchmarkRecord& record = benchmarks.records[static_cast<std::size_t>(r)];
    const double m = static_cast<double>(record.meanError);
    // The inverse weight is m²: m = 0.002 m gives 4e-6 m², and m = 0 gives 0, a fixed height.
    problem.benchmarks.push_back({p, static_cast<double>(record.height), m * m});
    benchmarkRecord.push_back(r);
  }

  std::optional<std::string_view> failure;
  LevellingSolution solution;
  if (list.vectors.empty()) {
    failure = kNoVectors;
  } else if (problem.benchmarks.empty()) {
    failure = kNoBenchmark;
  } else {
    solution = SolveLevellingNetwork(problem);
    switch (solution.status) {
      case LevellingStatus::Solved:
        break;
      case LevellingStatus::Singular:
        failure = kSingular;
        break;
      case LevellingStatus::IllConditioned:
        failure = kIllConditioned;
        break;
      case LevellingStatus::OutOfRange:
        failure = kOutOfRange;
        break;
    }
  }

  // The heading: what was adjusted, in which heights.
  out.Text(say(kTitle)).EndLine();
  out.Text(say(kHeightsAre))
      .Text(HeightSystemName(context.grid.Description().Heights))
      .Text(say(kVectorsFrom))
      .Text(context.FrameTag)
      .EndLine();
  out.Text(say(kModelOfObservations)).EndLine().EndLine();

  long undetermined = 0;
  // Points of parts without a benchmark, each still holding -1.
  for (int32_t k = 0; k < count; ++k) undetermined += problemPoint[static_cast<std::size_t>(k)] < 0;
  // The vectors of those parts; problem.differences is a subset of list.vectors, so the difference
  // cannot go negative.
  const long undeterminedVectors =
      static_cast<long>(list.vectors.size() - problem.differences.size());

  if (failure) {
    out.Text(say(kFailed)).Text(say(*failure)).EndLine().EndLine();
  } else {
    long fixed = 0, weighted = 0;
    for (const Benchmark& b : problem.benchmarks) (b.inverseWeight == 0 ? fixed : weighted) += 1;
    const long f = solution.redundancy;
    // For example, [pvv] = 8 with f = 2 gives m0 = 2. With f = 0, m0 stays at the a-priori 1.
    const double m0 = f > 0 ? std::sqrt(solution.sumPvv / static_cast<double>(f)) : 1.0;
    long blunders = 0;
    for (std::size_t k = 0; k < problem.differences.size(); ++k) {
      const std::optional<double> w = StandardisedResidual(solution.differenceResidual[k],
                                                           solution.differenceResidualCofactor[k],
                                                           problem.differences[k].inverseWeight);
      blunders += w && std::fabs(*w) > kBlunderLimit;
    }
    for (std::size_t k = 0; k < problem.benchmarks.size(); ++k) {
      // A fixed benchmark has no residual to test.
      if (problem.benchmarks[k].inverseWeight == 0) continue;
      const std::optional<double> w =
          StandardisedResidual(solution.benchmarkResidual[k], solution.benchmarkResidualCofactor[k],
                               problem.benchmarks[k].inverseWeight);
      blunders += w && std::fabs(*w) > kBlunderLimit;
    }

    WriteCount(out, say(kCountVectors), static_cast<long>(problem.differences.size()));
    WriteCount(out, say(kCountFixed), fixed);
    WriteCount(out, say(kCountWeighted), weighted);
    WriteCount(out, say(kCountUnknowns), solution.unknowns);
    WriteCount(out, say(kCountRedundancy), f);
    out.Text(say(kSumPvv)).Real(solution.sumPvv, kStatisticWidth, kStatisticDecimals).EndLine();
    out.Text(say(kSigmaPosteriori));
    if (f > 0) {
      out.Real(m0, kStatisticWidth, kStatisticDecimals).EndLine();
      // This is a two-sided test. For f = 10 the quantiles are about 3.247 and 20.483, so [pvv] =
      // 25 is rejected as too high.
      const double low = ChiSquareQuantile(f, kLowerTail);
      const double high = ChiSquareQuantile(f, kUpperTail);
      out.Text(say(kTestTitle)).Text(std::to_string(f)).Text(say(kTestRange)).EndLine();
      out.Text("   chi2(f, 0.025) =").Real(low, kStatisticWidth, kStatisticDecimals);
      out.Text("  <=  [pvv] =").Real(solution.sumPvv, kStatisticWidth, kStatisticDecimals);
      out.Text("  <=  chi2(f, 0.975) =").Real(high, kStatisticWidth, kStatisticDecimals);
      out.Text(say(solution.sumPvv > high  ? kTestRejectedHigh
                   : solution.sumPvv < low ? kTestRejectedLow
                                           : kTestAccepted))
          .EndLine();
      out.Text(say(kErrorsPosteriori)).EndLine();
    } else {
      out.Text(say(kNoSigma)).EndLine();
      out.Text(say(kNoTest)).EndLine();
      out.Text(say(kErrorsPriori)).EndLine();
    }
    WriteCount(out, say(kCountBlunders), blunders);
    WriteCount(out, say(kCountUndetermined), undetermined);
    // Counts both the vectors that were never read in and the vectors of parts that could not be
    // determined.
    WriteCount(out, say(kCountLeftOut),
               static_cast<long>(list.leftOut.size()) + undeterminedVectors);
    out.EndLine();
  }

  // These remark sections are written on failure too, so the report says why the benchmarks or
  // vectors did not count.
  if (!use.remarks.empty()) {
    out.Text(say(kBenchmarkRemarks)).EndLine();
    WriteLines(out, use.remarks);
    out.EndLine();
  }
  if (!list.leftOut.empty()) {
    out.Text(say(kLeftOutTitle)).EndLine();
    WriteLines(out, list.leftOut);
    out.EndLine();
  }

  if (!failure) {
    const long f = solution.redundancy;
    // Recomputed the same way as in the summary above.
    const double m0 = f > 0 ? std::sqrt(solution.sumPvv / static_cast<double>(f)) : 1.0;
    out.Text(say(kPointsTitle)).EndLine().Text(kPointsHeading).EndLine();
    // The reverse of problem.benchmarks, giving each problem point its benchmark index or -1.
    std::vector<int32_t> benchmarkOfPoint(static_cast<std::size_t>(problem.points), -1);
    for (std::size_t k = 0; k < problem.benchmarks.size(); ++k) {
      benchmarkOfPoint[static_cast<std::size_t>(problem.benchmarks[k].point)] =
          static_cast<int32_t>(k);
    }
    const std::string fixedMark = say(kFixedMark), weightedMark = say(kWeightedMark);
    for (int32_t p = 0; p < problem.points; ++p) {
      const auto k = static_cast<std::size_t>(p);
      std::string line;
      // mH = m0·√Qii: m0 = 1.5 and Qii = 4e-6 m² give 0.003 m.
      ResultLine(line)
          .Text(points.Name(networkPoint[k]), kNameWidth, encoding)
          .Text(" ")
          .Real(solution.height[k], kHeightWidth, kHeightDecimals)
          .Text(" ")
          .Real(m0 * std::sqrt(solution.cofactor[k]), kErrorWidth, kErrorDecimals);
      const int32_t b = benchmarkOfPoint[k];
      if (b >= 0) {
        line += problem.benchmarks[static_cast<std::size_t>(b)].inverseWeight == 0 ? fixedMark
                                                                                   : weightedMark;
      }
      out.Text(line).EndLine();
    }
    out.EndLine();
  }

  // Unknown heights are listed by name, then their vectors with the unadjusted dH and 1/w.
  if (undetermined > 0) {
    out.Text(say(kUndeterminedTitle)).EndLine();
    const std::string mark = say(kUndetermined);
    for (int32_t k = 0; k < count; ++k) {
      if (problemPoint[static_cast<std::size_t>(k)] >= 0) continue;
      std::string line;
      ResultLine(line).Text(points.Name(k), kNameWidth, encoding);
      out.Text(line).Text(mark).EndLine();
    }
    out.Text(say(kUndeterminedVectors)).EndLine();
    for (const NetworkVector& v : list.vectors) {
      // The ends share a part, so testing `from` alone selects exactly the vectors of undetermined
      // parts.
      if (problemPoint[static_cast<std::size_t>(v.from)] >= 0) continue;
      std::string line;
      ResultLine(line)
          .Text(points.Name(v.from), kNameWidth, encoding)
          .Text(" ")
          .Text(points.Name(v.to), kNameWidth, encoding)
          .Text(" ")
          .Real(v.dH, kHeightWidth, kHeightDecimals)
          .Text(" ")
          .Real(v.inverseWeight, kWeightWidth, kWeightDecimals);
      out.Text(line).EndLine();
    }
    out.EndLine();
  }

  if (!failure) {
    out.Text(say(kBenchmarksTitle)).EndLine().Text(kBenchmarksHeading).EndLine();
    for (std::size_t k = 0; k < problem.benchmarks.size(); ++k) {
      const Benchmark& b = problem.benchmarks[k];
      const BenchmarkRecord& record =
          benchmarks.records[static_cast<std::size_t>(benchmarkRecord[k])];
      std::string line;
      ResultLine(line)
          .Text(record.name, kNameWidth, encoding)
          .Text(" ")
          .Real(b.height, kHeightWidth, kHeightDecimals)
          .Text(" ");
      out.Text(line);
      // A fixed height prints only its data value and "stały", with no adjusted height or
      // residual.
      if (b.inverseWeight == 0) {
        out.Text(say(kFixedError), kErrorWidth).EndLine();
        continue;
      }
      out.Real(record.meanError, kErrorWidth, kErrorDecimals)
          .Text(" ")
          .Real(solution.height[static_cast<std::size_t>(b.point)], kHeightWidth, kHeightDecimals)
          .Text(" ")
          .Real(solution.benchmarkResidual[k], kResidualWidth, kResidualDecimals);
      WriteStandardised(out, solution.benchmarkResidual[k], solution.benchmarkResidualCofactor[k],
                        b.inverseWeight);
      out.EndLine();
    }
    out.EndLine();

    out.Text(say(kVectorsTitle)).EndLine().Text(kVectorsHeading).EndLine();
    for (std::size_t k = 0; k < problem.differences.size(); ++k) {
      // adjustedVector leads back to the network vector, which carries the end names and the input
      // values.
      const NetworkVector& v = list.vectors[adjustedVector[k]];
      std::string line;
      ResultLine(line)
          .Text(points.Name(v.from), kNameWidth, encoding)
          .Text(" ")
          .Text(points.Name(v.to), kNameWidth, encoding)
          .Text(" ")
          .Real(v.dH, kHeightWidth, kHeightDecimals)
          .Text(" ")
          .Real(v.inverseWeight, kWeightWidth, kWeightDecimals)
          .Text(" ")
          .Real(solution.differenceResidual[k], kResidualWidth, kResidualDecimals);
      out.Lines(line);
      WriteStandardised(out, solution.differenceResidual[k], solution.differenceResidualCofactor[k],
                        v.inverseWeight);
      out.EndLine();
    }
  }
  out.Close();

  // The host hears of a failure only after hn.wyr, with the reason, is closed.
  if (failure) {
    context.host.ShowInformation(std::string(kFailedMessage) + std::string(*failure));
    return RunOutcome::AdjustmentFailed;
  }
  return RunOutcome::Completed;
}

}  // namespace qv
