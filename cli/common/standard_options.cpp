/*
 * Tells whether an argument asks for help or the version.
 */
#include "cli/common/standard_options.h"

namespace qv {

StandardRequest StandardRequestOf(std::string_view arg) {
  if (arg == kHelpOption || arg == kShortHelpOption) return StandardRequest::Help;
  if (arg == kVersionOption) return StandardRequest::Version;
  // The comparison is exact, so "--help=x" or "--HELP" is not a standard request.
  return StandardRequest::None;
}

}  // namespace qv
