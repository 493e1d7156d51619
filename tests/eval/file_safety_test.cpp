// No file is destroyed: output that is the input is refused before anything
// is written, whatever name or link leads to it; the GeoTIFF grid and the
// output of the lines replace a regular file (or a link's target) only
// whole, with its owner and mode, stream to FIFOs, devices and standard
// output, and leave nothing behind when they cannot be written.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compute/run_fixture.h"
#include "compute/work_folder.h"
#include "eval_process.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class FileSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.WriteModel(Plane);
    folder_.Write("points.txt", kPoints);
  }
  std::string Model() const { return " --model '" + (folder_ / "quavelor_5021RM.bin") + "'"; }
  // Runs a shell command line in the folder; its exit status.
  int Shell(const std::string& line) const {
    const int raw = std::system(("cd '" + folder_.path() + "' && " + line).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string Eval() const { return kEvalBinary + Model(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static constexpr const char* kPoints = "52 19\n51 18\n";
  WorkFolder folder_;
};

TEST_F(FileSafety, OutputThatIsTheInputIsRefused) {
  ASSERT_EQ(Shell("ln -s points.txt link.txt && ln points.txt hard.txt && mkdir sub"), 0);
  const std::vector<std::string> lines = {
      Eval() + " --input-file points.txt --output-file points.txt",
      Eval() + " --input-file points.txt --output-file ./sub/../points.txt",
      Eval() + " --input-file points.txt --output-file link.txt",
      Eval() + " --input-file link.txt --output-file hard.txt",
      Eval() + " --input-file points.txt >>points.txt",
      Eval() + " --output-file points.txt <points.txt",
      Eval() + " --output-file link.txt <hard.txt",
  };
  for (const std::string& line : lines) {
    EXPECT_EQ(Shell(line + " 2>err"), 2) << line;
    EXPECT_EQ(folder_.Read("points.txt"), kPoints) << line;
    EXPECT_NE(folder_.Read("err").find("plik wyników jest plikiem danych"), std::string::npos)
        << line << "\n"
        << folder_.Read("err");
  }
  // Another file is written as before, and a new one made.
  EXPECT_EQ(Shell(Eval() + " --input-file points.txt --output-file new.txt"), 0);
  EXPECT_EQ(SplitLines(folder_.Read("new.txt")).size(), 2u);
}

// A file-size limit reached while the lines are written: exit status 5, and
// neither a part of the output nor a temporary file is left; a file of the
// same name keeps its bytes.
TEST_F(FileSafety, AFileSizeLimitLeavesNoPartOfTheLines) {
  std::string many;
  for (int k = 0; k < 3000; ++k) many += "52 19\n";
  folder_.Write("many.txt", many);
  folder_.Write("old.txt", "old");
  for (const char* target : {"new.txt", "old.txt"}) {
    // ulimit -f counts 1024-byte blocks: 10 KiB of some 24 KiB.
    EXPECT_EQ(Shell("(ulimit -f 10; " + Eval() + " --input-file many.txt --output-file " + target +
                    ") 2>err"),
              5)
        << target;
    EXPECT_NE(folder_.Read("err").find(std::string(target) + ": File too large"), std::string::npos)
        << folder_.Read("err");
  }
  EXPECT_EQ(folder_.Read("old.txt"), "old");
  fs::remove(folder_ / "err");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"many.txt", "old.txt", "points.txt", "quavelor_5021RM.bin"}));
  // Without the limit the whole output replaces the old file.
  EXPECT_EQ(Shell(Eval() + " --input-file many.txt --output-file old.txt 2>/dev/null"), 0);
  EXPECT_EQ(SplitLines(folder_.Read("old.txt")).size(), 3000u);
}

// The bytes of the grid as written to a regular file.
class GridExport : public FileSafety {
 protected:
  std::string Grid() {
    if (grid_.empty()) {
      EXPECT_EQ(Shell(Eval() + " --export-geotiff grid.tif"), 0);
      grid_ = folder_.Read("grid.tif");
      fs::remove(folder_ / "grid.tif");
    }
    return grid_;
  }
  std::string grid_;
};

TEST_F(GridExport, ThroughALinkItsTargetIsReplaced) {
  const std::string grid = Grid();
  ASSERT_TRUE(grid.starts_with("II*"));
  ASSERT_EQ(Shell("mkdir sub && echo old >sub/real.tif && ln -s sub/real.tif link.tif && "
                  "ln -s new.tif dangling.tif"),
            0);
  EXPECT_EQ(Shell(Eval() + " --export-geotiff link.tif"), 0);
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.tif"));
  EXPECT_EQ(folder_.Read("sub/real.tif"), grid);
  // A link to a name not yet there makes the file it names.
  EXPECT_EQ(Shell(Eval() + " --export-geotiff dangling.tif"), 0);
  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.tif"));
  EXPECT_EQ(folder_.Read("new.tif"), grid);
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.tif", "link.tif", "new.tif", "points.txt",
                                               "quavelor_5021RM.bin", "sub"}));
}

