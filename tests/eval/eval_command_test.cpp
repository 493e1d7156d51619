// quavelor-eval as a program: the command line and its errors, the line
// forms, the "# " lines of lines that fail, exit statuses, files, and answers
// that arrive while the input is still open.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "compute/run_fixture.h"
#include "compute/survey_io/result_file.h"
#include "compute/work_folder.h"
#include "eval_process.h"
#include "model/interpolation.h"
#include "model/quavelor_bin_file.h"

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// A folder with the plane model, whose N and deflection are known by hand.
class EvalCommand : public ::testing::Test {
 protected:
  // Runs before each test, so every test starts from its own fresh folder holding the plane model
  // under the default name; renaming or cutting that file in one test touches only that test's
  // copy.
  void SetUp() override { folder_.WriteModel(Plane); }
  // The single quotes keep a temporary path with spaces as one argument, just as '' stands for an
  // empty argument in the cases below.
  std::string Model() const { return "--model '" + (folder_ / "quavelor_5021RM.bin") + "'"; }
  ProgramRun Eval(const std::string& arguments, const std::string& input) const {
    // Every Eval call puts --model first, so a case's argument string only adds options; tests
    // that need another model, or none, call RunEval directly.
    return RunEval(Model() + " " + arguments, input);
  }
  // N of the plane model at a position in seconds of arc, as written.
  static std::string N(long double B, long double L, int decimals = 4) {
    std::string text;
    // Built with the same AppendReal formatting at 4 decimals by default, which is what the
    // program writes when no --decimals is given, so whole output lines can be compared as text.
    AppendReal(text, PlaneN(B, L), decimals);
    return text;
  }
  // Removed with the fixture, since the WorkFolder destructor deletes the whole temporary
  // directory.
  WorkFolder folder_;
};

