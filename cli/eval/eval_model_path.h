// Where quavelor-eval finds its model file.
#pragma once

#include <string>

namespace qv {

// `given` (the --model option) when not empty; else the model file
// quavelor_5021RM.bin in the program's own folder, its name matched without
// regard to letter case.  The file need not exist.
std::string EvalModelPath(const std::string& given);

}  // namespace qv
