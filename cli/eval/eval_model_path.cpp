/*
 * Builds quavelor-eval's model search from the model file name, the program's folder and the
 * process environment.
 */
#include "cli/eval/eval_model_path.h"

#include "compute/run.h"
#include "model/quavelor_bin_file.h"
#include "platform/program_folder.h"

namespace qv {

ModelSearch EvalModelSearch() {
  return {kQuavelorBinFileName, {}, ProgramFolder(), std::string(), ModelEnvironmentOfProcess()};
}

}  // namespace qv
