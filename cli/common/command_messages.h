// The lines a command writes on standard error for itself (not for the run):
// "PROGRAM: TEXT", and for a wrong command line the pointer to --help after
// it.  Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "cli/common/exit_status.h"

namespace qv {

// Writes "PROGRAM: TEXT" and a line break to standard error.
void Complain(std::string_view program, const std::string& text);

// Writes `text` as Complain() does, then "PROGRAM: opis wywołania: PROGRAM
// --help"; returns ExitStatus::Usage for main() to end with.
ExitStatus UsageError(std::string_view program, const std::string& text);

}  // namespace qv
