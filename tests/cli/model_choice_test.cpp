// Which model the commands take: the desktop program's default among the
// models found (quavelor_5021RM.bin, else PL-geoid2021), --model-name for a
// known one, the model told on standard error, the models found in --help,
// and the wrong uses of the options.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "batch_process.h"
#include "compute/run_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The three official grids, copied by file name into test folders; the rows below expect each to
// be told by its title, e.g. kGeoid2011Kron as "PL-geoid2011 (2011), PL-KRON86-NH".
const std::string kGeoid2021 = "pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
const std::string kGeoid2011Kron = "pl_gugik_geoid2011-PL-KRON86-NH.tif";
const std::string kGeoid2011Evrf = "pl_gugik_geoid2011-PL-EVRF2007-NH.tif";

// Copies one official grid from the source tree's data/models folder; fs::copy_file throws when
// the target already exists, so each name is copied into a folder once.
void CopyOfficial(const std::string& name, const std::string& to) {
  fs::copy_file(std::string(QV_SOURCE_DIR "/data/models/") + name, to);
}

// The line of standard error that tells the model, or "".
std::string ModelLine(const std::string& err) {
  // Only the first line with the marker is returned, so a run that told two models would have just
  // its first one checked.
  for (const std::string& line : SplitLines(err)) {
    if (line.find("model quasi-geoidy: ") != std::string::npos) return line;
  }
  return "";
}

// One row of the table: the files laid in a fresh work folder, extra options, the model title
// standard error must tell, and the height system the output blh_n.1 must name.
struct Choice {
  const char* what;
  // The entry "bin" means the program's own model written by WriteModel(Plane); any other entry is
  // an official grid copied in under that name.
  std::vector<std::string> files;  // in the work folder
  // An '@' here is replaced by the work folder's path before the run.
  std::string options;
  const char* title;    // of the model told; "" when none is told
  const char* heights;  // in blh_n.1
};

TEST(ModelChoice, TheDefaultAndModelNameAmongTheModelsOfTheWorkFolder) {
  // The order of preference: the program's own file over both grids, then PL-geoid2021, then
  // PL-geoid2011 in PL-EVRF2007-NH over the PL-KRON86-NH one; --model-name overrides it, and a
  // file given by --model is used but not told.
  const std::vector<Choice> choices = {
      {"the program's own file first",
       {"bin", kGeoid2021, kGeoid2011Kron},
       "",
       "quavelor_5021RM, PL-KRON86-NH",
       "PL-KRON86-NH"},
      {"then PL-geoid2021",
       {kGeoid2011Kron, kGeoid2021, kGeoid2011Evrf},
       "",
       "PL-geoid2021 (2021), PL-EVRF2007-NH",
       "PL-EVRF2007-NH"},
      {"then PL-geoid2011 in PL-EVRF2007-NH",
       {kGeoid2011Kron, kGeoid2011Evrf},
       "",
       "PL-geoid2011 (2011), PL-EVRF2007-NH",
       "PL-EVRF2007-NH"},
      {"a named model",
       {"bin", kGeoid2021, kGeoid2011Kron},
       "--model-name PL-geoid2011-KRON86",
       "PL-geoid2011 (2011), PL-KRON86-NH",
       "PL-KRON86-NH"},
      {"a file named is not told",
       {"bin", kGeoid2021},
       "--model @/" + kGeoid2021,
       "",
       "PL-EVRF2007-NH"},
  };
  for (const Choice& c : choices) {
    // Each row gets its own WorkFolder, so no file of one row reaches the next.
    WorkFolder folder;
    for (const std::string& file : c.files) {
      if (file == "bin") {
        folder.WriteModel(Plane);
      } else {
        CopyOfficial(file, folder / file);
      }
    }
    // blh_e holds the input point; the run writes blh_n.1, whose height system is checked at the
    // end.
    folder.Write("blh_e", kPoint);
    std::string options = c.options;
    // Only the first '@' is replaced: "--model @/" + kGeoid2021 becomes "--model
    // <folder>/pl_gugik_geoid2021-PL-EVRF2007-NH.tif".
    if (size_t at = options.find('@'); at != std::string::npos) {
      options.replace(at, 1, folder.path());
    }
    const ProgramRun f = RunShell(kBatchBinary + " --frame 2000 " + options + " " + folder.path());
    // ASSERT ends the whole test at the first failing row, since the later checks would read the
    // output of a failed run.
    ASSERT_EQ(f.status, 0) << c.what << "\n" << f.err;
    const std::string told = ModelLine(f.err);
    // An empty title marks a row whose model must not be told, so ModelLine must find nothing.
    if (*c.title == '\0') {
      EXPECT_EQ(told, "") << c.what;
    } else {
      // Only the start is checked: title, then " (" and the folder path with '/', leaving the file
      // name after it unchecked.
      EXPECT_TRUE(told.starts_with(std::string("quavelor-batch: model quasi-geoidy: ") + c.title +
                                   " (" + folder.path() + "/"))
          << c.what << ": " << told;
      // Told before the tasks start.
      EXPECT_EQ(SplitLines(f.err).front(), told) << c.what;
    }
    // blh_n.1 must name the system between two spaces, followed by " z  PL-ETRF2000", e.g. "
    // PL-KRON86-NH z  PL-ETRF2000" for the program's own file in the first row.
    EXPECT_NE(folder.Read("blh_n.1").find(std::string("  ") + c.heights + " z  PL-ETRF2000"),
              std::string::npos)
        << c.what;
  }
}

