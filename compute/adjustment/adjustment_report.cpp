/*
 * Writes hn.wyr, the text report of a levelling network adjustment, and, when given a JobRecord,
 * fills it with the same content in UTF-8. WriteAdjustmentReport drives an AdjustmentReport in a
 * fixed order: the heading, then either the failure reason or the summary, the remark sections,
 * and, only without a failure, the points, benchmarks and vectors tables; undeterminable points
 * are listed in both cases. Texts are converted from UTF-8 into the encoding of the input and
 * decoded back for the record. Each table row is built in the shared string line_, then written
 * and recorded as a row of the last titled table.
 */
#include "compute/adjustment/adjustment_report.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "compute/adjustment/chi_square.h"
#include "compute/adjustment/network_adjustment.h"
#include "compute/survey_io/adjustment_layout.h"
#include "compute/survey_io/record.h"
#include "model/height_system.h"
#include "model/model_catalogue.h"

namespace qv {
namespace {

// Columns of hn.wyr: names right-aligned in 16 as in every result file,
// heights and differences to 0.01 mm, inverse weights as in deltah1.
constexpr int kNameWidth = static_cast<int>(kNameLength);
constexpr int kHeightWidth = 12, kHeightDecimals = 5;
constexpr int kErrorWidth = 9, kErrorDecimals = 5;
constexpr int kWeightWidth = 12, kWeightDecimals = 8;
constexpr int kResidualWidth = 9, kResidualDecimals = 5;
constexpr int kStandardisedWidth = 7, kStandardisedDecimals = 2;
// The sums, m0 and the chi-square quantiles of the summary share this width and 4 decimals.
constexpr int kValueWidth = 10, kStatisticDecimals = 4;

// The two-sided test of the variance factor at 95 %.
constexpr double kLowerTail = 0.025, kUpperTail = 0.975;

// The texts of hn.wyr, UTF-8 here, written in the encoding of deltah.gps.
constexpr std::string_view kTitle = " WYRÓWNANIE SIECI NIWELACJI SATELITARNEJ";
constexpr std::string_view kHeightsAre = " wysokości normalne ";
constexpr std::string_view kVectorsFrom = ", wektory z DELTAH.gps w";
constexpr std::string_view kModelIs = " model quasi-geoidy: ";
constexpr std::string_view kBenchmarksIn = " repery HN.rep: ";
constexpr std::string_view kConvertedTo = ", zamienione na ";
constexpr std::string_view kConvertedBy = " (dH z modeli PL-geoid2011)";
constexpr std::string_view kNotDeclared = "układ niepodany, przyjęto układ modelu ";
constexpr std::string_view kModelOfObservations =
    " obserwacje: dH(norm) = H(NrJ) - H(NrI), waga p = 1/(1/w), m0 a priori = 1";
// Labels of the summary, each as wide as kLabelWidth characters.
constexpr std::string_view kCountVectors = " wektory w wyrównaniu";
constexpr std::string_view kCountFixed = " repery stałe";
constexpr std::string_view kCountWeighted = " repery ważone";
constexpr std::string_view kCountUnknowns = " wysokości wyznaczane";
constexpr std::string_view kCountRedundancy = " liczba stopni swobody f";
constexpr std::string_view kSumPvv = " suma [pvv]";
constexpr std::string_view kSigmaPosteriori = " m0 a posteriori";
constexpr std::string_view kTest = " test chi2 wariancji (95 %)";
constexpr std::string_view kLowerQuantile = " chi2(f; 0.025)";
constexpr std::string_view kUpperQuantile = " chi2(f; 0.975)";
constexpr std::string_view kMeanErrors = " błędy średnie mH";
// Counted by CountBlunders, over the vectors and the weighted benchmarks.
constexpr std::string_view kCountBlunders = " poprawki |w| > 3 (błąd gruby?)";
constexpr std::string_view kCountUndetermined = " punkty niewyznaczalne";
constexpr std::string_view kCountLeftOut = " wektory pominięte";
constexpr std::string_view kCountUnadjusted = " wektory punktów niewyznaczalnych";
// Written in place of m0 a posteriori when the redundancy is zero.
constexpr std::string_view kNone = "brak (f = 0)";
constexpr std::string_view kTestAccepted = "przyjęty";
// A sum [pvv] above the upper quantile is rejected as m0 > 1, one below the lower quantile as m0 <
// 1.
constexpr std::string_view kTestRejectedHigh = "odrzucony (m0 > 1)";
constexpr std::string_view kTestRejectedLow = "odrzucony (m0 < 1)";
constexpr std::string_view kNoTest = "niewykonany (f = 0)";
// Which of these three labels applies follows MeanErrorFactor: the a-posteriori factor is used
// only when f > 0 and the test rejects.
constexpr std::string_view kErrorsPosteriori = "m0 a posteriori * sqrt(Qii)";
constexpr std::string_view kErrorsPriori = "sqrt(Qii), m0 a priori = 1 (f = 0)";
constexpr std::string_view kErrorsAccepted = "sqrt(Qii), m0 a priori = 1 (test przyjęty)";

// Appended after a point's mean error when the point is a benchmark; an inverse weight of zero
// makes it fixed.
constexpr std::string_view kFixedMark = "  reper stały";
constexpr std::string_view kWeightedMark = "  reper ważony";

constexpr std::string_view kUndetermined = " *** wysokość niewyznaczalna";

// Fills the mean-error column of a fixed benchmark; the remaining columns of its row stay empty.
constexpr std::string_view kFixedError = "stały";

// Written where StandardisedResidual gives no value.
constexpr std::string_view kUncontrolled = "---";
// Follows a standardised residual whose magnitude exceeds kBlunderLimit.
constexpr std::string_view kBlunderMark = " ***";

// A value as written with `decimals` decimals, without the sign of a value
// that rounds to zero there: a residual of −1e-13 m is written 0.00000.
double Shown(double value, int decimals) {
  // The threshold is half a unit of the last decimal: with 5 decimals it is 0.000005, so 0.000004
  // becomes 0 while −0.000006 stays negative.
  return std::fabs(value) < 0.5 * std::pow(10.0, -decimals) ? 0.0 : value;
}

// hn.wyr, section by section.
class AdjustmentReport {
 public:
  // `record` may be null; every recording step checks it, so the file is written the same way
  // either way.
  AdjustmentReport(ResultFile& out, TextEncoding encoding, JobRecord* record)
      : out_(out), encoding_(encoding), record_(record) {}

