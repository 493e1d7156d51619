// The surveyor's points and vectors as the map reads them: the same record
// test and conversions as the tasks, for each file its own minimum of fields
// and its height, bad records left out and counted, names in UTF-8 from either
// encoding, and vector ends paired by name as task 4 pairs them.
#include "compute/readback/survey_points.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compute/readback/read_control.h"
#include "compute/tasks/point_table.h"
#include "run_fixture.h"
#include "work_folder.h"

namespace qv {
namespace {

using test::Lines;
using test::WorkFolder;

double Degrees(int d, int m, double s) {
  return d + m / 60.0 + s / 3600.0;
}

SurveyData Read(const WorkFolder& folder) {
  ReadControl control;
  std::optional<SurveyData> data = ReadSurveyData(folder.path(), control);
  EXPECT_TRUE(data.has_value());
  return data ? *data : SurveyData{};
}

// What the same line is in each file of points: a point, a bad record (the
// task would write "*** Błędny rekord"), or no record at all (too few fields,
// or the first field "0").
enum class Is { Point, Bad, Skipped };

struct LineCase {
  const char* line;
  Is bl, blhE, blhN, blhGrs;  // minimum fields 2, 8, 2, 7; blh_e and blh_n need a height
};

TEST(SurveyPoints, EachFileTakesTheRecordsItsTaskTakes) {
  const LineCase cases[] = {
      {"P 52 13 47.12 21 0 42.35 100.5", Is::Point, Is::Point, Is::Point, Is::Point},
      {"P 52 13 47.12 21 0 42.35", Is::Point, Is::Skipped, Is::Bad, Is::Point},
      {"P 52 13 47.12 21 0 42.35 wys", Is::Point, Is::Bad, Is::Bad, Is::Point},
      {"P 52 13 47.12 21 0", Is::Bad, Is::Skipped, Is::Bad, Is::Skipped},
      {"P 50 4O 33.0 17 55 33.0 100", Is::Bad, Is::Bad, Is::Bad, Is::Bad},
      {"P 52", Is::Bad, Is::Skipped, Is::Bad, Is::Skipped},
      {"PUNKTY", Is::Skipped, Is::Skipped, Is::Skipped, Is::Skipped},
      {"0 52 13 47.12 21 0 42.35 100.5", Is::Skipped, Is::Skipped, Is::Skipped, Is::Skipped},
      {"P;52,13,47.12\t21 0 42.35;7", Is::Point, Is::Point, Is::Point, Is::Point},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    WorkFolder folder;
    // The line between two good records, so that its place shows.
    const std::string text = Lines({"A 50 0 0 20 0 0 1", c.line, "Z 51 0 0 21 0 0 2"});
    for (const char* name : {"bl", "blh_e", "blh_n", "blh.grs"}) folder.Write(name, text);
    const SurveyData data = Read(folder);
    const Is expected[] = {c.bl, c.blhE, c.blhN, c.blhGrs};
    for (std::size_t k = 0; k < kSurveyPointFiles.size(); ++k) {
      const PointFile& file = data.points[k];
      SCOPED_TRACE(DataFileName(file.file));
      ASSERT_TRUE(file.present);
      EXPECT_TRUE(file.error.empty());
      switch (expected[k]) {
        case Is::Point:
          ASSERT_EQ(file.points.size(), 3u);
          EXPECT_EQ(file.points[1].name, "P");
          EXPECT_EQ(file.points[1].line, 2);
          EXPECT_EQ(file.records, (std::vector<int32_t>{0, 1, 2}));
          EXPECT_TRUE(file.badLines.empty());
          break;
        case Is::Bad:
          ASSERT_EQ(file.points.size(), 2u);
          EXPECT_EQ(file.records, (std::vector<int32_t>{0, kNoEntry, 1}));
          EXPECT_EQ(file.badLines, (std::vector<long>{2}));
          break;
        case Is::Skipped:
          ASSERT_EQ(file.points.size(), 2u);
          EXPECT_EQ(file.records, (std::vector<int32_t>{0, 1}));
          EXPECT_TRUE(file.badLines.empty());
          break;
      }
      EXPECT_EQ(file.points.back().name, "Z");
      EXPECT_EQ(file.points.back().line, 3);
    }
  }
}

TEST(SurveyPoints, PositionsAreTheDegreesOfTheRecord) {
  WorkFolder folder;
  folder.Write("bl", Lines({"NAGŁÓWEK", "", "W 52 13 47.12000  21  0 42.35000",
                            "S -1 30 0.5 -179 59 59.999", "M 48 75 0 13 -30 0"}));
  const SurveyData data = Read(folder);
  const PointFile& bl = data.Of(DataFileId::Bl);
  ASSERT_EQ(bl.points.size(), 3u);
  EXPECT_NEAR(bl.points[0].latitude, Degrees(52, 13, 47.12), 1e-12);
  EXPECT_NEAR(bl.points[0].longitude, Degrees(21, 0, 42.35), 1e-12);
  EXPECT_EQ(bl.points[0].line, 3);
  // Degrees, minutes and seconds are added as the tasks add them, whatever
  // their signs and ranges.
  EXPECT_NEAR(bl.points[1].latitude, -1 + 30 / 60.0 + 0.5 / 3600, 1e-12);
  EXPECT_NEAR(bl.points[1].longitude, -179 + 59 / 60.0 + 59.999 / 3600, 1e-12);
  EXPECT_NEAR(bl.points[2].latitude, 49.25, 1e-12);
  EXPECT_NEAR(bl.points[2].longitude, 12.5, 1e-12);
  // The files absent are told so.
  for (DataFileId id : {DataFileId::BlhE, DataFileId::BlhN, DataFileId::BlhGrs}) {
    EXPECT_FALSE(data.Of(id).present);
    EXPECT_TRUE(data.Of(id).points.empty());
  }
  EXPECT_FALSE(data.vectors.present);
  EXPECT_EQ(data.PointCount(), 3u);
}

TEST(SurveyPoints, NamesAreUtf8FromEitherEncodingAndCutAt16Characters) {
  WorkFolder folder;
  // Windows-1250: "Łódź", and a name of 20 characters.
  folder.Write("bl", Lines({"\xA3\xF3"
                            "d\x9F 51 45 33 19 27 26.4",
                            "ABCDEFGHIJKLMNOPQRST 50 0 0 20 0 0"}));
  // UTF-8 with its byte-order mark: "Świnoujście_Zdrój_Port", 22 characters.
  folder.Write("blh_n", "\xEF\xBB\xBF" + Lines({"Świnoujście_Zdrój_Port 53 54 37 14 14 51 2.5"}));
  const SurveyData data = Read(folder);
  const PointFile& bl = data.Of(DataFileId::Bl);
  ASSERT_EQ(bl.points.size(), 2u);
  EXPECT_EQ(bl.encoding.encoding, TextEncoding::Windows1250);
  EXPECT_EQ(bl.points[0].name, "Łódź");
  EXPECT_EQ(bl.points[1].name, "ABCDEFGHIJKLMNOP");
  const PointFile& blhN = data.Of(DataFileId::BlhN);
  ASSERT_EQ(blhN.points.size(), 1u);
  EXPECT_EQ(blhN.encoding.encoding, TextEncoding::Utf8);
  EXPECT_EQ(blhN.points[0].name, "Świnoujście_Zdró");
  EXPECT_EQ(blhN.points[0].line, 1);
}

// The ends of each vector as task 4 pairs them: a scan of blh.grs that stops
// at the first point by which both names have been seen, each end the last of
// its name up to there; a name absent from blh.grs leaves the vector without a
// position.  A vector record whose DH or weight is no number is bad.
TEST(SurveyPoints, VectorEndsArePairedAsTaskFourPairsThem) {
  WorkFolder folder;
  folder.Write("blh.grs", Lines({"WYKAZ",                    // no record
                                 "A 50 0 0 20 0 0 1",        // point 0
                                 "B 50 1 0 20 1 0 1",        // point 1
                                 "A 50 2 0 20 2 0 1",        // point 2
                                 "C 50 3 0 20 3 0 1",        // point 3
                                 "B 50 4 0 20 4 0 1",        // point 4
                                 "Łódź 50 5 0 20 5 0 1"}));  // point 5, UTF-8
  folder.Write("deltah.gps",
               // Windows-1250 vectors, one of them to "Łódź" of the UTF-8 point list.
               Lines({"NrI NrJ DH(elips) 1/w",  // bad: DH is no number
                      "----",                   // no record
                      "A B 1.5 0.001",          // stops at point 1: A is point 0
                      "B A 1.5 0.001",          // the same pair the other way
                      "C A 1.5 0.001",          // stops at point 3: A is point 2
                      "A C 1.5",                // bad: no weight
                      "C B 1.5 0.001",          // stops at point 3: B is point 1
                      "A A 1.5 0.001",          // the first A twice
                      "A X 1.5 0.001",          // X is nowhere
                      "\xA3\xF3"
                      "d\x9F A 2 0.001"}));
  const SurveyData data = Read(folder);
  const VectorFile& vectors = data.vectors;
  ASSERT_TRUE(vectors.present);
  ASSERT_TRUE(vectors.endsSought);
  EXPECT_EQ(vectors.badLines, (std::vector<long>{1, 6}));
  struct Ends {
    const char* from;
    const char* to;
    int32_t fromPoint, toPoint;
    long line;
  };
  const Ends expected[] = {
      {"A", "B", 0, 1, 3}, {"B", "A", 1, 0, 4},        {"C", "A", 3, 2, 5},     {"C", "B", 3, 1, 7},
      {"A", "A", 0, 0, 8}, {"A", "X", 0, kNoEntry, 9}, {"Łódź", "A", 5, 2, 10},
  };
  ASSERT_EQ(vectors.vectors.size(), std::size(expected));
  EXPECT_EQ(vectors.records, (std::vector<int32_t>{kNoEntry, 0, 1, 2, kNoEntry, 3, 4, 5, 6}));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(k);
    const SurveyVector& vector = vectors.vectors[k];
    EXPECT_EQ(vector.from, expected[k].from);
    EXPECT_EQ(vector.to, expected[k].to);
    EXPECT_EQ(vector.fromPoint, expected[k].fromPoint);
    EXPECT_EQ(vector.toPoint, expected[k].toPoint);
    EXPECT_EQ(vector.line, expected[k].line);
    EXPECT_EQ(vector.HasPosition(), expected[k].toPoint != kNoEntry);
  }
}

TEST(SurveyPoints, WithoutBlhGrsNoVectorHasAPosition) {
  WorkFolder folder;
  folder.Write("DELTAH.GPS", Lines({"A B 1.5 0.001"}));
  const SurveyData data = Read(folder);
  ASSERT_EQ(data.vectors.vectors.size(), 1u);
  EXPECT_FALSE(data.vectors.vectors[0].HasPosition());
  EXPECT_FALSE(data.Of(DataFileId::BlhGrs).present);
}

TEST(SurveyPoints, MorePointsThanTaskFourTakesPairNoVector) {
  WorkFolder folder;
  std::string points;
  for (int32_t k = 0; k <= kPointCapacity; ++k) {
    points += "P" + std::to_string(k) + " 50 0 " + std::to_string(k % 60) + " 20 0 0\r\n";
  }
  folder.Write("blh.grs", points);
  folder.Write("deltah.gps", Lines({"P1 P2 1 1"}));
  const SurveyData data = Read(folder);
  EXPECT_EQ(data.Of(DataFileId::BlhGrs).points.size(),
            static_cast<std::size_t>(kPointCapacity) + 1);
  EXPECT_FALSE(data.vectors.endsSought);
  ASSERT_EQ(data.vectors.vectors.size(), 1u);
  EXPECT_FALSE(data.vectors.vectors[0].HasPosition());
}

TEST(SurveyPoints, AFileThatCannotBeReadIsToldAndTheOthersAreRead) {
  WorkFolder folder;
  std::filesystem::create_directory(folder / "bl");  // a folder is no file: absent
  folder.Write("blh_e", Lines({"A 50 0 0 20 0 0 1"}));
  folder.Write("blh_n", Lines({"A 50 0 0 20 0 0 1"}));
  std::filesystem::permissions(folder / "blh_n", std::filesystem::perms::none);
  const SurveyData data = Read(folder);
  EXPECT_FALSE(data.Of(DataFileId::Bl).present);
  EXPECT_EQ(data.Of(DataFileId::BlhE).points.size(), 1u);
  const PointFile& blhN = data.Of(DataFileId::BlhN);
  EXPECT_TRUE(blhN.present);
  if (geteuid() != 0) {  // root reads it anyway
    EXPECT_FALSE(blhN.error.empty());
    EXPECT_TRUE(blhN.points.empty());
    EXPECT_TRUE(blhN.records.empty());
  }
}

TEST(SurveyPoints, ReadingStopsWhenAskedAndCountsTheBytesItRead) {
  WorkFolder folder;
  std::string points;
  for (int k = 0; k < 20000; ++k) points += "P 50 0 0 20 0 0\r\n";
  folder.Write("bl", points);
  folder.Write("deltah.gps", Lines({"A B 1 1"}));
  ReadControl control;
  ASSERT_TRUE(ReadSurveyData(folder.path(), control).has_value());
  EXPECT_EQ(SurveyBytes(folder.path()), static_cast<int64_t>(points.size() + 9));
  EXPECT_EQ(control.BytesRead(), SurveyBytes(folder.path()));

  ReadControl stopped;
  stopped.Stop();
  EXPECT_FALSE(ReadSurveyData(folder.path(), stopped).has_value());
}

}  // namespace
}  // namespace qv
