// quavelor-eval --from-heights SYS --to-heights SYS as a program: its wrong
// command lines, every input form giving the height of the degrees form,
// the lines without a height in the other system, the pair missing or not
// of PL-geoid2011, and the example of --help.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "eval_process.h"
#include "frames/cct_tool.h"
#include "height_pair_folder.h"

namespace qv::test {
namespace {

const std::string kToEvrf = "--from-heights kron86 --to-heights evrf2007";
const std::string kToKron = "--from-heights evrf2007 --to-heights kron86";

// A point in Warsaw, 52° 13′ 47.12″ N 21° 0′ 42.35″ E, in the forms a line
// may give it: degrees, minutes and seconds in six fields or in one each,
// and decimal degrees to 1e-10° (a few 0.01 mm on the ground).
const std::string kSixFields = "52 13 47.12 21 0 42.35";
const std::string kTwoFields = "52:13:47.12 21:0:42.35";
const std::string kLatitude = "52.2297555556", kLongitude = "21.0117638889";
const std::string kHeight = "110.214";

// The first two numbers cs2cs gives for `input` from `from` to `to`.
std::pair<std::string, std::string> Cs2cs(const std::string& input, const std::string& from,
                                          const std::string& to) {
  std::istringstream words(
      Capture("echo '" + input + "' | cs2cs -f %.4f " + from + " " + to + " 2>/dev/null"));
  std::string first, second;
  words >> first >> second;
  return {first, second};
}

std::string WithDecimalComma(std::string text) {
  for (char& c : text) {
    if (c == '.') c = ',';
  }
  return text;
}

TEST(HeightChange, WrongCommandLinesExitWithTwo) {
  const HeightPairFolder pair;
  struct Case {
    std::string arguments, message;
  };
  const std::string systems =
      "kron86, evrf2007, PL-KRON86-NH albo PL-EVRF2007-NH (wielkość liter bez znaczenia)";
  const std::string notWith =
      "zamiana układu wysokości (--from-heights, --to-heights) nie łączy "
      "się z ";
  const std::vector<Case> cases = {
      {"--from-heights kron86", "--from-heights wymaga --to-heights"},
      {"--to-heights evrf2007", "--to-heights wymaga --from-heights"},
      {"--from-heights kron86 --to-heights PL-KRON86-NH",
       "--from-heights i --to-heights podają ten sam układ wysokości (PL-KRON86-NH)"},
      {"--from-heights Evrf2007 --to-heights pl-evrf2007-nh",
       "--from-heights i --to-heights podają ten sam układ wysokości (PL-EVRF2007-NH)"},
      {"--from-heights kronsztad --to-heights evrf2007",
       "--from-heights przyjmuje " + systems + ", nie \"kronsztad\""},
      {"--from-heights kron86 --to-heights EVRF2000",
       "--to-heights przyjmuje " + systems + ", nie \"EVRF2000\""},
      {"--from-heights '' --to-heights evrf2007", "--from-heights przyjmuje " + systems},
      {"--from-heights PL-KRON86 --to-heights evrf2007", "--from-heights przyjmuje " + systems},
      {"--from-heights", "po --from-heights brakuje wartości"},
      {kToEvrf + " --from-heights kron86", "opcja --from-heights podana więcej niż raz"},
      {kToEvrf + " --to-normal", notWith + "--to-normal"},
      {kToEvrf + " --to-ellipsoidal", notWith + "--to-ellipsoidal"},
      {kToEvrf + " --deflection", notWith + "--deflection"},
      {kToEvrf + " --export-geotiff x.tif", notWith + "--export-geotiff"},
      {kToEvrf + " --model '" + OfficialGrid(kKron86ShiftFile) + "'", notWith + "--model"},
      {kToEvrf + " --model-name pl-geoid2021", notWith + "--model-name"},
  };
  for (const Case& c : cases) {
    const ProgramRun r =
        RunEval(c.arguments, kSixFields + " " + kHeight + "\n", pair.Environment());
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.out, "") << c.arguments;
    EXPECT_TRUE(r.err.starts_with("quavelor-eval: " + c.message)) << c.arguments << "\n" << r.err;
    EXPECT_NE(r.err.find("quavelor-eval --help"), std::string::npos) << c.arguments;
  }
  EXPECT_FALSE(pair.Folder().Exists("x.tif"));
}

// Each form of a line gives the height of the same point in decimal degrees;
// the way back gives the height the line began with.
TEST(HeightChange, EveryInputFormGivesTheHeightOfTheDegreesForm) {
  ASSERT_TRUE(Installed("cs2cs")) << "cs2cs (proj-bin) is not installed";
  const HeightPairFolder pair;
  const ProgramRun degrees =
      RunEval(kToEvrf, kLatitude + " " + kLongitude + " " + kHeight + "\n", pair.Environment());
  ASSERT_EQ(degrees.status, 0) << degrees.err;
  const std::vector<std::string> answer = SplitLines(degrees.out);
  ASSERT_EQ(answer.size(), 1u) << degrees.out;
  const std::string H = answer[0];
  // The command's decimals: 4 unless asked.
  ASSERT_EQ(H.size() - H.find('.'), 5u) << H;
  // The pair in use is told, each file with its path.
  for (const std::string system : {"PL-KRON86-NH", "PL-EVRF2007-NH"}) {
    const std::string file = "pl_gugik_geoid2011-" + system + ".tif";
    EXPECT_NE(degrees.err.find("quavelor-eval: model quasi-geoidy: PL-geoid2011 (2011), " + system +
                               " (" + pair.Model(file) + ")\n"),
              std::string::npos)
        << degrees.err;
  }

  const auto [x2000, y2000] = Cs2cs(kLatitude + " " + kLongitude, "EPSG:9702", "EPSG:2178");
  const auto [x1992, y1992] = Cs2cs(kLatitude + " " + kLongitude, "EPSG:9702", "EPSG:2180");
  ASSERT_FALSE(y2000.empty());
  ASSERT_FALSE(y1992.empty());
  pair.Folder().Write("points", "# Warszawa\n" + kSixFields + " " + kHeight + "\n");

  struct Case {
    std::string arguments, input, output;
  };
  const std::vector<Case> cases = {
      {kToEvrf, kSixFields + " " + kHeight + "\n", H + "\n"},
      {kToEvrf, kTwoFields + "\t" + kHeight + "\n", H + "\n"},
      {kToEvrf, "52d13'47.12\"N 21d0'42.35\"E " + kHeight + "\r\n", H + "\n"},
      {kToEvrf + " --lonlat", kLongitude + " " + kLatitude + " " + kHeight + "\n", H + "\n"},
      // Either frame: the position is used as given.
      {kToEvrf + " --frame 89", kSixFields + " " + kHeight + "\n", H + "\n"},
      {"--from-heights PL-KRON86-NH --to-heights PL-EVRF2007-NH", kSixFields + " " + kHeight + "\n",
       H + "\n"},
      {"--to-heights EVRF2007 --from-heights=Kron86", kSixFields + " " + kHeight + "\n", H + "\n"},
      {kToEvrf + " --name", "P1 " + kSixFields + " " + kHeight + "\n", "P1 " + H + "\n"},
      {kToEvrf + " --name --echo", "P1 " + kSixFields + " " + kHeight + "\n",
       "P1 " + kSixFields + " " + kHeight + " " + H + "\n"},
      {kToEvrf + " --input pl2000", x2000 + " " + y2000 + " " + kHeight + "\n", H + "\n"},
      {kToEvrf + " --input epsg:2180", x1992 + " " + y1992 + " " + kHeight + "\n", H + "\n"},
      {kToEvrf + " --input epsg:2180 --lonlat", y1992 + " " + x1992 + " " + kHeight + "\n",
       H + "\n"},
      // CSV from a spreadsheet: its header line and decimal comma.
      {kToEvrf + " --name",
       "Punkt;B;L;H\nP1;" + WithDecimalComma(kLatitude) + ";" + WithDecimalComma(kLongitude) + ";" +
           WithDecimalComma(kHeight) + "\n",
       "Punkt;H-EVRF2007\nP1;" + WithDecimalComma(H) + "\n"},
      {kToEvrf + " --name --columns 1,3,4,6",
       "P1,x," + kLatitude + "," + kLongitude + ",y," + kHeight + "\n",
       "nazwa,H-EVRF2007\nP1," + H + "\n"},
      {kToEvrf + " --echo",
       "B;L;H\n" + WithDecimalComma(kLatitude) + ";" + WithDecimalComma(kLongitude) + ";" +
           WithDecimalComma(kHeight) + "\n",
       "B;L;H;H-EVRF2007\n" + WithDecimalComma(kLatitude) + ";" + WithDecimalComma(kLongitude) +
           ";" + WithDecimalComma(kHeight) + ";" + WithDecimalComma(H) + "\n"},
      {kToEvrf + " --name --header", "Punkt B L H\nP1 " + kTwoFields + " " + kHeight + "\n",
       "Punkt H-EVRF2007\nP1 " + H + "\n"},
      {kToEvrf + " --input-file '" + (pair.Folder() / "points") + "'", "not read\n",
       "# Warszawa\n" + H + "\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = RunEval(c.arguments, c.input, pair.Environment());
    EXPECT_EQ(r.status, 0) << c.arguments << "\n" << r.err;
    EXPECT_EQ(r.out, c.output) << c.arguments << "\n" << c.input;
  }

  // The way back, to the last digit of ten.
  const ProgramRun there =
      RunEval(kToEvrf + " --decimals 10", kSixFields + " " + kHeight + "\n", pair.Environment());
  ASSERT_EQ(there.status, 0) << there.err;
  const std::string back10 = SplitLines(there.out).at(0);
  const ProgramRun back =
      RunEval(kToKron + " --decimals 9", kSixFields + " " + back10 + "\n", pair.Environment());
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, kHeight + "000000\n");
}

// Each line without a height in the other system says why, and the run goes
// on to the next.
TEST(HeightChange, LinesWithoutAHeightGiveTheirReasonAndTheRunGoesOn) {
  const HeightPairFolder pair;
  struct Case {
    std::string line, reason;  // the line is line 2, after a good one
  };
  const std::string outside = "punkt poza obszarem dopuszczalnym ";
  const std::vector<Case> cases = {
      {"47 21 100", outside + "(\"47\" \"21\")"},
      // Over the Baltic: inside the grids, on nodes without a value.
      {"54.5 19 100", outside + "(\"54.5\" \"19\")"},
      // In the Czech Republic, near the border.
      {"50.1 15.5 300", outside + "(\"50.1\" \"15.5\")"},
      // A step south of the grids' southern row, which holds values there:
      // no band around the grids as for N.
      {"48.995 22.8 500", outside + "(\"48.995\" \"22.8\")"},
      {"21.0117638889 52.2297555556 100",
       outside + "(\"21.0117638889\" \"52.2297555556\"); czy szerokość i długość nie są "
                 "zamienione (--lonlat)?"},
      {kTwoFields, "brak wysokości"},
      {kSixFields + " 1x5", "błędna wysokość \"1x5\""},
      {"52:61 21 100", "błędna szerokość geograficzna \"52:61\""},
  };
  const std::string good = kSixFields + " " + kHeight + "\n";
  for (const Case& c : cases) {
    const ProgramRun r = RunEval(kToEvrf, good + c.line + "\n" + good, pair.Environment());
    EXPECT_EQ(r.status, 1) << c.line;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), 3u) << c.line << "\n" << r.out << r.err;
    EXPECT_FALSE(lines[0].starts_with("#")) << c.line;
    EXPECT_EQ(lines[1], "# wiersz 2: " + c.reason) << c.line;
    EXPECT_EQ(lines[2], lines[0]) << c.line;
  }
  // The southern row itself has values there.
  const ProgramRun edge = RunEval(kToEvrf, "49 22.8 500\n", pair.Environment());
  EXPECT_EQ(edge.status, 0) << edge.out << edge.err;
}

