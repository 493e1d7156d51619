// quavelor-batch run as a program on temporary folders: the command line and
// its errors, the exit status of every outcome, where the model file is looked
// for, and results byte-identical to those of RunComputation itself.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch_process.h"
#include "compute/recording_host.h"
#include "compute/run.h"
#include "compute/run_fixture.h"
#include "compute/work_folder.h"
#include "model/quavelor_bin_file.h"
#include "platform/text_encoding.h"
#include "platform/win1250.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Arguments go to the shell after one space, so they are split into shell words; a quoted '' in a
// case is an empty argument, not a missing one.
ProgramRun Batch(const std::string& arguments) {
  return RunShell(kBatchBinary + " " + arguments);
}

// Each text only has to appear somewhere on standard output. The "\n  0 " to "\n  6 " entries need
// each exit status from 0 to 6 to start a line after two spaces, so the help must list every
// status the other tests check.
TEST(BatchCommand, HelpExplainsEveryOptionAndStatus) {
  ProgramRun f = Batch("--help");
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err, "");
  for (const char* text : {"--frame 89|2000", "--tasks",    "--model", "--threads N",
                           "FOLDER",          "--help",     "bl",      "blh_e",
                           "blh_n",           "deltah.gps", "blh.grs", "quavelor_5021RM.bin",
                           "\n  0 ",          "\n  1 ",     "\n  2 ",  "\n  3 ",
                           "\n  4 ",          "\n  5 ",     "\n  6 ",  "hn.rep",
                           "hn.wyr",          "zadanie 5"}) {
    EXPECT_NE(f.out.find(text), std::string::npos) << text;
  }
}

// The folder holds both a model and bl, so any of these lines that did start a run would create
// bln; its absence shows each one was refused before any computing.
TEST(BatchCommand, WrongCommandLinesExitWithTwoAndTouchNothing) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("bl", kPoint);
  const std::string F = folder.path();
  // The cases include: no folder, no --frame, frame values outside 89 and 2000, each option given
  // twice (also mixed '=' and space forms), bad --tasks digits, --threads at 0, 65, too large or
  // not a number, an unknown or short option, two folders, a file as the folder, and a folder that
  // does not exist.
  const std::vector<std::string> cases = {
      "",
      F,
      "--frame",
      "--frame 90 " + F,
      "--frame=2001 " + F,
      "--frame 89 --frame 2000 " + F,
      "--frame 89 --tasks 7 " + F,
      "--frame 89 --tasks 0 " + F,
      "--frame 89 --tasks '' " + F,
      "--frame 89 --tasks 1a " + F,
      "--frame 89 --model",
      "--frame 89 --model '' " + F,
      "--frame 89 --verbose " + F,
      "--frame 89 --threads 0 " + F,
      "--frame 89 --threads 65 " + F,
      "--frame 89 --threads 99999999999 " + F,
      "--frame 89 --threads x " + F,
      "--frame 89 --threads '' " + F,
      "--frame 89 --threads -1 " + F,
      "--frame 89 --threads=2 --threads 2 " + F,
      "--frame 89 --threads",
      "-f 89 " + F,
      "--frame 89 " + F + " " + F,
      "--frame 89 " + (folder / "bl"),
      "--frame 89 " + (folder / "no-such-folder"),
  };
  for (const std::string& arguments : cases) {
    ProgramRun f = Batch(arguments);
    // Status 2 with nothing on standard output: a wrong command line is reported only on standard
    // error, under the program's name.
    EXPECT_EQ(f.status, 2) << arguments;
    EXPECT_EQ(f.out, "") << arguments;
    EXPECT_TRUE(f.err.starts_with("quavelor-batch: ")) << arguments << "\n" << f.err;
    EXPECT_FALSE(folder.Exists("bln")) << arguments;
  }
}