  // Converts a UTF-8 text into the encoding the file is written in.
  std::string Say(std::string_view utf8) const { return ReportText{encoding_}(utf8); }

  // The title, the system of the results with the frame of the vectors, the
  // model, and (when hn.rep was read) the system of its benchmarks.
  void Heading(const TaskContext& context, const BenchmarkHeights* heights) {
    const ModelDescription& model = context.grid.Description();
    HeadingLine(std::string(kTitle));
    HeadingLine(std::string(kHeightsAre) + std::string(HeightSystemName(model.heights)) +
                std::string(kVectorsFrom) + std::string(context.frameTag));
    HeadingLine(std::string(kModelIs) + ModelTitle(model));
    // A refusal passes null and gets no benchmark line.
    if (heights != nullptr) {
      std::string line(kBenchmarksIn);
      // An undeclared system is reported as taken from the model; a declared one is named, and the
      // conversion to the model's system is added only when one was made.
      if (!heights->given) {
        line += std::string(kNotDeclared) + std::string(HeightSystemName(heights->model));
      } else {
        line += HeightSystemName(*heights->given);
        if (heights->converted) {
          line += std::string(kConvertedTo) + std::string(HeightSystemName(heights->model)) +
                  std::string(kConvertedBy);
        }
      }
      HeadingLine(line);
    }
    HeadingLine(std::string(kModelOfObservations));
    out_.EndLine();
  }

  void Failure(std::string_view reason) {
    // The reason follows kFailed on the same line, then a blank line; the record keeps the reason
    // in UTF-8, before conversion.
    out_.Text(Say(kFailed)).Text(Say(reason)).EndLine().EndLine();
    if (record_ != nullptr) record_->failure = std::string(reason);
  }

