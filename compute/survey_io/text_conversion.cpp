/*
 * Gives a text in another encoding. It returns the input itself when the two encodings match, and
 * otherwise puts the result in the caller's buffer, so the view lasts only while that buffer is
 * unchanged.
 */
#include "compute/survey_io/text_conversion.h"

#include <optional>

namespace qv {

std::string_view TextInEncoding(std::string_view text, TextEncoding from, TextEncoding to,
                                std::string& buffer, bool& whole) {
  whole = true;
  if (from == to) return text;
  if (from == TextEncoding::Windows1250) {
    buffer = DecodeFileText(text, {TextEncoding::Windows1250, false});
    return buffer;
  }
  buffer.clear();
  const FileEncoding windows1250{TextEncoding::Windows1250, false};
  // Each UTF-8 character is encoded on its own, so one that Windows-1250 lacks becomes '?' and the
  // rest is kept.
  for (std::string_view rest = text; !rest.empty();) {
    const std::string_view character = Utf8Prefix(rest, 1);
    rest.remove_prefix(character.size());
    const std::optional<std::string> bytes = EncodeFileText(character, windows1250);
    if (!bytes) whole = false;
    buffer.append(bytes ? std::string_view(*bytes) : std::string_view("?"));
  }
  return buffer;
}

}  // namespace qv
