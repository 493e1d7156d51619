/*
 * Writes input fields and text into messages as escaped, length-limited text. AppendQuotedField
 * takes at most kQuotedCharacters UTF-8 characters, and at most four bytes each, without splitting
 * a sequence. It then hands the kept bytes to AppendEscaped, which copies printable bytes and
 * escapes control bytes.
 */
#include "cli/eval/quoted_field.h"

#include "platform/text_encoding.h"

namespace qv {
namespace {

constexpr std::size_t kMostBytesPerCharacter = 4;
constexpr std::string_view kCut = "\xE2\x80\xA6";  // …
constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kDelete = 0x7F;
// U+0080 to U+009F in UTF-8: this lead byte, then 0x80 to 0x9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kLastC1 = 0x9F;
constexpr char kHexDigits[] = "0123456789abcdef";

// Two lowercase hex digits, high nibble first: 0x1B gives "1b".
void AppendHex(std::string& out, unsigned char byte) {
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0xF]);
}

}  // namespace

void AppendQuotedField(std::string& out, std::string_view field) {
  std::string_view shown = Utf8Prefix(field, kQuotedCharacters);
  // Bytes that continue no sequence (Windows-1250 letters) do not count as
  // characters above; the byte limit holds them.
  if (shown.size() > kQuotedCharacters * kMostBytesPerCharacter) {
    shown = shown.substr(0, kQuotedCharacters * kMostBytesPerCharacter);
    // Drops bytes from the end while the byte after the cut continues a sequence, so a character
    // cut midway is dropped whole.
    while (!shown.empty() && shown.size() < field.size() &&
           IsUtf8Continuation(field[shown.size()])) {
      shown.remove_suffix(1);
    }
  }
  out.push_back('"');
  AppendEscaped(out, shown);
  // The ellipsis appears only when bytes were left out.
  if (shown.size() < field.size()) out.append(kCut);
  out.push_back('"');
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c == kC1Lead && k + 1 < text.size() && static_cast<unsigned char>(text[k + 1]) <= kLastC1 &&
        IsUtf8Continuation(text[k + 1])) {
      out += "\\u00";
      AppendHex(out, static_cast<unsigned char>(text[++k]));
      continue;
    }
    // Every byte from 0x20 up, except 0x7F, is copied, including the remaining UTF-8 bytes and
    // those of other encodings.
    if (c >= kFirstPrintable && c != kDelete) {
      out.push_back(text[k]);
      continue;
    }
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        // For example, ESC (0x1B) becomes "\x1b".
        out += "\\x";
        AppendHex(out, c);
    }
  }
}

}  // namespace qv
