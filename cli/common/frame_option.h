// The --frame option of both commands: the frame of the ellipsoidal heights
// and of N, written as 2000 (PL-ETRF2000) or 89 (PL-ETRF89).
#pragma once

#include <string>
#include <string_view>

#include "frames/frame.h"

namespace qv {

inline constexpr std::string_view kFrameOption = "--frame";

// The frame of a --frame value.  Throws Error with a Polish message (UTF-8)
// for any other text.
Frame ParseFrame(const std::string& value);

}  // namespace qv
