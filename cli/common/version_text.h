// The version of the commands, as --version writes it.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// "quavelor-eval 3.1 (Quavelor_5021RM)" for `program`.
std::string VersionText(std::string_view program);

// That line, with its line break, on standard output.
void PrintVersion(std::string_view program);

}  // namespace qv
