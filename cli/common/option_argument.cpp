/*
 * Splits command-line arguments into option name and value and throws the shared Polish messages
 * for misuse. A parser calls SplitOption on each argument, then MarkGiven, then either TakeValue
 * or RefuseValue for that option. TakeValue advances the parser's index past a separate value.
 */
#include "cli/common/option_argument.h"

#include "platform/error.h"

namespace qv {

OptionArgument SplitOption(const std::string& arg) {
  const std::size_t equals = arg.find('=');
  // Only arguments starting with "--" are split: "-h" or "a=b" stay whole. "--frame=" gives an
  // empty joined value, which TakeValue accepts as given.
  if (!arg.starts_with("--") || equals == std::string::npos) return {arg, {}, false};
  return {arg.substr(0, equals), arg.substr(equals + 1), true};
}

void RefuseUnknownOption(const std::string& arg) {
  throw Error("nieznana opcja: " + arg);
}

void MarkGiven(const OptionArgument& option, bool& given) {
  // The same flag must be passed for both spellings, so "--frame 89 --frame=2000" is caught as a
  // repeat.
  if (given) throw Error("opcja " + option.name + " podana więcej niż raz");
  given = true;
}

// For args {"--frame", "89"} and i = 0, value becomes "89" and i becomes 1, so the parser's loop
// skips the value. A joined value leaves i unchanged.
void TakeValue(OptionArgument& option, const std::vector<std::string>& args, std::size_t& i) {
  if (option.joined) return;
  if (i + 1 >= args.size()) throw Error("po " + option.name + " brakuje wartości");
  option.value = args[++i];
}

void RefuseValue(const OptionArgument& option) {
  if (option.joined) throw Error("opcja " + option.name + " nie przyjmuje wartości");
}

}  // namespace qv
