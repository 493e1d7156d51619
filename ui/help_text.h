// The help text built into the program: a description of the quasi-geoid
// model in use, of the four tasks with their file layouts, of the windows and
// of the models the program knows, shown by the help window.  Polish, UTF-8
// here, every character representable in the Windows-1250 code page; laid out
// for a monospaced font, no line longer than 81 characters.
#pragma once

#include <string>
#include <vector>

#include "model/model_grid.h"

namespace qv {

// The model the text describes: what it is and the grid it lies on.  The
// default is the program's own model, quavelor_5021RM.bin.
struct HelpModel {
  ModelDescription description;
  GridGeometry geometry = kQuavelorBinGeometry;
  bool hasNoData = false;
};

// The lines of the help text for `model`, in order, without line breaks: the
// model's description (that of quavelor_5021RM for every model but the
// official ones) and the name of its normal heights wherever the text names
// them.  The first line is empty; the last lines are empty too.
std::vector<std::string> HelpTextLines(const HelpModel& model = {});

}  // namespace qv
