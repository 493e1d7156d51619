#include "cli/eval/eval_model_path.h"

#include "compute/run.h"
#include "platform/program_folder.h"

namespace qv {

ModelSearch EvalModelSearch(const std::string& given) {
  return {kModelFileName, given, ProgramFolder(), std::string(), ModelEnvironmentOfProcess()};
}

}  // namespace qv
