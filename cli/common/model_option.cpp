/*
 * Turns the --model and --model-name options into the model file a command uses. ReadModelOption
 * fills ModelOptions while the arguments are parsed. CheckModelOptions then refuses the two
 * together, and ResolveCommandModel runs the model search on a copy of the search
 * CommandModelSearch built. It records the chosen path together with the places and file name that
 * the missing-model messages need. ModelsHelpText runs the same search to show, in --help, what
 * would be chosen now.
 */
#include "cli/common/model_option.h"

#include "model/quavelor_bin_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/program_folder.h"

namespace qv {

// Only the folders and the environment come from the process here; ResolveCommandModel replaces
// the given file and the file name on its own copy.
ModelSearch CommandModelSearch(const std::string& workFolder) {
  return {kQuavelorBinFileName, {}, ProgramFolder(), workFolder, ModelEnvironmentOfProcess()};
}

// The key must match a catalogue entry exactly as KnownModelByKey compares it; the message lists
// every known key so the user can pick one.
void CheckModelName(const std::string& key) {
  if (KnownModelByKey(key) == nullptr) {
    throw Error(std::string(kModelNameOption) + " przyjmuje jedną z nazw: " + KnownModelKeys() +
                "; nie \"" + key + "\"");
  }
}

// Any option other than kModelNameOption is taken as --model, so callers pass only these two; a
// later value of the same option replaces an earlier one.
void ReadModelOption(std::string_view option, const std::string& value, ModelOptions& options) {
  if (option == kModelNameOption) {
    CheckModelName(value);
    options.name = value;
    return;
  }
  if (value.empty()) throw Error(std::string(option) + " wymaga nazwy pliku");
  options.file = value;
}

void CheckModelOptions(const ModelOptions& options) {
  if (!options.file.empty() && !options.name.empty()) {
    throw Error(std::string(kModelFileOption) + " i " + kModelNameOption + " wykluczają się");
  }
}

// The caller's search is left unchanged. Every change goes to `own`, so one search can serve both
// the model and --help.
CommandModel ResolveCommandModel(const ModelOptions& options, const ModelSearch& search) {
  CheckModelOptions(options);
  ModelSearch own = search;
  own.givenFile = options.file;
  CommandModel model;
  model.fileGiven = !options.file.empty();
  if (!options.name.empty()) {
    // Checked again because the options may not have come through ReadModelOption; after this
    // check `wanted` is never null, so the dereference below is valid.
    CheckModelName(options.name);
    const KnownModel* wanted = KnownModelByKey(options.name);
    // A named model is that model or none: QUAVELOR_MODEL does not stand in.
    own.environment.quavelorModel.clear();
    own.fileName = std::string(wanted->fileName);
    model.soughtFileName = own.fileName;
    model.places = ModelPlaces(own);
    const std::string path = ModelPathForRun(own);
    // A named model is returned even when its file does not exist: the last member records whether
    // the path holds a file, and the caller reports the places when it does not.
    model.choice = {path, wanted, FileExists(path)};
    return model;
  }
  // The choice is made with the search's own file name; the first catalogue entry's name is set
  // only afterwards, so it affects only the places listed.
  model.choice = ChooseModel(own);
  own.fileName = std::string(kKnownModels[0].fileName);
  model.places = ModelPlaces(own);
  // Only '/' separates folders here: "/usr/share/quavelor/a.bin" gives "a.bin", and a path without
  // '/' is used whole.
  const size_t slash = model.choice.path.rfind('/');
  model.soughtFileName =
      slash == std::string::npos ? model.choice.path : model.choice.path.substr(slash + 1);
  return model;
}

// Each key is padded with blanks to 24 columns, and a longer key is cut to 24, so titles line up.
// The file name is indented by 26, the width of "  " plus the key, so it stands under the title.
std::string ModelsHelpText(const ModelSearch& search) {
  std::string text =
      "Modele znane z nazwy (--model-name NAZWA, plik szukany w miejscach jak wyżej):\n";
  for (const KnownModel& model : kKnownModels) {
    std::string key(model.key);
    key.resize(24, ' ');
    text += "  " + key + ModelTitle(model) + "\n";
    text += std::string(26, ' ') + std::string(model.fileName) + "\n";
  }
  text +=
      "Bez --model i --model-name program bierze quavelor_5021RM.bin, gdy jest,\n"
      "a w przeciwnym razie PL-geoid2021 (wysokości PL-EVRF2007-NH, obowiązujące\n"
      "od 1 stycznia 2024 r.), potem PL-geoid2011, i wypisuje na standardowe wyjście\n"
      "błędów, którego modelu używa.\n";
  // The choice made with no --model and no --model-name, so the search passed in should carry no
  // given file; its path is what the '*' marks below compare against.
  const ModelChoice choice = ChooseModel(search);
  // With QUAVELOR_MODEL set, the search takes only that file, so the list of found models is not
  // shown.
  if (!search.environment.quavelorModel.empty()) {
    text += "Teraz: plik ze zmiennej QUAVELOR_MODEL: " + choice.path + "\n";
    return text;
  }
  const std::vector<FoundModel> found = FindKnownModels(search);
  if (found.empty()) {
    text += "Teraz nie ma żadnego z tych modeli w miejscach, w których program szuka.\n";
    return text;
  }
  text += "Teraz znalezione (* model używany bez --model i --model-name):\n";
  for (const FoundModel& model : found) {
    text += (model.path == choice.path ? "  * " : "    ") + ModelTitle(*model.model) + "\n" +
            "      " + model.path + "\n";
  }
  return text;
}

}  // namespace qv
