// The results of a run read back for the map: after a real run on the plane
// model every point and vector gets the value its task computed (checked
// against N worked out by hand), the points outside the area and the vectors
// without a position are told, and result files that no longer answer their
// inputs record for record are not taken.
#include "compute/readback/run_results.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "compute/readback/read_control.h"
#include "compute/readback/survey_points.h"
#include "run_fixture.h"
#include "work_folder.h"

namespace qv {
namespace {

using test::Lines;
using test::PlaneN;
using test::WorkFolder;

// Inside the plane model (48°–56° N, 13°–25° E) but for "Daleko" (47°30′ N).
const test::PointText kWarszawa{"Warszawa", 52, 13, "47.12", 21, 0, "42.35"};
// Kraków and Gdańsk have letters that differ between UTF-8 and Windows-1250, so the tests also
// cover reading names back in either encoding.
const test::PointText kKrakow{"Kraków", 50, 3, "41.5", 19, 56, "18.02"};
const test::PointText kGdansk{"Gdańsk", 54, 21, "7.8", 18, 38, "44.6"};
// B is 47°30′, so GridX gives (47.5 − 48)·100 = −50, a grid row before the first one.
const test::PointText kDaleko{"Daleko", 47, 30, "0", 19, 0, "0"};

std::string Win1250(const std::string& utf8) {
  // The optional is dereferenced directly, so only text that Windows-1250 can hold is passed here;
  // Ω1 is therefore written straight in UTF-8. The false adds no byte-order mark.
  return *EncodeFileText(utf8, {TextEncoding::Windows1250, false});
}

class RunResultsTest : public ::testing::Test {
 protected:
  // bl holds a header line, a bad record ("4O" has a letter O in the minutes), a point outside the
  // area and two good points. In blh_e, Kraków's height "wys" is no number, so that record is
  // dropped.
  void SetUp() override {
    folder_.WriteModel(test::Plane);
    folder_.Write("bl", Win1250(Lines({"PUNKTY", kWarszawa.Line(), "Zły 50 4O 0 20 0 0",
                                       kDaleko.Line(), kKrakow.Line()})));
    folder_.Write("blh_e", Win1250(Lines({kGdansk.Line() + " 100.5", kDaleko.Line() + " 7",
                                          kKrakow.Line() + " wys"})));
    // UTF-8 with its byte-order mark.
    folder_.Write("blh_n",
                  "\xEF\xBB\xBF" + Lines({kKrakow.Line() + " 250.25", kGdansk.Line() + " 3"}));
    // blh.grs in UTF-8 with a name Windows-1250 cannot hold, outside the area;
    // deltah.gps in Windows-1250.
    folder_.Write("blh.grs",
                  Lines({"WYKAZ", kWarszawa.Line() + " 1", kDaleko.Line() + " 1",
                         "Ω1 47 0 0 20 0 0 1", kKrakow.Line() + " 1", kGdansk.Line() + " 1"}));
    // After the header line come four vectors: the third ends at Daleko, outside the area, and the
    // fourth at "Brak", which blh.grs does not list.
    folder_.Write("deltah.gps", Win1250(Lines({"NrI NrJ DH 1/w", "Warszawa Kraków 12.5 0.001",
                                               "Kraków Gdańsk -3.25 0.002",
                                               "Warszawa Daleko 1 0.001", "Gdańsk Brak 1 1"})));
  }

  RunResults Results() const {
    // Reads the survey first, because run results are matched against its records; the survey is
    // kept in survey_ so tests can look up point names.
    ReadControl control;
    std::optional<SurveyData> survey = ReadSurveyData(folder_.path(), control);
    EXPECT_TRUE(survey.has_value());
    survey_ = *survey;
    std::optional<RunResults> results = ReadRunResults(folder_.path(), survey_, control);
    EXPECT_TRUE(results.has_value());
    // When reading fails, the failed expectation above is recorded and an empty RunResults is
    // returned, so the test goes on.
    return results ? *results : RunResults{};
  }

  const FileResults& Of(const RunResults& results, DataFileId input) const {
    // Results are indexed by input file, through SurveyPointFileIndex, and not by result file.
    return results.points[SurveyPointFileIndex(input)];
  }

