#include "cli/common/version_text.h"

#include <cstdio>

namespace qv {

std::string VersionText(std::string_view program) {
  // QV_VERSION comes from the project's version in CMakeLists.txt.
  return std::string(program) + " " + QV_VERSION + " (Quavelor_5021RM)";
}

void PrintVersion(std::string_view program) {
  std::fputs((VersionText(program) + "\n").c_str(), stdout);
}

}  // namespace qv
