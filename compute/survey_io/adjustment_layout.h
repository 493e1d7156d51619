// The layout of hn.wyr, the report of task 5, as far as a reader needs it to
// take the report apart again: the column of the summary's values, the line
// of a refusal, the titles of the sections of remarks and of the tables, the
// tables' headings and how many fields of a row are its columns (a row's
// fields after them are its remark).  Written by task 5
// (compute/adjustment/adjustment_report.cpp), read back for the report of
// the job (compute/readback/job_reading.h).  Texts in UTF-8.
#pragma once

#include <array>
#include <string_view>

namespace qv {

// A line of the summary: its label padded to kLabelWidth characters, then
// kLabelEnd and the value.
inline constexpr int kLabelWidth = 38;
inline constexpr std::string_view kLabelEnd = ": ";
// The line of an adjustment not made, the reason after it.
inline constexpr std::string_view kFailed = " *** Wyrównanie sieci niewykonane: ";

// The sections of remarks, each a title, its lines and an empty line.
inline constexpr std::string_view kBenchmarkRemarks = " HN.rep - UWAGI";
inline constexpr std::string_view kConversionTitle =
    " HN.rep - ZAMIANA UKŁADU WYSOKOŚCI: H użyte = H dane + dH (z PL-KRON86-NH), - dH (z "
    "PL-EVRF2007-NH)";
inline constexpr std::string_view kDoubtfulTitle = " BLH.grs - PUNKTY NIEJEDNOZNACZNE";
inline constexpr std::string_view kLeftOutTitle = " DELTAH.gps - WEKTORY POMINIĘTE";
inline constexpr std::array<std::string_view, 4> kAdjustmentSections = {
    kBenchmarkRemarks, kConversionTitle, kDoubtfulTitle, kLeftOutTitle};

// The tables, each a title, the headings (not for the points undeterminable
// and their vectors), its rows and an empty line.
inline constexpr std::string_view kPointsTitle = " WYSOKOŚCI NORMALNE PO WYRÓWNANIU";
inline constexpr std::string_view kUndeterminedTitle =
    " PUNKTY NIEWYZNACZALNE (ich część sieci nie ma reperu)";
inline constexpr std::string_view kUndeterminedVectors = " wektory tych punktów, niewyrównane:";
inline constexpr std::string_view kBenchmarksTitle =
    " REPERY: v = H(wyr) - H(dane), w = v / sqrt(Qvv)";
inline constexpr std::string_view kVectorsTitle =
    " WEKTORY: v = dH(wyr) - dH(norm), w = v / sqrt(Qvv)";

// Column headings, each right-aligned over its column.
inline constexpr std::string_view kNameHeading = "Nr", kFromHeading = "NrI", kToHeading = "NrJ";
inline constexpr std::string_view kHeightHeading = "H [m]", kErrorHeading = "mH [m]";
inline constexpr std::string_view kGivenHeading = "H dane [m]", kGivenErrorHeading = "m [m]";
inline constexpr std::string_view kAdjustedHeading = "H wyr [m]";
inline constexpr std::string_view kDifferenceHeading = "dH(norm)", kWeightHeading = "1/w";
inline constexpr std::string_view kResidualHeading = "v [m]", kStandardisedHeading = "w [-]";

// The columns of each table: Nr H mH; Nr; NrI NrJ dH(norm) 1/w;
// Nr H(dane) m H(wyr) v w; NrI NrJ dH(norm) 1/w v w.
inline constexpr int kPointColumns = 3, kUndeterminedColumns = 1, kVectorColumns = 4;
inline constexpr int kBenchmarkColumns = 6, kResidualColumns = 6;

inline constexpr int kMostColumns = 6;
struct AdjustmentTableLayout {
  std::string_view title;
  int columns;
  // The headings of the columns; written in a line after the title when
  // `writtenHeadings`, else for a reader's use alone.
  std::array<std::string_view, kMostColumns> headings;
  bool writtenHeadings;
};
inline constexpr AdjustmentTableLayout kPointsTable{
    kPointsTitle, kPointColumns, {kNameHeading, kHeightHeading, kErrorHeading}, true};
inline constexpr AdjustmentTableLayout kUndeterminedTable{
    kUndeterminedTitle, kUndeterminedColumns, {kNameHeading}, false};
inline constexpr AdjustmentTableLayout kUndeterminedVectorsTable{
    kUndeterminedVectors,
    kVectorColumns,
    {kFromHeading, kToHeading, kDifferenceHeading, kWeightHeading},
    false};
inline constexpr AdjustmentTableLayout kBenchmarksTable{
    kBenchmarksTitle,
    kBenchmarkColumns,
    {kNameHeading, kGivenHeading, kGivenErrorHeading, kAdjustedHeading, kResidualHeading,
     kStandardisedHeading},
    true};
inline constexpr AdjustmentTableLayout kVectorsTable{
    kVectorsTitle,
    kResidualColumns,
    {kFromHeading, kToHeading, kDifferenceHeading, kWeightHeading, kResidualHeading,
     kStandardisedHeading},
    true};
inline constexpr std::array<const AdjustmentTableLayout*, 5> kAdjustmentTables = {
    &kPointsTable, &kUndeterminedTable, &kUndeterminedVectorsTable, &kBenchmarksTable,
    &kVectorsTable};

}  // namespace qv
