// For positions in degrees, minutes and seconds quavelor-eval writes the same
// digits as the result files of tasks 1, 2 and 3 for the same records in the
// same frame: the tasks run through the run driver on a temporary folder, the
// command through a pipe, on a table of points with edge cells and points
// outside the area, and on the program's own bl file.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "compute/recording_host.h"
#include "compute/run.h"
#include "compute/work_folder.h"
#include "eval_process.h"

namespace qv::test {
namespace {

struct Point {
  const char* lat;  // degrees minutes seconds, blank-separated
  const char* lon;
};

// Interior points, the cells without deflection at every edge (rows 798, 799,
// columns 0, 1, 1198, 1199), the strips beyond the edges and points outside.
const Point kPoints[] = {
    {"52 15 30.12345", "21 0 45"}, {"52 0 0", "19 0 0"},
    {"50 30 17.777", "16 12 0.5"}, {"49 0 0.00001", "23 59 59.99999"},
    {"54 20 11", "18 40 3.3"},     {"48 1 30", "13 1 30"},
    {"48 0 0", "13 0 0"},          {"55 58 30", "19 0 0"},
    {"55 59 0", "19 0 0"},         {"55 59 30", "19 0 0"},
    {"56 0 0", "19 0 0"},          {"56 0 30", "19 0 0"},
    {"56 0 40", "19 0 0"},         {"47 59 50", "19 0 0"},
    {"47 59 20", "19 0 0"},        {"52 0 0", "13 0 30"},
    {"52 0 0", "13 0 40"},         {"52 0 0", "24 58 30"},
    {"52 0 0", "24 59 0"},         {"52 0 0", "24 59 30"},
    {"52 0 0", "25 0 0"},          {"52 0 0", "25 0 18"},
    {"52 0 0", "25 0 40"},         {"52 0 0", "12 59 50"},
    {"52 0 0", "12 59 20"},        {"48 1 12", "24 58 48.5"},
    {"55 58 59.9", "13 1 1.1"},
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "52 15 30.12" -> "52:15:30.12".
std::string Colons(std::string dms) {
  for (char& c : dms) {
    if (c == ' ') c = ':';
  }
  return dms;
}

// The deflection of a task line ("KSI = 1.23["] ETA = ...") as "1.23 -2.34",
// or "*** ***".
std::string DeflectionOf(const std::vector<std::string>& w, size_t ksiWord) {
  auto value = [](std::string s) {
    const size_t mark = s.find("[\"]");
    return mark == std::string::npos ? s : s.substr(0, mark);
  };
  const bool none = w.at(ksiWord + 2) == "***";
  const size_t etaWord = ksiWord + (none ? 6 : 5);
  return value(w.at(ksiWord + 2)) + " " + value(w.at(etaWord));
}

class SameDigits : public ::testing::TestWithParam<Frame> {};

TEST_P(SameDigits, AsTasksOneTwoThree) {
  const Frame runFrame = GetParam();
  const std::string frame = runFrame == Frame::ETRF89 ? "89" : "2000";
  WorkFolder folder;
  folder.WriteModel(Rugged);
  std::string bl, blhE, blhN, evalInput, evalHeights;
  int k = 0;
  for (const Point& p : kPoints) {
    const std::string name = "P" + std::to_string(++k);
    const std::string position = std::string(p.lat) + " " + p.lon;
    const std::string He = std::to_string(100 + k) + ".12345";
    bl += name + " " + position + "\r\n";
    blhE += name + " " + position + " " + He + "\r\n";
    blhN += name + " " + position + " " + He + "\r\n";
    evalInput += name + " " + Colons(p.lat) + " " + Colons(p.lon) + "\n";
    evalHeights += name + "\t" + Colons(p.lat) + "\t" + Colons(p.lon) + "\t" + He + "\n";
  }
  folder.Write("bl", bl);
  folder.Write("blh_e", blhE);
  folder.Write("blh_n", blhN);

  RunRequest request;
  request.workFolder = folder.path();
  request.frame = runFrame;
  request.taskEnabled = {true, true, true, false};
  request.modelPath = folder / "quavelor_5021RM.bin";
  RecordingHost host;
  ModelGrid grid;
  ASSERT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  const std::vector<std::string> bln = SplitLines(folder.Read("bln"));
  const std::vector<std::string> blhN1 = SplitLines(folder.Read("blh_n.1"));
  const std::vector<std::string> blhE1 = SplitLines(folder.Read("blh_e.1"));
  ASSERT_EQ(bln.size(), std::size(kPoints));

  const std::string model = "--model '" + (folder / "quavelor_5021RM.bin") + "'";
  const ProgramRun anomaly =
      RunEval("--frame " + frame + " --name --deflection " + model, evalInput);
  const ProgramRun normal =
      RunEval("--frame " + frame + " --name --to-normal --deflection " + model, evalHeights);
  const ProgramRun ellipsoidal =
      RunEval("--frame=" + frame + " --name --to-ellipsoidal " + model, evalHeights);
  const std::vector<std::string> a = SplitLines(anomaly.out), n = SplitLines(normal.out),
                                 e = SplitLines(ellipsoidal.out);
  ASSERT_EQ(a.size(), std::size(kPoints));
  ASSERT_EQ(n.size(), std::size(kPoints));
  ASSERT_EQ(e.size(), std::size(kPoints));

  int outside = 0, noDeflection = 0, deflectionOnlyInTask2 = 0;
  for (size_t i = 0; i < std::size(kPoints); ++i) {
    SCOPED_TRACE(bln[i]);
    const std::vector<std::string> task1 = Words(bln[i]), task2 = Words(blhN1[i]),
                                   task3 = Words(blhE1[i]);
    if (bln[i].find("punkt poza obszarem") != std::string::npos) {
      ++outside;
      EXPECT_TRUE(a[i].starts_with("# wiersz " + std::to_string(i + 1) + ": punkt poza obszarem"))
          << a[i];
      EXPECT_TRUE(n[i].starts_with("# wiersz ")) << n[i];
      EXPECT_TRUE(e[i].starts_with("# wiersz ")) << e[i];
      continue;
    }
    const std::string N = task1.at(7), deflection = DeflectionOf(task1, 8);
    noDeflection += deflection == "*** ***";
    EXPECT_EQ(a[i], task1[0] + " " + N + " " + deflection);
    // With --to-normal the deflection is task 2's, given in more cells.
    EXPECT_EQ(n[i], task2.at(0) + " " + task2.at(7) + " " + N + " " + DeflectionOf(task2, 8));
    deflectionOnlyInTask2 += deflection == "*** ***" && DeflectionOf(task2, 8) != "*** ***";
    EXPECT_EQ(e[i], task3.at(0) + " " + task3.at(7) + " " + N);
  }
  // The table reaches every kind of point.
  EXPECT_EQ(outside, 4);
  EXPECT_GE(noDeflection, 8);
  EXPECT_GE(deflectionOnlyInTask2, 2);
  EXPECT_EQ(anomaly.status, 1);  // the points outside fail their lines
}

// The program's own bl file (Windows-1250, CR LF, a title line, an empty
// line, bad records and points outside) through the pipe tool, its six-field
// positions read as task 1 reads them: the same N and deflection for every
// point task 1 computes, a "# wiersz" line for every other record, the
// title, with --header, as the header line.
TEST_P(SameDigits, TheProgramsOwnBlFile) {
  const Frame runFrame = GetParam();
  WorkFolder folder;
  folder.WriteModel(Rugged);
  std::ifstream file(std::string(QV_SOURCE_DIR) + "/examples/bl", std::ios::binary);
  const std::string bl((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  folder.Write("bl", bl);
  RunRequest request;
  request.workFolder = folder.path();
  request.frame = runFrame;
  request.taskEnabled = {true, false, false, false};
  request.modelPath = folder / "quavelor_5021RM.bin";
  RecordingHost host;
  ModelGrid grid;
  ASSERT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  const std::vector<std::string> bln = SplitLines(folder.Read("bln"));

  const ProgramRun r =
      RunEval("--name --header --deflection --frame " +
                  std::string(runFrame == Frame::ETRF89 ? "89" : "2000") + " --model '" +
                  (folder / "quavelor_5021RM.bin") + "' --input-file '" + (folder / "bl") + "'",
              "");
  const std::vector<std::string> out = SplitLines(r.out), in = SplitLines(bl);
  ASSERT_EQ(out.size(), in.size()) << r.out << r.err;
  EXPECT_EQ(out[0], "PUNKTY_DO_OBLICZENIA_N N KSI ETA");
  EXPECT_EQ(out[1], "");  // an empty line is copied
  size_t task = 0;        // the next line of bln
  int computed = 0, refused = 0;
  for (size_t k = 2; k < in.size(); ++k, ++task) {
    ASSERT_LT(task, bln.size());
    const std::vector<std::string> t = Words(bln[task]);
    if (bln[task].find("***") == 0 || bln[task].find("punkt poza obszarem") != std::string::npos) {
      EXPECT_TRUE(out[k].starts_with("# wiersz " + std::to_string(k + 1) + ": ")) << out[k];
      ++refused;
      continue;
    }
    EXPECT_EQ(out[k], t[0] + " " + t.at(7) + " " + DeflectionOf(t, 8));
    ++computed;
  }
  EXPECT_EQ(computed, 15);
  EXPECT_EQ(refused, 4);
  EXPECT_EQ(r.status, 1);
}

INSTANTIATE_TEST_SUITE_P(BothFrames, SameDigits, ::testing::Values(Frame::ETRF2000, Frame::ETRF89));

}  // namespace
}  // namespace qv::test
