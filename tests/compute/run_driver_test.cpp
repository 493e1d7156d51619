// The run from start to end: the model file, the no-data test, which tasks are
// opened and in what order the host is asked for what, result files that
// exist from before, names in any letter case, and files that cannot be read
// or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/quavelor_bin_file.h"
#include "run_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using Calls = std::vector<std::string>;

// One record with a CR LF ending that every task here reads as input; results written from it hold
// exactly one line, which the line counts further down rely on.
const std::string kPoint = "P 52 0 0 19 0 0 100\r\n";
// Stands for a result file left by an earlier run; comparing a file with it afterwards shows
// whether this run rewrote it.
const std::string kOld = "old result\r\n";
// The trailing blanks of kEnd and kNoData are part of what the host receives, so the comparisons
// need them.
const std::string kEnd = "message  koniec obliczeń ";
const std::string kNoData = "info *** Brak zbioru danych ";

// Joins the expected host-call sequences in the given order, so one expectation can mix fixed
// calls with StartMessage pieces.
Calls Concat(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Each of the two frames gets a tag with a leading blank; any other enum value, such as 0 or 2
// here, gives an empty string. SecondRunRewritesTheResults shows the tag ending each bln line.
TEST(RunDriver, FrameTags) {
  EXPECT_EQ(FrameTag(Frame::ETRF89), " PL-ETRF89");
  EXPECT_EQ(FrameTag(Frame::ETRF2000), " PL-ETRF2000");
  EXPECT_EQ(FrameTag(static_cast<Frame>(0)), "");
  EXPECT_EQ(FrameTag(static_cast<Frame>(2)), "");
}

// Every case ends with RunOutcome::ModelMissing, even when the model file exists but is bad. The
// host then gets only the message and "end", with no "hide" before them, and no bln is made
// although bl is present.
TEST(RunDriver, MissingOrBadModelEndsTheProgramBeforeAnyFile) {
  struct Case {
    const char* what;
    std::function<void(const WorkFolder&)> model;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"none", [](const WorkFolder&) {}, "info *** Brak pliku: quavelor_5021RM.bin"},
      {"a folder of that name",
       [](const WorkFolder& f) { fs::create_directory(f / "quavelor_5021RM.bin"); },
       "info *** Brak pliku: quavelor_5021RM.bin"},
      {"empty", [](const WorkFolder& f) { f.Write("quavelor_5021RM.bin", ""); },
       "info *** Błędny plik modelu: quavelor_5021RM.bin (plik ma 0 bajtów zamiast 3848004)"},
      {"one byte short",
       [](const WorkFolder& f) {
         // The file is one byte under kQuavelorBinBytes and holds only zero bytes; the expected
         // message reports the size, 3848003 against 3848004, and no bad value.
         f.Write("quavelor_5021RM.bin", std::string(kQuavelorBinBytes - 1, '\0'));
       },
       "info *** Błędny plik modelu: quavelor_5021RM.bin (plik ma 3848003 bajtów zamiast 3848004)"},
      {"values that are no height anomalies",
       [](const WorkFolder& f) {
         // Model values are in units of 1e-5 m, so 20'000'001 is 200.00001 m, just over the 200 m
         // bound. The message names the node that breaks it, row 400, column 0.
         f.WriteModel([](int r, int) { return r == 400 ? 20'000'001 : 0; });
       },
       "info *** Błędny plik modelu: quavelor_5021RM.bin (N = 200.00001 m w węźle (wiersz 400, "
       "kolumna 0) nie jest odstępem quasi-geoidy (|N| do 200 m))"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so nothing from one case carries into the next.
    WorkFolder folder;
    c.model(folder);
    folder.Write("bl", kPoint);
    RunResult run = RunIn(folder, Frame::ETRF2000);
    EXPECT_EQ(run.outcome, RunOutcome::ModelMissing) << c.what;
    EXPECT_EQ(run.host.calls, (Calls{c.message, "end"})) << c.what;
    EXPECT_FALSE(folder.Exists("bln")) << c.what;
  }
}

// The model is found under a name that differs only in letter case. The gauge moves once per node
// read, so gaugeSteps equals kQuavelorBinGeometry.Nodes().
TEST(RunDriver, ModelFoundWhateverItsLetterCaseAndGaugeAdvancedPerValue) {
  WorkFolder folder;
  folder.WriteModel(Plane, "QUAVELOR_5021rm.BIN");
  folder.Write("bl", kPoint);
  RunResult run = RunIn(folder, Frame::ETRF2000);
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.host.gaugeSteps, kQuavelorBinGeometry.Nodes());
  EXPECT_EQ(run.host.calls.front(), "hide");
}

