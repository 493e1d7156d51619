// The task table and what it decides: the files of each task, the bad-record
// text in both spellings and both encodings, ConvertHeight both ways, and the
// line PointResult writes for each of tasks 1 to 3 (N itself, He − N, Hn + N;
// a bad record; a point outside the model) on the plane model.
#include "compute/tasks/task_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compute/survey_io/record.h"
#include "compute/tasks/convert_height.h"
#include "compute/tasks/point_task.h"
#include "compute/tasks/task_context.h"
#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"
#include "platform/win1250.h"
#include "recording_host.h"
#include "run_fixture.h"

namespace qv::test {
namespace {

TEST(TaskTable, EveryEntryReadsAndWritesTheFilesOfItsTask) {
  for (int task = 1; task <= kSatelliteLevellingTask; ++task) {
    SCOPED_TRACE(task);
    const TaskEntry& entry = TaskOf(task);
    EXPECT_EQ(entry.task, task);
    EXPECT_EQ(DataFileOf(entry.input).task, task);
    EXPECT_EQ(DataFileOf(entry.input).role, DataRole::Input);
    EXPECT_EQ(DataFileOf(entry.result).task, task);
    EXPECT_EQ(DataFileOf(entry.result).role, DataRole::Result);
    // Only task 4 reads a second file, its point list.
    ASSERT_EQ(entry.pointList.has_value(), task == kSatelliteLevellingTask);
    if (entry.pointList) {
      EXPECT_EQ(DataFileOf(*entry.pointList).task, task);
      EXPECT_EQ(DataFileOf(*entry.pointList).role, DataRole::Input);
      EXPECT_NE(*entry.pointList, entry.input);
    }
    // Only tasks 2 and 3 read a height, and they convert it opposite ways.
    EXPECT_EQ(entry.line.heights.has_value(), task == 2 || task == 3);
  }
  EXPECT_NE(TaskOf(2).line.heights, TaskOf(3).line.heights);
}

struct BadRecordCase {
  BadRecordSpelling spelling;
  TextEncoding encoding;
  std::string utf8;  // the text as this source file spells it
};

TEST(BadRecordText, BothSpellingsInBothEncodings) {
  const std::vector<BadRecordCase> cases = {
      {BadRecordSpelling::WithE, TextEncoding::Utf8, "*** Błędny rekord: "},
      {BadRecordSpelling::WithE, TextEncoding::Windows1250, "*** Błędny rekord: "},
      {BadRecordSpelling::WithoutE, TextEncoding::Utf8, "*** Błedny rekord: "},
      {BadRecordSpelling::WithoutE, TextEncoding::Windows1250, "*** Błedny rekord: "},
  };
  for (const BadRecordCase& c : cases) {
    const std::string expected = c.encoding == TextEncoding::Utf8 ? c.utf8 : Utf8ToWin1250(c.utf8);
    EXPECT_EQ(BadRecordText(c.spelling, c.encoding), expected) << c.utf8;
  }
  // Task 1 alone spells it with the "ę"; task 4's vectors share the others'.
  for (int task = 1; task <= kSatelliteLevellingTask; ++task) {
    EXPECT_EQ(TaskOf(task).badRecord,
              task == 1 ? BadRecordSpelling::WithE : BadRecordSpelling::WithoutE)
        << task;
  }
}

struct ConvertCase {
  long double height;
  long double N;
  HeightDirection direction;
  long double expected;
};

TEST(ConvertHeight, EllipsoidalToNormalSubtractsNAndBackAdds) {
  // Values exact in binary, so that the sums are exact too.
  const std::vector<ConvertCase> cases = {
      {250.5L, 31.25L, HeightDirection::EllipsoidalToNormal, 219.25L},
      {219.25L, 31.25L, HeightDirection::NormalToEllipsoidal, 250.5L},
      {-12.25L, 40.5L, HeightDirection::EllipsoidalToNormal, -52.75L},
      {0.0L, -1.5L, HeightDirection::NormalToEllipsoidal, -1.5L},
      {1800.0L, 0.0L, HeightDirection::EllipsoidalToNormal, 1800.0L},
  };
  for (const ConvertCase& c : cases) {
    EXPECT_EQ(ConvertHeight(c.height, c.N, c.direction), c.expected)
        << static_cast<double>(c.height) << " " << static_cast<double>(c.N);
    const HeightDirection back = c.direction == HeightDirection::EllipsoidalToNormal
                                     ? HeightDirection::NormalToEllipsoidal
                                     : HeightDirection::EllipsoidalToNormal;
    EXPECT_EQ(ConvertHeight(c.expected, c.N, back), c.height);
  }
}

const ModelGrid& PlaneGrid() {
  static const std::unique_ptr<ModelGrid> grid = [] {
    auto made = std::make_unique<ModelGrid>();
    for (int r = 0; r < kQuavelorBinGeometry.rows; ++r) {
      for (int c = 0; c < kQuavelorBinGeometry.cols; ++c) {
        made->data()[static_cast<long>(r) * kQuavelorBinGeometry.cols + c] = Plane(r, c);
      }
    }
    return made;
  }();
  return *grid;
}

// What a line of tasks 1 to 3 holds.
enum class LineKind { Value, BadRecord, OutOfArea };

struct PointResultCase {
  int task;
  PointText point;
  std::string height;  // field 8; empty: none
  LineKind kind;
};

// The value after the position: N in task 1, He − N in task 2, Hn + N in task 3.
long double ExpectedValue(int task, long double N, long double height) {
  if (task == 1) return N;
  return task == 2 ? height - N : height + N;
}

TEST(PointResult, EachTaskWritesItsValueOrItsOtherLines) {
  const PointText inside{"P1", 52, 15, "30.5", 21, 0, "45.25"};
  const PointText outside{"FAR", 57, 0, "0", 19, 0, "0"};
  const std::vector<PointResultCase> cases = {
      {1, inside, "", LineKind::Value},
      {1, inside, "120.5", LineKind::Value},  // a height is ignored
      {2, inside, "120.5", LineKind::Value},
      {3, inside, "120.5", LineKind::Value},
      {3, inside, "-3.75", LineKind::Value},
      {3, inside, "", LineKind::BadRecord},     // seven fields: no height
      {2, inside, "12x", LineKind::BadRecord},  // a height that is no number
      {3, inside, "12x", LineKind::BadRecord},
      {1, outside, "", LineKind::OutOfArea},
      {2, outside, "100", LineKind::OutOfArea},
      {3, outside, "100", LineKind::OutOfArea},
  };
  RecordingHost host;
  const TaskContext context{PlaneGrid(), Frame::ETRF2000, FrameTag(Frame::ETRF2000), "", host};
  for (const PointResultCase& c : cases) {
    const std::string line = c.point.Line() + (c.height.empty() ? "" : " " + c.height);
    SCOPED_TRACE("task " + std::to_string(c.task) + ": " + line);
    FieldList fields;
    SplitRecord(line, fields);
    std::string out = "kept\r\n";
    PointResult(TaskOf(c.task), context, TextEncoding::Windows1250, line, fields, out);
    ASSERT_TRUE(out.starts_with("kept\r\n")) << "what was there stays";
    out.erase(0, 6);
    switch (c.kind) {
      case LineKind::Value: {
        const long double height = std::strtold(c.height.c_str(), nullptr);
        const long double N = PlaneN(c.point.B(), c.point.L());
        EXPECT_TRUE(
            out.starts_with(c.point.Position() + Fixed(ExpectedValue(c.task, N, height), 9, 4)))
            << out;
        EXPECT_TRUE(out.ends_with(" PL-ETRF2000\r\n")) << out;
        break;
      }
      case LineKind::BadRecord:
        EXPECT_EQ(out, Utf8ToWin1250(c.task == 1 ? "*** Błędny rekord: " : "*** Błedny rekord: ") +
                           line + "\r\n");
        break;
      case LineKind::OutOfArea:
        EXPECT_EQ(out, c.point.name + " *** punkt poza obszarem dopuszczalnym (" +
                           std::to_string(c.task) + ")\r\n");
        break;
    }
  }
}

}  // namespace
}  // namespace qv::test
