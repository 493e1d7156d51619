// Buffers and tables kept from run to run: a run on kept memory writes what a
// run on fresh memory writes, whatever the runs before it left there (more
// points of the same names, other name encodings, more blocks, other thread
// counts).
#include "compute/tasks/run_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/run.h"
#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"
#include "run_fixture.h"

namespace qv::test {
namespace {

const ModelGrid& PlaneGrid() {
  static const ModelGrid grid = [] {
    ModelGrid made;
    for (int r = 0; r < kQuavelorBinGeometry.rows; ++r) {
      for (int c = 0; c < kQuavelorBinGeometry.cols; ++c) {
        made.data()[r * kQuavelorBinGeometry.cols + c] = Plane(r, c);
      }
    }
    return made;
  }();
  return grid;
}

// `count` points named `prefix` + their number, in and around Poland, one in
// nine outside the model; every seventh line is not a record.
std::string Points(const std::string& prefix, int count, bool heights) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    if (k % 7 == 3) text += "0 not a record\r\n";
    const int b = k % 9 == 0 ? 59 : 49 + k % 6;
    text += prefix + std::to_string(k) + " " + std::to_string(b) + " " + std::to_string(k % 60) +
            " " + std::to_string(k % 5) + ".25 " + std::to_string(15 + k % 8) + " 7 " +
            std::to_string(k % 3) + ".5" + (heights ? " " + std::to_string(100 + k % 50) : "") +
            "\r\n";
  }
  return text;
}

// Vectors between the points `prefix` + i and `prefix` + i + 1 up to `count`,
// some of them to points no list of the case has.
std::string Vectors(const std::string& prefix, int count) {
  std::string text;
  for (int k = 0; k + 1 < count + 3; ++k) {
    text += prefix + std::to_string(k) + " " + prefix + std::to_string(k + 1) + " " +
            std::to_string(k % 4) + ".125 0.0" + std::to_string(1 + k % 9) + "\r\n";
  }
  return text;
}

struct Case {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  int threads;
  Frame frame;
};

const char* const kResults[] = {"bln", "blh_n.1", "blh_e.1", "deltah1"};

RunOutcome RunCase(const Case& c, const WorkFolder& folder, RunMemory* memory,
                   std::vector<std::string>& calls) {
  for (const auto& [name, bytes] : c.files) folder.Write(name, bytes);
  RunRequest request;
  request.workFolder = folder.path();
  request.frame = c.frame;
  request.threads = c.threads;
  RecordingHost host;
  const RunOutcome outcome = memory != nullptr ? RunWithModel(request, host, PlaneGrid(), *memory)
                                               : RunWithModel(request, host, PlaneGrid());
  for (std::string call : host.calls) {
    for (std::size_t at; (at = call.find(folder.path())) != std::string::npos;) {
      call.replace(at, folder.path().size(), "<folder>");
    }
    calls.push_back(call);
  }
  return outcome;
}

TEST(RunMemory, KeptMemoryWritesWhatFreshMemoryWrites) {
  const std::string utf8Names = "\xC5\x81\xC3\xB3\x64\xC5\xBA";  // "Łódź"
  const std::string win1250Names = "\xA3\xF3\x64\x9F";           // "Łódź"
  const std::string mark(kUtf8ByteOrderMark);
  const std::vector<Case> cases = {
      {"many points, UTF-8 names, two threads",
       {{"bl", Points(utf8Names, 9000, false)},
        {"blh_e", Points("E", 5000, true)},
        {"blh_n", Points("N", 300, true)},
        {"blh.grs", Points(utf8Names, 3000, true)},
        {"deltah.gps", Vectors(utf8Names, 3000)}},
       2,
       Frame::ETRF2000},
      {"fewer points of the same names, one thread",
       {{"bl", Points("P", 40, false)},
        {"blh.grs", Points(utf8Names, 20, true)},
        {"deltah.gps", Vectors(utf8Names, 60)}},
       1,
       Frame::ETRF89},
      {"the same names in Windows-1250",
       {{"blh.grs", Points(win1250Names, 30, true)}, {"deltah.gps", Vectors(win1250Names, 60)}},
       1,
       Frame::ETRF89},
      {"byte-order marks, UTF-8 again, few points",
       {{"blh_n", mark + Points("N", 30, true)},
        {"blh.grs", mark + Points(utf8Names, 10, true)},
        {"deltah.gps", mark + Vectors(utf8Names, 12)}},
       2,
       Frame::ETRF2000},
      {"a bad point record stops task 4",
       {{"blh_e", Points("E", 5, true)},
        {"blh.grs", Points("A", 4, true) + "B 52 x 0 19 0 0 1\r\n"},
        {"deltah.gps", Vectors("A", 4)}},
       1,
       Frame::ETRF2000},
      {"fewer points of the names before the bad record",
       {{"bl", Points(utf8Names, 5, false)},
        {"blh.grs", Points("A", 2, true)},
        {"deltah.gps", Vectors("A", 30)}},
       7,
       Frame::ETRF89},
  };
  RunMemory kept;
  for (const Case& c : cases) {
    WorkFolder withKept, withFresh;
    std::vector<std::string> keptCalls, freshCalls;
    const RunOutcome keptOutcome = RunCase(c, withKept, &kept, keptCalls);
    const RunOutcome freshOutcome = RunCase(c, withFresh, nullptr, freshCalls);
    EXPECT_EQ(keptOutcome, freshOutcome) << c.what;
    EXPECT_EQ(keptCalls, freshCalls) << c.what;
    for (const char* result : kResults) {
      ASSERT_EQ(withKept.Exists(result), withFresh.Exists(result)) << c.what << ": " << result;
      if (withKept.Exists(result)) {
        EXPECT_EQ(withKept.Read(result), withFresh.Read(result)) << c.what << ": " << result;
      }
    }
  }
  // The cases reach what they are about.
  WorkFolder folder;
  std::vector<std::string> calls;
  EXPECT_EQ(RunCase(cases[4], folder, nullptr, calls), RunOutcome::FatalData);
  EXPECT_NE(folder.Read("deltah1").find("\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
