// The text of quavelor-eval --help: the command line, the lines it reads and
// writes, which points it computes, the coordinate systems with the
// operation PROJ uses for each (asked of PROJ when the text is written, so
// that it is what the program will do), worked examples and the exit
// statuses.
#pragma once

#include <string>

namespace qv {

// UTF-8, ending with a line break; the known models follow it
// (ModelsHelpText).
std::string EvalHelpText();

}  // namespace qv
