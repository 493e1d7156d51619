// Where quavelor-eval finds its model file: the search order of every program
// (--model FILE, QUAVELOR_MODEL, the program's own folder, the XDG data
// folders).  quavelor-eval has no work folder, so that place is left out.
#pragma once

#include <string>

#include "platform/model_location.h"

namespace qv {

// The search for `given` (the --model option, empty when not given).
ModelSearch EvalModelSearch(const std::string& given);

}  // namespace qv
