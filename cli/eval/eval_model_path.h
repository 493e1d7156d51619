// Where quavelor-eval finds its model file: the search order of every program
// (--model FILE, QUAVELOR_MODEL, the program's own folder, the XDG data
// folders).  quavelor-eval has no work folder, so that place is left out.
#pragma once

#include <string>

#include "platform/model_location.h"

namespace qv {

// The search of quavelor-eval: the program's folder and the data folders.
ModelSearch EvalModelSearch();

}  // namespace qv
