// An option on the command line of either command, written "--name value" or
// "--name=value", and the words both commands use for its wrong uses: an
// unknown option, one given twice, a value missing, or a value given to an
// option that takes none.  Messages are Polish, UTF-8, thrown as Error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qv {

struct OptionArgument {
  std::string name;     // "--frame"; the whole argument when it has no value after '='
  std::string value;    // the value, once known
  bool joined = false;  // written "--name=value"
};

// Splits "--name=value" at its first '='; any other argument is all name.
OptionArgument SplitOption(const std::string& arg);

// Throws "nieznana opcja: ARG".
[[noreturn]] void RefuseUnknownOption(const std::string& arg);

// Marks the option given; throws "opcja NAME podana więcej niż raz" when it
// already was.
void MarkGiven(const OptionArgument& option, bool& given);

// The value of an option that takes one: the joined value, or else the next
// argument, args[i + 1], which `i` then moves past.  Throws "po NAME brakuje
// wartości" when there is none.
void TakeValue(OptionArgument& option, const std::vector<std::string>& args, std::size_t& i);

// For an option that takes no value: throws "opcja NAME nie przyjmuje
// wartości" when one was joined to it.
void RefuseValue(const OptionArgument& option);

}  // namespace qv