// A known key in lower case whose file is absent: status 3, the missing file told by its official
// name, then the places searched, the work folder among them, each indented by two spaces.
TEST(ModelChoice, ANamedModelThatIsNowhereIsMissingWithThePlacesOfItsFile) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("bl", kPoint);
  const ProgramRun f =
      RunShell(kBatchBinary + " --frame 2000 --model-name pl-geoid2021 " + folder.path());
  EXPECT_EQ(f.status, 3);
  const std::vector<std::string> lines = SplitLines(f.err);
  // At least the missing-file line, the heading of the places and one place.
  ASSERT_GE(lines.size(), 3u) << f.err;
  EXPECT_EQ(lines[0], "*** Brak pliku: " + kGeoid2021);
  EXPECT_EQ(lines[1], "quavelor-batch: szukano pliku modelu w:");
  EXPECT_NE(f.err.find("  " + (folder / kGeoid2021) + "\n"), std::string::npos) << f.err;
  // The output bln must not be written when the model is missing.
  EXPECT_FALSE(folder.Exists("bln"));
}

TEST(ModelChoice, WrongUsesOfTheOptionsAreRefused) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("bl", kPoint);
  // An unknown key, a key without its value, --model-name with --model, and --model-name twice:
  // each must end with status 2 in both commands.
  for (const std::string& options :
       {std::string("--model-name egm96"), std::string("--model-name"),
        "--model-name 5021rm --model " + (folder / "quavelor_5021RM.bin"),
        std::string("--model-name 5021rm --model-name 5021rm")}) {
    const ProgramRun f = RunShell(kBatchBinary + " --frame 2000 " + options + " " + folder.path());
    EXPECT_EQ(f.status, 2) << options << "\n" << f.err;
    // quavelor-eval gets the same options with no folder and must refuse them alike.
    const ProgramRun e = RunShell(kEvalBinary + " " + options);
    EXPECT_EQ(e.status, 2) << options << "\n" << e.err;
  }
  // One more run with an unknown key, to read its error text: the known keys must be listed in
  // lower case in this order.
  const ProgramRun unknown =
      RunShell(kBatchBinary + " --frame 2000 --model-name egm96 " + folder.path());
  EXPECT_NE(unknown.err.find("5021rm, pl-geoid2021, pl-geoid2011-evrf2007, pl-geoid2011-kron86"),
            std::string::npos)
      << unknown.err;
  // None of the refused runs may have written bln.
  EXPECT_FALSE(folder.Exists("bln"));
}