// Each case builds a fresh folder, runs with --frame 2000 and checks the exit status and the last
// line of standard error. That line is the outcome's own message, or the last place searched when
// there is no model.
TEST(BatchCommand, ExitStatusOfEachOutcome) {
  struct Case {
    const char* what;
    std::function<void(const WorkFolder&)> setup;
    int status;
    std::string lastLine;  // @ stands for the folder
  };
  const std::vector<Case> cases = {
      {"completed",
       [](const WorkFolder& f) {
         f.WriteModel(Plane);
         f.Write("bl", kPoint);
       },
       0, " koniec obliczeń "},
      {"no model (the places looked at follow the message)",
       [](const WorkFolder& f) { f.Write("bl", kPoint); }, 3,
       "  " + kNoDataDirs + "/quavelor/quavelor_5021RM.bin"},
      {"short model",
       [](const WorkFolder& f) {
         // "short" is 5 bytes, and the message gives that size beside the size it expects.
         f.Write("quavelor_5021RM.bin", "short");
         f.Write("bl", kPoint);
       },
       3, "*** Błędny plik modelu: quavelor_5021RM.bin (plik ma 5 bajtów zamiast 3848004)"},
      {"ten megabytes of random bytes as the model",
       [](const WorkFolder& f) {
         // A fixed seed makes the same 10,000,000 bytes on every run. The message names a value
         // taken from these bytes, so the expected line is only "@", and the check below compares
         // just its start.
         std::string bytes(10'000'000, '\0');
         uint32_t state = 2463534242u;
         for (char& b : bytes) {
           // The xorshift32 steps (shifts 13, 17, 5), chained with the comma operator; each byte
           // takes the low 8 bits of the new state.
           state ^= state << 13, state ^= state >> 17, state ^= state << 5;
           b = static_cast<char>(state);
         }
         f.Write("quavelor_5021RM.bin", bytes);
         f.Write("bl", kPoint);
       },
       3, "@"},
      {"no data", [](const WorkFolder& f) { f.WriteModel(Plane); }, 4, "*** Brak zbioru danych "},
      {"full disk",
       [](const WorkFolder& f) {
         f.WriteModel(Plane);
         f.Write("bl", kPoint);
         // bln is a link to /dev/full, so writing the result fails with ENOSPC. The expected
         // status is 5, and the message names the path in the folder, not /dev/full.
         fs::create_symlink("/dev/full", f / "bln");
       },
       5, "*** Błąd pliku: @/bln (No space left on device)"},
      {"bad point list",
       [](const WorkFolder& f) {
         f.WriteModel(Plane);
         f.Write("deltah.gps", "A B 1.0 1.0\r\n");
         // The 'x' in the minutes field makes the blh.grs record bad, and the message quotes the
         // whole record. A bad point list stops the run with status 1.
         f.Write("blh.grs", "A 52 x 0 19 0 0\r\n");
       },
       1, "*** BLH.grs - błędny rekord: A 52 x 0 19 0 0"},
      {"network not adjusted",
       [](const WorkFolder& f) {
         f.WriteModel(Plane);
         f.Write("deltah.gps", "A B 1.0 1.0\r\n");
         f.Write("blh.grs", "A 52 0 0 19 0 0\r\nB 52 0 0 19 0 0\r\n");
         // The only benchmark, C, is in none of the vectors, so the network cannot be adjusted
         // (status 6) even though the inputs are well formed.
         f.Write("hn.rep", "C 100\r\n");
       },
       6, "*** Wyrównanie sieci niewykonane: żaden reper z HN.rep nie występuje w wektorach"},
  };
  for (const Case& c : cases) {
    WorkFolder folder;
    c.setup(folder);
    ProgramRun f = Batch("--frame 2000 " + folder.path());
    EXPECT_EQ(f.status, c.status) << c.what << "\n" << f.err;
    std::string last = c.lastLine;
    std::vector<std::string> lines = SplitLines(f.err);
    ASSERT_FALSE(lines.empty()) << c.what;
    if (last == "@") {
      // Only the beginning: the reason names the first value that is no N.
      EXPECT_EQ(lines.back().rfind("*** Błędny plik modelu: quavelor_5021RM.bin (N = ", 0), 0u)
          << c.what << ": " << lines.back();
    } else {
      // Only the first '@' is replaced. The folder path is known only once the WorkFolder exists,
      // so the expected line is completed here.
      if (size_t at = last.find('@'); at != std::string::npos) last.replace(at, 1, folder.path());
      EXPECT_EQ(lines.back(), last) << c.what;
    }
    // Every outcome, success included, writes nothing to standard output.
    EXPECT_EQ(f.out, "") << c.what;
  }
}

