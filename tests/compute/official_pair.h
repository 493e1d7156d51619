// The official models shipped with the program, for the tests that run tasks
// on them: a model file by name, and the PL-geoid2011 pair of the height
// systems.
#pragma once

#include <string>
#include <string_view>

#include "model/height_shift.h"

namespace qv::test {

inline std::string OfficialModel(std::string_view name) {
  return std::string(QV_SOURCE_DIR "/data/models/") + std::string(name);
}

inline HeightShiftFiles OfficialPair() {
  return {OfficialModel(kKron86ShiftFile), OfficialModel(kEvrf2007ShiftFile)};
}

}  // namespace qv::test
