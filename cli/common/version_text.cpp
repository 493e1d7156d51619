/*
 * Builds and prints the --version line: the program name, the build's version macro and the fixed
 * model name in parentheses.
 */
#include "cli/common/version_text.h"

#include <cstdio>

#include "platform/program_version.h"

namespace qv {

std::string VersionText(std::string_view program) {
  return std::string(program) + " " + QV_PROGRAM_VERSION + " (Quavelor_5021RM)";
}

void PrintVersion(std::string_view program) {
  // fputs adds no line break, hence the "\n" appended here.
  std::fputs((VersionText(program) + "\n").c_str(), stdout);
}

}  // namespace qv
