/*
 * Joins the three chapters once, on the first call, into one static vector that every later call
 * returns as a span.
 */
#include "ui/help_fixed_text.h"

#include <vector>

#include "ui/help_chapters.h"

namespace qv {

std::span<const std::string_view> HelpFixedLines() {
  static const std::vector<std::string_view> lines = [] {
    std::vector<std::string_view> joined;
    for (std::span<const std::string_view> chapter :
         {HelpIntroLines(), HelpTaskLines(), HelpClosingLines()}) {
      joined.insert(joined.end(), chapter.begin(), chapter.end());
    }
    return joined;
  }();
  return lines;
}

}  // namespace qv
