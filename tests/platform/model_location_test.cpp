// The model search: the order of the places, the environment's part in it,
// and which file is found when several places hold one.
#include "platform/model_location.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

// The model's file name. Each default place is a folder joined with this name, and the second test
// shows that matching it ignores letter case.
const std::string kName = "quavelor_5021RM.bin";

// A fresh folder under the system's temp directory, removed with everything below it when the
// object dies, so each FindModelFile case starts from an empty tree.
class TempTree {
 public:
  TempTree() {
    // mkdtemp rewrites the six X's in place, so the pattern lives in a modifiable string whose
    // data is passed.
    std::string pattern = (fs::temp_directory_path() / "qvmodel-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
  }
  ~TempTree() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing if removal fails.
    fs::remove_all(root_, ec);
  }
  // Joins with one slash, so tree / "prog" gives root + "/prog". Files are created and expected
  // results are built through this same join, so they compare as exact strings.
  std::string operator/(const std::string& relative) const { return root_ + "/" + relative; }
  // Creates the file `relative` (and its folders).
  void Touch(const std::string& relative) const {
    // ofstream creates no folders, so they are made first: for "data/quavelor/x" this creates
    // root/data/quavelor.
    fs::create_directories(fs::path(*this / relative).parent_path());
    std::ofstream(*this / relative) << "model";
  }

 private:
  std::string root_;
};

// ModelPlaces only combines strings, so no files are needed. For "nothing set" the order is the
// program folder, the work folder, the home's .local/share/quavelor, then
// /usr/local/share/quavelor and /usr/share/quavelor.
TEST(ModelPlaces, OrderWithDefaultsAndWithVariablesSet) {
  struct Case {
    const char* what;
    ModelSearch search;
    std::vector<std::string> places;
  };
  // The environment's fields come in this order: QUAVELOR_MODEL, XDG_DATA_HOME, XDG_DATA_DIRS, and
  // a fourth that the expected .local/share places show to be the home folder.
  const std::vector<Case> cases = {
      {"nothing set: the XDG defaults",
       {kName, "", "/opt/q", "/w", {"", "", "", "/home/u"}},
       {"/opt/q/" + kName, "/w/" + kName, "/home/u/.local/share/quavelor/" + kName,
        "/usr/local/share/quavelor/" + kName, "/usr/share/quavelor/" + kName}},
      {"XDG variables set, trailing slashes",
       {kName, "", "/opt/q/", "/w", {"", "/xdg/home/", "/a:/b/", "/home/u"}},
       {"/opt/q/" + kName, "/w/" + kName, "/xdg/home/quavelor/" + kName, "/a/quavelor/" + kName,
        "/b/quavelor/" + kName}},
      {"work folder is the program folder: listed once",
       {kName, "", "/opt/q", "/opt/q", {"", "", "/d", "/home/u"}},
       {"/opt/q/" + kName, "/home/u/.local/share/quavelor/" + kName, "/d/quavelor/" + kName}},
      {"the root folder keeps a single separator",
       {kName, "", "/", "/", {"", "", "/:/", "/"}},
       {"/" + kName, "/.local/share/quavelor/" + kName, "/quavelor/" + kName}},
      {"no HOME, no work folder yet",
       {kName, "", "/opt/q", "", {"", "", "/d", ""}},
       {"/opt/q/" + kName, "/d/quavelor/" + kName}},
      {"relative XDG folders are invalid",
       {kName, "", "/opt/q", "/w", {"", "rel/home", "rel:/d::also/rel", "/home/u"}},
       {"/opt/q/" + kName, "/w/" + kName, "/home/u/.local/share/quavelor/" + kName,
        "/d/quavelor/" + kName}},
      {"QUAVELOR_MODEL names the only place",
       {kName, "", "/opt/q", "/w", {"/m/national.bin", "/x", "/d", "/home/u"}},
       {"/m/national.bin"}},
      {"--model wins over QUAVELOR_MODEL and is the only place",
       {kName, "given.bin", "/opt/q", "/w", {"/m/national.bin", "/x", "/d", "/home/u"}},
       {"given.bin"}},
  };
  // The case's text is printed with any mismatch, naming which rule failed.
  for (const Case& c : cases) EXPECT_EQ(ModelPlaces(c.search), c.places) << c.what;
}

