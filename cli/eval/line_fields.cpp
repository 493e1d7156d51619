/*
 * Splits one input line into fields and prepares their numbers for parsing. DetectLineForm picks
 * the line's form, and Split cuts the line by that form. Split stores views into the line, or, for
 * quoted fields with doubled quotes, into this object's own reused strings, so a field lasts only
 * until the next Split. NumberText then turns decimal commas of semicolon lines into points.
 */
#include "cli/eval/line_fields.h"

#include <array>

#include "compute/survey_io/record.h"

namespace qv {
namespace {

constexpr char kQuote = '"';

// The record reader's field characters as a table, looked up per byte.
struct FieldCharTable {
  std::array<bool, 256> is{};
  // Filled once at static initialisation, so Split tests a byte with one lookup instead of calling
  // IsFieldChar.
  FieldCharTable() {
    for (int c = 0; c < 256; ++c)
      is[static_cast<size_t>(c)] = IsFieldChar(static_cast<unsigned char>(c));
  }
};
const FieldCharTable kFieldChars;

bool IsBlankOrTab(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlankOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrTab(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

LineForm DetectLineForm(std::string_view line) {
  // A semicolon wins over a comma, so the commas in "52,1;21,3" are decimal commas and the line is
  // Semicolon.
  if (line.find(';') != std::string_view::npos) return LineForm::Semicolon;
  if (line.find(',') != std::string_view::npos) return LineForm::Comma;
  return LineForm::Blank;
}

char SeparatorOf(LineForm form) {
  switch (form) {
    case LineForm::Comma:
      return ',';
    case LineForm::Semicolon:
      return ';';
    case LineForm::Blank:
      break;
  }
  // Blank lines are split by runs of field characters, not by this space.
  return ' ';
}

bool LineFields::Split(std::string_view line, LineForm form) {
  fields_.clear();
  // unquoted_ keeps its strings from earlier lines and reuses their storage; only the count of
  // those in use starts again.
  unquotedUsed_ = 0;
  if (form == LineForm::Blank) {
    // The record reader's rule: maximal runs of field characters.
    const auto& field = kFieldChars.is;
    size_t pos = 0;
    while (pos < line.size()) {
      while (pos < line.size() && !field[static_cast<unsigned char>(line[pos])]) ++pos;
      if (pos == line.size()) break;
      const size_t start = pos;
      while (pos < line.size() && field[static_cast<unsigned char>(line[pos])]) ++pos;
      fields_.push_back(line.substr(start, pos - start));
    }
    return true;
  }

  const char separator = SeparatorOf(form);
  size_t pos = 0;
  for (;;) {
    while (pos < line.size() && IsBlankOrTab(line[pos])) ++pos;
    if (pos < line.size() && line[pos] == kQuote) {
      // A quoted field: up to the quote that is not doubled.
      const size_t start = ++pos;
      bool doubled = false;
      for (;;) {
        const size_t quote = line.find(kQuote, pos);
        // An unclosed quote makes the whole line fail.
        if (quote == std::string_view::npos) return false;
        if (quote + 1 < line.size() && line[quote + 1] == kQuote) {
          doubled = true;
          pos = quote + 2;
          continue;
        }
        pos = quote;
        break;
      }
      std::string_view text = line.substr(start, pos - start);
      if (doubled) {
        if (unquotedUsed_ == unquoted_.size()) unquoted_.emplace_back();
        std::string& own = unquoted_[unquotedUsed_++];
        own.clear();
        for (size_t k = 0; k < text.size(); ++k) {
          own.push_back(text[k]);
          // For the text a""b this copies a and the first quote, then skips the second, giving
          // a"b.
          if (text[k] == kQuote) ++k;  // the second of a pair
        }
        text = own;
      }
      fields_.push_back(text);
      ++pos;  // the closing quote
      // Only blanks may stand between the closing quote and the separator.
      while (pos < line.size() && IsBlankOrTab(line[pos])) ++pos;
      if (pos < line.size() && line[pos] != separator) return false;
    } else {
      const size_t end = line.find(separator, pos);
      // With no separator left, npos as the length takes the rest of the line.
      fields_.push_back(Trimmed(line.substr(pos, end == std::string_view::npos ? end : end - pos)));
      pos = end == std::string_view::npos ? line.size() : end;
    }
    if (pos >= line.size()) break;
    ++pos;  // the separator
  }
  while (!fields_.empty() && fields_.back().empty()) fields_.pop_back();
  // Trailing empty fields are gone by now, so "1,2,," yields two fields and an empty line none;
  // empty fields between separators stay.
  return true;
}

std::string_view NumberText(std::string_view field, LineForm form, std::string& scratch) {
  // Only semicolon lines use the comma as a decimal mark; any other field comes back as given,
  // without copying.
  if (form != LineForm::Semicolon || field.find(',') == std::string_view::npos) return field;
  scratch.assign(field);
  for (char& c : scratch) {
    if (c == ',') c = '.';
  }
  // The result views `scratch`, so it lasts only until scratch changes; "52,25" becomes "52.25".
  return scratch;
}

}  // namespace qv
