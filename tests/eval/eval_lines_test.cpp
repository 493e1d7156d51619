// quavelor-eval on the files people have: the program's own bl layout, CSV
// from spreadsheets (commas, semicolons and decimal commas, quotes, header
// lines), other columns, the input echoed; lines whose fields are not all
// read are refused, naming the field, and messages stay short whatever the
// line holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "compute/run_fixture.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/result_file.h"
#include "compute/work_folder.h"
#include "eval_process.h"
#include "platform/text_encoding.h"

namespace qv::test {
namespace {

class EvalLines : public ::testing::Test {
 protected:
  void SetUp() override { folder_.WriteModel(Plane); }
  ProgramRun Eval(const std::string& arguments, const std::string& input) const {
    return RunEval("--model '" + (folder_ / "quavelor_5021RM.bin") + "' " + arguments, input);
  }
  // N of the plane model at latitude and longitude in decimal degrees, as
  // written; with a decimal comma when `comma`.
  static std::string N(const char* lat, const char* lon, bool comma = false) {
    return Written(PlaneN(RealField(lat) * 3600, RealField(lon) * 3600), 4, comma);
  }
  static std::string Written(long double value, int decimals, bool comma = false) {
    std::string text;
    AppendReal(text, value, decimals);
    if (comma) {
      for (char& c : text) {
        if (c == '.') c = ',';
      }
    }
    return text;
  }
  WorkFolder folder_;
};

// The line of the first fault: a bl record read as 52° N 13° E.
TEST_F(EvalLines, TheBlLayoutIsReadAsTheTasksReadIt) {
  const long double B = ArcSeconds(52, 13, RealField("47.12"));
  const long double L = ArcSeconds(21, 0, RealField("42.35"));
  const std::string n = Written(PlaneN(B, L), 4);
  const long double B2 = ArcSeconds(52, 15, RealField("30.12")), L2 = ArcSeconds(21, 0, 45);
  struct Case {
    std::string arguments, input, output;
  };
  const std::vector<Case> cases = {
      {"--name", "Warszawa 52 13 47.12 21 0 42.35\n", "Warszawa " + n + "\n"},
      {"--name", "Warszawa       52 13 47.12000  21  0 42.35000\r\n", "Warszawa " + n + "\n"},
      {"", "52 13 47.12 21 0 42.35\n", n + "\n"},
      {"", "52 15 30.12 21 00 45\n", Written(PlaneN(B2, L2), 4) + "\n"},
      {"--name --to-normal", "P 52 13 47.12 21 0 42.35 145.214\n",
       "P " + Written(RealField("145.214") - PlaneN(B, L), 4) + " " + n + "\n"},
      // The same point in one field each.
      {"--name", "Warszawa 52:13:47.12 21:0:42.35\n", "Warszawa " + n + "\n"},
      {"--lonlat", "21 0 42.35 52 13 47.12\n", n + "\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.input);
    EXPECT_EQ(r.status, 0) << c.input << r.err;
    EXPECT_EQ(r.out, c.output) << c.input;
  }
}

TEST_F(EvalLines, CsvFromSpreadsheetsAndOtherColumns) {
  struct Case {
    std::string arguments, input, output;
  };
  const std::string n = N("52.25", "21.01"), nComma = N("52.25", "21.01", true);
  const std::string n19 = N("52", "19");
  const std::vector<Case> cases = {
      // A CSV gets a CSV with a header line.
      {"", "52.25,21.01\n", "N\n" + n + "\n"},
      {"--name", "A,52.25,21.01\n", "nazwa,N\nA," + n + "\n"},
      {"--name", "A, 52.25 , 21.01,\n", "nazwa,N\nA," + n + "\n"},
      // A Polish spreadsheet: semicolons and decimal commas, both ways.
      {"", "52,25;21,01\n", "N\n" + nComma + "\n"},
      {"--name --to-normal", "Punkt;B;L;H\n1;52,25;21,01;120,5\n",
       "Punkt;Hn;N\n1;" +
           Written(
               RealField("120.5") - PlaneN(RealField("52.25") * 3600, RealField("21.01") * 3600), 4,
               true) +
           ";" + nComma + "\n"},
      {"--name --deflection", "\"Kowalski; Jan\";47,995;19\n",
       "nazwa;N;KSI;ETA\n\"Kowalski; Jan\";" + N("47.995", "19", true) + ";***;***\n"},
      // Header lines: detected, or told; comments before them are copied.
      {"", "B L\n52 19\n", "N\n" + n19 + "\n"},
      {"--header", "1 2\n52 19\n", "N\n" + n19 + "\n"},
      {"--name", "# from QGIS\nnazwa,B,L\nP,52,19\n", "# from QGIS\nnazwa,N\nP," + n19 + "\n"},
      // --columns reads the fields named and leaves the others alone.
      {"--columns 3,4", "1 junk 52 19 extra\n", n19 + "\n"},
      {"--name --columns 5,4,3", "x;y;19;52;P7;z\n", "nazwa;N\nP7;" + N("52", "19", true) + "\n"},
      {"--to-normal --columns 1,2,9", "52 19 x x x x x x 100\n",
       Written(100 - PlaneN(52 * 3600, 19 * 3600), 4) + " " + n19 + "\n"},
      // --echo: the input's fields, then the results.
      {"--name --echo", "P1 52 19\n", "P1 52 19 " + n19 + "\n"},
      {"--name --echo --columns 1,3,4", "nr;x;B;L\n7;a;52;19\n",
       "nr;x;B;L;N\n7;a;52;19;" + N("52", "19", true) + "\n"},
      {"--echo --name", "\"A,1\",52,19\n", "nazwa,B,L,N\n\"A,1\",52,19," + n19 + "\n"},
      {"--echo --name --lonlat --to-normal", "P,19,52,100\n",
       "nazwa,L,B,He,Hn,N\nP,19,52,100," + Written(100 - PlaneN(52 * 3600, 19 * 3600), 4) + "," +
           n19 + "\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.input);
    EXPECT_EQ(r.status, 0) << c.arguments << " | " << c.input << r.out << r.err;
    EXPECT_EQ(r.out, c.output) << c.arguments << " | " << c.input;
  }
}

// A first line that cannot be a header is data like any other: a typing
// error is refused, not passed over; a title needs --header, as the refusal
// of a line of names says.
TEST_F(EvalLines, AFirstLineIsAHeaderOnlyWhenItCanBeOne) {
  struct Case {
    std::string arguments, input, output;
    int status;
  };
  const std::string n19 = N("52", "19");
  const std::string note = "; jeśli to wiersz nagłówka, podaj --header\n";
  const std::vector<Case> cases = {
      {"", "x\n", "# wiersz 1: brak długości geograficznej" + note, 1},
      {"", "x\n52 19\n", "# wiersz 1: brak długości geograficznej" + note + n19 + "\n", 1},
      {"--name", "P1 5a.2297 2l.0122\nP2 52 19\n",
       "# wiersz 1: błędna szerokość geograficzna \"5a.2297\"\nP2 " + n19 + "\n", 1},
      {"--name", "PUNKTY_DO_OBLICZENIA_N\n\nP 52 19\n",
       "# wiersz 1: brak szerokości geograficznej" + note + "\nP " + n19 + "\n", 1},
      {"--name --header", "PUNKTY_DO_OBLICZENIA_N\n\nP 52 19\n",
       "PUNKTY_DO_OBLICZENIA_N N\n\nP " + n19 + "\n", 0},
      {"--name", "nazwa B L\nP 52 19\n", "nazwa N\nP " + n19 + "\n", 0},
      // A second line of names is data.
      {"", "B L\nB L\n52 19\n", "N\n# wiersz 2: błędna szerokość geograficzna \"B\"\n" + n19 + "\n",
       1},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.input);
    EXPECT_EQ(r.status, c.status) << c.arguments << " | " << c.input << r.err;
    EXPECT_EQ(r.out, c.output) << c.arguments << " | " << c.input;
  }
}

// A UTF-8 byte-order mark begins many files of spreadsheets and editors: at
// the beginning of the input it is passed over, in the first point and in
// the header copied; anywhere else it is a byte of its field.
TEST_F(EvalLines, AByteOrderMarkBeginsNoField) {
  struct Case {
    std::string arguments, input, output;
    int status;
  };
  const std::string mark = "\xEF\xBB\xBF";
  const std::string n19 = N("52", "19");
  const std::vector<Case> cases = {
      {"", mark + "52 19\n", n19 + "\n", 0},
      {"", mark + "52 19", n19 + "\n", 0},
      {"--name", mark + "nazwa;B;L\nP;52;19\n", "nazwa;N\nP;" + N("52", "19", true) + "\n", 0},
      {"--name --header --echo", mark + "Punkt 1 2\nP 52 19\n",
       "Punkt 1 2 N\nP 52 19 " + n19 + "\n", 0},
      {"", mark + "# komentarz\n52 19\n", "# komentarz\n" + n19 + "\n", 0},
      {"", "52 19\n" + mark + "52 19\n",
       n19 + "\n# wiersz 2: błędna szerokość geograficzna \"" + mark + "52\"\n", 1},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, c.input);
    EXPECT_EQ(r.status, c.status) << c.arguments << " | " << c.input << r.err;
    EXPECT_EQ(r.out, c.output) << c.arguments << " | " << c.input;
  }
}

// No field is passed over: a line with fields the layout does not read is
// refused, naming the field, and the others go on.
TEST_F(EvalLines, FieldsNotReadAreNamed) {
  struct Case {
    std::string arguments, line, reason;
  };
  const std::vector<Case> cases = {
      {"", "Warszawa 52 13 47.12 21 0 42.35",
       "pole 7 \"42.35\" nie jest czytane: wiersz ma 7 pól, a program czyta 2 (B L) albo 6"},
      {"", "52 19 comment", "pole 3 \"comment\" nie jest czytane"},
      {"--name", "A-1 52 19 250", "pole 4 \"250\" nie jest czytane"},
      {"--name --to-normal", "W 52 13 47.12 21 0 42.35 145.214 uwagi",
       "pole 9 \"uwagi\" nie jest czytane"},
      {"--input pl1992", "500000 500000 120", "pole 3 \"120\" nie jest czytane"},
      {"--name", "A,52.25", "brak długości geograficznej"},
      {"", "52,25;", "brak długości geograficznej"},
      {"--name", "P1 52 75 0 19 0 0", "błędna szerokość geograficzna (minuty) \"75\""},
      {"--name", "P1 52 15 60 19 0 0", "błędna szerokość geograficzna (sekundy) \"60\""},
      // A comma makes a CSV line, whose two fields are no header.
      {"--name", "P1 52 15 1,5 19 0 0", "brak długości geograficznej"},
      {"--columns 2,3", "52", "brak pola 2"},
      // Control characters of the input do not reach the terminal raw.
      {"", "52\x1b[2J 19", "błędna szerokość geograficzna \"52\\x1b[2J\""},
      {"", "52\t1;19", "błędna szerokość geograficzna \"52\\t1\""},
      {"", "52 19 \x07", "pole 3 \"\\x07\" nie jest czytane"},
      {"", "\"52;19", "pole w cudzysłowie bez cudzysłowu zamykającego"},
      {"", "19 52",
       "punkt poza obszarem dopuszczalnym (\"19\" \"52\"); czy szerokość i długość "
       "nie są zamienione (--lonlat)?"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = Eval(c.arguments, "# first\n" + c.line + "\n# last\n");
    EXPECT_EQ(r.status, 1) << c.line;
    // The reason's line (a CSV header line may come before it).
    const size_t at = r.out.find("# wiersz 2: ");
    ASSERT_NE(at, std::string::npos) << c.line << "\n" << r.out << r.err;
    EXPECT_TRUE(r.out.substr(at).starts_with("# wiersz 2: " + c.reason)) << c.line << "\n"
                                                                         << r.out.substr(at);
    EXPECT_TRUE(r.out.ends_with("\n# last\n")) << r.out;
  }
}

// A field of half a megabyte is quoted by its first 40 characters; a line
// of 10 MB (beyond 1 MiB) is refused without being held; the next lines are
// computed.
TEST_F(EvalLines, MessagesStayShort) {
  const std::string big(500'000, '7');
  const std::string input = std::string(10'000'000, '7') + " 19\n52 " + big + "x\n52 19 " + big +
                            "\n" + std::string(500'000, '5') + "x 19\n52 19\n";
  const ProgramRun r = Eval("", input);
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), 5u);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_TRUE(lines[k].starts_with("# wiersz " + std::to_string(k + 1) + ": ")) << k;
    EXPECT_LT(lines[k].size(), 300u) << lines[k].substr(0, 400);
  }
  EXPECT_TRUE(lines[0].starts_with("# wiersz 1: wiersz dłuższy niż 1048576 bajtów (\"7777"));
  EXPECT_NE(lines[3].find("\"" + std::string(40, '5') + "…\""), std::string::npos) << lines[3];
  EXPECT_EQ(lines[4], N("52", "19"));
}

TEST_F(EvalLines, StandardStreamsByName) {
  folder_.Write("points", "52 19\n");
  const ProgramRun r = Eval("--input-file - --output-file -", "52 19\n51 18\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, N("52", "19") + "\n" + N("51", "18") + "\n");
  EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST_F(EvalLines, VersionAndShortHelp) {
  const ProgramRun version = RunEval("--version", "");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("quavelor-eval 3.")) << version.out;
  const ProgramRun shortHelp = RunEval("-h", ""), help = RunEval("--help", "");
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
}

// --help says which points are computed, names the operation PROJ uses for
// each system with its accuracy, and shows the worked examples.
TEST_F(EvalLines, HelpTellsWhatIsComputedAndHow) {
  const ProgramRun r = RunEval("--help", "");
  for (const char* text : {
           "47,99° < B < 56,01°",
           "12,99° < L < 25,01°",
           "przedłużane liniowo",
           "epsg:KOD",
           "--lonlat",
           "--columns LISTA",
           "--echo",
           "--header",
           "--version",
           "z --to-normal tam gdzie zadanie 2",
           "EPSG:2180 (ETRF2000-PL / CS92) → ETRF2000-PL: Inverse of Poland CS92",
           "Inverse of ETRF2000-PL to WGS 84 (1)",
           "dokładność 1 m",
           "EPSG:25834 (ETRS89 / UTM zone 34N)",
           "quavelor-eval --name --header --input-file bl",
           "1;52,2297;21,0118;120,5",
           "--input pl2000 --to-normal",
           "cs2cs -f %.9f EPSG:2180 EPSG:9701",
           "dowiązania twarde starego pliku zachowują jego dawną",
       }) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
  // The program's own text fits a terminal (the models found follow it,
  // with their paths).
  for (const std::string& line : SplitLines(r.out.substr(0, r.out.find("Modele znane")))) {
    EXPECT_LE(Utf8Length(line), 80u) << line;
  }
}

TEST_F(EvalLines, WrongCommandLinesExitWithTwo) {
  const std::vector<std::string> cases = {
      "--input epsg:9651",  // a vertical system
      "--input epsg:5",     // no such code
      "--input epsg:0",
      "--input epsg:x",
      "--input epsg:",
      "--columns 1,2,3",       // three fields, two read
      "--name --columns 1,2",  // three read
      "--columns 0,1",
      "--columns 1,1",
      "--columns 1,,2",
      "--input pl1992 --columns 1,2,3,4,5,6",  // planar positions have two fields
      "--model -",
      "--export-geotiff x.tif --lonlat",
      "--export-geotiff x.tif --output-file y",
  };
  for (const std::string& arguments : cases) {
    const ProgramRun r = Eval(arguments, "52 19\n");
    EXPECT_EQ(r.status, 2) << arguments << "\n" << r.err;
    EXPECT_EQ(r.out, "") << arguments;
    EXPECT_TRUE(r.err.starts_with("quavelor-eval: ")) << arguments << "\n" << r.err;
  }
}

TEST_F(EvalLines, AFolderIsNoModel) {
  const ProgramRun r = RunEval("--model '" + folder_.path() + "'", "52 19\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("to jest folder, nie plik modelu"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Brak pliku"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The worked examples of --help, run with PL-geoid2021 as the help says:
// each command and its output lines stand in the help, and the command gives
// them.
TEST(EvalHelpExamples, GiveTheNumbersTheHelpShows) {
  if (std::system("command -v cs2cs >/dev/null 2>&1") != 0) GTEST_SKIP() << "cs2cs is missing";
  const std::string help = RunEval("--help", "").out;
  const std::string model =
      std::string(QV_SOURCE_DIR) + "/data/models/pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
  struct Example {
    std::string command;  // as in the help, with "quavelor-eval" as the command
    std::string output;   // the first lines of the output
  };
  const std::vector<Example> examples = {
      {"quavelor-eval --name --header --input-file bl",
       "PUNKTY_DO_OBLICZENIA_N N\n\nWarszawa 31.0304\n"},
      {"printf 'Punkt;B;L;H\\n1;52,2297;21,0118;120,5\\n' |\n        quavelor-eval --name "
       "--to-normal",
       "Punkt;Hn;N\n1;89,4696;31,0305\n"},
      {"echo '5788000 7501000 140.0' | quavelor-eval --input pl2000 --to-normal",
       "108.9652 31.0348\n"},
      {"echo '486000 637000 140.0' | cs2cs -f %.9f EPSG:2180 EPSG:9701 |\n        "
       "quavelor-eval --to-normal",
       "108.9445 31.0555\n"},
      {"echo '486000 637000 140.0' | quavelor-eval --input epsg:2180 --to-normal",
       "108.9445 31.0555\n"},
  };
  for (const Example& e : examples) {
    EXPECT_NE(help.find("$ " + e.command + "\n"), std::string::npos) << e.command;
    // The output in the help: each line indented by four blanks.
    std::string shown;
    for (const std::string& line : SplitLines(e.output))
      shown += (line.empty() ? "" : "    ") + line + "\n";
    EXPECT_NE(help.find(shown), std::string::npos) << e.output;

    std::string command = e.command;
    const std::string name = "quavelor-eval";
    command.replace(command.find(name), name.size(), kEvalBinary + " --model '" + model + "'");
    const std::string bl = "--input-file bl";
    if (command.find(bl) != std::string::npos) {
      command.replace(command.find(bl), bl.size(),
                      "--input-file '" + std::string(QV_SOURCE_DIR) + "/examples/bl'");
    }
    const std::string out = Capture(command + " 2>/dev/null");
    EXPECT_TRUE(out.starts_with(e.output)) << command << "\n" << out;
  }
}

}  // namespace
}  // namespace qv::test
