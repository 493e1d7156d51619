// The models of the desktop program: the known models found by the search
// shared with the batch commands (the program's folder, the work folder, the
// user's and the system's data folders), the one a run uses, the model the
// user chose last time, and a model read to be shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_catalogue.h"
#include "model/model_grid.h"
#include "platform/model_location.h"

namespace qv {

// The search for `workFolder` with this process's folder and environment.
ModelSearch ProgramModelSearch(const std::string& workFolder);

// Every known model found for `workFolder`, in the order of kKnownModels;
// none when QUAVELOR_MODEL names the one model file.
std::vector<FoundModel> ProgramModels(const std::string& workFolder);

// The model for a run in `workFolder`: the found model of key `chosenKey` when
// there is one, otherwise the first found; the file of QUAVELOR_MODEL when
// set; when none is found, the place of quavelor_5021RM.bin in the program's
// folder, which the run reports missing.
ModelChoice ProgramModelChoice(const std::string& workFolder, std::string_view chosenKey = {});
std::string ProgramModelPath(const std::string& workFolder, std::string_view chosenKey = {});

// The key of the model the user chose last (QSettings), empty when none.
std::string RememberedModelKey();
void RememberModelKey(std::string_view key);

// The model in the file at `path`, read to be shown (its map, its name and
// heights), or nothing when no file is there or it is not a model: what is
// shown is only a guide, and the run reports a bad model itself.
std::optional<ModelGrid> ReadModelToShow(const std::string& path);

}  // namespace qv
