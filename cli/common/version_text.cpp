#include "cli/common/version_text.h"

namespace qv {

std::string VersionText(std::string_view program) {
  // QV_VERSION comes from the project's version in CMakeLists.txt.
  return std::string(program) + " " + QV_VERSION + " (Quavelor_5021RM)";
}

}  // namespace qv
