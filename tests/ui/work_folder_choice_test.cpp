// The work folder at start: the argument, the writable program folder, and
// the folder dialog for an unwritable program folder, answered or cancelled;
// the folder remembered for the dialog of the next start.
#include "ui/work_folder_choice.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "qt_app.h"
#include "ui/work_folder_dialog.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A temporary tree made unique by mkdtemp, with the subfolders every case names. It is removed
// when it goes out of scope.
class Folders {
 public:
  Folders() {
    std::string pattern = (fs::temp_directory_path() / "qvstart-XXXXXX").string();
    // mkdtemp fills the XXXXXX in the pattern's own buffer, and root_ copies the finished name.
    root_ = mkdtemp(pattern.data());
    for (const char* f : {"program", "last", "home", "picked", "cwd/data"}) {
      fs::create_directories(fs::path(root_) / f);
    }
  }
  ~Folders() {
    std::error_code ec;
    // The error_code overload keeps removal failures from throwing out of a destructor.
    fs::remove_all(root_, ec);
  }
  // Plain string joining with no normalising, so "picked/../picked/" reaches the chooser as
  // written.
  std::string operator/(const std::string& name) const { return root_ + "/" + name; }

 private:
  std::string root_;
};

// A dialog that records where it started and gives a fixed answer.
struct FakeDialog {
  // The same answer is returned for every ask; nullopt stands for a cancelled dialog.
  std::optional<std::string> answer;
  std::vector<std::string> starts;
  // The callback captures `this`, so the FakeDialog must outlive every call made through it.
  AskForFolder Ask() {
    return [this](const std::string& start) {
      starts.push_back(start);
      return answer;
    };
  }
};

TEST(ChooseWorkFolder, EachWayOfChoosing) {
  Folders f;
  struct Case {
    const char* what;
    std::optional<std::string> argument;
    bool writable;
    std::string last;                   // below the folders; empty: none remembered
    std::optional<std::string> answer;  // the dialog's answer, below the folders
    std::optional<std::string> chosen;  // below the folders; nullopt: cancelled
    std::vector<std::string> starts;    // where the dialog started, below the folders
  };
  const std::vector<Case> cases = {
      {"argument wins over a writable program folder",
       f / "picked",
       true,
       "last",
       "home",
       "picked",
       {}},
      {"argument with a trailing slash and dots",
       f / "picked/../picked/",
       false,
       "last",
       std::nullopt,
       "picked",
       {}},
      {"writable program folder, as before", std::nullopt, true, "last", "home", "program", {}},
      {"unwritable: the dialog in the last folder, answered",
       std::nullopt,
       false,
       "last",
       f / "picked",
       "picked",
       {"last"}},
      {"unwritable: cancelled", std::nullopt, false, "last", std::nullopt, std::nullopt, {"last"}},
      {"unwritable: nothing remembered, the dialog starts at home",
       std::nullopt,
       false,
       "",
       f / "picked",
       "picked",
       {"home"}},
      {"unwritable: the last folder is gone, home",
       std::nullopt,
       false,
       "gone",
       std::nullopt,
       std::nullopt,
       {"home"}},
  };
  for (const Case& c : cases) {
    // Fields in order: argument, program folder, whether it is writable, remembered folder (""
    // when none), home. Only "gone" names a folder that was never created.
    WorkFolderStart start{c.argument, f / "program", c.writable, c.last.empty() ? "" : f / c.last,
                          f / "home"};
    FakeDialog dialog{c.answer, {}};
    std::optional<std::string> chosen = ChooseWorkFolder(start, dialog.Ask());
    std::optional<std::string> expected;
    // Expected names are relative to the tree; nullopt stays nullopt.
    if (c.chosen) expected = f / *c.chosen;
    EXPECT_EQ(chosen, expected) << c.what;
    std::vector<std::string> starts;
    for (const std::string& s : c.starts) starts.push_back(f / s);
    EXPECT_EQ(dialog.starts, starts) << c.what;
  }
}

// An installed program started by the superuser, who may write anywhere,
// still asks: the system's program folders are no place for data.
TEST(ChooseWorkFolder, SystemProgramFoldersAreNeverWorkFolders) {
  Folders f;
  // Each of these system folders is passed as writable, yet the dialog opens at home.
  for (const char* system : {"/usr/bin", "/usr/local/bin", "/bin", "/sbin", "/usr/games"}) {
    FakeDialog dialog{f / "picked", {}};
    EXPECT_EQ(ChooseWorkFolder({std::nullopt, system, true, "", f / "home"}, dialog.Ask()),
              f / "picked")
        << system;
    EXPECT_EQ(dialog.starts, std::vector<std::string>{f / "home"}) << system;
  }
  // Only whole folder names match: "/usr" and "/binaries" are not treated as system folders.
  for (const char* other : {"/opt/quavelor", "/home/u/.local/bin", "/usr", "/binaries"}) {
    EXPECT_FALSE(IsSystemProgramFolder(other)) << other;
  }
}

TEST(ChooseWorkFolder, RelativeArgumentBecomesAFullPath) {
  Folders f;
  fs::path before = fs::current_path();
  // The relative argument is resolved against the current folder at the call. The old folder is
  // restored before the checks.
  fs::current_path(f / "cwd");
  FakeDialog dialog;
  WorkFolderStart start{"data", f / "program", false, "", f / "home"};
  std::optional<std::string> chosen = ChooseWorkFolder(start, dialog.Ask());
  fs::current_path(before);
  // The result equals the canonical path, so the chooser resolves the path rather than only
  // joining it to the current folder.
  EXPECT_EQ(chosen, fs::canonical(f / "cwd/data").string());
  EXPECT_TRUE(dialog.starts.empty());
}

// A missing folder given as the argument, or returned by the dialog, raises Error rather than
// being returned.
TEST(ChooseWorkFolder, AFolderThatIsNotThereIsAnError) {
  Folders f;
  FakeDialog dialog{f / "missing", {}};
  EXPECT_THROW(ChooseWorkFolder({f / "missing", f / "program", true, "", f / "home"}, dialog.Ask()),
               Error);
  EXPECT_THROW(ChooseWorkFolder({std::nullopt, f / "program", false, "", f / "home"}, dialog.Ask()),
               Error);
}

using WorkFolderStartOfProcessTest = test::QtAppTest;

TEST_F(WorkFolderStartOfProcessTest, ArgumentsAndTheRememberedFolder) {
  Folders f;
  // User settings go into the temporary tree, so the remembered folder never touches the real
  // settings.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                     QString::fromStdString(f / "settings"));
  RememberWorkFolder(f / "last");
  // The list starts with the program's name; one more item is the argument, and two more raise
  // Error.
  WorkFolderStart start = WorkFolderStartOfProcess({"Quavelor_5021RM"});
  EXPECT_EQ(start.argument, std::nullopt);
  EXPECT_EQ(start.lastFolder, f / "last");
  EXPECT_FALSE(start.programFolder.empty());
  EXPECT_FALSE(start.homeFolder.empty());
  EXPECT_EQ(WorkFolderStartOfProcess({"Quavelor_5021RM", "x"}).argument, "x");
  EXPECT_THROW(WorkFolderStartOfProcess({"Quavelor_5021RM", "x", "y"}), Error);
}

}  // namespace
}  // namespace qv