// The command and RunComputation on twin folders: the same result files byte
// for byte and the same messages, one a line; for the examples as they are
// (Windows-1250) and saved in UTF-8.
TEST(BatchCommand, SameResultsAndMessagesAsTheRun) {
  const char* const inputs[] = {"bl", "blh_e", "blh_n", "deltah.gps", "blh.grs"};
  const char* const results[] = {"bln", "blh_n.1", "blh_e.1", "deltah1"};
  // The UTF-8 round converts the Windows-1250 examples before writing them. The check on encoding
  // below then requires each result to keep its input's encoding.
  for (bool utf8 : {false, true}) {
    for (Frame frame : {Frame::ETRF89, Frame::ETRF2000}) {
      WorkFolder viaCommand, viaRun;
      // Both folders get the same model and inputs. Only the way they are computed differs: the
      // command on one, RunIn in this process on the other.
      for (const WorkFolder* f : {&viaCommand, &viaRun}) {
        f->WriteModel(Plane);
        for (const char* input : inputs) {
          std::ifstream in(std::string(QV_SOURCE_DIR "/examples/") + input, std::ios::binary);
          const std::string bytes(std::istreambuf_iterator<char>(in), {});
          f->Write(input, utf8 ? Win1250ToUtf8(bytes) : bytes);
        }
      }
      ProgramRun f = Batch(std::string("--frame ") + (frame == Frame::ETRF89 ? "89 " : "2000 ") +
                           viaCommand.path());
      RunResult run = RunIn(viaRun, frame);
      EXPECT_EQ(f.status, 0) << f.err;
      EXPECT_EQ(run.outcome, RunOutcome::Completed);
      for (const char* result : results) {
        EXPECT_EQ(viaCommand.Read(result), viaRun.Read(result)) << result;
        // A non-empty result is required, so two missing or empty files cannot pass as equal.
        EXPECT_FALSE(viaRun.Read(result).empty()) << result;
        EXPECT_EQ(DetectEncoding(viaRun.Read(result)).encoding,
                  utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1250)
            << result;
      }
      // The command tells first which model it found; the run's own
      // messages follow.
      std::vector<std::string> messages = {
          "quavelor-batch: model quasi-geoidy: quavelor_5021RM, PL-KRON86-NH (" +
          (viaCommand / "quavelor_5021RM.bin") + ")"};
      // Only the host's "message " and "info " calls appear on standard error, in the order made;
      // any other kind is skipped. Each path of viaRun is replaced by viaCommand's, so the texts
      // can be compared line by line.
      for (std::string call : run.host.calls) {
        for (const char* kind : {"message ", "info "}) {
          if (!call.starts_with(kind)) continue;
          std::string text = call.substr(std::string(kind).size());
          for (size_t at; (at = text.find(viaRun.path())) != std::string::npos;) {
            text.replace(at, viaRun.path().size(), viaCommand.path());
          }
          messages.push_back(text);
        }
      }
      EXPECT_EQ(SplitLines(f.err), messages);
    }
  }
}

// "--tasks 31" lists tasks 3 and 1 by their digits: bln (task 1) and blh_e.1 (task 3) must appear,
// and blh_n.1 and deltah1 must not. The "--frame=89" form must also take effect, as the frame's
// name at the end of bln shows.
TEST(BatchCommand, OnlyTheListedTasksRun) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  for (const char* input : {"bl", "blh_e", "blh_n"}) folder.Write(input, kPoint);
  folder.Write("deltah.gps", "P P 1.0 1.0\r\n");
  folder.Write("blh.grs", kPoint);
  ProgramRun f = Batch("--tasks 31 --threads 3 --frame=89 " + folder.path());
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_TRUE(folder.Exists("bln"));
  EXPECT_FALSE(folder.Exists("blh_n.1"));
  EXPECT_TRUE(folder.Exists("blh_e.1"));
  EXPECT_FALSE(folder.Exists("deltah1"));
  EXPECT_TRUE(folder.Read("bln").ends_with(" PL-ETRF89\r\n"));
}

