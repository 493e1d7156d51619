// The folder of the running program's own file: the work folder of the desktop
// program while the program may write there, and the first folder in which the
// model file is looked for.
#pragma once

#include <string>

namespace qv {

// The folder part of the program's path, without a trailing separator (the
// root folder keeps its "/").  Throws Error when the path cannot be read.
std::string ProgramFolder();

// Whether `folder` is an existing folder in which this process may create
// files.
bool IsWritableFolder(const std::string& folder);

}  // namespace qv
