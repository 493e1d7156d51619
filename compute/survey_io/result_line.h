// A result line formed in memory, item by item, by the writing conventions
// of all result lines: right alignment in a width, never cut; reals in fixed
// notation by real_text.h; CR LF at the end.  ResultLine appends each item to
// a text; LineInPlace forms the items in a room of its own first, for the
// lines formed once per record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "compute/survey_io/real_text.h"
#include "platform/text_encoding.h"

namespace qv {

// Result-line items appended to a text in memory, by the writing conventions
// above: what a task forms for one record before the loop writes it out.
// Allocates only when the text must grow.
class ResultLine {
 public:
  explicit ResultLine(std::string& text) : text_(text) {}

  ResultLine& Text(std::string_view bytes);             // unchanged
  ResultLine& Text(std::string_view bytes, int width);  // right-aligned
  // Right-aligned in characters of `encoding` (UTF-8 counts characters, not
  // bytes).
  ResultLine& Text(std::string_view text, int width, TextEncoding encoding);
  ResultLine& Integer(int32_t value, int width);
  ResultLine& Real(long double value, int width, int decimals);
  ResultLine& EndLine();  // CR LF

 private:
  std::string& text_;
};

// Copies `n` bytes (more than 16) by the library: kept out of line, so that
// the compiler's bounds analysis of an inlined short copy never sees it.
void CopyLongBytes(char* to, const char* from, std::size_t n);

// Copies `n` bytes.  Why it is fast: the short items of a line (a separator,
// a unit, a few digits) are moved by at most two overlapping loads and stores
// inline, where the library's memcpy is a call that first sorts out the size;
// longer ones, rare (a long name, a bad record repeated), by the library.
// Every access stays within the `n` bytes of both sides.
inline void CopyBytes(char* to, const char* from, std::size_t n) {
  constexpr std::size_t kWord = 8, kHalfWord = 4, kTwoWords = 16;
  if (n > kTwoWords) {
    CopyLongBytes(to, from, n);
  } else if (n >= kWord) {
    uint64_t head, tail;
    std::memcpy(&head, from, kWord);
    std::memcpy(&tail, from + n - kWord, kWord);
    std::memcpy(to, &head, kWord);
    std::memcpy(to + n - kWord, &tail, kWord);
  } else if (n >= kHalfWord) {
    uint32_t head, tail;
    std::memcpy(&head, from, kHalfWord);
    std::memcpy(&tail, from + n - kHalfWord, kHalfWord);
    std::memcpy(to, &head, kHalfWord);
    std::memcpy(to + n - kHalfWord, &tail, kHalfWord);
  } else if (n > 0) {
    // One to three bytes: the first, the middle and the last.
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

// The same items formed in a room of the line itself and appended to the text
// at once, for the lines formed once per record (tasks 1 to 3).  Why it is
// fast: each item is copied into the room by a few inline instructions, where
// each append to a std::string is a call that checks and updates the string;
// the text grows once per line, by one copy of the finished line, and is never
// filled beforehand.  Why it writes the same bytes as ResultLine: every item
// goes through the same conversions (real_text.h: the integer way, else the
// digit-string way) and the same alignment; only where the bytes are put
// differs.  The text is reserved for a whole room when
// the line begins and again whenever a long line spills into it, so that the
// last part, appended when the line is destroyed, never allocates.  Until then
// the text holds only the spilled parts: nothing else may write it meanwhile.
class LineInPlace {
 public:
  explicit LineInPlace(std::string& text) : text_(text) { text_.reserve(text_.size() + kRoom); }
  ~LineInPlace() { text_.append(room_, static_cast<std::size_t>(at_ - room_)); }
  LineInPlace(const LineInPlace&) = delete;
  LineInPlace& operator=(const LineInPlace&) = delete;

  // Inline everywhere: a line is a run of such items, and the cursor stays in
  // a register from one to the next.
  [[gnu::always_inline]] LineInPlace& Text(std::string_view bytes) {  // unchanged
    if (static_cast<std::size_t>(end() - at_) < bytes.size()) return Spill(bytes);
    CopyBytes(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
    return *this;
  }
  [[gnu::always_inline]] LineInPlace& Text(std::string_view bytes, int width) {  // right-aligned
    if (width > 0 && bytes.size() < static_cast<std::size_t>(width)) {
      Blanks(static_cast<std::size_t>(width) - bytes.size());
    }
    return Text(bytes);
  }
  // Right-aligned in characters of `encoding`.
  LineInPlace& Text(std::string_view text, int width, TextEncoding encoding);
  LineInPlace& Integer(int32_t value, int width);
  LineInPlace& Real(long double value, int width, int decimals);
  // The same for a `value` that RealField read from `text`.  Why it is fast:
  // a plain decimal text ([+-]? digits [. digits]) with at most `decimals`
  // decimals and at most 18 significant digits once those are written is
  // copied, where Real converts the value back to decimal.  Why it is exact:
  // such a decimal D has at most 18 significant digits, the long double read
  // from it lies within 2^-64 of D relatively, less than half a unit of the
  // 18th digit, so the 18-digit rounding of Real gives D back, whose digits
  // beyond the last decimal are zeros: Real writes D's digits, those before
  // the point without leading zeros (one 0 when none is left), the decimals
  // padded with zeros, and a '-' for the '-' of the text (the sign of the
  // value, also of -0).  Every other text goes to Real.
  LineInPlace& RealAsRead(long double value, std::string_view text, int width, int decimals);
  LineInPlace& EndLine() { return Text("\r\n"); }  // CR LF

 private:
  // Room for a line of tasks 1 to 3, so that it is appended at once.
  static constexpr std::size_t kRoom = 256;
  char* end() { return room_ + kRoom; }
  // A few blanks (alignment seldom needs more than 16) as one store of 16,
  // of which the room keeps `count`: the rest is written over by what follows
  // or never appended.
  [[gnu::always_inline]] void Blanks(std::size_t count) {
    static constexpr char kSixteenBlanks[] = "                ";
    constexpr std::size_t kStore = sizeof kSixteenBlanks - 1;
    if (count <= kStore && static_cast<std::size_t>(end() - at_) >= kStore) {
      std::memcpy(at_, kSixteenBlanks, kStore);
      at_ += count;
      return;
    }
    ManyBlanks(count);
  }
  void ManyBlanks(std::size_t count);
  // At least `bytes` (no more than kRoom) of room after the cursor.
  void Reserve(std::size_t bytes) {
    if (static_cast<std::size_t>(end() - at_) < bytes) Spill(std::string_view());
  }
  // Appends the room's bytes and then `bytes` to the text, leaving the room
  // empty and the text reserved for it again.
  LineInPlace& Spill(std::string_view bytes);
  std::string& text_;
  char room_[kRoom];
  char* at_ = room_;  // where the next item goes
};

}  // namespace qv
