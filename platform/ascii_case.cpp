/*
 * Case-folded copies of text, byte by byte through AsciiLower or AsciiUpper, so only ASCII letters
 * change.
 */
#include "platform/ascii_case.h"

namespace qv {

std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

std::string AsciiUppered(std::string_view text) {
  std::string uppered(text);
  for (char& c : uppered) c = AsciiUpper(c);
  return uppered;
}

}  // namespace qv
