// Reading a model file of any form the program knows into the model grid:
// a GeoTIFF geoid grid (by the file's first bytes), the program's own
// quavelor_5021RM.bin (by its name ending in ".bin", or any other binary
// file), or the agency's text grid (a file of text).
#pragma once

#include <functional>
#include <string>

#include "model/model_grid.h"

namespace qv {

// The form of the file at `path`; its name is matched without regard to
// letter case.  A file that cannot be read counts as quavelor_5021RM.bin,
// whose reader reports why.
ModelFileKind ModelFileKindOf(const std::string& path);

// Reads the model file at `path` into `grid`, calling `step` once before each
// value is stored.  Throws Error, saying why, for a file that cannot be read
// or is not a plausible model; `grid` is then left as it was.
void LoadModelGrid(const std::string& path, ModelGrid& grid, const std::function<void()>& step);

}  // namespace qv