  // The label of a summary line, padded to its column.
  ResultFile& Label(std::string_view label) {
    const std::string text = Say(label);
    // In UTF-8 the padding counts characters, not bytes, so labels with accented letters line up;
    // in other encodings the byte count is used.
    const std::size_t length = encoding_ == TextEncoding::Utf8 ? Utf8Length(text) : text.size();
    out_.Text(text);
    // A label already kLabelWidth characters long gets no padding and is not cut.
    if (length < static_cast<std::size_t>(kLabelWidth)) {
      out_.Text(std::string(static_cast<std::size_t>(kLabelWidth) - length, ' '));
    }
    return out_.Text(kLabelEnd);
  }
  void Count(std::string_view label, long count) {
    Figure(label, std::to_string(count), kValueWidth);
  }
  void Statistic(std::string_view label, double value) {
    std::string text;
    AppendReal(text, value, kStatisticDecimals);
    Figure(label, text, kValueWidth);
  }
  void Words(std::string_view label, std::string_view words) { Figure(label, words, 0); }
  // A line of the summary: the label, then the value (UTF-8) right-aligned
  // in `width`.
  void Figure(std::string_view label, std::string_view value, int width) {
    Label(label).Text(Say(value), width).EndLine();
    if (record_ != nullptr) {
      // The record gets the label without its outer blanks and the value in UTF-8, before
      // conversion.
      record_->summary.push_back({WithoutOuterBlanks(label), std::string(value)});
    }
  }

  // The counts of the sections below: the vectors left out are those their
  // section lists, the vectors of the undeterminable points those theirs does.
  void Summary(const Network& net, const LevellingSolution& s, long leftOut, long unadjusted,
               long blunders) {
    long fixed = 0, weighted = 0;
    // A benchmark with an inverse weight of zero is fixed; any other is weighted.
    for (const Benchmark& b : net.problem.benchmarks)
      (b.inverseWeight == 0 ? fixed : weighted) += 1;
    const long f = s.redundancy;
    Count(kCountVectors, static_cast<long>(net.problem.differences.size()));
    Count(kCountFixed, fixed);
    Count(kCountWeighted, weighted);
    Count(kCountUnknowns, s.unknowns);
    Count(kCountRedundancy, f);
    Statistic(kSumPvv, s.sumPvv);
    // With f > 0 the summary gives m0, the two-sided test, both quantiles and the factor of the
    // mean errors; with f = 0 it gives words for m0, the test and the mean errors, and no quantile
    // lines.
    if (f > 0) {
      Statistic(kSigmaPosteriori, SigmaNought(s));
      const double low = ChiSquareQuantile(f, kLowerTail);
      const double high = ChiSquareQuantile(f, kUpperTail);
      // Example with f = 2: the bounds are about 0.051 and 7.38, so a sum [pvv] of 8 is rejected
      // high, 0.03 is rejected low and 1.5 is accepted.
      Words(kTest, s.sumPvv > high  ? kTestRejectedHigh
                   : s.sumPvv < low ? kTestRejectedLow
                                    : kTestAccepted);
      Statistic(kLowerQuantile, low);
      Statistic(kUpperQuantile, high);
      // TestAccepted uses the same bounds with inclusive ends, so it agrees with the words above:
      // a sum exactly at a bound is accepted in both.
      Words(kMeanErrors, TestAccepted(s) ? kErrorsAccepted : kErrorsPosteriori);
    } else {
      Words(kSigmaPosteriori, kNone);
      Words(kTest, kNoTest);
      Words(kMeanErrors, kErrorsPriori);
    }
    Count(kCountBlunders, blunders);
    Count(kCountUndetermined, net.undeterminedPoints);
    Count(kCountUnadjusted, unadjusted);
    Count(kCountLeftOut, leftOut);
    out_.EndLine();
  }

  void Section(std::string_view title, const std::vector<std::string>& lines) {
    // An empty list writes nothing and adds no section to the record, not even its title.
    if (lines.empty()) return;
    out_.Text(Say(title)).EndLine();
    for (const std::string& line : lines) out_.Text(line).EndLine();
    out_.EndLine();
    if (record_ != nullptr) {
      JobSection& section = record_->sections.emplace_back();
      section.title = WithoutOuterBlanks(title);
      // Section lines arrive already in the file's encoding and are decoded back to UTF-8 for the
      // record.
      for (const std::string& line : lines) section.lines.push_back(Utf8Of(line));
    }
  }