// The pair is both PL-geoid2011 files from the places of the model search,
// or the command ends with status 3, naming what is missing and where it was
// looked for, before it reads any line.
TEST(HeightChange, MissingOrWrongPairExitsWithThree) {
  const std::string kron = std::string(kKron86ShiftFile), evrf = std::string(kEvrf2007ShiftFile);
  struct Case {
    const char* what;
    HeightPairFolder::Entries files;
    bool quavelorModel;  // QUAVELOR_MODEL names the PL-KRON86-NH file of the repository
    std::vector<std::string> missing;  // the files reported missing
    std::string wrong;                 // the file reported as no model of the pair
  };
  const std::vector<Case> cases = {
      {"none", {}, false, {kron, evrf}, ""},
      {"no PL-EVRF2007-NH", {{kron, OfficialGrid(kron)}}, false, {evrf}, ""},
      {"no PL-KRON86-NH", {{evrf, OfficialGrid(evrf)}}, false, {kron}, ""},
      // The model of N named in the environment is not one of the pair.
      {"QUAVELOR_MODEL", {{evrf, OfficialGrid(evrf)}}, true, {kron}, ""},
      // PL-geoid2021 under the name of the PL-geoid2011 file: the two
      // generations must not be mixed.
      {"PL-geoid2021 in its place",
       {{kron, OfficialGrid(kron)}, {evrf, OfficialGrid("pl_gugik_geoid2021-PL-EVRF2007-NH.tif")}},
       false,
       {},
       evrf},
      {"both of one system",
       {{kron, OfficialGrid(kron)}, {evrf, OfficialGrid(kron)}},
       false,
       {},
       evrf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HeightPairFolder pair(c.files);
    const std::string environment =
        pair.Environment(c.quavelorModel ? "QUAVELOR_MODEL='" + OfficialGrid(kron) + "'" : "");
    const ProgramRun r = RunEval(kToEvrf, kSixFields + " " + kHeight + "\n", environment);
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_EQ(r.out, "");
    for (const std::string& file : {kron, evrf}) {
      const bool missing = std::find(c.missing.begin(), c.missing.end(), file) != c.missing.end();
      const std::string report =
          "quavelor-eval: *** Brak pliku: " + file + "\nquavelor-eval: szukano pliku modelu w:\n";
      const size_t at = r.err.find(report);
      EXPECT_EQ(at != std::string::npos, missing) << file << "\n" << r.err;
      if (at == std::string::npos) continue;
      // The places, each on its line: the data folders of the environment
      // among them, QUAVELOR_MODEL not.
      const std::string places = r.err.substr(at + report.size());
      EXPECT_NE(places.find("\n  " + pair.Model(file) + "\n"), std::string::npos) << places;
      EXPECT_NE(places.find("\n  " + pair.DataDirs() + "/quavelor/" + file + "\n"),
                std::string::npos)
          << places;
      EXPECT_EQ(places.find(OfficialGrid(kron)), std::string::npos) << places;
    }
    if (!c.wrong.empty()) {
      EXPECT_TRUE(r.err.starts_with("quavelor-eval: *** Błędny plik modelu: " +
                                    pair.Model(c.wrong) + ": to nie jest model PL-geoid2011"))
          << r.err;
    }
  }
}

// --help names the pair and why no other, and its example gives the height
// it shows, the height cct finds with the same grids.
TEST(HeightChange, HelpNamesThePairAndItsExampleHolds) {
  const ProgramRun help = RunEval("--help", "");
  ASSERT_EQ(help.status, 0);
  for (const char* text : {
           "--from-heights UKŁAD --to-heights UKŁAD",
           "kron86 (PL-KRON86-NH) albo evrf2007 (PL-EVRF2007-NH)",
           "pl_gugik_geoid2011-PL-KRON86-NH.tif",
           "pl_gugik_geoid2011-PL-EVRF2007-NH.tif",
           "nigdy z PL-geoid2021",
           "−0,32…+0,13 m",
           "H_EVRF2007 = H_KRON86 + ΔH",
       }) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const std::string command =
      "echo '52 13 47.12 21 0 42.35 110.214' |\n"
      "        quavelor-eval --from-heights kron86 --to-heights evrf2007\n";
  const size_t at = help.out.find("    $ " + command);
  ASSERT_NE(at, std::string::npos) << help.out;
  const std::string shown =
      SplitLines(help.out.substr(at + 6 + command.size())).at(0).substr(4);  // after its indent

  const HeightPairFolder pair;
  const ProgramRun r = RunEval(kToEvrf, "52 13 47.12 21 0 42.35 110.214\n", pair.Environment());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, shown + "\n");

  ASSERT_TRUE(CctInstalled()) << "cct (proj-bin) is not installed";
  char point[96];
  std::snprintf(point, sizeof point, "%.10f %.10f 110.214", 21 + 42.35 / 3600,
                52 + 13 / 60.0 + 47.12 / 3600);
  const auto cct = RunCctHeights("-d 8 " + HeightShiftPipeline(), {point});
  ASSERT_TRUE(cct.at(0).has_value());
  EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), static_cast<double>(*cct[0]), 0.00005 + 5e-6);
}

}  // namespace
}  // namespace qv::test