// Each case puts model files in some places of one tree and names the place
// whose file must be found; the tree's folders stand for every place.
TEST(FindModelFile, FirstPlaceHoldingTheModelWins) {
  struct Case {
    const char* what;
    std::vector<std::string> present;  // files created below the tree
    bool envFile, givenFile;           // QUAVELOR_MODEL / --model set
    std::string found;                 // below the tree; empty: none
  };
  // XDG_DATA_HOME becomes root/data and XDG_DATA_DIRS becomes root/dirs1:root/dirs2, so these
  // three folders are where the data places end.
  const std::string datahome = "data/quavelor/", dir1 = "dirs1/quavelor/", dir2 = "dirs2/quavelor/";
  const std::vector<Case> cases = {
      {"everywhere: the program folder first",
       {"prog/" + kName, "work/" + kName, datahome + kName, dir1 + kName},
       false,
       false,
       "prog/" + kName},
      {"work folder before the data folders",
       {"work/" + kName, datahome + kName, dir2 + kName},
       false,
       false,
       "work/" + kName},
      {"the user's data folder before the system's",
       {datahome + kName, dir1 + kName},
       false,
       false,
       datahome + kName},
      {"the data folders in their order", {dir2 + kName, dir1 + kName}, false, false, dir1 + kName},
      {"the last data folder", {dir2 + kName}, false, false, dir2 + kName},
      {"letter case does not matter",
       {"work/QUAVELOR_5021rm.BIN"},
       false,
       false,
       "work/QUAVELOR_5021rm.BIN"},
      {"a folder of the model's name is no model",
       {"prog/" + kName + "/x", dir2 + kName},
       false,
       false,
       dir2 + kName},
      {"nowhere", {}, false, false, ""},
      {"QUAVELOR_MODEL present", {"env.bin", "prog/" + kName}, true, false, "env.bin"},
      {"QUAVELOR_MODEL missing: no other place is taken", {"prog/" + kName}, true, false, ""},
      {"--model present", {"given.bin", "env.bin"}, true, true, "given.bin"},
      {"--model missing: no other place is taken", {"env.bin", "prog/" + kName}, true, true, ""},
  };
  for (const Case& c : cases) {
    TempTree tree;
    for (const std::string& file : c.present) tree.Touch(file);
    // dirs2/quavelor and home are made only when a case puts a file there, so places whose folder
    // is missing must simply be passed over.
    for (const char* folder : {"prog", "work", "data/quavelor", "dirs1/quavelor"}) {
      fs::create_directories(tree / folder);
    }
    // The given and environment files are named only when the case sets them; an empty string
    // means unset.
    ModelSearch search{kName,
                       c.givenFile ? tree / "given.bin" : "",
                       tree / "prog",
                       tree / "work",
                       {c.envFile ? tree / "env.bin" : "", tree / "data",
                        tree / "dirs1" + ":" + tree / "dirs2", tree / "home"}};
    // The found path keeps the file's own letter case, as "work/QUAVELOR_5021rm.BIN" shows.
    EXPECT_EQ(FindModelFile(search), c.found.empty() ? "" : tree / c.found) << c.what;
  }
}

// An unset XDG_DATA_DIRS must read as an empty string, not fail.
TEST(ModelEnvironmentOfProcess, ReadsTheVariables) {
  setenv("QUAVELOR_MODEL", "/m/x.bin", 1);
  setenv("XDG_DATA_HOME", "/dh", 1);
  unsetenv("XDG_DATA_DIRS");
  ModelEnvironment env = ModelEnvironmentOfProcess();
  EXPECT_EQ(env.quavelorModel, "/m/x.bin");
  EXPECT_EQ(env.xdgDataHome, "/dh");
  EXPECT_EQ(env.xdgDataDirs, "");
  // Removes the two variables set above so they don't reach other tests in the same process.
  unsetenv("QUAVELOR_MODEL");
  unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace qv
