/*
 * Maps a frame to the tag that result lines carry, and gives an empty tag for any other value.
 */
#include "compute/tasks/run_host.h"

namespace qv {

std::string_view FrameTag(Frame frame) {
  switch (frame) {
    case Frame::ETRF89:
      return " PL-ETRF89";
    case Frame::ETRF2000:
      return " PL-ETRF2000";
    default:
      return "";
  }
}

}  // namespace qv