// --model first, then the model in the folder in any letter case, then the one
// beside the command; the folder defaults to the current one and is named by
// its full path.
TEST(BatchCommand, WhereTheModelAndTheFolderAreFound) {
  {
    WorkFolder folder;
    // The model's name in the folder is matched without regard to letter case.
    folder.WriteModel(Plane, "QUAVELOR_5021rm.BIN");
    folder.Write("bl", kPoint);
    EXPECT_EQ(Batch("--frame 89 " + folder.path()).status, 0);
  }
  {
    WorkFolder folder, elsewhere;
    // The folder's 5-byte model would be rejected, so the first run's status 0 shows that --model
    // was used in its place.
    folder.Write("quavelor_5021RM.bin", "short");
    elsewhere.WriteModel(Plane, "model.bin");
    folder.Write("bl", kPoint);
    EXPECT_EQ(Batch("--model " + (elsewhere / "model.bin") + " --frame 89 " + folder.path()).status,
              0);
    EXPECT_EQ(Batch("--model " + (elsewhere / "none.bin") + " --frame 89 " + folder.path()).status,
              3);
  }
  {
    WorkFolder folder, program;
    program.WriteModel(Plane);
    // The work folder has no model, so the copy beside the copied binary must be found.
    fs::copy_file(kBatchBinary, program / "quavelor-batch");
    folder.Write("bl", kPoint);
    EXPECT_EQ(RunShell(program / "quavelor-batch" + " --frame 2000 " + folder.path()).status, 0);
  }
  {
    WorkFolder folder;
    folder.WriteModel(Plane);
    fs::create_directory(folder / "sub");
    folder.Write("sub/bl", kPoint);
    // With no folder argument, the current folder sub is used and named by its full path; the
    // relative --model is resolved from the current folder. The second run passes "./sub/", and
    // the message still shows the full path with no "./" and no trailing slash.
    ProgramRun f = RunShell("cd " + (folder / "sub") + " && " + kBatchBinary +
                            " --frame 2000 --model ../" + kQuavelorBinFileName);
    EXPECT_EQ(f.status, 0) << f.err;
    EXPECT_EQ(SplitLines(f.err).front(), (folder / "sub/bl") + "->" + (folder / "sub/bln"));
    ProgramRun g = RunShell("cd " + folder.path() + " && " + kBatchBinary +
                            " --frame 2000 --model " + kQuavelorBinFileName + " ./sub/");
    EXPECT_EQ(g.status, 0) << g.err;
    EXPECT_EQ(SplitLines(g.err).front(), (folder / "sub/bl") + "->" + (folder / "sub/bln"));
  }
}

