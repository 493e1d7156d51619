// The lines of the help text written here once for every model, in order,
// joined from its chapters (ui/help_chapters.h).  A line "@model", "@heights"
// or "@models" stands for lines that depend on the model in use
// (ui/help_model_text.h), and "{heights}" in a line for the name of its normal
// heights ("Kronstadt '86").
#pragma once

#include <span>
#include <string_view>

namespace qv {

std::span<const std::string_view> HelpFixedLines();

}  // namespace qv