TEST_F(EvalCommand, HelpIsPolishAndNamesEveryOptionAndStatus) {
  const ProgramRun r = RunEval("--help", "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Each text is searched for anywhere in stdout, not in order; the entries of the form "\n  0 "
  // require each exit status 0, 1, 2, 3 and 5 to start a line after two spaces.
  for (const char* text : {"Użycie: quavelor-eval",
                           "--frame 2000|89",
                           "--model",
                           "--input",
                           "geo",
                           "pl1992",
                           "pl2000",
                           "--name",
                           "--deflection",
                           "--to-normal",
                           "--to-ellipsoidal",
                           "--decimals",
                           "--input-file",
                           "--output-file",
                           "--export-geotiff",
                           "EPSG:2180",
                           "EPSG:2176",
                           "\n  0 ",
                           "\n  1 ",
                           "\n  2 ",
                           "\n  3 ",
                           "\n  5 "}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
}

TEST_F(EvalCommand, WrongCommandLinesExitWithTwo) {
  // Each case is one bad argument list beside a valid model; stdout must stay empty even though
  // "52 19" would be a good line.
  const std::vector<std::string> cases = {
      "--frame",
      "--frame 90",
      "--frame=2001",
      "--frame 89 --frame 2000",
      "--input utm",
      "--input",
      "--decimals 17",
      "--decimals -1",
      "--decimals x",
      "--decimals ''",
      "--name=yes",
      "--to-normal --to-ellipsoidal",
      "--model ''",
      "--verbose",
      "-d",
      "points.txt",
      "--output-file",
      "--input-file ''",
      "--export-geotiff x.tif --name",
  };
  for (const std::string& arguments : cases) {
    const ProgramRun r = Eval(arguments, "52 19\n");
    EXPECT_EQ(r.status, 2) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    // The message starts with the program's name and points the user at --help.
    EXPECT_TRUE(r.err.starts_with("quavelor-eval: ")) << arguments << "\n" << r.err;
    EXPECT_NE(r.err.find("quavelor-eval --help"), std::string::npos) << arguments;
  }
}

TEST_F(EvalCommand, MissingOrShortModelExitsWithThree) {
  // none.bin is never written, so the run must end with status 3 and nothing on stdout.
  const ProgramRun missing = RunEval("--model '" + (folder_ / "none.bin") + "'", "52 19\n");
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.out, "");
  // The message names the file the user named.
  EXPECT_NE(missing.err.find("*** Brak pliku: none.bin"), std::string::npos) << missing.err;
  // A model named on the command line is the only place looked at.
  EXPECT_NE(missing.err.find("szukano pliku modelu w:\n  " + (folder_ / "none.bin") + "\n"),
            std::string::npos)
      << missing.err;

  // A model one byte shorter than kQuavelorBinBytes must be refused with the same status 3 as a
  // missing file, not read as a partial grid.
  folder_.Write("short.bin", folder_.Read("quavelor_5021RM.bin").substr(0, kQuavelorBinBytes - 1));
  const ProgramRun shortModel = RunEval("--model '" + (folder_ / "short.bin") + "'", "52 19\n");
  EXPECT_EQ(shortModel.status, 3);
  EXPECT_EQ(shortModel.out, "");
  EXPECT_NE(shortModel.err.find("3848003"), std::string::npos) << shortModel.err;
}

TEST_F(EvalCommand, ModelNameMatchedWithoutLetterCase) {
  // The command line still names the lower-case file, so the run succeeds only if the model is
  // matched without regard to letter case.
  std::filesystem::rename(folder_ / "quavelor_5021RM.bin", folder_ / "QUAVELOR_5021RM.BIN");
  const ProgramRun r = RunEval("--model '" + (folder_ / "quavelor_5021RM.bin") + "'", "52 19\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, N(52 * 3600, 19 * 3600) + "\n");
}

TEST_F(EvalCommand, EveryLineGetsOneLineInOrder) {
  const long double B = 52 * 3600 + 15 * 60 + 30.12L, L = 21 * 3600 + 45;
  // One point in three notations, with a tab and a CR as separators, plus a blank line, a comment
  // and a whitespace-only line; the last line has no line break.
  const std::string input =
      "52:15:30.12 21:00:45\n"
      "\n"
      "# a comment is copied\n"
      "   \t \n"
      "52d15'30.12\" 21d0'45\"\r\n"
      "52:15:30.12N\t21:00:45E\n"
      "52 19";  // no line break at the end
  const ProgramRun r = Eval("", input);
  EXPECT_EQ(r.status, 0) << r.err;
  // Apart from what WithoutModelLine strips, stderr must be empty, because none of these lines
  // counts as a failure.
  EXPECT_EQ(WithoutModelLine(r.err), "");
  const std::string n = N(B, L);
  // Blank, comment and whitespace-only lines come back verbatim, tab included, and the CR of the
  // CRLF line does not appear in the output.
  EXPECT_EQ(r.out, n + "\n\n# a comment is copied\n   \t \n" + n + "\n" + n + "\n" +
                       N(52 * 3600, 19 * 3600) + "\n");
}

TEST_F(EvalCommand, NameHeightsDecimalsAndDeflection) {
  // 52° 19°: a node, far from the edges (row 400, column 600).
  const long double n = PlaneN(52 * 3600, 19 * 3600);
  // Formats any value like N does, with the decimals chosen per case.
  auto real = [](long double v, int d) {
    std::string t;
    AppendReal(t, v, d);
    return t;
  };
  // The deflection is written with 2 decimals for row 400, the row of the 52° node.
  const std::string ksi = real(PlaneKSI(400), 2), eta = real(PlaneETA(400), 2);
  const long double n798 = PlaneN(55 * 3600 + 59 * 60, 19 * 3600);
  struct Case {
    std::string arguments, input, output;
  };
  // --to-normal writes the input height minus N, then N; --to-ellipsoidal writes the height plus
  // N, then N. For example, height 100.5 gives 100.5 − n, and height -7 with --decimals 3 gives -7
  // + n at 3 decimals. "*** ***" takes the place of a deflection that is not given.
  const std::vector<Case> cases = {
      {"--name", "P1 52 19\n", "P1 " + real(n, 4) + "\n"},
      {"--decimals 0", "52 19\n", real(n, 0) + "\n"},
      {"--decimals 9", "52 19\n", real(n, 9) + "\n"},
      {"--deflection", "52 19\n", real(n, 4) + " " + ksi + " " + eta + "\n"},
      {"--to-normal", "52 19 100.5\n", real(100.5L - n, 4) + " " + real(n, 4) + "\n"},
      {"--to-ellipsoidal --decimals 3", "52 19 -7\n", real(-7 + n, 3) + " " + real(n, 3) + "\n"},
      {"--name --to-normal --deflection", "A-1\t52 19 250\n",
       "A-1 " + real(250 - n, 4) + " " + real(n, 4) + " " + ksi + " " + eta + "\n"},
      // The cell of row 798: task 1 gives no deflection there, task 2 does,
      // and --to-normal writes the digits of task 2 (on the plane the cell's
      // deflection rounds as that of its row's nodes).
      {"--deflection", "55:59 19\n", real(n798, 4) + " *** ***\n"},
      {"--deflection --to-normal", "55:59 19 0\n",
       real(-n798, 4) + " " + real(n798, 4) + " " + real(PlaneKSI(798), 2) + " " +
           real(PlaneETA(798), 2) + "\n"},
      {"--deflection --to-ellipsoidal", "55:59 19 0\n",
       real(n798, 4) + " " + real(n798, 4) + " *** ***\n"},
  };
  // Each case is a separate run, so no option carries over from one case to the next.
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.input);
    EXPECT_EQ(r.status, 0) << c.arguments << "\n" << r.err;
    EXPECT_EQ(r.out, c.output) << c.arguments;
  }
}

