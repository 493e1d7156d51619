/*
 * Formats the items of a result line into a string the caller owns. ResultLine appends each item
 * to that string as it comes. LineInPlace writes items into a fixed room and appends the room's
 * bytes when it fills (Spill) or when the line is destroyed. Both right-align by putting blanks
 * before an item shorter than the width and never cut a longer one. Reals go the integer way first
 * and the digit-string way otherwise, and RealAsRead copies a plain decimal text instead of
 * converting the value back.
 */
#include "compute/survey_io/result_line.h"

#include <charconv>
#include <limits>

namespace qv {
namespace {

constexpr char kLineEnd[] = "\r\n";

}  // namespace

ResultLine& ResultLine::Text(std::string_view bytes) {
  text_.append(bytes);
  return *this;
}

ResultLine& ResultLine::Text(std::string_view bytes, int width) {
  // A width of zero or less, or an item already that long, adds nothing; "12" in width 5 gets
  // three blanks first.
  if (width > 0 && bytes.size() < static_cast<std::size_t>(width)) {
    text_.append(static_cast<std::size_t>(width) - bytes.size(), ' ');
  }
  return Text(bytes);
}

ResultLine& ResultLine::Text(std::string_view text, int width, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1250) return Text(text, width);
  // UTF-8 pads by characters, not bytes: "Łódź" is 7 bytes but 4 characters, so in width 6 it gets
  // two blanks, where a byte count would give none.
  const std::size_t length = Utf8Length(text);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    text_.append(static_cast<std::size_t>(width) - length, ' ');
  }
  return Text(text);
}

ResultLine& ResultLine::Integer(int32_t value, int width) {
  // digits10 of int32_t is 9, so 12 bytes hold the 10 digits and the minus sign of the longest
  // value.
  char text[std::numeric_limits<int32_t>::digits10 + 3];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return Text(std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

ResultLine& ResultLine::Real(long double value, int width, int decimals) {
  char text[kShortTextRoom];
  // A zero length sends the value to AppendReal; a nonzero one means `text` already holds the
  // digits, so the blanks can go first.
  if (const std::size_t length = FormatRealByInteger(text, value, decimals < 0 ? 0 : decimals)) {
    // The short way: the blanks first, then the text, nothing moved.
    return Text(std::string_view(text, length), width);
  }
  const std::size_t start = text_.size();
  // AppendReal writes at the end of text_, so the length is known only afterwards and the blanks
  // are inserted at `start`, moving the digits.
  AppendReal(text_, value, decimals);
  // Right-aligned in `width`: the blanks go in front of the value.
  const std::size_t length = text_.size() - start;
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    text_.insert(start, static_cast<std::size_t>(width) - length, ' ');
  }
  return *this;
}

ResultLine& ResultLine::EndLine() {
  return Text(kLineEnd);
}

[[gnu::noinline]] void CopyLongBytes(char* to, const char* from, std::size_t n) {
  std::memcpy(to, from, n);
}

void LineInPlace::ManyBlanks(std::size_t count) {
  // The room is spilled before blanks that do not fit. More than kRoom (256) blanks go straight to
  // the text, which is then reserved again so the final append does not allocate; fewer fit in the
  // emptied room.
  if (static_cast<std::size_t>(end() - at_) < count) {
    Spill(std::string_view());
    if (count > kRoom) {
      text_.append(count, ' ');
      text_.reserve(text_.size() + kRoom);
      return;
    }
  }
  std::memset(at_, ' ', count);
  at_ += count;
}

LineInPlace& LineInPlace::Spill(std::string_view bytes) {
  // The room's bytes go first so that the line keeps its order; the cursor then starts the room
  // afresh.
  text_.append(room_, static_cast<std::size_t>(at_ - room_));
  at_ = room_;
  text_.append(bytes);
  text_.reserve(text_.size() + kRoom);
  return *this;
}

LineInPlace& LineInPlace::Text(std::string_view text, int width, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1250) return Text(text, width);
  const std::size_t length = Utf8Length(text);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    Blanks(static_cast<std::size_t>(width) - length);
  }
  return Text(text);
}

