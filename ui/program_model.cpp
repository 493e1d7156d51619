#include "ui/program_model.h"

#include "compute/run.h"
#include "model/quavelor_bin_file.h"
#include "platform/model_location.h"
#include "platform/program_folder.h"

namespace qv {

std::string ProgramModelPath(const std::string& workFolder) {
  return ModelPathForRun(
      {kQuavelorBinFileName, "", ProgramFolder(), workFolder, ModelEnvironmentOfProcess()});
}

}  // namespace qv
