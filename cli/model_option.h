// The model of quavelor-batch and quavelor-eval: a file named with --model
// (of any form), a known model named with --model-name, or the one the model
// search finds first in the order of preference, as the desktop program
// takes it when the user chose none.  Also what the commands tell about it on
// standard error and in --help.
#pragma once

#include <string>
#include <vector>

#include "model/model_catalogue.h"
#include "platform/model_location.h"

namespace qv {

// The command line's say on the model; both empty: the search decides.
struct ModelOptions {
  std::string File;  // --model FILE
  std::string Name;  // --model-name KEY
};

// The option texts, for the parsers of both commands.
inline constexpr const char* kModelFileOption = "--model";
inline constexpr const char* kModelNameOption = "--model-name";

// Checks a --model-name value: throws Error naming the keys for an unknown one.
void CheckModelName(const std::string& key);

// The model a command uses, and where it was sought.
struct CommandModel {
  ModelChoice Choice;
  // The places of the file sought when none was found: the named file, or
  // the places of --model-name's file, or those of quavelor_5021RM.bin.
  std::vector<std::string> Places;
  std::string SoughtFileName;  // the file's name for "*** Brak pliku: "
  bool Explicit = false;       // --model FILE: the user knows which model it is
};

// The model for `options` over `search` (its FileName is not used).  Throws
// Error when both options are given or the key is unknown.
CommandModel ResolveCommandModel(const ModelOptions& options, const ModelSearch& search);

// The lines of standard error for a model that is missing: "*** Brak pliku:
// NAME", "<program>: szukano pliku modelu w:" and the places, each indented.
std::vector<std::string> MissingModelLines(const CommandModel& model, const std::string& program);

// "model quasi-geoidy: PL-geoid2021 (2021), PL-EVRF2007-NH (PATH)".
std::string ModelInUseLine(const ModelDescription& description, const std::string& path);

// For --help: the known models with their keys, and the models the search
// finds now, the one taken without --model and --model-name marked.
std::string ModelsHelpText(const ModelSearch& search);

}  // namespace qv
