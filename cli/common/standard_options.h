// The options both commands answer instead of doing their work, spelt alike:
// --help or -h writes the command's description, --version its version
// (version_text.h).  Neither takes a value; either may stand anywhere among
// the other options, which are still read and checked.
#pragma once

#include <string_view>

namespace qv {

inline constexpr std::string_view kHelpOption = "--help";
inline constexpr std::string_view kShortHelpOption = "-h";
inline constexpr std::string_view kVersionOption = "--version";

enum class StandardRequest {
  None,     // another argument
  Help,     // --help, -h
  Version,  // --version
};

// What the argument `arg` asks for.
StandardRequest StandardRequestOf(std::string_view arg);

}  // namespace qv
