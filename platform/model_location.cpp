/*
 * Builds the ordered list of candidate model paths from a ModelSearch and picks the first one that
 * exists. ModelPlaces returns the given file or QUAVELOR_MODEL alone when either is set; otherwise
 * a PlaceList collects the program folder, the work folder, the XDG data home and each XDG data
 * folder, dropping repeats. FindModelFile walks that list through FileExists and returns the name
 * as it is on disk via ResolvePath, and ModelPathForRun falls back to the first place.
 */
#include "platform/model_location.h"

#include <algorithm>
#include <cstdlib>

#include "platform/folder_names.h"

namespace qv {
namespace {

// The XDG defaults for an unset or empty variable.
constexpr const char* kDefaultDataHome = ".local/share";  // below HOME
// Used whenever XDG_DATA_DIRS is empty, and split on ':' exactly like a set value.
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// A lone "/" is kept, so the root folder still joins as "/name".
std::string WithoutTrailingSlashes(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

class PlaceList {
 public:
  explicit PlaceList(const std::string& fileName) : fileName_(fileName) {}

  void AddFolder(const std::string& folder) {
    if (folder.empty()) return;
    std::string path = JoinPath(WithoutTrailingSlashes(folder), fileName_);
    // Repeats are compared as finished paths after the slashes are trimmed, so "/usr/share/" and
    // "/usr/share" count once and the first position wins.
    if (std::find(places_.begin(), places_.end(), path) == places_.end()) places_.push_back(path);
  }

  // An XDG data folder: only absolute ones count.
  void AddDataFolder(const std::string& folder) {
    if (folder.empty() || folder.front() != '/') return;
    // A data folder gets the quavelor subfolder before the file name, so /usr/share stands for
    // /usr/share/quavelor followed by the file name.
    AddFolder(JoinPath(WithoutTrailingSlashes(folder), kModelDataSubfolder));
  }

  // Moves the list out, so Take is meant to be called once, at the end.
  std::vector<std::string> Take() { return std::move(places_); }

 private:
  // Only a reference: the PlaceList must not outlive the string it was built from, here
  // search.fileName.
  const std::string& fileName_;
  std::vector<std::string> places_;
};

}  // namespace

ModelEnvironment ModelEnvironmentOfProcess() {
  return {Variable("QUAVELOR_MODEL"), Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS"),
          Variable("HOME")};
}

std::vector<std::string> ModelPlaces(const ModelSearch& search) {
  if (!search.givenFile.empty()) return {search.givenFile};
  const ModelEnvironment& env = search.environment;
  if (!env.quavelorModel.empty()) return {env.quavelorModel};

  PlaceList places(search.fileName);
  places.AddFolder(search.programFolder);
  places.AddFolder(search.workFolder);
  // A relative XDG_DATA_HOME is invalid and counts as unset.
  if (!env.xdgDataHome.empty() && env.xdgDataHome.front() == '/') {
    places.AddDataFolder(env.xdgDataHome);
  } else if (!env.home.empty()) {
    // With no usable XDG_DATA_HOME the default is HOME/.local/share; with HOME empty too, no data
    // home is added.
    places.AddDataFolder(JoinPath(WithoutTrailingSlashes(env.home), kDefaultDataHome));
  }
  const std::string dataDirs = env.xdgDataDirs.empty() ? kDefaultDataDirs : env.xdgDataDirs;
  size_t start = 0;
  // Splits on every ':'; an empty entry (from "::" or a trailing colon) or a relative one is
  // dropped by AddDataFolder. At the last entry colon is npos, so substr takes the rest.
  for (;;) {
    size_t colon = dataDirs.find(':', start);
    places.AddDataFolder(dataDirs.substr(start, colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return places.Take();
}

std::string FindModelFile(const ModelSearch& search) {
  for (const std::string& place : ModelPlaces(search)) {
    if (FileExists(place)) return ResolvePath(place);
  }
  return {};
}

std::string ModelPathForRun(const ModelSearch& search) {
  std::string found = FindModelFile(search);
  // With no file found, the first place stands for the missing model, so the run's error names the
  // place looked at first.
  return found.empty() ? ModelPlaces(search).front() : found;
}

}  // namespace qv
