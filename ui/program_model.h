// The model file of the desktop program: looked for in the program's folder,
// the work folder and the user's and the system's data folders, in the order
// shared with the batch commands.
#pragma once

#include <string>

namespace qv {

// The path of the model file for a run in `workFolder`; when no place holds
// one, the path in the program's folder, which the run reports missing.
std::string ProgramModelPath(const std::string& workFolder);

}  // namespace qv
