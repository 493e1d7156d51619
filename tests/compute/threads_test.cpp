// The record loop on several threads: whatever the number of threads, every
// result file, every message and every progress report are the same as with
// one thread, on inputs that span many blocks and hold good, bad, out-of-area
// and skipped records (and a line far longer than a block).  These tests also
// run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "compute/run.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/result_file.h"
#include "compute/tasks/block_loop.h"
#include "recording_host.h"
#include "run_fixture.h"
#include "tools/random_point_lines.h"

namespace qv::test {
namespace {

// A model with values that vary from node to node, so that neighbouring
// records get different results.
int32_t Bumpy(int row, int col) {
  return 2800000 + (row * 7919 + col * 104729) % 500000;
}

// One line of a point file: mostly a random point of the area, else a line
// of one of the kinds below; `height` adds field 8.  `pointList`: no line
// that would stop task 4 (a bad position).
std::string PointLine(tools::RandomNumbers& random, int k, bool height, bool pointList) {
  std::string name = "P" + std::to_string(k);
  switch (random.Below(16)) {
    case 0:
      if (pointList) break;
      return "*" + name + " 5x 10 1.0 19 0 0 100";  // bad second field
    case 1:
      return name + " 60 0 0 19 0 0 100";  // north of the area
    case 2:
      return "0 " + name + " not a record";  // skipped: field 1 is "0"
    case 3:
      return name;  // skipped or bad, by the task's minimum field count
    case 4:
      return name + " 55 59 59.99999 24 59 59.99999 12.5";  // edge: no deflection
    case 5:
      return name + " 52 0 0 19 0 0 abc";  // bad height
    default:
      break;
  }
  return tools::SurveyPointLine(name, tools::NextRandomPoint(random), height);
}

std::string PointFile(uint64_t seed, int lines, bool height, bool pointList = false) {
  tools::RandomNumbers random(seed);
  std::string text;
  for (int k = 1; k <= lines; ++k) {
    text += PointLine(random, k, height, pointList) + "\r\n";
    // One line longer than a whole block of input, as a bad record.
    if (k == lines / 3 && !pointList) {
      text += "L" + std::string(300000, 'x') + " 1 2 3 4 5 6 7\r\n";
    }
  }
  return text;
}

// Vectors between the points of blh.grs, some to points it lacks, some bad.
std::string VectorFile(uint64_t seed, int lines, int points) {
  tools::RandomNumbers random(seed);
  std::string text = "NrI NrJ DH(elips) 1/w\r\n";
  for (int k = 0; k < lines; ++k) {
    const std::string i = "P" + std::to_string(1 + random.Below(points + points / 10));
    const std::string j = "P" + std::to_string(1 + random.Below(points + points / 10));
    switch (random.Below(20)) {
      case 0:
        text += i + " " + j + " x 0.5\r\n";
        break;
      case 1:
        text += "0 skipped\r\n";
        break;
      default:
        text += i + " " + j + " " + std::to_string(random.Below(100) - 50) + "." +
                std::to_string(random.Below(10000)) + " 0.000" +
                std::to_string(random.Below(100000)) + "\r\n";
    }
  }
  return text;
}

struct Outcome {
  RunOutcome outcome;
  std::vector<std::string> calls;
  std::vector<std::string> results;
};

Outcome RunWith(Frame frame, int threads) {
  WorkFolder folder;
  folder.WriteModel(Bumpy);
  // Task 1 long enough for a progress report before its end.
  folder.Write("bl", PointFile(1, 70000, false));
  folder.Write("blh_e", PointFile(2, 20000, true));
  folder.Write("blh_n", PointFile(3, 20000, true));
  folder.Write("blh.grs", PointFile(4, 3000, true, true));
  folder.Write("deltah.gps", VectorFile(5, 30000, 3000));
  RunResult run = RunIn(folder, frame, kAllTasks, threads);
  Outcome outcome{run.outcome, {}, {}};
  for (std::string call : run.host.calls) {
    // The messages name the folder, which differs from run to run.
    for (size_t at; (at = call.find(folder.path())) != std::string::npos;) {
      call.replace(at, folder.path().size(), "@");
    }
    outcome.calls.push_back(call);
  }
  for (const char* result : {"bln", "blh_n.1", "blh_e.1", "deltah1"}) {
    outcome.results.push_back(folder.Read(result));
  }
  return outcome;
}

TEST(Threads, EveryTaskWritesTheSameBytesWithOneTwoAndSevenThreads) {
  for (Frame frame : {Frame::ETRF2000, Frame::ETRF89}) {
    const Outcome one = RunWith(frame, 1);
    ASSERT_EQ(one.outcome, RunOutcome::Completed);
    // The inputs are such that every kind of line shows in the results.
    for (const char* text : {"rekord: ", "poza obszarem", " ***  [\"]", "KSI = ", "Brak wsp"}) {
      bool found = false;
      for (const std::string& result : one.results)
        found = found || result.find(text) != std::string::npos;
      EXPECT_TRUE(found) << text;
    }
    for (int threads : {2, 7}) {
      const Outcome many = RunWith(frame, threads);
      EXPECT_EQ(many.outcome, one.outcome) << threads;
      EXPECT_EQ(many.calls, one.calls) << threads;
      ASSERT_EQ(many.results.size(), one.results.size());
      for (size_t k = 0; k < one.results.size(); ++k) {
        EXPECT_FALSE(one.results[k].empty()) << k;
        EXPECT_TRUE(many.results[k] == one.results[k])
            << "result file " << k << ", " << threads << " threads";
      }
    }
  }
}

// A record whose computation fails ends the loop with that failure on the
// calling thread, on any number of threads, after writing the results of
// the records before its block and nothing after it: the written file is an
// unbroken beginning of the full result.
TEST(Threads, AFailingRecordEndsTheLoopWithItsErrorAndAnUnbrokenBeginning) {
  std::string input, full;
  constexpr int kLines = 30000, kFailing = 20000;
  for (int k = 1; k <= kLines; ++k) {
    input += "P" + std::to_string(k) + " 1\r\n";
    if (k < kFailing) full += "R" + std::to_string(k) + "\r\n";
  }
  const RecordResult result = [](std::string_view line, const FieldList&, std::string& out) {
    if (line == "P" + std::to_string(kFailing) + " 1") throw std::runtime_error("record failed");
    out += "R" + std::string(line.substr(1, line.find(' ') - 1)) + "\r\n";
  };
  for (int threads : {1, 2, 7}) {
    WorkFolder folder;
    folder.Write("in", input);
    RecordingHost host;
    RecordCounter counter(host, 1);
    LineReader reader(folder / "in");
    {
      ResultFile output(folder / "out");
      EXPECT_THROW(RunRecordBlocks(reader, 2, counter, threads, result, output), std::runtime_error)
          << threads;
      output.Close();
    }
    const std::string written = folder.Read("out");
    EXPECT_LT(written.size(), full.size()) << threads;
    EXPECT_EQ(written, full.substr(0, written.size())) << threads;
    EXPECT_TRUE(written.empty() || written.ends_with("\r\n")) << threads;
  }
}

}  // namespace
}  // namespace qv::test
