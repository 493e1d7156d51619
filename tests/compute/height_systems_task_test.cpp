// Task 6, heights from one system into the other, run on a work folder: the
// converted heights against PROJ's cct running the two vertical grid shifts
// (both ways, every point), the lines of points that cannot be converted, the
// files' encoding as tasks 1 to 3 keep it, the same bytes on any number of
// threads and in either frame, and a missing model of the pair refused before
// any result is made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "../frames/cct_tool.h"
#include "compute/run.h"
#include "official_pair.h"
#include "recording_host.h"
#include "work_folder.h"

namespace qv {
namespace {

using test::WorkFolder;

using test::OfficialModel;
using test::OfficialPair;

struct Task6Run {
  RunOutcome outcome;
  std::vector<std::string> calls;
};

// Runs one computation on the folder with the geoid model and the given pair of height-shift
// grids. Unless everyTask is set, every task is unticked and only task 6 is ticked. The grid is
// static, so every call of RunTask6 shares one ModelGrid. The host's recorded calls are returned
// with the outcome so tests can count marks and read messages.
Task6Run RunTask6(const WorkFolder& folder, Frame frame = Frame::ETRF2000, int threads = 0,
             const HeightShiftFiles& pair = OfficialPair(), bool everyTask = false) {
  static ModelGrid grid;
  test::RecordingHost host;
  RunRequest request;
  request.workFolder = folder.path();
  request.frame = frame;
  request.modelPath = OfficialModel("pl_gugik_geoid2021-PL-EVRF2007-NH.tif");
  request.heightShift = pair;
  request.threads = threads;
  if (!everyTask) {
    // Clears every tick before setting task 6's; kHeightSystemsTask counts from 1, so its slot is
    // one less.
    request.taskEnabled = {};
    request.taskEnabled[kHeightSystemsTask - 1] = true;
  }
  const RunOutcome outcome = RunComputation(request, host, grid);
  return {outcome, host.calls};
}

// "52 13 47.12000": degrees, minutes and seconds (5 decimals, as the result
// lines write them) of an angle in 0.00001″.
std::string Dms(long long units) {
  // Units are 0.00001″. For 52°13′47.12″ = 188027.12″ = 18802712000 units, the pieces are 52, 3133
  // % 60 = 13, 188027 % 60 = 47 and 12000, which gives "52 13 47.12000".
  const long long perSecond = 100000;
  char text[48];
  std::snprintf(text, sizeof text, "%lld %lld %lld.%05lld", units / (3600 * perSecond),
                units / (60 * perSecond) % 60, units / perSecond % 60, units % perSecond);
  return text;
}

struct Point {
  std::string name;
  long long B, L;  // 0.00001″
  std::string H;   // metres as written
  std::string Line() const { return name + " " + Dms(B) + " " + Dms(L) + " " + H; }
};

std::vector<Point> RandomPoints(int count, unsigned seed) {
  std::mt19937_64 random(seed);
  // B spans 48.9° to 55.0°, L spans 13.9° to 24.3° and heights span −5 m to 1600 m in millimetres.
  // The cct test expects this box to give both converted and refused points.
  const long long perDegree = 3600LL * 100000;
  std::uniform_int_distribution<long long> B(489 * perDegree / 10, 550 * perDegree / 10);
  std::uniform_int_distribution<long long> L(139 * perDegree / 10, 243 * perDegree / 10);
  std::uniform_int_distribution<int> mm(-5000, 1600000);
  std::vector<Point> points;
  for (int k = 0; k < count; ++k) {
    char h[32];
    const int millimetres = mm(random);
    // Splits the absolute millimetres and puts the sign in front, so −1234 becomes "-1.234" and −5
    // becomes "-0.005".
    std::snprintf(h, sizeof h, "%s%d.%03d", millimetres < 0 ? "-" : "", std::abs(millimetres) / 1000,
                  std::abs(millimetres) % 1000);
    // A braced list evaluates its elements left to right, so B is always drawn before L and a seed
    // gives the same points with any compiler.
    points.push_back({"P" + std::to_string(k + 1), B(random), L(random), h});
  }
  return points;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Splits at CRLF only. A last piece without an ending is kept, and a closing CRLF adds no empty
  // line.
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

const std::string kOutOfArea = " *** punkt poza obszarem dopuszczalnym (6)";

class Task6AgainstCct : public ::testing::TestWithParam<HeightSystem> {};

TEST_P(Task6AgainstCct, ConvertsEveryPointAsTheTwoGridShiftsDo) {
  ASSERT_TRUE(test::CctInstalled()) << "cct (proj-bin) is part of the project's set-up";
  const HeightSystem from = GetParam();
  // The direction chooses the input and output names, the seed and whether cct runs the pipeline
  // inversely.
  const bool kron = from == HeightSystem::Kron86;
  const std::vector<Point> points = RandomPoints(3000, kron ? 61 : 62);
  WorkFolder folder;
  std::string input;
  std::vector<std::string> cctLines;
  for (const Point& p : points) {
    input += p.Line() + "\r\n";
    char line[96];
    // cct reads longitude before latitude, in degrees; one degree is 360000000 units of 0.00001″.
    std::snprintf(line, sizeof line, "%.12Lf %.12Lf %s", p.L / 360000000.0L, p.B / 360000000.0L,
                  p.H.c_str());
    cctLines.push_back(line);
  }
  folder.Write(kron ? "hn_kron86" : "hn_evrf2007", input);
  ASSERT_EQ(RunTask6(folder).outcome, RunOutcome::Completed);
  const std::vector<std::string> result = Lines(folder.Read(kron ? "hn_evrf2007.1" : "hn_kron86.1"));
  ASSERT_EQ(result.size(), points.size());

  // The forward pipeline adds the KRON86 grid's value and subtracts the EVRF2007 grid's. The test
  // treats its result as the EVRF2007 height, and "-I" runs it backwards for EVRF2007 input.
  const std::string pipeline =
      std::string(kron ? "" : "-I ") + "-d 8 +proj=pipeline +step +proj=vgridshift +grids=" +
      OfficialPair().kron86 + " +multiplier=1 +step +proj=vgridshift +grids=" + OfficialPair().evrf2007 +
      " +multiplier=-1";
  // An entry is empty where cct gives no height for the point.
  const auto reference = test::RunCctHeights(pipeline, cctLines);
  const std::string given(HeightSystemName(from)), other(HeightSystemName(OtherHeightSystem(from)));
  int converted = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    SCOPED_TRACE(points[k].Line());
    // Refusals are skipped here; the second loop requires one wherever cct has no height.
    if (result[k] == points[k].name + kOutOfArea) continue;  // checked below where cct has one
    const std::vector<std::string> w = Words(result[k]);
    // The 13 words are the name, three of B, three of L, the given height, the shift, the
    // converted height and "given => other".
    ASSERT_EQ(w.size(), 13u) << result[k];
    EXPECT_EQ(w[0] + " " + w[1] + " " + w[2] + " " + w[3] + " " + w[4] + " " + w[5] + " " + w[6],
              points[k].name + " " + Dms(points[k].B) + " " + Dms(points[k].L));
    EXPECT_DOUBLE_EQ(std::stod(w[7]), std::stod(points[k].H));
    EXPECT_EQ(w[10] + " " + w[11] + " " + w[12], given + " => " + other);
    ASSERT_TRUE(reference[k].has_value()) << "converted where cct has no height: " << result[k];
    // Four decimals: the rounding's half unit and the agreement of the grids.
    EXPECT_NEAR(std::stold(w[9]), *reference[k], 0.00005L + 5e-6L) << result[k];
    // The sign is chosen so that w[8] is always H(EVRF2007) − H(KRON86), whichever system was
    // given.
    const long double shift = kron ? *reference[k] - std::stold(points[k].H)
                                   : std::stold(points[k].H) - *reference[k];
    EXPECT_NEAR(std::stold(w[8]), shift, 0.00005L + 5e-6L) << result[k];
    ++converted;
  }
  // Both bounds make sure the 3000 points exercise conversion and refusal alike.
  EXPECT_GT(converted, 1500);
  int refused = 0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (!reference[k]) {
      EXPECT_EQ(result[k], points[k].name + kOutOfArea);
      ++refused;
    }
  }
  EXPECT_GT(refused, 200);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Task6AgainstCct,
                         ::testing::Values(HeightSystem::Kron86, HeightSystem::Evrf2007),
                         [](const auto& info) {
                           return info.param == HeightSystem::Kron86 ? "FromKron86"
                                                                     : "FromEvrf2007";
                         });

// The records the task cannot convert, in a file of tasks 1 to 3's layout.
TEST(Task6, WritesBadRecordsAndPointsOutsideAsTheOtherTasksDo) {
  // One good record, one without a height, one with a letter in its height, one with a bad
  // latitude and two points outside the grids.
  WorkFolder folder;
  folder.Write("hn_kron86",
               "Warszawa 52 13 47.12 21 0 42.35 110.214\r\n"
               "BezWysokosci 52 13 47.12 21 0 42.35\r\n"
               "ZlaWysokosc 52 13 47.12 21 0 42.35 1l0.214\r\n"
               "ZlaSzerokosc 5x 13 47.12 21 0 42.35 110.214\r\n"
               "Madryt 40 25 0 3 42 0 650.0\r\n"
               "Baltyk 55 30 0 18 0 0 0.0\r\n");
  ASSERT_EQ(RunTask6(folder).outcome, RunOutcome::Completed);
  const std::vector<std::string> lines = Lines(folder.Read("hn_evrf2007.1"));
  ASSERT_EQ(lines.size(), 6u);
  const std::vector<std::string> warszawa = Words(lines[0]);
  ASSERT_EQ(warszawa.size(), 13u);
  // The given height is echoed with four decimals.
  EXPECT_EQ(warszawa[7], "110.2140");
  // H(EVRF2007) − H(KRON86) is ΔH, 0.13–0.21 m over Poland.
  EXPECT_NEAR(std::stod(warszawa[9]) - 110.214, std::stod(warszawa[8]), 0.00011);
  EXPECT_GT(std::stod(warszawa[8]), 0.13);
  EXPECT_LT(std::stod(warszawa[8]), 0.21);
  // The literal is split so the 'd' is not read as part of the preceding \x escape.
  const std::string bad = "*** B\xB3\xEA" "dny rekord: ";
  EXPECT_EQ(lines[1], bad + "BezWysokosci 52 13 47.12 21 0 42.35");
  EXPECT_EQ(lines[2], bad + "ZlaWysokosc 52 13 47.12 21 0 42.35 1l0.214");
  EXPECT_EQ(lines[3], bad + "ZlaSzerokosc 5x 13 47.12 21 0 42.35 110.214");
  EXPECT_EQ(lines[4], "Madryt" + kOutOfArea);
  EXPECT_EQ(lines[5], "Baltyk" + kOutOfArea);
}

// Whatever tasks 1 to 3 keep of their input (encoding, byte-order mark, line
// ends), task 6 keeps too: the same points given to task 3 and to task 6
// begin and end their lines alike.
TEST(Task6, KeepsTheInputsEncodingAsTask3Does) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string utf8Name = "\xC5\x81\xC3\xB3" "d\xC5\xBA";  // Łódź
  const std::string cp1250Name = "\xA3\xF3" "d\x9F";
  const Case cases[] = {
      {"UTF-8 with a byte-order mark",
       "\xEF\xBB\xBF" + utf8Name + " 51 46 0 19 27 0 200.5\r\nP2 52 0 0 21 0 0 1.0\r\n"},
      {"UTF-8 without", utf8Name + " 51 46 0 19 27 0 200.5\nP2 52 0 0 21 0 0 1.0\n"},
      {"Windows-1250", cp1250Name + " 51 46 0 19 27 0 200.5\r\nP2 52 0 0 21 0 0 1.0\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    folder.Write("hn_evrf2007", c.bytes);
    // The same bytes go to task 3's input, and everyTask ticks task 3 too, so blh_e.1 can be
    // compared with hn_kron86.1.
    folder.Write("blh_n", c.bytes);
    ASSERT_EQ(RunTask6(folder, Frame::ETRF2000, 0, OfficialPair(), true).outcome, RunOutcome::Completed);
    const std::string task3 = folder.Read("blh_e.1"), task6 = folder.Read("hn_kron86.1");
    // Takes the first four bytes of the name after any byte-order mark and finds them in each
    // output. What precedes them, a mark or nothing, must match between the two outputs.
    const std::size_t name3 = task3.find(c.bytes.substr(c.bytes.find_first_not_of("\xEF\xBB\xBF"), 4));
    const std::size_t name6 = task6.find(c.bytes.substr(c.bytes.find_first_not_of("\xEF\xBB\xBF"), 4));
    ASSERT_NE(name3, std::string::npos);
    ASSERT_NE(name6, std::string::npos);
    EXPECT_EQ(task6.substr(0, name6), task3.substr(0, name3)) << "what begins the file";
    EXPECT_EQ(Lines(task6).size(), Lines(task3).size());
    // The last two bytes show the line ending, CRLF or LF, of each output.
    EXPECT_EQ(task6.substr(task6.size() - 2), task3.substr(task3.size() - 2));
  }
}

// The task reads no frame and computes each record alone.
TEST(Task6, GivesTheSameBytesInEitherFrameAndOnAnyNumberOfThreads) {
  std::string input;
  // The same 20000 lines feed both inputs, so each run converts both ways.
  for (const Point& p : RandomPoints(20000, 5)) input += p.Line() + "\r\n";
  std::string first;
  for (const Frame frame : {Frame::ETRF2000, Frame::ETRF89}) {
    for (const int threads : {1, 2, 7}) {
      SCOPED_TRACE(threads);
      WorkFolder folder;
      folder.Write("hn_kron86", input);
      folder.Write("hn_evrf2007", input);
      ASSERT_EQ(RunTask6(folder, frame, threads).outcome, RunOutcome::Completed);
      const std::string both = folder.Read("hn_evrf2007.1") + folder.Read("hn_kron86.1");
      // The first run's output is the reference for all six combinations of frame and thread
      // count.
      if (first.empty()) first = both;
      EXPECT_TRUE(both == first);
    }
  }
}

// Each input gives its own result and marks only it; a task left unticked,
// or a file missing, writes nothing.
TEST(Task6, ConvertsTheInputsPresentAndOnlyWhenTicked) {
  WorkFolder folder;
  // The input's name is given in capitals; it is still found and converted to hn_kron86.1.
  folder.Write("HN_EVRF2007", "P 52 0 0 21 0 0 100.0\r\n");
  const Task6Run run = RunTask6(folder);
  ASSERT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_TRUE(folder.Exists("hn_kron86.1"));
  EXPECT_FALSE(folder.Exists("hn_evrf2007.1"));
  // The host records a mark as "mark " followed by the file's id. Exactly one mark is expected,
  // and it must be hn_kron86.1's.
  const std::string mark = "mark " + std::to_string(static_cast<int>(DataFileId::HnKron86_1));
  EXPECT_EQ(std::count(run.calls.begin(), run.calls.end(), mark), 1);
  EXPECT_EQ(std::count_if(run.calls.begin(), run.calls.end(),
                          [](const std::string& c) { return c.starts_with("mark "); }),
            1);

  WorkFolder unticked;
  unticked.Write("hn_kron86", "P 52 0 0 21 0 0 100.0\r\n");
  // The request is built by hand so that task 6's tick can be set false. Frame and threads keep
  // RunRequest's defaults.
  static ModelGrid grid;
  test::RecordingHost host;
  RunRequest request;
  request.workFolder = unticked.path();
  request.modelPath = OfficialModel("pl_gugik_geoid2021-PL-EVRF2007-NH.tif");
  request.heightShift = OfficialPair();
  request.taskEnabled[kHeightSystemsTask - 1] = false;
  EXPECT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  EXPECT_FALSE(unticked.Exists("hn_evrf2007.1"));
}

// Without either model of the pair nothing is converted, and the results of
// an earlier run stay as they were.
TEST(Task6, RefusesToRunWithoutThePairBeforeAnyResultIsMade) {
  // Each pair leaves one model's path empty.
  const HeightShiftFiles missingKron{"", OfficialPair().evrf2007};
  const HeightShiftFiles missingEvrf{OfficialPair().kron86, ""};
  for (const HeightShiftFiles& pair : {missingKron, missingEvrf}) {
    WorkFolder folder;
    folder.Write("hn_kron86", "P 52 0 0 21 0 0 100.0\r\n");
    // The earlier result and task 5's "bl" input show whether anything was written. With everyTask
    // set, the refusal must come before any task makes its output.
    folder.Write("hn_evrf2007.1", "earlier\r\n");
    folder.Write("bl", "P 52 0 0 21 0 0\r\n");
    const Task6Run run = RunTask6(folder, Frame::ETRF2000, 0, pair, true);
    EXPECT_EQ(run.outcome, RunOutcome::FileError);
    // The host's last message must name the missing model's file.
    const std::string missing(pair.kron86.empty() ? kKron86ShiftFile : kEvrf2007ShiftFile);
    ASSERT_FALSE(run.calls.empty());
    EXPECT_NE(run.calls.back().find(missing), std::string::npos) << run.calls.back();
    EXPECT_EQ(folder.Read("hn_evrf2007.1"), "earlier\r\n");
    EXPECT_FALSE(folder.Exists("bln"));
  }
}

}  // namespace
}  // namespace qv
