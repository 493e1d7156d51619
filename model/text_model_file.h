// Models in the text form the national mapping agency publishes beside its
// grids: one node a line, "B L N" (latitude and longitude in degrees, N in
// metres, separated by blanks or tabs, "." as the decimal point); lines that
// do not begin with a number are a header.  The nodes form a regular grid in
// any order; a node that no line gives has no value (NoData).  The file says
// nothing of the heights, so its name or header must: "EVRF2007" for
// PL-EVRF2007-NH, "KRON86" for PL-KRON86-NH (letter case aside), as in the
// agency's own file names.
#pragma once

#include <functional>
#include <string>

#include "model/model_grid.h"

namespace qv {

// Reads the grid at `path` into `grid`, calling `step` once before each value
// is stored.  Throws Error, with the line where it applies, for a file that
// cannot be read, a line that is not three numbers, a node given twice with
// different values, nodes off a regular grid, a value not finite or beyond
// ±kMostAnomalyMetres, or unknown heights; `grid` is then left as it was.
void ReadTextModel(const std::string& path, ModelGrid& grid, const std::function<void()>& step);

}  // namespace qv