// The model search order through the command: QUAVELOR_MODEL, the program's
// folder, the work folder, the XDG data folders; a missing model is reported
// by the run's own message, then the places looked at.
TEST(BatchCommand, ModelSearchOrder) {
  WorkFolder program, work, dataHome, dataDir1, dataDir2, env;
  fs::copy_file(kBatchBinary, program / "quavelor-batch");
  for (const WorkFolder* f : {&dataHome, &dataDir1, &dataDir2}) {
    fs::create_directory(*f / "quavelor");
  }
  const std::string command = "XDG_DATA_HOME=" + dataHome.path() +
                              " XDG_DATA_DIRS=" + dataDir1.path() + ":" + dataDir2.path() + " " +
                              (program / "quavelor-batch") + " --frame 2000 " + work.path();
  // QUAVELOR_MODEL is set only on this line; batch_process.h unsets it for every other command.
  const std::string withEnv = "QUAVELOR_MODEL=" + (env / "national.bin") + " " + command;

  // Each model a plane of its own height, so the N in bln tells which was read.
  work.Write("bl", kPoint);
  // A model whose value is v at every grid node. The steps below pair 100000 with an N of "
  // 1.0000" in bln.
  auto plane = [](int32_t v) { return [v](int, int) { return v; }; };
  auto nOf = [&work]() {
    std::string bln = work.Read("bln");
    // N fills the 9 bytes at offset 47 of the bln line. A shorter file is returned whole, so a
    // failed check prints it.
    return bln.size() > 60 ? bln.substr(47, 9) : bln;
  };

  // With no model anywhere, the run's own message comes first. Then come the places searched, in
  // order: the program's folder, the work folder, XDG_DATA_HOME, and each XDG_DATA_DIRS entry, the
  // last three with quavelor/ added.
  ProgramRun none = RunShell(command);
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(SplitLines(none.err),
            (std::vector<std::string>{
                "*** Brak pliku: quavelor_5021RM.bin", "quavelor-batch: szukano pliku modelu w:",
                "  " + (program / kQuavelorBinFileName), "  " + (work / kQuavelorBinFileName),
                "  " + (dataHome / "quavelor/") + kQuavelorBinFileName,
                "  " + (dataDir1 / "quavelor/") + kQuavelorBinFileName,
                "  " + (dataDir2 / "quavelor/") + kQuavelorBinFileName}));
  // Once QUAVELOR_MODEL is set, its path is the only place searched and the only one listed.
  ProgramRun noneEnv = RunShell(withEnv);
  EXPECT_EQ(noneEnv.status, 3);
  EXPECT_EQ(SplitLines(noneEnv.err),
            (std::vector<std::string>{
                "*** Brak pliku: national.bin",
                "quavelor-batch: szukano pliku modelu w:", "  " + (env / "national.bin")}));

  // Filled from the last place to the first: each new model takes over.
  const std::string inData = std::string("quavelor/") + kQuavelorBinFileName;
  struct Step {
    const WorkFolder* folder;
    std::string name;
    int32_t value;
    std::string n;
  };
  const std::vector<Step> steps = {
      {&dataDir2, inData, 100000, "   1.0000"},
      {&dataDir1, inData, 200000, "   2.0000"},
      {&dataHome, inData, 300000, "   3.0000"},
      {&work, kQuavelorBinFileName, 400000, "   4.0000"},
      {&program, kQuavelorBinFileName, 500000, "   5.0000"},
  };
  // Each step writes a model to a place earlier in the order, and its N must replace the previous
  // step's. That proves every place is searched, and searched before the ones after it.
  for (const Step& step : steps) {
    step.folder->WriteModel(plane(step.value), step.name);
    ProgramRun f = RunShell(command);
    EXPECT_EQ(f.status, 0) << step.name << "\n" << f.err;
    EXPECT_EQ(nOf(), step.n) << step.folder->path();
  }
  env.WriteModel(plane(600000), "national.bin");
  EXPECT_EQ(RunShell(withEnv).status, 0);
  EXPECT_EQ(nOf(), "   6.0000");
  env.WriteModel(plane(700000), "given.bin");
  // --model wins even over QUAVELOR_MODEL.
  EXPECT_EQ(RunShell(withEnv + " --model " + (env / "given.bin")).status, 0);
  EXPECT_EQ(nOf(), "   7.0000");
}

// Progress is for terminals only: with standard error in a file, the lines
// are the messages alone.
TEST(BatchCommand, NoProgressWhenStandardErrorIsNoTerminal) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  std::string many;
  // 70000 records are more than the 65536 at which the terminal test below sees a progress count.
  for (int i = 0; i < 70000; ++i) many += kPoint;
  folder.Write("bl", many);
  ProgramRun f = Batch("--frame 2000 " + folder.path());
  EXPECT_EQ(f.status, 0);
  // Exactly three lines: the model found, the task's input and result, and the end. None of them
  // is a progress line.
  EXPECT_EQ(
      SplitLines(f.err),
      (std::vector<std::string>{"quavelor-batch: model quasi-geoidy: quavelor_5021RM, "
                                "PL-KRON86-NH (" +
                                    (folder / "quavelor_5021RM.bin") + ")",
                                (folder / "bl") + "->" + (folder / "bln"), " koniec obliczeń "}));
}

// On a terminal (here the pseudo-terminal of `script`) the records read are
// counted on the line before the next message.
TEST(BatchCommand, ProgressOnATerminal) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  std::string many;
  for (int i = 0; i < 70000; ++i) many += kPoint;
  folder.Write("bl", many);
  ProgramRun f =
      RunShell("script -qec '" + kBatchBinary + " --frame 2000 " + folder.path() + "' /dev/null");
  EXPECT_EQ(f.status, 0);
  EXPECT_NE(f.out.find("\rzadanie 1: przeczytano rekordów: 65536"), std::string::npos) << f.out;
  // The last count, 70000, stands on the line that the end message's line break closes.
  EXPECT_NE(f.out.find("\rzadanie 1: przeczytano rekordów: 70000\r\n koniec obliczeń "),
            std::string::npos)
      << f.out;
}

}  // namespace
}  // namespace qv::test
