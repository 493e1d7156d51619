// A point result line read back by the columns it was written by.  A run
// writes lines of every kind (inside, on the edge rows, a UTF-8 name, in
// either frame, outside the area, a bad record) and the map's reader finds N
// or the height of each point where the run put it; task 6's lines hold the
// given height, ΔH and the converted height in the columns the layout names.
// A column added to the layout moves the writer and the reader together; one
// added to only one of them fails here.
#include "compute/survey_io/point_result_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/readback/read_control.h"
#include "compute/readback/run_results.h"
#include "compute/readback/survey_points.h"
#include "compute/tasks/height_systems_task.h"
#include "frames/etrf89.h"
#include "model/height_shift.h"
#include "official_pair.h"
#include "run_fixture.h"
#include "work_folder.h"

namespace qv {
namespace {

using test::Lines;
using test::PlaneN;
using test::PointText;

struct LayoutCase {
  const char* what;
  PointText point;
  ResultKind kind;
};

// In the plane model (48°–56° N, 13°–25° E, rows 0 to 799).
const LayoutCase kLayoutCases[] = {
    {"inside", {"Warszawa", 52, 13, "47.12", 21, 0, "42.35"}, ResultKind::Value},
    {"northern edge row", {"ROW799", 55, 59, "42", 19, 0, "18"}, ResultKind::Value},
    {"strip south of the grid", {"S48STRIP", 47, 59, "50", 19, 0, "18"}, ResultKind::Value},
    {"UTF-8 name", {"Żółć-Gęś", 50, 3, "41.5", 19, 56, "18.02"}, ResultKind::Value},
    {"outside", {"Daleko", 47, 30, "0", 19, 0, "0"}, ResultKind::OutOfArea},
};
constexpr const char* kHeight = "123.456";
constexpr long double kHeightValue = 123.456L;
constexpr const char* kBadRecord = "Zły 50 4O 0 20 0 0";
constexpr long double kWrittenValueTolerance = 0.6e-4L;  // 4 decimals written

// The lines of a point file: every case, a bad record among them, each with
// the height when the file holds heights; UTF-8 with its byte-order mark.
std::string PointFileText(bool heights) {
  std::vector<std::string> lines;
  for (const LayoutCase& c : kLayoutCases) {
    lines.push_back(c.point.Line() + (heights ? std::string(" ") + kHeight : ""));
    if (lines.size() == 2) lines.push_back(kBadRecord);
  }
  return "\xEF\xBB\xBF" + Lines(lines);
}

long double NInFrame(const PointText& point, Frame frame) {
  const long double N = PlaneN(point.B(), point.L());
  return frame == Frame::ETRF89 ? AnomalyToETRF89(point.B(), point.L(), N) : N;
}

TEST(PointResultLayout, TheMapReadsBackWhatTasks1To3WroteInEitherFrame) {
  struct FileCase {
    DataFileId input;
    long double heightSign;  // the value is N, or the height given − N or + N
  };
  const FileCase files[] = {{DataFileId::Bl, 0}, {DataFileId::BlhE, -1}, {DataFileId::BlhN, +1}};
  for (const Frame frame : {Frame::ETRF2000, Frame::ETRF89}) {
    test::WorkFolder folder;
    folder.WriteModel(test::Plane);
    folder.Write("bl", PointFileText(false));
    folder.Write("blh_e", PointFileText(true));
    folder.Write("blh_n", PointFileText(true));
    TaskSet tasks{};
    for (const int task : {1, 2, 3}) tasks[task - 1] = true;
    ASSERT_EQ(test::RunIn(folder, frame, tasks).outcome, RunOutcome::Completed);

    ReadControl control;
    const std::optional<SurveyData> survey = ReadSurveyData(folder.path(), control);
    ASSERT_TRUE(survey.has_value());
    const std::optional<RunResults> results = ReadRunResults(folder.path(), *survey, control);
    ASSERT_TRUE(results.has_value());
    for (const FileCase& file : files) {
      const FileResults& read = results->points[SurveyPointFileIndex(file.input)];
      ASSERT_EQ(read.state, ResultFileState::Current) << DataFileName(read.result);
      ASSERT_EQ(read.entries.size(), std::size(kLayoutCases)) << DataFileName(read.result);
      for (std::size_t k = 0; k < std::size(kLayoutCases); ++k) {
        const LayoutCase& c = kLayoutCases[k];
        const ResultEntry& entry = read.entries[k];
        SCOPED_TRACE(std::string(DataFileName(read.result)) + ", " + c.what);
        ASSERT_EQ(entry.kind, c.kind);
        if (c.kind != ResultKind::Value) continue;
        const long double N = NInFrame(c.point, frame);
        const long double expected = file.heightSign == 0 ? N : kHeightValue + file.heightSign * N;
        EXPECT_NEAR(std::stold(entry.value), expected, kWrittenValueTolerance);
      }
    }
  }
}

TEST(PointResultLayout, Task6LinesHoldTheGivenHeightTheShiftAndTheConvertedHeight) {
  HeightShift shift;
  shift.Load(test::OfficialPair());
  const PointText points[] = {{"Warszawa", 52, 13, "47.12", 21, 0, "42.35"},
                              {"Żółć-Gęś", 50, 3, "41.5", 19, 56, "18.02"}};
  for (const HeightSystem given : {HeightSystem::Kron86, HeightSystem::Evrf2007}) {
    for (const PointText& point : points) {
      SCOPED_TRACE(point.name + " from " + std::string(HeightSystemName(given)));
      const std::string line = point.Line() + " " + kHeight;
      FieldList fields;
      SplitRecord(line, fields);
      std::string written;
      HeightSystemsResult(shift, given, TextEncoding::Utf8, line, fields, written);

      FieldList columns;
      SplitRecord(written, columns);
      EXPECT_EQ(columns[FieldOf(PointColumn::Name)], point.name);
      EXPECT_EQ(std::stoi(std::string(columns[FieldOf(PointColumn::LDegrees)])), point.lDeg);
      EXPECT_NEAR(std::stold(std::string(columns[FieldOf(PointColumn::Value)])), kHeightValue,
                  kWrittenValueTolerance);
      const std::optional<long double> dH = shift.At(point.B(), point.L());
      ASSERT_TRUE(dH.has_value());
      const long double towardsOther = given == HeightSystem::Kron86 ? *dH : -*dH;
      EXPECT_NEAR(std::stold(std::string(columns[FieldOf(PointColumn::Shift)])), *dH,
                  kWrittenValueTolerance);
      EXPECT_NEAR(std::stold(std::string(columns[FieldOf(PointColumn::Converted)])),
                  kHeightValue + towardsOther, kWrittenValueTolerance);
    }
  }
}

}  // namespace
}  // namespace qv
