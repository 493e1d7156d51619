// The desktop program's model file: the same search as the batch commands,
// with this process's environment and folder.
#include "ui/program_model.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../compute/work_folder.h"
#include "platform/program_folder.h"

namespace qv {
namespace {

class ProgramModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QUAVELOR_MODEL");
    std::filesystem::create_directory(dataHome_ / "quavelor");
    setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
    setenv("XDG_DATA_DIRS", "/nonexistent/qv-data-dirs", 1);
  }
  void TearDown() override {
    unsetenv("QUAVELOR_MODEL");
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
  }
  test::WorkFolder work_, dataHome_, elsewhere_;
};

TEST_F(ProgramModelTest, WorkFolderThenDataFolderThenTheProgramsFolderAsMissing) {
  const std::string name = "quavelor_5021RM.bin";
  // Nowhere: the run is given the place in the program's folder.
  EXPECT_EQ(ProgramModelPath(work_.path()), ProgramFolder() + "/" + name);
  dataHome_.Write("quavelor/" + name, "model");
  EXPECT_EQ(ProgramModelPath(work_.path()), dataHome_ / ("quavelor/" + name));
  work_.Write("Quavelor_5021RM.BIN", "model");
  EXPECT_EQ(ProgramModelPath(work_.path()), work_ / "Quavelor_5021RM.BIN");
  elsewhere_.Write("national.bin", "model");
  setenv("QUAVELOR_MODEL", (elsewhere_ / "national.bin").c_str(), 1);
  EXPECT_EQ(ProgramModelPath(work_.path()), elsewhere_ / "national.bin");
}

}  // namespace
}  // namespace qv