// The pair deltah.gps and blh.grs counts as data only when both are files; either one alone, as in
// the second and third cases, still gives NoData.
TEST(RunDriver, NoDataWhenNoTaskHasItsInput) {
  const std::vector<std::function<void(const WorkFolder&)>> cases = {
      [](const WorkFolder&) {},
      [](const WorkFolder& f) { f.Write("deltah.gps", kPoint); },
      [](const WorkFolder& f) { f.Write("blh.grs", kPoint); },
      // A folder is not a file, whatever its name.
      [](const WorkFolder& f) {
        fs::create_directory(f / "bl");
        fs::create_directory(f / "BLH_E");
        fs::create_directory(f / "blh_n");
        f.Write("deltah.gps", kPoint);
        fs::create_directory(f / "blh.grs");
      },
      // Result files are no data.
      [](const WorkFolder& f) {
        for (const char* name : {"bln", "blh_n.1", "blh_e.1", "deltah1"}) f.Write(name, kOld);
      },
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    WorkFolder folder;
    folder.WriteModel(Plane);
    cases[i](folder);
    RunResult run = RunIn(folder, Frame::ETRF2000);
    EXPECT_EQ(run.outcome, RunOutcome::NoData) << "case " << i;
    // A no-data run sends only "hide" and kNoData: it marks no panel and sends no kEnd.
    EXPECT_EQ(run.host.calls, (Calls{"hide", kNoData})) << "case " << i;
    EXPECT_TRUE(!folder.Exists("bln") || folder.Read("bln") == kOld) << "case " << i;
  }
}

TEST(RunDriver, DataWithItsTaskNotEnabledWritesNothingAndEndsNormally) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("bl", kPoint);
  folder.Write("blh_e.1", kOld);
  // Task 1 is off and the others are on, but their inputs blh_e and blh_n are absent. The run
  // therefore completes without writing anything, and blh_e.1, the result of blh_n, keeps its old
  // text.
  RunResult run = RunIn(folder, Frame::ETRF2000, {{false, true, true, true}});
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.host.calls, (Calls{"hide", kEnd}));
  EXPECT_FALSE(folder.Exists("bln"));
  EXPECT_EQ(folder.Read("blh_e.1"), kOld);
}

// Step 7 opens every enabled task before the first runs: all result panels are
// marked before the first start message.
TEST(RunDriver, TasksOpenedFirstThenRunInOrder) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  // Input and result names cross over: blh_e gives blh_n.1 and blh_n gives blh_e.1, as the
  // StartMessage pairs below show.
  for (const char* input : {"bl", "blh_e", "blh_n"}) folder.Write(input, kPoint);
  RunResult run = RunIn(folder, Frame::ETRF2000);
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  EXPECT_EQ(run.host.calls, Concat({{"hide", "mark 4", "mark 5", "mark 6"},
                                    StartMessage(folder, "bl", "bln"),
                                    StartMessage(folder, "blh_e", "blh_n.1"),
                                    StartMessage(folder, "blh_n", "blh_e.1"),
                                    {kEnd}}));
}

