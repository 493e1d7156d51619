// Where the model file is looked for: one ordered list of places, the same for
// the desktop program and the batch commands, and the first place that holds
// the model file.
//
// The order: a file named on the command line (--model FILE), the file named by
// QUAVELOR_MODEL, the program's own folder, the work folder,
// $XDG_DATA_HOME/quavelor (default ~/.local/share/quavelor), then each
// $XDG_DATA_DIRS entry plus quavelor (default /usr/local/share/quavelor and
// /usr/share/quavelor).  A file named on the command line or in QUAVELOR_MODEL
// is the only place looked at: a user who names a model must never be given
// another one in silence.
#pragma once

#include <string>
#include <vector>

namespace qv {

// The environment variables of the search; an unset variable and an empty one
// are the same.
struct ModelEnvironment {
  std::string quavelorModel;  // QUAVELOR_MODEL: path of a model file
  std::string xdgDataHome;    // XDG_DATA_HOME: a folder
  std::string xdgDataDirs;    // XDG_DATA_DIRS: folders separated by ':'
  std::string home;           // HOME: the user's home folder
};

// The variables above as the running program sees them.
ModelEnvironment ModelEnvironmentOfProcess();

struct ModelSearch {
  std::string fileName;       // the model file's name, matched without regard to letter case
  std::string givenFile;      // --model FILE of a batch command; empty when not given
  std::string programFolder;  // the running program's folder; empty to leave it out
  std::string workFolder;     // the work folder; empty to leave it out
  ModelEnvironment environment;
};

// The places in search order, each as the path of the model file it stands for
// (a folder joined with fileName), or the named file itself.  A folder met twice
// is listed once.  Relative XDG folders are invalid by the XDG base directory
// rules: a relative XDG_DATA_HOME counts as unset, relative XDG_DATA_DIRS
// entries are left out.
std::vector<std::string> ModelPlaces(const ModelSearch& search);

// The path of the model file in the first place that holds one (its name as it
// is on disk, letter case included), or the empty text when no place does.
std::string FindModelFile(const ModelSearch& search);

// The model path to give the run: the file found, or the first place when
// none holds one, so that the run reports the model file missing.
std::string ModelPathForRun(const ModelSearch& search);

// The subfolder of each XDG data folder in which the model is kept.
inline constexpr const char* kModelDataSubfolder = "quavelor";

}  // namespace qv