  void Points(const Network& net, const NetworkPoints& points, const LevellingSolution& s) {
    Title(kPointsTable);
    // Only as many headings are written as widths are given, here the table's first three.
    Columns(kPointsTable, {kNameWidth, kHeightWidth, kErrorWidth});
    // One factor for every point: 1 when the test accepts, else m0 a posteriori; for example, a
    // cofactor of 0.0004 with a factor of 1.5 gives 1.5 × 0.02 = 0.03.
    const double m0 = MeanErrorFactor(s);
    const std::string fixedMark = Say(kFixedMark), weightedMark = Say(kWeightedMark);
    // Rows follow the order of the problem's points; networkPoint maps each one back to its name
    // in the vector list.
    for (int32_t p = 0; p < net.problem.points; ++p) {
      const auto k = static_cast<std::size_t>(p);
      Line()
          .Text(points.Name(net.networkPoint[k]), kNameWidth, encoding_)
          .Text(" ")
          .Real(s.height[k], kHeightWidth, kHeightDecimals)
          .Text(" ")
          .Real(m0 * std::sqrt(s.cofactor[k]), kErrorWidth, kErrorDecimals);
      // benchmarkOf is negative for a point that is not a benchmark, and such a row carries no
      // mark.
      const int32_t b = net.benchmarkOf[k];
      if (b >= 0) {
        // The mark is appended straight to line_ after the chain, so it follows the mean error
        // without any alignment.
        line_ += net.problem.benchmarks[static_cast<std::size_t>(b)].inverseWeight == 0
                     ? fixedMark
                     : weightedMark;
      }
      EndLine();
    }
    out_.EndLine();
  }

  void Undetermined(const Network& net, const VectorList& list) {
    // Nothing is written, not even the titles, when every point is determined.
    if (net.undeterminedPoints == 0) return;
    Title(kUndeterminedTable);
    const std::string mark = Say(kUndetermined);
    for (int32_t k = 0; k < list.points.Count(); ++k) {
      // A negative problemPoint marks a point left out of the adjusted problem.
      if (net.problemPoint[static_cast<std::size_t>(k)] >= 0) continue;
      Line().Text(list.points.Name(k), kNameWidth, encoding_).Text(mark);
      EndLine();
    }
    Title(kUndeterminedVectorsTable);
    for (const NetworkVector& v : list.vectors) {
      // A vector belongs here when its starting point has no problem point.
      if (net.problemPoint[static_cast<std::size_t>(v.from)] >= 0) continue;
      Vector(list.points, v);
      EndLine();
    }
    out_.EndLine();
  }

  void Benchmarks(const Network& net, const BenchmarkFile& file, const LevellingSolution& s) {
    Title(kBenchmarksTable);
    Columns(kBenchmarksTable, {kNameWidth, kHeightWidth, kErrorWidth, kHeightWidth, kResidualWidth,
                               kStandardisedWidth});
    const std::string fixed = Say(kFixedError);
    for (std::size_t k = 0; k < net.problem.benchmarks.size(); ++k) {
      const Benchmark& b = net.problem.benchmarks[k];
      // recordOf maps the benchmark to its record in hn.rep, which supplies the name and the given
      // mean error.
      const BenchmarkRecord& record = file.records[static_cast<std::size_t>(net.recordOf[k])];
      Line()
          .Text(record.name, kNameWidth, encoding_)
          .Text(" ")
          .Real(b.height, kHeightWidth, kHeightDecimals)
          .Text(" ");
      // A fixed benchmark gets only the kFixedError text; a weighted one gets its given mean
      // error, its adjusted height, the residual and the standardised residual.
      if (b.inverseWeight == 0) {
        ResultLine(line_).Text(fixed, kErrorWidth, encoding_);
      } else {
        ResultLine(line_)
            .Real(record.meanError, kErrorWidth, kErrorDecimals)
            .Text(" ")
            .Real(s.height[static_cast<std::size_t>(b.point)], kHeightWidth, kHeightDecimals)
            .Text(" ")
            .Real(Shown(s.benchmarkResidual[k], kResidualDecimals), kResidualWidth,
                  kResidualDecimals);
        Standardised(s.benchmarkResidual[k], s.benchmarkResidualCofactor[k], b.inverseWeight);
      }
      EndLine();
    }
    out_.EndLine();
  }

  void Vectors(const Network& net, const VectorList& list, const LevellingSolution& s) {
    Title(kVectorsTable);
    Columns(kVectorsTable, {kNameWidth, kNameWidth, kHeightWidth, kWeightWidth, kResidualWidth,
                            kStandardisedWidth});
    for (std::size_t k = 0; k < net.problem.differences.size(); ++k) {
      // vectorOf maps each adjusted difference to its vector in the list; vectors outside the
      // problem do not appear in this table.
      const NetworkVector& v = list.vectors[net.vectorOf[k]];
      Vector(list.points, v)
          .Text(" ")
          .Real(Shown(s.differenceResidual[k], kResidualDecimals), kResidualWidth,
                kResidualDecimals);
      Standardised(s.differenceResidual[k], s.differenceResidualCofactor[k], v.inverseWeight);
      EndLine();
    }
  }

