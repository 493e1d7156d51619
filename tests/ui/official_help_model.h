// The help of an official model grid, as the main window hands it to the
// help window: the tests of the help text and of the window share it.
#pragma once

#include <string>

#include "model/model_file.h"
#include "model_places.h"
#include "ui/help_text.h"

namespace qv::test {

inline HelpModel OfficialHelpModel(const std::string& file) {
  ModelGrid grid;
  LoadModelGrid(std::string(kOfficialModelFolder) + "/" + file, grid, [] {});
  return {grid.Description(), grid.Geometry(), grid.HasNoData()};
}

}  // namespace qv::test
