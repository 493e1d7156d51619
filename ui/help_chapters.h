// The chapters of the help text written here once for every model
// (help_fixed_text.h), in the order in which the help shows them, each in a
// file of its own.  Lines as in HelpFixedLines(): "@model", "@heights" and
// "@models" stand for lines that depend on the model in use, "{heights}" for
// the name of its normal heights.
#pragma once

#include <span>
#include <string_view>

namespace qv {

// The title, the general information and sections 1 to 4 (help_chapter_intro.cpp).
std::span<const std::string_view> HelpIntroLines();
// Sections 5 to 10, the tasks with their examples (help_chapter_tasks.cpp).
std::span<const std::string_view> HelpTaskLines();
// Sections 11 to 14 and the publications (help_chapter_closing.cpp).
std::span<const std::string_view> HelpClosingLines();

}  // namespace qv