  // Whether the chi-square test accepts the variance factor: the a-priori
  // weights then stand, and the mean errors are taken with m0 = 1.  Why: with
  // few degrees of freedom an accepted m0 a posteriori may lie far from 1 by
  // chance (0.27 from f = 2), and would shrink or swell every mean error, a
  // weighted benchmark's below the error it was given.
  static bool TestAccepted(const LevellingSolution& s) {
    // Without degrees of freedom there is no test, so f = 0 counts as not accepted and
    // MeanErrorFactor falls to SigmaNought, which gives 1 there.
    if (s.redundancy <= 0) return false;
    const double low = ChiSquareQuantile(s.redundancy, kLowerTail);
    const double high = ChiSquareQuantile(s.redundancy, kUpperTail);
    return s.sumPvv >= low && s.sumPvv <= high;
  }
  // The factor of the mean errors sqrt(Qii): m0 a posteriori when the test
  // rejects it, else 1.
  static double MeanErrorFactor(const LevellingSolution& s) {
    return TestAccepted(s) ? 1.0 : SigmaNought(s);
  }

  static double SigmaNought(const LevellingSolution& s) {
    // Example: [pvv] = 8 with f = 2 gives sqrt(4) = 2; with f = 0 the result is 1, the a-priori
    // value.
    return s.redundancy > 0 ? std::sqrt(s.sumPvv / static_cast<double>(s.redundancy)) : 1.0;
  }

 private:
  // The line of the headings of `table`, each right-aligned in its width.
  void Columns(const AdjustmentTableLayout& table, std::initializer_list<int> widths) {
    ResultLine line(line_);
    std::size_t k = 0;
    for (const int width : widths) {
      // Headings are one blank apart, in the same widths as the rows below them.
      if (k > 0) line.Text(" ");
      line.Text(Say(table.headings[k++]), width, encoding_);
    }
    // Flush writes the heading line without recording it as a row of the table.
    Flush();
  }
  // A table's title line; the rows that follow, until the next title, are
  // the table's, the first `columns` fields of each its cells.
  void Title(const AdjustmentTableLayout& layout) {
    out_.Text(Say(layout.title)).EndLine();
    // columns_ matters only for recording, so it is set only when there is a record.
    if (record_ == nullptr) return;
    JobTable& table = record_->tables.emplace_back();
    table.title = WithoutOuterBlanks(layout.title);
    for (int k = 0; k < layout.columns; ++k) table.headings.emplace_back(layout.headings[k]);
    // Rows recorded until the next Title are split into this many cells.
    columns_ = layout.columns;
  }
  ResultLine Line() {
    // Each row starts from an empty line_.
    line_.clear();
    return ResultLine(line_);
  }
  // Ends a row of the table now written.
  void EndLine() {
    // Rows written before any table title has been recorded are not recorded.
    if (record_ != nullptr && !record_->tables.empty()) Record(record_->tables.back());
    Flush();
  }
  void Flush() {
    ResultLine(line_).EndLine();
    // line_ is ended, written out and emptied, so the next row starts clean.
    out_.Lines(line_);
    line_.clear();
  }
  // The row is decoded to UTF-8 before it is split into columns_ cells.
  void Record(JobTable& table) const { table.rows.push_back(SplitJobRow(Utf8Of(line_), columns_)); }
  void HeadingLine(const std::string& utf8) {
    out_.Text(Say(utf8)).EndLine();
    // The record's heading keeps the UTF-8 text, before conversion.
    if (record_ != nullptr) record_->heading.push_back(utf8);
  }
  std::string Utf8Of(std::string_view text) const {
    return encoding_ == TextEncoding::Utf8 ? std::string(text)
                                           : DecodeFileText(text, {encoding_, false});
  }
  // NrI, NrJ, dH(norm) and 1/w of a vector, as deltah1 writes them.
  ResultLine Vector(const NetworkPoints& points, const NetworkVector& v) {
    // Returns the ResultLine so callers can append the residual columns to the same row.
    return Line()
        .Text(points.Name(v.from), kNameWidth, encoding_)
        .Text(" ")
        .Text(points.Name(v.to), kNameWidth, encoding_)
        .Text(" ")
        .Real(v.dH, kHeightWidth, kHeightDecimals)
        .Text(" ")
        .Real(v.inverseWeight, kWeightWidth, kWeightDecimals);
  }
  // The standardised residual with its blunder mark, or the mark of an
  // observation that the others do not control.
  void Standardised(double v, double qvv, double inverseWeight) {
    ResultLine line(line_);
    line.Text(" ");
    // There is no value when the observation is uncontrolled; then kUncontrolled fills the column
    // and no blunder mark follows.
    const std::optional<double> w = StandardisedResidual(v, qvv, inverseWeight);
    if (!w) {
      line.Text(kUncontrolled, kStandardisedWidth);
      return;
    }
    line.Real(Shown(*w, kStandardisedDecimals), kStandardisedWidth, kStandardisedDecimals);
    // The unrounded value is compared, so a residual just above the limit gets the mark even when
    // its two-decimal form equals the limit.
    if (std::fabs(*w) > kBlunderLimit) line.Text(kBlunderMark);
  }

