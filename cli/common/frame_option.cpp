/*
 * Reads a --frame value into a frame.
 */
#include "cli/common/frame_option.h"

#include "platform/error.h"

namespace qv {

Frame ParseFrame(const std::string& value) {
  if (value == "89") return Frame::ETRF89;
  if (value == "2000") return Frame::ETRF2000;
  // The match is exact, so text such as " 2000", "ETRF89" or "2000.0" is refused here.
  throw Error("--frame przyjmuje 89 albo 2000, nie \"" + value + "\"");
}

}  // namespace qv
