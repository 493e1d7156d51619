/*
 * Runs the adjustment of task 5 and writes hn.wyr. RefuseNetworkAdjustment writes only a refusal,
 * reading nothing but the encoding of hn.rep. RunNetworkAdjustment reads and matches all the
 * input, solves only when no earlier check failed, and writes the full report either way. It then
 * reports the job to the host and shows any failure. Each path returns AdjustmentFailed or
 * Completed.
 */
#include "compute/adjustment/network_adjustment.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "compute/adjustment/adjustment_report.h"
#include "compute/adjustment/benchmark_file.h"
#include "compute/adjustment/benchmark_heights.h"
#include "compute/adjustment/doubtful_points.h"
#include "compute/adjustment/levelling_least_squares.h"
#include "compute/adjustment/levelling_network.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/result_file.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

constexpr const char* kBenchmarkFile = DataFileName(DataFileId::HnRep);
constexpr const char* kResultFile = DataFileName(DataFileId::HnWyr);

// Messages to the host, UTF-8.
constexpr std::string_view kFailedMessage = "*** Wyrównanie sieci niewykonane: ";
constexpr std::string_view kNoVectors = "brak wektorów do wyrównania";
constexpr std::string_view kNoBenchmark = "żaden reper z HN.rep nie występuje w wektorach";
constexpr std::string_view kNoUsableBenchmark =
    "żaden reper z HN.rep występujący w wektorach nie nadaje się do wyrównania (zob. HN.rep - "
    "UWAGI)";
constexpr std::string_view kSingular = "układ równań normalnych osobliwy";
constexpr std::string_view kIllConditioned =
    "układ równań normalnych źle uwarunkowany (wagi różnią się zbyt wiele)";
constexpr std::string_view kOutOfRange = "wysokości po wyrównaniu poza zakresem +-10000 m";

}  // namespace

RunOutcome RefuseNetworkAdjustment(const TaskContext& context, std::string_view reason) {
  const std::string benchmarkPath = ResolveInFolder(context.workFolder, kBenchmarkFile);
  ResultFile out(ResolveInFolder(context.workFolder, kResultFile));
  // The host is told about hn.wyr before anything is written to it.
  context.host.MarkFilePresent(DataFileId::HnWyr);
  context.host.ShowMessage(benchmarkPath + "->" + out.path());
  // hn.wyr takes the encoding of deltah.gps, which is not read: that of
  // hn.rep then.
  LineReader benchmarks(benchmarkPath);
  // hn.rep is opened only to learn its encoding and is closed before the report is written.
  const FileEncoding encoding = benchmarks.Encoding();
  benchmarks.Close();
  BeginLike(encoding, out);
  JobRecord record;
  WriteAdjustmentRefusal(context, encoding.encoding, reason, out, &record);
  out.Close();
  context.host.JobReported(record);
  context.host.ShowInformation(std::string(kFailedMessage) + std::string(reason));
  return RunOutcome::AdjustmentFailed;
}

RunOutcome RunNetworkAdjustment(const TaskContext& context, const LevellingTables& tables) {
  const std::string benchmarkPath = ResolveInFolder(context.workFolder, kBenchmarkFile);
  ResultFile out(ResolveInFolder(context.workFolder, kResultFile));
  context.host.MarkFilePresent(DataFileId::HnWyr);
  context.host.ShowMessage(benchmarkPath + "->" + out.path());
  const TextEncoding encoding = tables.vectors.encoding;
  BeginLike(tables.vectors, out);
  const ReportText say{encoding};

  // The order is required: UseBenchmarks needs the points that ReadVectors found, and BuildNetwork
  // needs both. Everything is read even when the heights fail, so the report can still list it
  // all.
  BenchmarkFile benchmarks = ReadBenchmarkFile(benchmarkPath, encoding);
  const BenchmarkHeights heights = ConvertBenchmarkHeights(context, benchmarks, say);
  const DoubtfulPoints doubtful = FindDoubtfulPoints(context, tables, say);
  const VectorList list = ReadVectors(context, tables, say, doubtful);
  const BenchmarkUse use = UseBenchmarks(benchmarks, list.points, encoding, say);
  const Network net = BuildNetwork(list, benchmarks, use);

  std::optional<std::string_view> failure;
  LevellingSolution solution;
  // The first failure found wins, in this order: height conversion, no vectors, no benchmark, then
  // the solver's status.
  if (heights.failure) {
    failure = *heights.failure;
  } else if (list.vectors.empty()) {
    failure = kNoVectors;
  } else if (net.problem.benchmarks.empty()) {
    // A benchmark in the vectors but left out (given twice, without a shift)
    // is another reason than none being there.
    const bool named = std::any_of(benchmarks.records.begin(), benchmarks.records.end(),
                                   [&](const BenchmarkRecord& r) {
                                     return r.matchable && list.points.Find(r.name).has_value();
                                   });
    failure = named ? kNoUsableBenchmark : kNoBenchmark;
  } else {
    // The solution is filled only here; on any earlier failure the report gets a default solution
    // together with the failure.
    solution = SolveLevellingNetwork(net.problem);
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

  JobRecord record;
  // The report is written whether or not the adjustment failed, and `failure` tells it which case
  // applies.
  WriteAdjustmentReport(context, encoding, {heights, doubtful.lines}, list, benchmarks, use, net,
                        failure, solution, out, &record);
  out.Close();
  context.host.JobReported(record);

  // The host sees the failure only after hn.wyr is closed and the job has been reported.
  if (failure) {
    context.host.ShowInformation(std::string(kFailedMessage) + std::string(*failure));
    return RunOutcome::AdjustmentFailed;
  }
  return RunOutcome::Completed;
}

}  // namespace qv