TEST_F(GridExport, StreamedToFifosDevicesAndStandardOutput) {
  const std::string grid = Grid();
  ASSERT_EQ(Shell("mkfifo pipe.tif && ln -s /dev/null null.tif"), 0);
  // A reader empties the FIFO into a file (for a minute at most).
  EXPECT_EQ(
      Shell("(timeout 60 cat pipe.tif >read.tif &) && " + Eval() + " --export-geotiff pipe.tif"),
      0);
  for (int k = 0; k < 100 && folder_.Read("read.tif").size() < grid.size(); ++k) usleep(50'000);
  EXPECT_EQ(folder_.Read("read.tif"), grid);
  struct stat pipe {};
  ASSERT_EQ(stat((folder_ / "pipe.tif").c_str(), &pipe), 0);
  EXPECT_TRUE(S_ISFIFO(pipe.st_mode));

  EXPECT_EQ(Shell(Eval() + " --export-geotiff null.tif"), 0);
  EXPECT_TRUE(fs::is_symlink(folder_ / "null.tif"));
  struct stat null {};
  ASSERT_EQ(stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));

  EXPECT_EQ(Shell(Eval() + " --export-geotiff - >out.tif"), 0);
  EXPECT_EQ(folder_.Read("out.tif"), grid);
  EXPECT_EQ(Names(), (std::vector<std::string>{"null.tif", "out.tif", "pipe.tif", "points.txt",
                                               "quavelor_5021RM.bin", "read.tif"}));
}

// The exit status of a shell command line run with its standard output on a
// terminal (a pseudo-terminal the test reads), and the number of bytes that
// reached the terminal.
std::pair<int, size_t> RunOnTerminal(const std::string& line) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {-1, 0};
  const std::string terminal = ptsname(master);
  const pid_t child = fork();
  if (child == 0) {
    const int slave = open(terminal.c_str(), O_RDWR);
    if (slave < 0 || dup2(slave, STDOUT_FILENO) < 0) _exit(126);
    execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The terminal read as the command writes, so that a command writing much
  // is not stopped by a full terminal.
  size_t bytes = 0;
  int raw = 0;
  for (bool ended = false; !ended;) {
    ended = waitpid(child, &raw, WNOHANG) == child;
    pollfd p{master, POLLIN, 0};
    while (poll(&p, 1, ended ? 0 : 20) > 0 && (p.revents & POLLIN)) {
      char buffer[65536];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes += static_cast<size_t>(n);
    }
  }
  close(master);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, bytes};
}

// Binary bytes of the grid are not written to a terminal; redirected, the
// same command line writes them.
TEST_F(GridExport, NotToATerminal) {
  const auto [status, bytes] =
      RunOnTerminal("cd '" + folder_.path() + "' && " + Eval() + " --export-geotiff - 2>err");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(bytes, 0u);
  EXPECT_NE(folder_.Read("err").find("standardowe wyjście jest terminalem"), std::string::npos)
      << folder_.Read("err");
  EXPECT_EQ(Shell(Eval() + " --export-geotiff - >out.tif"), 0);
  EXPECT_EQ(folder_.Read("out.tif"), Grid());
}

// A device that refuses the bytes, a file-size limit (SIGXFSZ, as `ulimit -f`
// sets it): exit status 5, no temporary file, the old file unchanged.
TEST_F(GridExport, FailureLeavesNothingBehind) {
  if (fs::exists("/dev/full")) {
    ASSERT_EQ(Shell("ln -s /dev/full full.tif"), 0);
    EXPECT_EQ(Shell(Eval() + " --export-geotiff full.tif 2>err"), 5);
    EXPECT_NE(folder_.Read("err").find("full.tif: No space left on device"), std::string::npos)
        << folder_.Read("err");
    EXPECT_TRUE(fs::is_symlink(folder_ / "full.tif"));
    fs::remove(folder_ / "full.tif");
  }
  folder_.Write("old.tif", "old");
  for (const char* target : {"new.tif", "old.tif"}) {
    EXPECT_EQ(Shell("(ulimit -f 64; " + Eval() + " --export-geotiff " + target + ") 2>err"), 5)
        << target;
    EXPECT_NE(folder_.Read("err").find("File too large"), std::string::npos) << folder_.Read("err");
  }
  EXPECT_EQ(folder_.Read("old.tif"), "old");
  fs::remove(folder_ / "err");
  EXPECT_EQ(Names(), (std::vector<std::string>{"old.tif", "points.txt", "quavelor_5021RM.bin"}));
}