LineInPlace& LineInPlace::Integer(int32_t value, int width) {
  // Degrees and minutes, almost every integer written: one or two digits
  // without a call to the library.
  constexpr int32_t kTwoDigits = 100;
  constexpr int32_t kOneDigit = 10;
  // 7 fills digits with "07" and writes only its second byte; 42 writes both. Negative values and
  // 100 or more take the library path.
  if (value >= 0 && value < kTwoDigits) {
    const char digits[2] = {static_cast<char>('0' + value / kOneDigit),
                            static_cast<char>('0' + value % kOneDigit)};
    return value < kOneDigit ? Text(std::string_view(digits + 1, 1), width)
                             : Text(std::string_view(digits, 2), width);
  }
  char text[std::numeric_limits<int32_t>::digits10 + 3];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return Text(std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

LineInPlace& LineInPlace::Real(long double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  uint64_t kept;
  if (ShortRealInteger(value, decimals, kept)) {
    // The integer way, as FormatRealByInteger, written in place after the
    // blanks.
    const bool negative = std::signbit(value);
    // The length is known before writing, so the blanks go before the digits and nothing is moved.
    const std::size_t length = FixedLength(kept, decimals, negative);
    if (width > 0 && length < static_cast<std::size_t>(width)) {
      Blanks(static_cast<std::size_t>(width) - length);
    }
    // Reserve comes after Blanks, which may have used up the room, and keeps the whole number in
    // one piece of the room.
    Reserve(length);
    WriteFixed(at_, length, kept, decimals, negative);
    at_ += length;
    return *this;
  }
  // The digit-string way, for values no result of a task reaches.
  std::string digits;
  // The digit-string way goes through a temporary string and Text, which spills when the room is
  // short.
  AppendRealByDigits(digits, value, decimals);
  return Text(digits, width);
}

LineInPlace& LineInPlace::RealAsRead(long double value, std::string_view text, int width,
                                     int decimals) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t n = text.size();
  std::size_t i = 0;
  const bool negative = i < n && text[i] == '-';
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsStart = i;
  while (i < n && text[i] == '0') ++i;  // leading zeros are not written
  const std::size_t wholeStart = i;
  while (i < n && isDigit(text[i])) ++i;
  const std::size_t wholeDigits = i - wholeStart;
  // wholePart is true when any digit, even a skipped zero, stands before the point: "-0.50" gives
  // negative, wholeDigits 0, wholePart true and fraction "50".
  const bool wholePart = i > digitsStart;
  std::size_t fractionStart = i;
  if (i < n && text[i] == '.') {
    fractionStart = ++i;
    while (i < n && isDigit(text[i])) ++i;
  }
  const std::size_t fractionDigits = i - fractionStart;
  const std::size_t kept = decimals < 0 ? 0 : static_cast<std::size_t>(decimals);
  // A text of another form (an exponent, no digit at all), with more decimals
  // than are written, or with more significant digits than 18.
  if (i != n || (!wholePart && fractionDigits == 0) || fractionDigits > kept ||
      wholeDigits + kept > static_cast<std::size_t>(kWrittenDigits)) {
    return Real(value, width, decimals);
  }
  // "-0.50" with 3 decimals: 1 for the sign, 1 for the lone 0 and 4 for ".500" make 6, written as
  // "-0.500"; "007.2" with 1 decimal gives "7.2", length 3.
  const std::size_t length =
      (negative ? 1 : 0) + std::max<std::size_t>(wholeDigits, 1) + (kept > 0 ? 1 + kept : 0);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    Blanks(static_cast<std::size_t>(width) - length);
  }
  Reserve(length);
  char* p = at_;
  if (negative) *p++ = '-';
  // When only zeros, or nothing, stood before the point, a single 0 is written.
  if (wholeDigits == 0) {
    *p++ = '0';
  } else {
    CopyBytes(p, text.data() + wholeStart, wholeDigits);
    p += wholeDigits;
  }
  if (kept > 0) {
    *p++ = '.';
    CopyBytes(p, text.data() + fractionStart, fractionDigits);
    // Decimals the text lacks are padded with zeros up to `kept`.
    if (kept > fractionDigits) std::memset(p + fractionDigits, '0', kept - fractionDigits);
    p += kept;
  }
  at_ = p;
  return *this;
}

}  // namespace qv
