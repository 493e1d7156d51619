#include "cli/eval/eval_model_path.h"

#include "compute/run.h"
#include "platform/folder_names.h"
#include "platform/program_folder.h"

namespace qv {

std::string EvalModelPath(const std::string& given) {
  if (!given.empty()) return given;
  return ResolveInFolder(ProgramFolder(), kModelFileName);
}

}  // namespace qv
