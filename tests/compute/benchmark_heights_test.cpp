// Task 5 with the heights of hn.rep in a system it names: benchmarks in
// PL-KRON86-NH adjusted with a PL-EVRF2007-NH model give the heights of the
// same benchmarks converted beforehand (by PROJ's cct) and named
// PL-EVRF2007-NH; hn.wyr lists each conversion and leaves out the benchmark
// without a shift.  And task 5 asked for when it cannot run: hn.wyr is
// written anew with the reason that holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../frames/cct_tool.h"
#include "compute/run.h"
#include "platform/win1250.h"
#include "official_pair.h"
#include "recording_host.h"
#include "run_fixture.h"
#include "work_folder.h"

namespace qv {
namespace {

using test::WorkFolder;

using test::OfficialModel;
using test::OfficialPair;

// A station's latitude and longitude in whole degrees and minutes; PointList writes 0 seconds for
// each.
struct Station {
  const char* name;
  int bDeg, bMin, lDeg, lMin;
};

// Over Poland; M lies off the coast, where PL-geoid2021 has values and the
// PL-geoid2011 pair has none.
const Station kStations[] = {{"P1", 52, 12, 21, 0}, {"P2", 51, 6, 17, 0},  {"P3", 50, 4, 19, 56},
                             {"P4", 53, 26, 14, 33}, {"P5", 54, 21, 18, 39}, {"P6", 52, 24, 16, 54},
                             {"M", 54, 12, 14, 18}};

// Ten levelled height differences, each with mean error 0.0001 and CRLF endings; the last two tie
// M to P4 and P5, so M is part of the network.
const char* const kVectors =
    "P1 P2 1.234 0.0001\r\nP2 P3 -5.500 0.0001\r\nP3 P1 4.270 0.0001\r\nP1 P6 2.100 0.0001\r\n"
    "P6 P4 -1.750 0.0001\r\nP4 P5 3.333 0.0001\r\nP5 P1 -4.900 0.0001\r\nP6 P2 -0.880 0.0001\r\n"
    "P4 M 0.420 0.0001\r\nM P5 2.910 0.0001\r\n";

// meanError is appended after the height in hn.rep: "" writes none, and " 0.005" gives P3 a mean
// error.
struct GivenBenchmark {
  const char* name;
  double height;  // PL-KRON86-NH, m
  const char* meanError;
};
// M must stay last: evrf[3] is expected empty for it, and the section loop stops at k + 1 < size
// to skip it.
const GivenBenchmark kBenchmarks[] = {
    {"P1", 100.000, ""}, {"P3", 95.500, " 0.005"}, {"P4", 98.250, ""}, {"M", 99.500, ""}};

// Throws std::logic_error for a name not in kStations.
const Station& StationNamed(const std::string& name) {
  for (const Station& s : kStations) {
    if (name == s.name) return s;
  }
  throw std::logic_error("no station " + name);
}

// Writes one line per station, e.g. "P1 52 12 0 21 0 0\r\n".
std::string PointList() {
  std::string text;
  for (const Station& s : kStations) {
    text += std::string(s.name) + " " + std::to_string(s.bDeg) + " " + std::to_string(s.bMin) +
            " 0 " + std::to_string(s.lDeg) + " " + std::to_string(s.lMin) + " 0\r\n";
  }
  return text;
}

// The adjusted heights of hn.wyr by point name.
std::map<std::string, double> AdjustedHeights(const std::string& wyr) {
  // hn.wyr is read as raw bytes, so the heading is searched for in Windows-1250.
  const std::string heading = Utf8ToWin1250(" WYSOKOŚCI NORMALNE PO WYRÓWNANIU");
  std::map<std::string, double> heights;
  std::size_t at = wyr.find(heading);
  EXPECT_NE(at, std::string::npos) << wyr;
  if (at == std::string::npos) return heights;
  std::istringstream lines(wyr.substr(at));
  std::string line;
  std::getline(lines, line);  // the heading
  std::getline(lines, line);  // the columns
  // Rows are read until an empty line or one of a single character, such as a lone '\r'; a row
  // that does not start with a name and a number is skipped.
  while (std::getline(lines, line) && line.size() > 1) {
    std::istringstream words(line);
    std::string name;
    double H = 0;
    if (words >> name >> H) heights[name] = H;
  }
  return heights;
}

test::RunResult Adjust(const WorkFolder& folder) {
  // Static, so one ModelGrid is passed to every call of Adjust.
  static ModelGrid grid;
  test::RunResult result{RunOutcome::Completed, {}};
  RunRequest request;
  request.workFolder = folder.path();
  request.frame = Frame::ETRF2000;
  request.modelPath = OfficialModel("pl_gugik_geoid2021-PL-EVRF2007-NH.tif");
  // Frame ETRF2000, the PL-geoid2021 model in PL-EVRF2007-NH, and the official PL-geoid2011 pair
  // for converting benchmark heights.
  request.heightShift = OfficialPair();
  result.outcome = RunComputation(request, result.host, grid);
  return result;
}

TEST(BenchmarkHeights, InTheOtherSystemGiveTheHeightsOfBenchmarksConvertedBeforehand) {
  ASSERT_TRUE(test::CctInstalled()) << "cct (proj-bin) is part of the project's set-up";
  std::vector<std::string> cctLines;
  for (const GivenBenchmark& b : kBenchmarks) {
    const Station& s = StationNamed(b.name);
    char line[96];
    // cct takes longitude first, in decimal degrees: P1 becomes "21.0000000000 52.2000000000
    // 100.00000".
    std::snprintf(line, sizeof line, "%.10f %.10f %.5f", s.lDeg + s.lMin / 60.0,
                  s.bDeg + s.bMin / 60.0, b.height);
    cctLines.push_back(line);
  }
  // Two vgridshift steps with opposite multipliers, the KRON86 grid then the EVRF2007 grid, turn
  // each PL-KRON86-NH height into PL-EVRF2007-NH; a point outside the grids gives no value.
  const auto evrf = test::RunCctHeights(
      "-d 8 +proj=pipeline +step +proj=vgridshift +grids=" + OfficialPair().kron86 +
          " +multiplier=1 +step +proj=vgridshift +grids=" + OfficialPair().evrf2007 + " +multiplier=-1",
      cctLines);

  // Same network in both folders: kron has hn.rep in PL-KRON86-NH for the program to convert,
  // converted has the cct results already in PL-EVRF2007-NH.
  WorkFolder kron, converted;
  // The first line of hn.rep names the system, which may follow other words, as in the KRON86
  // heading.
  std::string kronRep = "Repery z katalogu, PL-KRON86-NH\r\n", evrfRep = "PL-EVRF2007-NH\r\n";
  for (std::size_t k = 0; k < std::size(kBenchmarks); ++k) {
    const GivenBenchmark& b = kBenchmarks[k];
    char text[96];
    std::snprintf(text, sizeof text, "%s %.5f%s\r\n", b.name, b.height, b.meanError);
    kronRep += text;
    if (!evrf[k]) continue;  // M: no shift there, left out either way
    // The cct results are long double, hence %Lf.
    std::snprintf(text, sizeof text, "%s %.6Lf%s\r\n", b.name, *evrf[k], b.meanError);
    evrfRep += text;
  }
  ASSERT_FALSE(evrf[3].has_value()) << "M must lie where the pair has no values";
  // Both folders get the same points and vectors; only hn.rep differs.
  for (const auto& [folder, rep] : {std::pair{&kron, kronRep}, std::pair{&converted, evrfRep}}) {
    folder->Write("blh.grs", PointList());
    folder->Write("deltah.gps", kVectors);
    folder->Write("hn.rep", rep);
    ASSERT_EQ(Adjust(*folder).outcome, RunOutcome::Completed) << folder->Read("hn.wyr");
  }
  const std::map<std::string, double> a = AdjustedHeights(kron.Read("hn.wyr"));
  const std::map<std::string, double> b = AdjustedHeights(converted.Read("hn.wyr"));
  // Every station, M included, must get an adjusted height, though M's benchmark is left out.
  ASSERT_EQ(a.size(), std::size(kStations));
  ASSERT_EQ(b.size(), a.size());
  // Converting inside the program must match converting beforehand to within 0.1 mm.
  for (const auto& [name, H] : a) EXPECT_NEAR(H, b.at(name), 1e-4) << name;

  // The heading tells the systems, the section each benchmark's conversion,
  // and the benchmark without a shift is left out, never guessed.
  const std::string wyr = kron.Read("hn.wyr");
  EXPECT_NE(wyr.find(Utf8ToWin1250(" repery HN.rep: PL-KRON86-NH, zamienione na PL-EVRF2007-NH")),
            std::string::npos);
  EXPECT_NE(wyr.find(Utf8ToWin1250(" model quasi-geoidy: PL-geoid2021 (2021), PL-EVRF2007-NH")),
            std::string::npos);
  for (std::size_t k = 0; k + 1 < std::size(kBenchmarks); ++k) {
    const std::string name = kBenchmarks[k].name;
    // Each row of the section starts after a line break with the name right-aligned in 16 columns,
    // e.g. 14 spaces then "P1 ".
    const std::size_t at = wyr.find("\n" + std::string(16 - name.size(), ' ') + name + " ");
    ASSERT_NE(at, std::string::npos) << name;
    // The row is read up to its '\r': name, given height, system, shift, and the height used.
    std::istringstream words(wyr.substr(at + 1, wyr.find('\r', at + 1) - at - 1));
    std::string n, system;
    double given = 0, shift = 0, used = 0;
    ASSERT_TRUE(words >> n >> given >> system >> shift >> used) << name;
    EXPECT_NEAR(given, kBenchmarks[k].height, 1e-9);
    EXPECT_EQ(system, "PL-KRON86-NH");
    EXPECT_NEAR(used, *evrf[k], 1e-5) << name;
    // The shift shown must equal the height used minus the given one.
    EXPECT_NEAR(used - given, shift, 1.1e-5) << name;
  }
  // M's row shows its given height and system, then the mark that it was skipped, and a second row
  // gives the reason.
  EXPECT_NE(wyr.find(Utf8ToWin1250("               M     99.50000    PL-KRON86-NH   *** pominięty")),
            std::string::npos)
      << wyr;
  EXPECT_NE(wyr.find(Utf8ToWin1250("               M *** reper poza obszarem modeli PL-geoid2011")),
            std::string::npos);
}

// Task 5 asked for but not able to run: the report of an earlier run never
// stays, and the reason named is the one that holds.
TEST(NetworkAdjustmentRefused, RewritesHnWyrWithTheReasonThatHolds) {
  struct Case {
    const char* what;
    bool vectors, points;
    TaskSet tasks;
    std::string reason;
  };
  // TaskSet is indexed from 0, so task 5 sits at kAdjustmentTask - 1.
  TaskSet task5Only{};
  task5Only[kAdjustmentTask - 1] = true;
  const Case cases[] = {
      {"task 4 unticked", true, true, task5Only,
       "wymaga niwelacji satelitarnej (zadanie 4) w tym samym obliczeniu"},
      {"no deltah.gps", false, true, kEveryTask, "brak pliku DELTAH.gps (zadanie 4)"},
      {"no blh.grs", true, false, kEveryTask, "brak pliku BLH.grs (zadanie 4)"},
      {"neither", false, false, kEveryTask, "brak plików DELTAH.gps i BLH.grs (zadanie 4)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorkFolder folder;
    folder.WriteModel([](int, int) { return 3500000; });
    // Both points share one position.
    if (c.points) folder.Write("blh.grs", "A 52 0 0 19 0 0\r\nB 52 0 0 19 0 0\r\n");
    if (c.vectors) folder.Write("deltah.gps", "A B 1.0 0.0001\r\n");
    folder.Write("hn.rep", "A 100.000\r\n");
    // An earlier report, naming the other frame, which must not survive the run.
    folder.Write("hn.wyr", "an earlier report, PL-ETRF89\r\n");
    const test::RunResult run = test::RunIn(folder, Frame::ETRF2000, c.tasks);
    EXPECT_EQ(run.outcome, RunOutcome::AdjustmentFailed);
    ASSERT_FALSE(run.host.calls.empty());
    // The reason must be the last thing told to the host.
    EXPECT_EQ(run.host.calls.back(), "info *** Wyrównanie sieci niewykonane: " + c.reason);
    const std::string wyr = folder.Read("hn.wyr");
    EXPECT_EQ(wyr.find("earlier"), std::string::npos);
    EXPECT_NE(wyr.find(Utf8ToWin1250(" *** Wyrównanie sieci niewykonane: " + c.reason)),
              std::string::npos)
        << wyr;
    // The new report names this run's frame, PL-ETRF2000.
    EXPECT_NE(wyr.find(" PL-ETRF2000"), std::string::npos) << wyr;
  }
}

}  // namespace
}  // namespace qv
