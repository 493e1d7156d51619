// A paragraph of the help text laid out by the program, for text whose words
// depend on the model in use.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Appends `text` as lines of at most 79 characters (the widest of the lines
// written out in the text, too), each begun with two blanks, broken between
// words; a word of one character never ends a line.
void AppendParagraph(std::vector<std::string>& lines, std::string_view text);

}  // namespace qv
