#include "cli/eval/quoted_field.h"

#include "platform/text_encoding.h"

namespace qv {
namespace {

constexpr std::size_t kMostBytesPerCharacter = 4;
constexpr std::string_view kCut = "\xE2\x80\xA6";  // …

}  // namespace

void AppendQuotedField(std::string& out, std::string_view field) {
  std::string_view shown = Utf8Prefix(field, kQuotedCharacters);
  // Bytes that continue no sequence (Windows-1250 letters) do not count as
  // characters above; the byte limit holds them.
  if (shown.size() > kQuotedCharacters * kMostBytesPerCharacter) {
    shown = shown.substr(0, kQuotedCharacters * kMostBytesPerCharacter);
    while (!shown.empty() && shown.size() < field.size() &&
           IsUtf8Continuation(field[shown.size()])) {
      shown.remove_suffix(1);
    }
  }
  out.push_back('"');
  out.append(shown);
  if (shown.size() < field.size()) out.append(kCut);
  out.push_back('"');
}

}  // namespace qv
