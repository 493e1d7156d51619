// The lines of the help text that depend on the model in use: what the model
// is, what its normal heights are, and the models the program knows.
#pragma once

#include <string>
#include <vector>

#include "ui/help_text.h"

namespace qv {

// The paragraphs that describe `model` (line "@model" of the text): those of
// quavelor_5021RM for every model but the official ones.
void AppendModelDescription(std::vector<std::string>& lines, const HelpModel& model);

// What the text says of the normal heights of `model` (line "@heights").
void AppendHeightsDescription(std::vector<std::string>& lines, const ModelDescription& model);

// Section 14 (line "@models"): the models the program knows, which of them for
// which heights, where their files are looked for, and the licence of the
// official ones.
void AppendKnownModels(std::vector<std::string>& lines);

}  // namespace qv