TEST_F(EvalCommand, LinesThatFailGiveTheirReasonAndTheRunGoesOn) {
  struct Case {
    std::string arguments, line, reason;  // the line is line 2, after a good one
  };
  // "1,5" splits at the comma into 1 and 5, so the height reads as 1 and the fourth field "5" is
  // reported as unread.
  const std::vector<Case> cases = {
      {"", "52", "brak długości geograficznej"},
      {"--name", "P1", "brak szerokości geograficznej"},
      {"", "5x2 19", "błędna szerokość geograficzna \"5x2\""},
      {"", "52 19N", "błędna długość geograficzna \"19N\""},
      {"", "52:61 19", "błędna szerokość geograficzna \"52:61\""},
      {"--to-normal", "52 19", "brak wysokości"},
      {"--to-normal", "52 19 1x5", "błędna wysokość \"1x5\""},
      // Outside CSV a comma separates fields, as in the program's files.
      {"--to-normal", "52 19 1,5", "pole 4 \"5\" nie jest czytane: wiersz ma 4 pola"},
      {"", "47.5 19", "punkt poza obszarem dopuszczalnym (\"47.5\" \"19\")"},
      {"", "52 25.02", "punkt poza obszarem dopuszczalnym (\"52\" \"25.02\")"},
      {"", "52S 19", "punkt poza obszarem dopuszczalnym (\"52S\" \"19\")"},
      {"--input pl1992", "abc 500000", "błędna współrzędna x \"abc\""},
      {"--input pl1992", "500000", "brak współrzędnej y"},
      {"--input pl2000", "5800000 4500000",
       "współrzędna y \"4500000\" nie wskazuje strefy PL-2000"},
      {"--input pl2000", "5800000 -6500000", "współrzędna y \"-6500000\" nie wskazuje strefy"},
  };
  for (const Case& c : cases) {
    const std::string good = c.arguments == "--input pl1992"   ? "500000 500000\n"
                             : c.arguments == "--input pl2000" ? "5800000 6500000\n"
                             : c.arguments == "--name"         ? "P 52 19\n"
                             : c.arguments == "--to-normal"    ? "52 19 0\n"
                                                               : "52 19\n";
    const ProgramRun r = Eval(c.arguments, good + c.line + "\n" + good);
    // Status 1 marks a run in which some line failed, yet the third line is still answered and
    // matches the first.
    EXPECT_EQ(r.status, 1) << c.line;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << c.line << "\n" << r.out << r.err;
    EXPECT_FALSE(lines[0].starts_with("#")) << c.line;
    // Only a prefix is checked, so a reason such as the shorter pl2000 text may be followed by
    // more words.
    EXPECT_TRUE(lines[1].starts_with("# wiersz 2: " + c.reason)) << lines[1];
    EXPECT_EQ(lines[2], lines[0]) << c.line;
  }
}