// The user and group the tests give files they do not own.
struct OtherUser {
  uid_t uid;
  gid_t gid;
  std::string shell;  // the words that run a command line as that user
};
std::optional<OtherUser> Nobody() {
  const passwd* user = getpwnam("nobody");
  const group* group = getgrnam("nogroup");
  if (geteuid() != 0 || user == nullptr || group == nullptr) return std::nullopt;
  const std::string ids = std::to_string(user->pw_uid), gid = std::to_string(group->gr_gid);
  const std::string shell = "setpriv --reuid=" + ids + " --regid=" + gid + " --clear-groups ";
  if (std::system((shell + "true").c_str()) != 0) return std::nullopt;
  return OtherUser{user->pw_uid, group->gr_gid, shell};
}

// The file replaced is a new file with the old one's owner, group and mode:
// nothing becomes readable that was not, and another hard link keeps the old
// bytes.
TEST_F(GridExport, AFileReplacedKeepsItsOwnerAndMode) {
  const std::optional<OtherUser> other = Nobody();
  const uid_t uid = other ? other->uid : geteuid();
  const gid_t gid = other ? other->gid : getegid();
  struct Case {
    std::string command, target;
    bool grid;
  };
  const Case cases[] = {
      {Eval() + " --export-geotiff kept.tif", "kept.tif", true},
      {Eval() + " --input-file points.txt --output-file kept.txt", "kept.txt", false},
  };
  for (const Case& c : cases) {
    folder_.Write(c.target, "old");
    const std::string path = folder_ / c.target;
    ASSERT_EQ(chown(path.c_str(), uid, gid), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(link(path.c_str(), (path + ".link").c_str()), 0);
    EXPECT_EQ(Shell(c.command + " 2>/dev/null"), 0) << c.command;
    struct stat file {};
    ASSERT_EQ(stat(path.c_str(), &file), 0);
    EXPECT_EQ(file.st_uid, uid) << c.target;
    EXPECT_EQ(file.st_gid, gid) << c.target;
    EXPECT_EQ(file.st_mode & 07777, 0640u) << c.target;
    EXPECT_EQ(file.st_nlink, 1u) << c.target;
    if (c.grid) {
      EXPECT_EQ(folder_.Read(c.target), Grid());
    } else {
      EXPECT_EQ(SplitLines(folder_.Read(c.target)).size(), 2u);
    }
    EXPECT_EQ(folder_.Read(c.target + ".link"), "old") << c.target;
  }
}

// What another user may not do stays undone, and says why: a file in a
// folder they cannot write names the folder; a file whose owner the new
// file could not have is left as it is.
TEST_F(GridExport, WhatTheUserMayNotReplaceIsLeft) {
  const std::optional<OtherUser> other = Nobody();
  if (!other) GTEST_SKIP() << "needs root and setpriv to run the command as nobody";
  ASSERT_EQ(Shell("chmod 755 . && mkdir closed own && chown nobody:nogroup own && "
                  "echo old >own/root.tif && chmod 666 own/root.tif"),
            0);
  const std::string closed = folder_ / "closed";
  struct Case {
    std::string arguments, message;
  };
  const Case cases[] = {
      {"--export-geotiff closed/grid.tif",
       closed + ": Permission denied (folder, w którym ma powstać nowy plik grid.tif)"},
      {"--input-file points.txt --output-file closed/out.txt",
       closed + ": Permission denied (folder, w którym ma powstać nowy plik out.txt)"},
      {"--export-geotiff own/root.tif",
       "own/root.tif: nowy plik nie może mieć właściciela i grupy zastępowanego (root:root): "
       "Operation not permitted; plik pozostał bez zmian"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shell(other->shell + Eval() + " " + c.arguments + " 2>err"), 5) << c.arguments;
    EXPECT_NE(folder_.Read("err").find("*** Błąd pliku: " + c.message), std::string::npos)
        << folder_.Read("err");
  }
  EXPECT_EQ(folder_.Read("own/root.tif"), "old\n");
  EXPECT_TRUE(fs::is_empty(closed));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_ / "own"), fs::directory_iterator()), 1);
}

TEST_F(GridExport, TheModelFileIsNoTarget) {
  const std::string model = folder_.Read("quavelor_5021RM.bin");
  ASSERT_EQ(Shell("ln -s quavelor_5021RM.bin model.tif"), 0);
  for (const char* target : {"quavelor_5021RM.bin", "model.tif"}) {
    EXPECT_EQ(Shell(Eval() + " --export-geotiff " + target + " 2>/dev/null"), 2) << target;
  }
  EXPECT_EQ(folder_.Read("quavelor_5021RM.bin"), model);
}

}  // namespace
}  // namespace qv::test
