// A data folder for the change of height system: its quavelor/ subfolder
// holds the files of the repository's grids under the names given, and the
// command run with its Environment() finds models nowhere else but in that
// folder and in the program's own folder (QUAVELOR_MODEL unset, both XDG
// variables pointing into the folder).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compute/work_folder.h"
#include "model/height_shift.h"

namespace qv::test {

// The repository's copy of an official grid.
inline std::string OfficialGrid(std::string_view fileName) {
  return std::string(QV_SOURCE_DIR) + "/data/models/" + std::string(fileName);
}

// The same ΔH = ζ_KRON86 − ζ_EVRF2007 for cct, from the same grids: + ζ_KRON86,
// then − ζ_EVRF2007, so that the pipeline forward takes a PL-KRON86-NH height
// to PL-EVRF2007-NH and inverted (-I) back.
inline std::string HeightShiftPipeline() {
  return "+proj=pipeline +step +proj=vgridshift +grids=" + OfficialGrid(kKron86ShiftFile) +
         " +multiplier=1 +step +proj=vgridshift +grids=" + OfficialGrid(kEvrf2007ShiftFile) +
         " +multiplier=-1";
}

class HeightPairFolder {
 public:
  // Each entry: the name in quavelor/, the official grid it links to.
  using Entries = std::vector<std::pair<std::string, std::string>>;

  // Both files of the PL-geoid2011 pair.
  HeightPairFolder()
      : HeightPairFolder(
            Entries{{std::string(kKron86ShiftFile), OfficialGrid(kKron86ShiftFile)},
                    {std::string(kEvrf2007ShiftFile), OfficialGrid(kEvrf2007ShiftFile)}}) {}
  explicit HeightPairFolder(const Entries& entries) {
    std::filesystem::create_directories(Models());
    for (const auto& [name, source] : entries) {
      std::filesystem::create_symlink(source, Models() + "/" + name);
    }
  }

  const WorkFolder& Folder() const { return folder_; }
  // The folder the model search looks in, $XDG_DATA_HOME/quavelor.
  std::string Models() const { return folder_ / "quavelor"; }
  // The path the search gives a file of quavelor/.
  std::string Model(std::string_view name) const { return Models() + "/" + std::string(name); }
  // $XDG_DATA_DIRS: one folder, empty.
  std::string DataDirs() const { return folder_ / "data-dirs"; }

  // The words of env(1) for RunEval(); `more` are added ("NAME=VALUE").
  std::string Environment(const std::string& more = {}) const {
    return "-u QUAVELOR_MODEL XDG_DATA_HOME='" + folder_.path() + "' XDG_DATA_DIRS='" + DataDirs() +
           "' " + more;
  }

 private:
  WorkFolder folder_;
};

}  // namespace qv::test
