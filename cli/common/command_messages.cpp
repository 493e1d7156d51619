/*
 * Writes a command's own messages to standard error, each prefixed with the program name.
 */
#include "cli/common/command_messages.h"

#include <cstdio>

namespace qv {

void Complain(std::string_view program, const std::string& text) {
  // The size given to %.*s lets the view be printed without a terminating null.
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
               text.c_str());
}

ExitStatus UsageError(std::string_view program, const std::string& text) {
  Complain(program, text);
  Complain(program, "opis wywołania: " + std::string(program) + " --help");
  return ExitStatus::Usage;
}

}  // namespace qv
