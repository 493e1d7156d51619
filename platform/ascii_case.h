// Letter case of the ASCII letters alone: the system's file names, option
// values, model names and height systems are ASCII, and a byte of another
// encoding (a Polish letter in Windows-1250 or UTF-8) is never folded, so
// that it can never be taken for another letter.
#pragma once

#include <string>
#include <string_view>

namespace qv {

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string AsciiLowered(std::string_view text);
std::string AsciiUppered(std::string_view text);

// Whether a and b are equal, the letter case of ASCII letters aside.
constexpr bool SameAsciiIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (AsciiLower(a[k]) != AsciiLower(b[k])) return false;
  }
  return true;
}

}  // namespace qv
