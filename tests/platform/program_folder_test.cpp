// The folder of a path and of the running program.
#include "platform/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

// This test program is built in the tests folder of the build tree.
TEST(ProgramFolder, IsTheFolderOfTheRunningProgram) {
  namespace fs = std::filesystem;
  EXPECT_EQ(fs::path(ProgramFolder()), fs::canonical(fs::path(QV_BINARY_DIR) / "tests"));
}

TEST(IsWritableFolder, FoldersFilesAndPermissions) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / "qvwritable-XXXXXX").string();
  const std::string folder = mkdtemp(pattern.data());
  std::ofstream(folder + "/file") << "x";
  EXPECT_TRUE(IsWritableFolder(folder));
  EXPECT_FALSE(IsWritableFolder(folder + "/file"));
  EXPECT_FALSE(IsWritableFolder(folder + "/missing"));
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // The superuser may write anywhere; for everyone else the folder is closed.
  EXPECT_EQ(IsWritableFolder(folder), geteuid() == 0);
  fs::permissions(folder, fs::perms::owner_all);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace qv