  WorkFolder folder_;
  mutable SurveyData survey_;
};

double Value(const ResultEntry& entry) {
  EXPECT_EQ(entry.kind, ResultKind::Value);
  // A wrong kind fails the check and gives 0, so the nearness check that follows fails as well.
  return entry.kind == ResultKind::Value ? std::stod(entry.value) : 0;
}

TEST_F(RunResultsTest, EveryPointAndVectorGetsWhatTheRunComputedForIt) {
  test::RunIn(folder_, Frame::ETRF2000);
  const RunResults results = Results();

  const FileResults& bln = Of(results, DataFileId::Bl);
  EXPECT_EQ(bln.result, DataFileId::Bln);
  ASSERT_EQ(bln.state, ResultFileState::Current);
  // One entry per valid record: the header and "Zły" give none.
  ASSERT_EQ(bln.entries.size(), 3u);  // Warszawa, Daleko, Kraków; "Zły" is bad
  EXPECT_NEAR(Value(bln.entries[0]), PlaneN(kWarszawa.B(), kWarszawa.L()), 0.6e-4);
  EXPECT_EQ(bln.entries[1].kind, ResultKind::OutOfArea);
  EXPECT_NEAR(Value(bln.entries[2]), PlaneN(kKrakow.B(), kKrakow.L()), 0.6e-4);

  // Gives height minus N. For Gdańsk, GridX is 635.21667 and GridY is 564.57222, so N = 30 +
  // 0.01·1199.78889 = 41.99789 m and the entry is 100.5 − 41.99789 = 58.50211.
  const FileResults& blhN1 = Of(results, DataFileId::BlhE);
  EXPECT_EQ(blhN1.result, DataFileId::BlhN1);
  ASSERT_EQ(blhN1.state, ResultFileState::Current);
  ASSERT_EQ(blhN1.entries.size(), 2u);  // Kraków's height is no number
  EXPECT_NEAR(Value(blhN1.entries[0]), 100.5 - PlaneN(kGdansk.B(), kGdansk.L()), 0.6e-4);
  EXPECT_EQ(blhN1.entries[1].kind, ResultKind::OutOfArea);

  const FileResults& blhE1 = Of(results, DataFileId::BlhN);
  EXPECT_EQ(blhE1.result, DataFileId::BlhE1);
  ASSERT_EQ(blhE1.state, ResultFileState::Current);
  ASSERT_EQ(blhE1.entries.size(), 2u);
  // For blh_n the result is height plus N, the reverse of blh_e.
  EXPECT_NEAR(Value(blhE1.entries[0]), 250.25 + PlaneN(kKrakow.B(), kKrakow.L()), 0.6e-4);
  EXPECT_NEAR(Value(blhE1.entries[1]), 3 + PlaneN(kGdansk.B(), kGdansk.L()), 0.6e-4);

  // blh.grs: the points outside, Ω1 among them as deltah1 writes it ("?1").
  const FileResults& grs = Of(results, DataFileId::BlhGrs);
  EXPECT_EQ(grs.result, DataFileId::Deltah1);
  ASSERT_EQ(grs.state, ResultFileState::Current);
  // Five entries for Warszawa, Daleko, Ω1, Kraków and Gdańsk; the header "WYKAZ" is no record.
  // Points inside get None, since task 4 gives a point no value of its own.
  ASSERT_EQ(grs.entries.size(), 5u);
  const ResultKind grsKinds[] = {ResultKind::None, ResultKind::OutOfArea, ResultKind::OutOfArea,
                                 ResultKind::None, ResultKind::None};
  for (std::size_t k = 0; k < std::size(grsKinds); ++k) {
    EXPECT_EQ(grs.entries[k].kind, grsKinds[k]) << survey_.Of(DataFileId::BlhGrs).points[k].name;
  }

  // dH = DH + N(I) − N(J); a point outside or absent leaves the vector
  // without a position.
  ASSERT_EQ(results.vectors.size(), 4u);
  // The vector tolerance is ten times tighter than the points' tolerance.
  EXPECT_NEAR(Value(results.vectors[0]),
              12.5 + PlaneN(kWarszawa.B(), kWarszawa.L()) - PlaneN(kKrakow.B(), kKrakow.L()),
              0.6e-5);
  EXPECT_NEAR(Value(results.vectors[1]),
              -3.25 + PlaneN(kKrakow.B(), kKrakow.L()) - PlaneN(kGdansk.B(), kGdansk.L()), 0.6e-5);
  EXPECT_EQ(results.vectors[2].kind, ResultKind::NoPosition);
  EXPECT_EQ(results.vectors[3].kind, ResultKind::NoPosition);
}

// Before any run every result file is Absent with no entries, and there are no vectors.
TEST_F(RunResultsTest, NothingBeforeARun) {
  const RunResults results = Results();
  for (const FileResults& file : results.points) {
    EXPECT_EQ(file.state, ResultFileState::Absent) << DataFileName(file.result);
    EXPECT_TRUE(file.entries.empty());
  }
  EXPECT_TRUE(results.vectors.empty());
}

// What happens to the folder after the run, and the state of the result file
// of `input` that follows; the other result files stay Current.
struct ChangeCase {
  const char* what;
  DataFileId input;
  std::function<void(const WorkFolder&)> change;
  ResultFileState state;
};

void Append(const WorkFolder& folder, const std::string& name, const std::string& text) {
  folder.Write(name, folder.Read(name) + text);
}

// Searching back from size − 3 skips the final CR LF: for "a\r\nb\r\n" it finds the one at 1 and
// erases from 3, leaving "a\r\n".
void DropLastLine(const WorkFolder& folder, const std::string& name) {
  std::string text = folder.Read(name);
  text.erase(text.rfind("\r\n", text.size() - 3) + 2);
  folder.Write(name, text);
}

// Only the first match is replaced. A failed ASSERT returns from this helper and leaves the file
// as it was.
void Replace(const WorkFolder& folder, const std::string& name, const std::string& from,
             const std::string& to) {
  std::string text = folder.Read(name);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  folder.Write(name, text.replace(at, from.size(), to));
}

// Moves the file's own write time kInputLaterAllowanceSeconds + 1 seconds later, which the reader
// is expected to report as Older.
void WriteLater(const WorkFolder& folder, const std::string& name) {
  const auto result = std::filesystem::last_write_time(folder / name);
  std::filesystem::last_write_time(folder / name,
                                   result + std::chrono::seconds(kInputLaterAllowanceSeconds + 1));
}

TEST_F(RunResultsTest, ResultFilesThatNoLongerAnswerTheirInputsAreNotTaken) {
  // Positions and bad records count as well as names, so a moved point or a mended record gives
  // Different. A line that is no record, such as one named "0", leaves bl Current.
  const ChangeCase cases[] = {
      {"a name changed in bl", DataFileId::Bl,
       [](const WorkFolder& f) { Replace(f, "bl", "Warszawa", "Warszawa2"); },
       ResultFileState::Different},
      {"a point moved in bl under its name", DataFileId::Bl,
       [](const WorkFolder& f) { Replace(f, "bl", "47.12", "47.13"); }, ResultFileState::Different},
      {"a bad record of bl mended", DataFileId::Bl,
       [](const WorkFolder& f) { Replace(f, "bl", "4O", "40"); }, ResultFileState::Different},
      {"a record added to bl", DataFileId::Bl,
       [](const WorkFolder& f) { Append(f, "bl", "Nowy 50 0 0 20 0 0\r\n"); },
       ResultFileState::Different},
      {"a line that is no record added to bl", DataFileId::Bl,
       [](const WorkFolder& f) { Append(f, "bl", "uwaga\r\n0 50 0 0 20 0 0\r\n"); },
       ResultFileState::Current},
      {"bln cut short", DataFileId::Bl, [](const WorkFolder& f) { DropLastLine(f, "bln"); },
       ResultFileState::Different},
      {"a line added to bln", DataFileId::Bl,
       [](const WorkFolder& f) {
         Append(f, "bln", "Nowy *** punkt poza obszarem dopuszczalnym (1)\r\n");
       },
       ResultFileState::Different},
      {"bl written later than bln", DataFileId::Bl,
       [](const WorkFolder& f) { WriteLater(f, "bl"); }, ResultFileState::Older},
      {"bln removed", DataFileId::Bl,
       [](const WorkFolder& f) { std::filesystem::remove(f / "bln"); }, ResultFileState::Absent},
      {"bl removed", DataFileId::Bl, [](const WorkFolder& f) { std::filesystem::remove(f / "bl"); },
       ResultFileState::Absent},
      {"a vector's end renamed", DataFileId::BlhGrs,
       [](const WorkFolder& f) {
         Replace(f, "deltah.gps", Win1250("Kraków Gdańsk"), Win1250("Kraków Gdynia"));
       },
       ResultFileState::Different},
      {"a vector added", DataFileId::BlhGrs,
       [](const WorkFolder& f) { Append(f, "deltah.gps", Win1250("Gdańsk Kraków 1 1\r\n")); },
       ResultFileState::Different},
      {"deltah1 without its end line", DataFileId::BlhGrs,
       [](const WorkFolder& f) { DropLastLine(f, "deltah1"); }, ResultFileState::Different},
      {"a point outside renamed in blh.grs", DataFileId::BlhGrs,
       [](const WorkFolder& f) { Replace(f, "blh.grs", "Daleko", "Dalej"); },
       ResultFileState::Different},
      {"blh.grs written later than deltah1", DataFileId::BlhGrs,
       [](const WorkFolder& f) { WriteLater(f, "blh.grs"); }, ResultFileState::Older},
      {"deltah.gps written later than deltah1", DataFileId::BlhGrs,
       [](const WorkFolder& f) { WriteLater(f, "deltah.gps"); }, ResultFileState::Older},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewrites the model and the five inputs that the previous case changed or removed; the run
    // then rewrites every result.
    SetUp();
    test::RunIn(folder_, Frame::ETRF2000);
    c.change(folder_);
    const RunResults results = Results();
    for (DataFileId input : kSurveyPointFiles) {
      const FileResults& file = Of(results, input);
      const ResultFileState expected = input == c.input ? c.state : ResultFileState::Current;
      EXPECT_EQ(file.state, expected) << DataFileName(input);
      // A result file has entries exactly when it is Current.
      EXPECT_EQ(file.entries.empty(), expected != ResultFileState::Current) << DataFileName(input);
    }
    // Vectors are dropped only when deltah1 stops being Current.
    EXPECT_EQ(results.vectors.empty(),
              c.input == DataFileId::BlhGrs && c.state != ResultFileState::Current);
  }
}

TEST_F(RunResultsTest, ABadRecordOfBlhGrsLeavesEveryVectorUncomputed) {
  // Added after Gdańsk, so the earlier entries keep their places: entries[1] is still Daleko.
  Append(folder_, "blh.grs", "Zły 50 4O 0 20 0 0 1\r\n");
  test::RunIn(folder_, Frame::ETRF2000);
  const RunResults results = Results();
  const FileResults& grs = Of(results, DataFileId::BlhGrs);
  ASSERT_EQ(grs.state, ResultFileState::Current);
  EXPECT_EQ(grs.entries[1].kind, ResultKind::OutOfArea);
  ASSERT_EQ(results.vectors.size(), 4u);
  for (const ResultEntry& vector : results.vectors) {
    // Every vector, even the ones with no position, reports NotComputed once blh.grs has a bad
    // record.
    EXPECT_EQ(vector.kind, ResultKind::NotComputed);
  }
}

TEST_F(RunResultsTest, ReadingStopsWhenAsked) {
  std::string points;
  for (int k = 0; k < 10000; ++k) points += kKrakow.Line() + "\r\n";
  folder_.Write("bl", points);
  test::RunIn(folder_, Frame::ETRF2000, test::OnlyTask(1));
  ReadControl control;
  const std::optional<SurveyData> survey = ReadSurveyData(folder_.path(), control);
  ASSERT_TRUE(survey.has_value());
  // Stop comes after the survey is read, so only ReadRunResults sees it and returns nothing.
  control.Stop();
  EXPECT_FALSE(ReadRunResults(folder_.path(), *survey, control).has_value());
}

}  // namespace
}  // namespace qv
