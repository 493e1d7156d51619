/*
 * Wraps the shared model search for the desktop program: the listing, choice and path functions
 * each build a new search from ProgramModelSearch for the given work folder. The chosen key is
 * kept in QSettings under the program-wide names. ReadModelToShow loads a grid for display only
 * and turns a missing or unreadable file into nothing.
 */
#include "ui/program_model.h"

#include <QSettings>
#include <QString>

#include "model/model_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/program_folder.h"
#include "ui/program_settings.h"

namespace qv {
namespace {

constexpr const char* kModelKey = "Model/Key";

}  // namespace

ModelSearch ProgramModelSearch(const std::string& workFolder) {
  return {std::string(kKnownModels[0].fileName), "", ProgramFolder(), workFolder,
          ModelEnvironmentOfProcess()};
}

std::vector<FoundModel> ProgramModels(const std::string& workFolder) {
  return FindKnownModels(ProgramModelSearch(workFolder));
}

ModelChoice ProgramModelChoice(const std::string& workFolder, std::string_view chosenKey) {
  return ChooseModel(ProgramModelSearch(workFolder), chosenKey);
}

std::string ProgramModelPath(const std::string& workFolder, std::string_view chosenKey) {
  return ProgramModelChoice(workFolder, chosenKey).path;
}

std::string RememberedModelKey() {
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  return settings.value(kModelKey).toString().toStdString();
}

void RememberModelKey(std::string_view key) {
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  // The key is stored from its UTF-8 bytes; RememberedModelKey reads it back with toStdString,
  // which is also UTF-8.
  settings.setValue(kModelKey, QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

std::optional<ModelGrid> ReadModelToShow(const std::string& path) {
  if (!FileExists(path)) return std::nullopt;
  ModelGrid grid;
  try {
    // An empty progress callback: nothing is reported while reading for display.
    LoadModelGrid(ResolvePath(path), grid, [] {});
  } catch (const Error&) {
    // Only qv::Error becomes nothing; other exceptions reach the caller.
    return std::nullopt;
  }
  return grid;
}

}  // namespace qv
