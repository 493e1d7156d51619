// The model of quavelor-batch and quavelor-eval: a file named with --model
// (of any form), a known model named with --model-name, or the one the model
// search finds first in the order of preference, as the desktop program
// takes it when the user chose none.  Also the list of models in --help.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/model_catalogue.h"
#include "platform/model_location.h"

namespace qv {

// The command line's say on the model; both empty: the search decides.
struct ModelOptions {
  std::string file;  // --model FILE
  std::string name;  // --model-name KEY
};

// The option texts, for the parsers of both commands.
inline constexpr const char* kModelFileOption = "--model";
inline constexpr const char* kModelNameOption = "--model-name";

// The search of both commands: the program's folder, then `workFolder` (a
// full path; empty for quavelor-eval, which has no work folder), then the data
// folders, each after --model FILE and QUAVELOR_MODEL as the search orders
// them.  The file sought is quavelor_5021RM.bin.
ModelSearch CommandModelSearch(const std::string& workFolder);

// Checks a --model-name value: throws Error naming the keys for an unknown one.
void CheckModelName(const std::string& key);

// Takes the value of --model (`option` kModelFileOption: a file name, which
// must not be empty) or of --model-name (kModelNameOption: a known key) into
// `options`.  Throws Error with a Polish message for a wrong value.
void ReadModelOption(std::string_view option, const std::string& value, ModelOptions& options);

// Throws Error when both --model and --model-name were given.
void CheckModelOptions(const ModelOptions& options);

// The model a command uses, and where it was sought.
struct CommandModel {
  ModelChoice choice;
  // The places of the file sought when none was found: the named file, or
  // the places of --model-name's file, or those of quavelor_5021RM.bin.
  std::vector<std::string> places;
  std::string soughtFileName;  // the file's name for "*** Brak pliku: "
  bool fileGiven = false;      // --model FILE: the user knows which model it is
};

// The model for `options` over `search` (its FileName is not used).  Throws
// Error as CheckModelOptions() and CheckModelName() do.
CommandModel ResolveCommandModel(const ModelOptions& options, const ModelSearch& search);

// For --help: the known models with their keys, and the models the search
// finds now, the one taken without --model and --model-name marked.
std::string ModelsHelpText(const ModelSearch& search);

}  // namespace qv