TEST(ModelChoice, HelpListsTheModelsFoundAndMarksTheOneTaken) {
  WorkFolder folder;
  // Only the two grids, without the program's own file: PL-geoid2021 must be marked "* " as taken,
  // PL-geoid2011 in PL-KRON86-NH listed unmarked, each with its path on the next line, and the key
  // pl-geoid2011-evrf2007 still named though its file is absent.
  CopyOfficial(kGeoid2021, folder / kGeoid2021);
  CopyOfficial(kGeoid2011Kron, folder / kGeoid2011Kron);
  // --help needs no --frame and exits with 0.
  const ProgramRun f = RunShell(kBatchBinary + " --help " + folder.path());
  EXPECT_EQ(f.status, 0);
  EXPECT_NE(f.out.find("  * PL-geoid2021 (2021), PL-EVRF2007-NH\n      " + (folder / kGeoid2021)),
            std::string::npos)
      << f.out;
  EXPECT_NE(f.out.find("    PL-geoid2011 (2011), PL-KRON86-NH\n      " + (folder / kGeoid2011Kron)),
            std::string::npos)
      << f.out;
  EXPECT_NE(f.out.find("pl-geoid2011-evrf2007"), std::string::npos);
}

// quavelor-eval has no work folder: its models come from the data folders.
TEST(ModelChoice, EvalTakesAModelOfTheDataFoldersAndTellsIt) {
  // This folder serves as XDG_DATA_HOME, with the grids placed in its quavelor subfolder.
  WorkFolder data;
  fs::create_directories(data / "quavelor");
  CopyOfficial(kGeoid2021, data / ("quavelor/" + kGeoid2021));
  CopyOfficial(kGeoid2011Kron, data / ("quavelor/" + kGeoid2011Kron));
  data.Write("points", "52 19\n");
  // The assignment put before the command sets XDG_DATA_HOME for that one process only.
  const std::string env = "XDG_DATA_HOME=" + data.path() + " ";
  const std::string input = " --input-file " + (data / "points");
  const ProgramRun byDefault = RunShell(env + kEvalBinary + input);
  EXPECT_EQ(byDefault.status, 0) << byDefault.err;
  // By default PL-geoid2021 is taken and told with its full path in parentheses.
  EXPECT_EQ(ModelLine(byDefault.err),
            "quavelor-eval: model quasi-geoidy: PL-geoid2021 (2021), PL-EVRF2007-NH (" +
                (data / ("quavelor/" + kGeoid2021)) + ")");
  const ProgramRun named =
      RunShell(env + kEvalBinary + input + " --model-name pl-geoid2011-kron86");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_NE(ModelLine(named.err).find("PL-geoid2011 (2011), PL-KRON86-NH"), std::string::npos);
  // Two models of two systems: N differs by the systems' offset.
  EXPECT_NE(byDefault.out, named.out);
  // std::stod reads the leading number of each output, the single value for the one point.
  const double difference = std::stod(named.out) - std::stod(byDefault.out);
  // The two values must differ by more than 0.1 m and less than 0.25 m, either sign.
  EXPECT_GT(std::fabs(difference), 0.1) << byDefault.out << named.out;
  EXPECT_LT(std::fabs(difference), 0.25) << byDefault.out << named.out;
}

// quavelor-eval tells the model of a file named with --model too: its name
// does not say which model and height system it holds.
TEST(ModelChoice, EvalTellsTheModelOfAFileNamed) {
  WorkFolder folder;
  // model.bin is the program's own model, and grid.tif is an official grid under a name that does
  // not tell it.
  folder.WriteModel(Plane, "model.bin");
  CopyOfficial(kGeoid2011Kron, folder / "grid.tif");
  folder.Write("points", "52 19\n");
  struct Case {
    std::string file;
    const char* title;
  };
  const Case cases[] = {
      {folder / "grid.tif", "PL-geoid2011 (2011), PL-KRON86-NH"},
      {folder / "model.bin", "quavelor_5021RM, PL-KRON86-NH"},
  };
  for (const Case& c : cases) {
    // Paths are single-quoted for the shell.
    const ProgramRun f = RunShell(kEvalBinary + " --model '" + c.file + "' --input-file '" +
                                  (folder / "points") + "'");
    EXPECT_EQ(f.status, 0) << f.err;
    // Standard error must hold exactly one line: the model told, with the file path as given.
    EXPECT_EQ(SplitLines(f.err),
              std::vector<std::string>{std::string("quavelor-eval: model quasi-geoidy: ") +
                                       c.title + " (" + c.file + ")"});
    // One point in, one line out.
    EXPECT_EQ(SplitLines(f.out).size(), 1u) << f.out;
  }
}

}  // namespace
}  // namespace qv::test
