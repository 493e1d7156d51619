/*
 * Expands the fixed help lines into the text for one model. Each of the three marker lines is
 * replaced by the lines its generator appends, and every other line is copied with "{heights}"
 * filled in.
 */
#include "ui/help_text.h"

#include <string_view>

#include "ui/help_fixed_text.h"
#include "ui/help_model_text.h"
#include "ui/model_texts.h"

namespace qv {
namespace {

// `line` with "{heights}" replaced by the name of the normal heights of
// `model`.
std::string WithHeights(std::string_view line, const ModelDescription& model) {
  constexpr std::string_view kToken = "{heights}";
  const std::string name(NormalHeightsName(model.heights));
  std::string text(line);
  // The search resumes past the inserted name, so each token is replaced once and a name that
  // itself contained the token is never scanned again.
  for (std::size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at)) {
    text.replace(at, kToken.size(), name);
    at += name.size();
  }
  return text;
}

}  // namespace

std::vector<std::string> HelpTextLines(const HelpModel& model) {
  const ModelDescription& description = model.description;
  std::vector<std::string> lines;
  for (std::string_view line : HelpFixedLines()) {
    if (line == "@model") {
      AppendModelDescription(lines, model);
    } else if (line == "@heights") {
      AppendHeightsDescription(lines, description);
    } else if (line == "@models") {
      AppendKnownModels(lines);
    } else {
      lines.push_back(WithHeights(line, description));
    }
  }
  return lines;
}

}  // namespace qv