TEST(RunDriver, EachTaskAloneLeavesTheOtherResultsAsTheyWere) {
  const char* const inputs[3] = {"bl", "blh_e", "blh_n"};
  const char* const results[3] = {"bln", "blh_n.1", "blh_e.1"};
  // The task numbers 1 to 3 index inputs and results as task - 1, and OnlyTask takes the same
  // 1-based number.
  for (int task = 1; task <= 3; ++task) {
    WorkFolder folder;
    folder.WriteModel(Plane);
    for (int t = 0; t < 3; ++t) {
      folder.Write(inputs[t], kPoint);
      folder.Write(results[t], kOld);
    }
    RunResult run = RunIn(folder, Frame::ETRF2000, OnlyTask(task));
    EXPECT_EQ(run.outcome, RunOutcome::Completed);
    // Task n marks "mark " followed by 3 + n, so task 2 marks "mark 5".
    EXPECT_EQ(run.host.calls, Concat({{"hide", "mark " + std::to_string(3 + task)},
                                      StartMessage(folder, inputs[task - 1], results[task - 1]),
                                      {kEnd}}));
    for (int t = 0; t < 3; ++t) {
      std::string content = folder.Read(results[t]);
      // Only the chosen task's result differs from kOld; the other two are left as they were.
      EXPECT_EQ(content == kOld, t != task - 1) << "task " << task << ", " << results[t];
      // Each file holds one line: either the one-line kOld or a fresh result written from the
      // single kPoint record.
      EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 1);
    }
  }
}

TEST(RunDriver, SatelliteLevellingRunsLastAndMarksItsPanel) {
  for (bool enabled : {true, false}) {
    WorkFolder folder;
    folder.WriteModel(Plane);
    folder.Write("bl", kPoint);
    folder.Write("deltah.gps", "A B 0.5 1\r\n");
    folder.Write("blh.grs", "A 52 0 0 19 0 0\r\nB 52 0 0 19 0 36\r\n");
    folder.Write("deltah1", kOld);
    // Task 1 and task 4 alone; task 4 is the fourth flag, switched by enabled.
    RunResult run = RunIn(folder, Frame::ETRF2000, {{true, false, false, enabled}});
    EXPECT_EQ(run.outcome, RunOutcome::Completed);
    Calls expected = Concat({{"hide", "mark 4"}, StartMessage(folder, "bl", "bln")});
    // Task 4 sends no start message: only "mark 9", after task 1's messages and before kEnd.
    if (enabled) expected.push_back("mark 9");
    expected.push_back(kEnd);
    EXPECT_EQ(run.host.calls, expected);
    // deltah1 is rewritten exactly when task 4 runs.
    EXPECT_EQ(folder.Read("deltah1") == kOld, !enabled);
  }
}

TEST(RunDriver, NamesMatchedWhateverTheirLetterCase) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("BL", kPoint);
  // An existing BLN is to be taken as bln's result file, not joined by a second file in lower
  // case.
  folder.Write("BLN", kOld);
  // A folder named like an input is passed over for a file of another case.
  fs::create_directory(folder / "blh_e");
  folder.Write("Blh_E", kPoint);
  RunResult run = RunIn(folder, Frame::ETRF2000);
  EXPECT_EQ(run.outcome, RunOutcome::Completed);
  // The messages carry the names as found on disk, BL and BLN, and also Blh_E. blh_n.1 had no file
  // of any case, so it is made in lower case.
  EXPECT_EQ(run.host.calls, Concat({{"hide", "mark 4", "mark 5"},
                                    StartMessage(folder, "BL", "BLN"),
                                    StartMessage(folder, "Blh_E", "blh_n.1"),
                                    {kEnd}}));
  int resultFiles = 0;
  // directory_iterator lists the real names on disk, so a lower-case bln next to BLN would be
  // counted apart.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    std::string name = entry.path().filename().string();
    if (name == "bln" || name == "BLN") ++resultFiles;
  }
  EXPECT_EQ(resultFiles, 1);  // BLN rewritten, no second file bln
  std::string bln = folder.Read("BLN");
  EXPECT_NE(bln, kOld);
  EXPECT_EQ(std::count(bln.begin(), bln.end(), '\n'), 1);
  EXPECT_TRUE(folder.Exists("blh_n.1"));
}

