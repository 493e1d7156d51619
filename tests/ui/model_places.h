// The places of the model search and the user's settings made private to a
// test: an empty data folder of the user's (XDG_DATA_HOME), no system data
// folders, no QUAVELOR_MODEL, and settings (the model chosen last) in a
// folder of the test's own, so that neither the models nor the choices of
// whoever runs the tests reach them.  Folders of models for the main window:
// the demo model written by the project's tool, the official grids copied from
// the source tree.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../compute/work_folder.h"

namespace qv::test {

inline constexpr const char* kDemoModelTool = QV_BINARY_DIR "/tools/make_demo_model";
inline constexpr const char* kOfficialModelFolder = QV_SOURCE_DIR "/data/models";

// The official grids by file name.
inline constexpr const char* kGeoid2021 = "pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
inline constexpr const char* kGeoid2011Evrf = "pl_gugik_geoid2011-PL-EVRF2007-NH.tif";
inline constexpr const char* kGeoid2011Kron = "pl_gugik_geoid2011-PL-KRON86-NH.tif";

class PrivateModelPlaces {
 public:
  PrivateModelPlaces() {
    for (const char* name : kVariables) saved_.emplace_back(name, Saved(name));
    unsetenv("QUAVELOR_MODEL");
    setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
    setenv("XDG_DATA_DIRS", "/nonexistent/qv-data-dirs", 1);
    setenv("XDG_CONFIG_HOME", (settings_ / "config").c_str(), 1);
    // The toolkit takes the settings folder from the environment only once
    // per process; the tests of one program set it each time.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings_ / "config"));
  }
  // The variables as they were; the settings stay in the folder, now gone,
  // until the next test sets its own.
  ~PrivateModelPlaces() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }
  PrivateModelPlaces(const PrivateModelPlaces&) = delete;
  PrivateModelPlaces& operator=(const PrivateModelPlaces&) = delete;

  // The user's data folder (XDG_DATA_HOME); models go into its "quavelor".
  const WorkFolder& DataHome() const { return dataHome_; }

 private:
  static constexpr const char* kVariables[] = {"QUAVELOR_MODEL", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                               "XDG_CONFIG_HOME"};
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  }

  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  WorkFolder dataHome_;
  WorkFolder settings_;
};

// Writes the demo model quavelor_5021RM.bin into `folder` with the project's tool.
inline void WriteDemoModel(const std::string& folder) {
  const std::string command =
      std::string(kDemoModelTool) + " '" + folder + "/quavelor_5021RM.bin' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// Copies the official grid `name` into `folder`.
inline void CopyOfficialModel(const std::string& name, const std::string& folder) {
  std::filesystem::copy_file(std::string(kOfficialModelFolder) + "/" + name, folder + "/" + name);
  // The copies in the source tree are read-only; the test's folder is removed.
  std::filesystem::permissions(folder + "/" + name, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace qv::test
