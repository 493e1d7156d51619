#include "ui/help_paragraph.h"

#include <algorithm>
#include <cstddef>

#include "platform/utf8.h"

namespace qv {
namespace {

// The widest line that a paragraph laid out by the program may have, its
// indentation included: the lines written out in the text keep within it too.
constexpr std::size_t kParagraphWidth = 79;
constexpr std::string_view kIndent = "  ";

// The words of `text`; a word of one character (a Polish "i", "w", "z" or a
// digit) never ends a line, so it comes joined to the word after it.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  bool glue = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, space - at);
    at = space + 1;
    if (word.empty()) continue;
    if (glue) {
      words.back() += ' ';
      words.back() += word;
    } else {
      words.emplace_back(word);
    }
    glue = Utf8Length(word) == 1;
  }
  return words;
}

}  // namespace

void AppendParagraph(std::vector<std::string>& lines, std::string_view text) {
  std::string line(kIndent);
  for (const std::string& word : Words(text)) {
    if (line.size() > kIndent.size() && Utf8Length(line) + 1 + Utf8Length(word) > kParagraphWidth) {
      lines.push_back(line);
      line = kIndent;
    }
    if (line.size() > kIndent.size()) line += ' ';
    line += word;
  }
  if (line.size() > kIndent.size()) lines.push_back(line);
}

}  // namespace qv