  ResultFile& out_;
  TextEncoding encoding_;
  JobRecord* record_;
  // The cell count of the last titled table, used to split recorded rows.
  int columns_ = 0;
  // The row being built, shared by Line, Columns, Standardised and the benchmark marks, and
  // emptied by Flush.
  std::string line_;
};

// Vectors and weighted benchmarks whose standardised residual exceeds the limit.
long CountBlunders(const LevellingProblem& problem, const LevellingSolution& s) {
  long blunders = 0;
  // Adds 1 for each residual whose standardised value exists and exceeds the limit in magnitude;
  // uncontrolled residuals add nothing.
  const auto count = [&](double v, double qvv, double q) {
    const std::optional<double> w = StandardisedResidual(v, qvv, q);
    blunders += w && std::fabs(*w) > kBlunderLimit;
  };
  for (std::size_t k = 0; k < problem.differences.size(); ++k) {
    count(s.differenceResidual[k], s.differenceResidualCofactor[k],
          problem.differences[k].inverseWeight);
  }
  for (std::size_t k = 0; k < problem.benchmarks.size(); ++k) {
    // Fixed benchmarks have no residual to test.
    if (problem.benchmarks[k].inverseWeight == 0) continue;
    count(s.benchmarkResidual[k], s.benchmarkResidualCofactor[k],
          problem.benchmarks[k].inverseWeight);
  }
  return blunders;
}

}  // namespace

void WriteAdjustmentReport(const TaskContext& context, TextEncoding encoding,
                           const ReportInputs& inputs, const VectorList& list,
                           const BenchmarkFile& benchmarks, const BenchmarkUse& use,
                           const Network& net, const std::optional<std::string_view>& failure,
                           const LevellingSolution& solution, ResultFile& out, JobRecord* record) {
  AdjustmentReport report(out, encoding, record);
  const BenchmarkHeights& heights = inputs.heights;
  report.Heading(context, &heights);
  // A failure replaces the summary, and the points, benchmarks and vectors tables are not written.
  if (failure) {
    report.Failure(*failure);
  } else {
    // The listed vectors outside the adjusted problem: 120 listed and 115 adjusted give 5.
    const long unadjusted = static_cast<long>(list.vectors.size() - net.problem.differences.size());
    report.Summary(net, solution, static_cast<long>(list.leftOut.size()), unadjusted,
                   CountBlunders(net.problem, solution));
  }
  // The remark sections come before the tables in both cases, and each is skipped when empty.
  report.Section(kBenchmarkRemarks, use.remarks);
  report.Section(kConversionTitle, heights.lines);
  report.Section(kDoubtfulTitle, inputs.doubtfulPoints);
  report.Section(kLeftOutTitle, list.leftOut);
  if (!failure) report.Points(net, list.points, solution);
  // Undeterminable points are listed even after a failure.
  report.Undetermined(net, list);
  if (!failure) {
    report.Benchmarks(net, benchmarks, solution);
    report.Vectors(net, list, solution);
  }
}

void WriteAdjustmentRefusal(const TaskContext& context, TextEncoding encoding,
                            std::string_view reason, ResultFile& out, JobRecord* record) {
  AdjustmentReport report(out, encoding, record);
  // A refusal has no benchmark heights, so its heading has no benchmark line, and nothing follows
  // the reason.
  report.Heading(context, nullptr);
  report.Failure(reason);
}

}  // namespace qv
