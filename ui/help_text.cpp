#include "ui/help_text.h"

#include <string_view>
#include <utility>

#include "ui/help_fixed_text.h"
#include "ui/help_model_text.h"
#include "ui/model_texts.h"

namespace qv {
namespace {

// `line` with its tokens replaced for `model`.
std::string WithTokens(std::string_view line, const ModelDescription& model) {
  std::string text(line);
  for (const auto& [token, value] :
       {std::pair{std::string_view("{heights}"), NormalHeightsName(model.heights)},
        std::pair{std::string_view("{system}"), HeightSystemName(model.heights)}}) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
      text.replace(at, token.size(), value);
      at += value.size();
    }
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
      lines.push_back(WithTokens(line, description));
    }
  }
  return lines;
}

}  // namespace qv
