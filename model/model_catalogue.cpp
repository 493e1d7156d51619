/*
 * Looks up known models by key, formats their titles and guesses a model's name and year from its
 * file name and header. It also drives the file search for each known model and for the
 * height-shift pair. ChooseModel sits on top: a named file wins outright. Otherwise
 * FindKnownModels probes every known file name, and the user's key picks among the files found,
 * falling back to the first in table order.
 */
#include "model/model_catalogue.h"

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/folder_names.h"
#include "platform/path_parts.h"

namespace qv {
namespace {

std::string WithoutExtension(const std::string& name) {
  const size_t dot = name.rfind('.');
  // A dot at position 0 keeps a name such as ".bin" whole instead of emptying it; "model.tif"
  // becomes "model".
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

const KnownModel* KnownModelByKey(std::string_view key) {
  // Table keys are lower case, so lowering the input makes the match ignore letter case; an
  // unknown or empty key gives null.
  const std::string lower = AsciiLowered(key);
  for (const KnownModel& model : kKnownModels) {
    if (model.key == lower) return &model;
  }
  return nullptr;
}

std::string KnownModelKeys() {
  std::string keys;
  for (const KnownModel& model : kKnownModels) {
    if (!keys.empty()) keys += ", ";
    keys += model.key;
  }
  return keys;
}

std::string ModelTitle(const ModelDescription& description) {
  std::string title = description.name;
  // A year of 0 is left out, giving "quavelor_5021RM, PL-KRON86-NH".
  if (description.year != 0) title += " (" + std::to_string(description.year) + ")";
  return title + ", " + std::string(HeightSystemName(description.heights));
}

std::string ModelTitle(const KnownModel& model) {
  return ModelTitle({std::string(model.name), model.year, model.heights});
}

ModelDescription ModelDescriptionFor(const std::string& path, std::string_view text) {
  const std::string file = FileNameOf(path);
  // The line feed keeps a match from spanning the file name and the text. The checks run in order,
  // so input naming both geoid2021 and geoid2011 is taken as 2021.
  const std::string named = AsciiLowered(file) + "\n" + AsciiLowered(text);
  ModelDescription description;
  if (named.find("geoid2021") != std::string::npos) {
    description.name = "PL-geoid2021";
    description.year = 2021;
  } else if (named.find("geoid2011") != std::string::npos) {
    description.name = "PL-geoid2011";
    description.year = 2011;
  } else if (named.find("5021rm") != std::string::npos) {
    description.name = "quavelor_5021RM";
  } else {
    description.name = WithoutExtension(file);
  }
  return description;
}

std::vector<FoundModel> FindKnownModels(const ModelSearch& search) {
  std::vector<FoundModel> found;
  if (!search.givenFile.empty() || !search.environment.quavelorModel.empty()) return found;
  for (const KnownModel& model : kKnownModels) {
    // Each probe copies the whole search and swaps only the file name, so every model is sought in
    // the same places.
    ModelSearch one = search;
    one.fileName = std::string(model.fileName);
    std::string path = FindModelFile(one);
    if (!path.empty()) found.push_back({&model, std::move(path)});
  }
  return found;
}

ModelSearch HeightShiftSearch(const ModelSearch& search) {
  ModelSearch own = search;
  own.givenFile.clear();
  own.environment.quavelorModel.clear();
  own.fileName = std::string(kKron86ShiftFile);
  return own;
}

HeightShiftFiles FindHeightShiftFiles(const ModelSearch& search) {
  ModelSearch own = HeightShiftSearch(search);
  HeightShiftFiles files;
  files.kron86 = FindModelFile(own);
  own.fileName = std::string(kEvrf2007ShiftFile);
  files.evrf2007 = FindModelFile(own);
  return files;
}

ModelChoice ChooseModel(const ModelSearch& search, std::string_view chosen) {
  ModelSearch own = search;
  // The first table entry's file name is set so that ModelPlaces(own).front() serves as the path
  // both for a named file and when nothing is found.
  own.fileName = std::string(kKnownModels[0].fileName);
  if (!search.givenFile.empty() || !search.environment.quavelorModel.empty()) {
    const std::string path = ModelPlaces(own).front();
    // The path is resolved only when the file exists; a missing named file keeps the path as
    // given, with found false.
    return {FileExists(path) ? ResolvePath(path) : path, nullptr, FileExists(path)};
  }
  const std::vector<FoundModel> found = FindKnownModels(search);
  if (found.empty()) return {ModelPlaces(own).front(), nullptr, false};
  const KnownModel* wanted = KnownModelByKey(chosen);
  const auto match = std::find_if(found.begin(), found.end(),
                                  [wanted](const FoundModel& f) { return f.model == wanted; });
  // An empty or unknown key gives a null wanted, which matches no entry because found entries
  // point into kKnownModels, so the first found is used.
  const FoundModel& use = match != found.end() ? *match : found.front();
  return {use.path, use.model, true};
}

}  // namespace qv