TEST_F(EvalCommand, FilesInAndOutAndFileErrors) {
  // The second line ends with a space, which must not change its answer.
  folder_.Write("points", "52 19\n52 19 \n");
  const std::string in = "--input-file '" + (folder_ / "points") + "'";
  const std::string out = "--output-file '" + (folder_ / "results") + "'";
  // With --input-file the standard input is ignored, and with --output-file stdout stays empty.
  const ProgramRun ok = Eval(in + " " + out, "this input is not read\n");
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(ok.out, "");
  const std::string n = N(52 * 3600, 19 * 3600);
  EXPECT_EQ(folder_.Read("results"), n + "\n" + n + "\n");

  // A missing input, a folder given as input, an output in a folder that does not exist, and a
  // folder given as output all end with status 5 and nothing on stdout.
  for (const std::string& arguments :
       {"--input-file '" + (folder_ / "none") + "'", "--input-file '" + folder_.path() + "'",
        "--output-file '" + (folder_ / "no/such/folder") + "'",
        "--output-file '" + folder_.path() + "'"}) {
    const ProgramRun r = Eval(arguments, "52 19\n");
    EXPECT_EQ(r.status, 5) << arguments;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_NE(r.err.find("*** Błąd pliku: "), std::string::npos) << arguments << r.err;
  }
  // /dev/full opens but fails every write, so a failure while writing, not only while opening,
  // must also give status 5; the check is skipped where the device is absent.
  if (std::filesystem::exists("/dev/full")) {
    const ProgramRun full = Eval("--output-file /dev/full", "52 19\n");
    EXPECT_EQ(full.status, 5);
  }
}

// A program that waits for each answer before it writes the next question
// gets it: the output is written out whenever no more input is waiting.
TEST_F(EvalCommand, AnswersArriveWhileTheInputStaysOpen) {
  // The arguments go as a vector here, so the path needs no quoting, unlike in Eval.
  EvalChild child({"--model", folder_ / "quavelor_5021RM.bin", "--name"});
  const std::string n = N(52 * 3600, 19 * 3600);
  for (int k = 1; k <= 3; ++k) {
    child.Send("P" + std::to_string(k) + " 52 19\n");
    // The 10 s limit turns output held back until the end of input into a failed assertion rather
    // than a hung test.
    const std::optional<std::string> answer = child.ReadLine(10s);
    ASSERT_TRUE(answer) << "no answer to line " << k << " within 10 s";
    EXPECT_EQ(*answer, "P" + std::to_string(k) + " " + n);
  }
  child.Send("# a comment\n");
  EXPECT_EQ(child.ReadLine(10s), "# a comment");
  child.Send("P5 xx 19\n");
  EXPECT_EQ(child.ReadLine(10s), "# wiersz 5: błędna szerokość geograficzna \"xx\"");
  EXPECT_EQ(child.Wait(), 1);
}

// Many lines at once are answered in full and in order, also when the input
// spans many reads.
TEST_F(EvalCommand, LargeInputInOrder) {
  std::string input, expected;
  for (int k = 0; k < 200000; ++k) {
    // For example, k = 61 gives 52:1:1; the minute and second pairs repeat every 3600 lines, so
    // all of them appear.
    const int minute = k % 60, second = (k / 60) % 60;
    input += "P" + std::to_string(k) + " 52:" + std::to_string(minute) + ":" +
             std::to_string(second) + " 19\n";
    expected +=
        "P" + std::to_string(k) + " " + N(52 * 3600 + minute * 60 + second, 19 * 3600) + "\n";
  }
  const ProgramRun r = Eval("--name", input);
  EXPECT_EQ(r.status, 0);
  // The comparison sits inside EXPECT_TRUE so that a mismatch does not print two outputs of 200000
  // lines each.
  EXPECT_TRUE(r.out == expected) << "outputs differ";
}

}  // namespace
}  // namespace qv::test
