/*
 * Turns the two model options into a CommandModel over a private copy of the search, and builds
 * the standard-error and --help texts about models. ResolveCommandModel takes one of two paths: a
 * --model-name key is checked, QUAVELOR_MODEL is dropped and only that key's file is sought;
 * otherwise ChooseModel decides, with any --model file set as the search's given file. The places
 * recorded on either path feed MissingModelLines when no file is found.
 */
#include "cli/model_option.h"

#include "platform/error.h"

namespace qv {

void CheckModelName(const std::string& key) {
  if (KnownModelByKey(key) == nullptr) {
    throw Error(std::string(kModelNameOption) + " przyjmuje jedną z nazw: " + KnownModelKeys() +
                "; nie \"" + key + "\"");
  }
}

CommandModel ResolveCommandModel(const ModelOptions& options, const ModelSearch& search) {
  // Giving both options is a usage error, thrown before any search is made.
  if (!options.File.empty() && !options.Name.empty()) {
    throw Error(std::string("podaj ") + kModelFileOption + " albo " + kModelNameOption +
                ", nie obie opcje");
  }
  // A copy, so the caller's search stays unchanged while this command sets the given file, the
  // variable and the file name.
  ModelSearch own = search;
  own.givenFile = options.File;
  CommandModel model;
  model.Explicit = !options.File.empty();
  if (!options.Name.empty()) {
    // Checking first guarantees that KnownModelByKey below returns non-null, so `wanted` can be
    // dereferenced.
    CheckModelName(options.Name);
    const KnownModel* wanted = KnownModelByKey(options.Name);
    // A named model is that model or none: QUAVELOR_MODEL does not stand in.
    own.environment.quavelorModel.clear();
    own.fileName = std::string(wanted->fileName);
    model.SoughtFileName = own.fileName;
    model.Places = ModelPlaces(own);
    // Until a found model matches, the choice is the first place with found false, so a missing
    // file still has a path to report.
    model.Choice = {model.Places.front(), wanted, false};
    // Every found known model is compared with the wanted one; a match replaces the default with
    // its path and found true, and of several matches the last stays.
    for (const FoundModel& found : FindKnownModels(own)) {
      if (found.model == wanted) model.Choice = {found.path, wanted, true};
    }
    return model;
  }
  model.Choice = ChooseModel(own);
  // Without --model-name, the places reported are those of the first catalogue entry's file.
  own.fileName = std::string(kKnownModels[0].fileName);
  model.Places = ModelPlaces(own);
  // The sought name is the last path component: "/a/b/x.bin" gives "x.bin", and a path without a
  // slash is taken whole.
  const size_t slash = model.Choice.path.rfind('/');
  model.SoughtFileName =
      slash == std::string::npos ? model.Choice.path : model.Choice.path.substr(slash + 1);
  return model;
}

std::vector<std::string> MissingModelLines(const CommandModel& model, const std::string& program) {
  std::vector<std::string> lines = {"*** Brak pliku: " + model.SoughtFileName,
                                    program + ": szukano pliku modelu w:"};
  for (const std::string& place : model.Places) lines.push_back("  " + place);
  return lines;
}

std::string ModelInUseLine(const ModelDescription& description, const std::string& path) {
  return "model quasi-geoidy: " + ModelTitle(description) + " (" + path + ")";
}

std::string ModelsHelpText(const ModelSearch& search) {
  std::string text =
      "Modele znane z nazwy (--model-name NAZWA, plik szukany w miejscach jak wyżej):\n";
  for (const KnownModel& model : kKnownModels) {
    std::string key(model.key);
    // Keys are padded to 24 characters so the titles line up; the file name goes on the next line
    // at column 26, under the title (2 of indent plus 24).
    key.resize(24, ' ');
    text += "  " + key + ModelTitle(model) + "\n";
    text += std::string(26, ' ') + std::string(model.fileName) + "\n";
  }
  text +=
      "Bez --model i --model-name program bierze quavelor_5021RM.bin, gdy jest,\n"
      "a w przeciwnym razie PL-geoid2021 (wysokości PL-EVRF2007-NH, obowiązujące\n"
      "od 1 stycznia 2024 r.), potem PL-geoid2011, i wypisuje na standardowe wyjście\n"
      "błędów, którego modelu używa.\n";
  const ModelChoice choice = ChooseModel(search);
  // With the variable set, only the chosen path is told and the found models are not listed.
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
    // The star goes to the found model whose path equals ChooseModel's pick.
    text += (model.path == choice.path ? "  * " : "    ") + ModelTitle(*model.model) + "\n" +
            "      " + model.path + "\n";
  }
  return text;
}

}  // namespace qv
