// A field of an input line quoted in a message: in double quotes, cut after
// kQuotedCharacters characters with "…" in place of the rest, so that a
// message stays a line of a few dozen characters whatever the field holds,
// and with its control characters escaped, so that none acts on the
// terminal that shows the message: \t, \r and \n, \xHH for the other
// bytes below 0x20 and for 0x7F, \uHHHH for the controls U+0080 to U+009F
// written in UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr std::size_t kQuotedCharacters = 40;

// Appends "FIELD" (or "FIELD-BEGINNING…") to `out`.  Characters are counted
// in UTF-8; in text of another encoding (Windows-1250) at most four bytes per
// character are taken, and never part of a UTF-8 sequence.
void AppendQuotedField(std::string& out, std::string_view field);

// Appends `text` with its control characters escaped as above.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace qv