// Files that cannot be written or read end the run with the file's path and
// the system's reason; what finished before stays written; no final message.
TEST(RunDriver, FileErrorsEndTheRun) {
  struct Case {
    const char* what;
    std::function<void(const WorkFolder&)> setup;
    Calls expected;                 // after "hide"; paths relative to the folder marked by @
    const char* untouchedComplete;  // a result file that must be complete, or null
  };
  // The system's text for a write to /dev/full on Linux, which every write there fails with.
  const std::string full = "No space left on device";
  // The /dev/full cases fail only when writing, so both panels are marked first. A folder at bln
  // fails when the tasks are opened, before any mark is made.
  const std::vector<Case> cases = {
      {"bln on a full disk",
       [](const WorkFolder& f) { fs::create_symlink("/dev/full", f / "bln"); },
       {"mark 4", "mark 5", "message @bl->@bln", "info *** Błąd pliku: @bln (" + full + ")"},
       nullptr},
      {"blh_n.1 on a full disk after task 1",
       [](const WorkFolder& f) { fs::create_symlink("/dev/full", f / "blh_n.1"); },
       {"mark 4", "mark 5", "message @bl->@bln", "message @blh_e->@blh_n.1",
        "info *** Błąd pliku: @blh_n.1 (" + full + ")"},
       "bln"},
      {"bln a folder",
       [](const WorkFolder& f) { fs::create_directory(f / "bln"); },
       {"info *** Błąd pliku: @bln (Is a directory)"},
       nullptr},
  };
  for (const Case& c : cases) {
    WorkFolder folder;
    folder.WriteModel(Plane);
    // Enough lines that the result is written before it is closed.
    std::string many;
    for (int i = 0; i < 30000; ++i) many += kPoint;
    folder.Write("bl", many);
    folder.Write("blh_e", kPoint);
    c.setup(folder);
    // Only tasks 1 and 2 are enabled, so bln is written before blh_n.1.
    RunResult run = RunIn(folder, Frame::ETRF2000, {{true, true, false, false}});
    EXPECT_EQ(run.outcome, RunOutcome::FileError) << c.what;
    Calls expected{"hide"};
    for (std::string call : c.expected) {
      // Replaces each '@' in turn until none is left, because a start message holds two paths.
      for (size_t at; (at = call.find('@')) != std::string::npos;) {
        call.replace(at, 1, folder.path() + "/");
      }
      expected.push_back(call);
    }
    EXPECT_EQ(run.host.calls, expected) << c.what;
    // Only in the second case, where bln must hold all 30000 lines of the task that finished
    // before blh_n.1 failed.
    if (c.untouchedComplete != nullptr) {
      std::string bln = folder.Read(c.untouchedComplete);
      EXPECT_EQ(std::count(bln.begin(), bln.end(), '\n'), 30000) << c.what;
    }
  }
}

// An input that exists but cannot be read: reading this file of the process's
// own memory at offset 0 fails with an input/output error.
TEST(RunDriver, UnreadableInputEndsTheRun) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  fs::create_symlink("/proc/self/mem", folder / "bl");
  RunResult run = RunIn(folder, Frame::ETRF2000);
  EXPECT_EQ(run.outcome, RunOutcome::FileError);
  // Guards back() below against an empty list of calls.
  ASSERT_FALSE(run.host.calls.empty());
  EXPECT_EQ(run.host.calls.back(),
            "info *** Błąd pliku: " + (folder / "bl") + " (Input/output error)");
}

TEST(RunDriver, SecondRunRewritesTheResults) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("bl", kPoint);
  // The two runs differ in frame only, so the tag at the end of the line shows which run wrote
  // bln.
  RunIn(folder, Frame::ETRF2000, OnlyTask(1));
  std::string first = folder.Read("bln");
  RunIn(folder, Frame::ETRF89, OnlyTask(1));
  std::string second = folder.Read("bln");
  EXPECT_TRUE(first.ends_with(" PL-ETRF2000\r\n"));
  EXPECT_TRUE(second.ends_with(" PL-ETRF89\r\n"));
  // The second run replaces bln rather than adding to it: one line, not two.
  EXPECT_EQ(std::count(second.begin(), second.end(), '\n'), 1);
}

}  // namespace
}  // namespace qv::test
