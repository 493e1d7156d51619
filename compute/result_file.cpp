#include "compute/result_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <system_error>

#include "compute/decimal_digits.h"
#include "platform/error.h"
#include "platform/write_all.h"

namespace qv {
namespace {

// The buffer is written out once it holds kBufferSize bytes; the room beyond
// takes the line being formed, so that it need not grow.
constexpr std::size_t kBufferSize = std::size_t{1} << 20;
constexpr std::size_t kLineRoom = std::size_t{1} << 16;
constexpr char kLineEnd[] = "\r\n";

// Room for the text of the integer way: at most 20 digits, a sign and a point.
constexpr std::size_t kShortTextRoom = 2 * kMostPowerOfTen + 4;

// The integer way of AppendReal: `value` (decimals from 0 to kFastDecimals)
// as the integer `kept` = its magnitude · 10^decimals cut by the rule of the
// result lines, or false for a value it does not take.  The values of result
// lines are cut at the last decimal straight from their binary form
// (RoundAtDecimal); the others, and those lying too near a half of the last
// decimal for that, by their 18 digits W = whole (value ≈ W · 10^−scale),
// which lose their last `cut` = scale − decimals digits: W / 10^cut, raised by
// one when the first dropped digit is 5 or more, that is when the remainder is
// at least 5 · 10^(cut−1).  The digit-string way does exactly this digit by
// digit.
bool ShortRealInteger(long double value, int decimals, uint64_t& kept) {
  if (decimals > kFastDecimals || !std::isfinite(value)) return false;
  const long double magnitude = std::fabs(value);
  kept = 0;
  if (magnitude != 0.0L && !RoundAtDecimal(magnitude, decimals, kept)) {
    DecimalInteger n;
    if (!SignificantInteger(magnitude, n)) return false;
    const int cut = n.scale - decimals;
    // No digit dropped (zeros to add) or more dropped than 10^19 can take.
    if (cut <= 0 || cut > kMostPowerOfTen) return false;
    const uint64_t unit = kIntegerPowersOfTen[cut];
    kept = n.whole / unit;
    if (n.whole - kept * unit >= unit / 2) ++kept;
  }
  return true;
}

// The text of kept · 10^−decimals, with a '-' in front when `negative`: the
// digits of `kept`, with zeros in front up to one before the point, around
// the point.  Its length first, so that a caller can place it (no more than
// kShortTextRoom), then the text written into exactly that many bytes at `to`,
// from the last digit.
std::size_t FixedLength(uint64_t kept, int decimals, bool negative) {
  // The number of digits from the bit width: floor(bits · log10 2) by
  // 1233 / 2^12 (exact for 64 bits and fewer), then one comparison.
  constexpr int kLog10Of2Times2To12 = 1233;
  constexpr int kShift = 12;
  const int guess = std::bit_width(kept | 1) * kLog10Of2Times2To12 >> kShift;
  const int digits = std::max(guess + (kept >= kIntegerPowersOfTen[guess] ? 1 : 0), 1);
  const int before = digits > decimals ? digits - decimals : 1;
  return static_cast<std::size_t>((negative ? 1 : 0) + before + (decimals > 0 ? 1 + decimals : 0));
}
void WriteFixed(char* to, std::size_t length, uint64_t kept, int decimals, bool negative) {
  constexpr uint64_t kBase = 10, kPairBase = 100;
  char* p = to + length;
  int k = 0;
  for (; k + 2 <= decimals; k += 2) {
    p -= 2;
    std::memcpy(p, kDigitPairs.text + 2 * (kept % kPairBase), 2);
    kept /= kPairBase;
  }
  if (k < decimals) {
    *--p = static_cast<char>('0' + kept % kBase);
    kept /= kBase;
  }
  if (decimals > 0) *--p = '.';
  const bool wholePart = kept >= kBase;
  while (kept >= kBase) {
    p -= 2;
    std::memcpy(p, kDigitPairs.text + 2 * (kept % kPairBase), 2);
    kept /= kPairBase;
  }
  // The first digit when the pairs left one, or the 0 before the point.
  if (kept > 0 || !wholePart) *--p = static_cast<char>('0' + kept);
  if (negative) *--p = '-';
}

// The integer way into `text`: the length of the text, or 0 for a value it
// does not take.
std::size_t FormatRealByInteger(char (&text)[kShortTextRoom], long double value, int decimals) {
  uint64_t kept;
  if (!ShortRealInteger(value, decimals, kept)) return 0;
  const bool negative = std::signbit(value);
  const std::size_t length = FixedLength(kept, decimals, negative);
  WriteFixed(text, length, kept, decimals, negative);
  return length;
}

}  // namespace

void AppendReal(std::string& out, long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  char text[kShortTextRoom];
  if (const std::size_t length = FormatRealByInteger(text, value, decimals)) {
    out.append(text, length);
    return;
  }
  AppendRealByDigits(out, value, decimals);
}

void AppendRealByDigits(std::string& out, long double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (std::signbit(value)) out.push_back('-');
  if (std::isnan(value)) {
    out.append("NAN");
    return;
  }
  if (std::isinf(value)) {
    out.append("INF");
    return;
  }

  // digit[0..count) with the decimal point after `integerDigits` of them (a
  // count <= 0 means leading zeros after the point).  One spare place in front
  // takes the carry.
  char buffer[kWrittenDigits + 1];
  char* digit = buffer + 1;
  int count = 0;
  int64_t integerDigits = 1;
  const long double magnitude = std::fabs(value);
  if (magnitude != 0.0L) {
    const DecimalDigits d = SignificantDigits(magnitude);
    std::copy(d.digit, d.digit + kWrittenDigits, digit);
    count = kWrittenDigits;
    integerDigits = int64_t{d.exponent} + 1;
  }

  // Cut after the last decimal, half-up with carry.
  const int64_t kept = integerDigits + decimals;
  if (kept < count) {
    const bool up = kept >= 0 && digit[kept] >= '5';
    count = kept < 0 ? 0 : static_cast<int>(kept);
    if (up) {
      int k = count - 1;
      while (k >= 0 && digit[k] == '9') digit[k--] = '0';
      if (k >= 0) {
        ++digit[k];
      } else {
        // All nines (or nothing kept): the value gains a leading 1.
        *--digit = '1';
        ++count;
        ++integerDigits;
      }
    }
  }

  // The text is sized once and filled in place: digits before the point (at
  // least one), then the point and the decimals; places beyond the kept
  // digits are zeros.
  auto at = [&](int64_t position) {
    return position >= 0 && position < count ? digit[position] : '0';
  };
  const int64_t before = integerDigits <= 0 ? 1 : integerDigits;
  const int64_t after = decimals > 0 ? 1 + int64_t{decimals} : 0;
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(before + after));
  char* p = out.data() + start;
  if (integerDigits <= 0) {
    *p++ = '0';
  } else {
    for (int64_t k = 0; k < integerDigits; ++k) *p++ = at(k);
  }
  if (decimals > 0) {
    *p++ = '.';
    for (int64_t k = 0; k < decimals; ++k) *p++ = at(integerDigits + k);
  }
}

ResultLine& ResultLine::Text(std::string_view bytes) {
  text_.append(bytes);
  return *this;
}

ResultLine& ResultLine::Text(std::string_view bytes, int width) {
  if (width > 0 && bytes.size() < static_cast<std::size_t>(width)) {
    text_.append(static_cast<std::size_t>(width) - bytes.size(), ' ');
  }
  return Text(bytes);
}

ResultLine& ResultLine::Text(std::string_view text, int width, TextEncoding encoding) {
  if (encoding == TextEncoding::Windows1250) return Text(text, width);
  const std::size_t length = Utf8Length(text);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    text_.append(static_cast<std::size_t>(width) - length, ' ');
  }
  return Text(text);
}

ResultLine& ResultLine::Integer(int32_t value, int width) {
  char text[std::numeric_limits<int32_t>::digits10 + 3];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return Text(std::string_view(text, static_cast<std::size_t>(end - text)), width);
}

ResultLine& ResultLine::Real(long double value, int width, int decimals) {
  char text[kShortTextRoom];
  if (const std::size_t length = FormatRealByInteger(text, value, decimals < 0 ? 0 : decimals)) {
    // The short way: the blanks first, then the text, nothing moved.
    return Text(std::string_view(text, length), width);
  }
  const std::size_t start = text_.size();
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
    const std::size_t length = FixedLength(kept, decimals, negative);
    if (width > 0 && length < static_cast<std::size_t>(width)) {
      Blanks(static_cast<std::size_t>(width) - length);
    }
    Reserve(length);
    WriteFixed(at_, length, kept, decimals, negative);
    at_ += length;
    return *this;
  }
  // The digit-string way, for values no result of a task reaches.
  std::string digits;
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
  const std::size_t length =
      (negative ? 1 : 0) + std::max<std::size_t>(wholeDigits, 1) + (kept > 0 ? 1 + kept : 0);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    Blanks(static_cast<std::size_t>(width) - length);
  }
  Reserve(length);
  char* p = at_;
  if (negative) *p++ = '-';
  if (wholeDigits == 0) {
    *p++ = '0';
  } else {
    CopyBytes(p, text.data() + wholeStart, wholeDigits);
    p += wholeDigits;
  }
  if (kept > 0) {
    *p++ = '.';
    CopyBytes(p, text.data() + fractionStart, fractionDigits);
    if (kept > fractionDigits) std::memset(p + fractionDigits, '0', kept - fractionDigits);
    p += kept;
  }
  at_ = p;
  return *this;
}

namespace {

// Creates `path` (an existing file is emptied) for writing.
int CreateFile(const std::string& path) {
  constexpr mode_t kNewFileMode = 0666;  // less the process's umask
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
  if (fd < 0) throw SystemError(path, errno);
  return fd;
}

}  // namespace

ResultFile::ResultFile(const std::string& path) : path_(path), fd_(CreateFile(path)) {
  buffer_.reserve(kBufferSize + kLineRoom);
}

ResultFile::ResultFile(const std::string& path, std::string& buffer)
    : path_(path), fd_(CreateFile(path)) {
  buffer_.swap(buffer);
  lender_ = &buffer;
  buffer_.clear();
  if (buffer_.capacity() < kBufferSize + kLineRoom) buffer_.reserve(kBufferSize + kLineRoom);
}

ResultFile::~ResultFile() {
  if (fd_ >= 0) {
    try {
      Flush();
    } catch (const Error&) {
      // Not reported here: Close() is the call that reports.
    }
    close(fd_);
  }
  if (lender_ != nullptr) lender_->swap(buffer_);
}

ResultFile& ResultFile::Text(std::string_view bytes) {
  ResultLine(buffer_).Text(bytes);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::Text(std::string_view bytes, int width) {
  ResultLine(buffer_).Text(bytes, width);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::Integer(int32_t value, int width) {
  ResultLine(buffer_).Integer(value, width);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::Real(long double value, int width, int decimals) {
  ResultLine(buffer_).Real(value, width, decimals);
  FlushWhenFull();
  return *this;
}

ResultFile& ResultFile::EndLine() {
  return Text(kLineEnd);
}

ResultFile& ResultFile::Lines(std::string_view text) {
  // A block's worth of lines goes straight to the file after what is
  // buffered: copied into the buffer it would only be written out from there.
  if (text.size() >= kLineRoom) Flush();
  if (buffer_.size() + text.size() > buffer_.capacity()) Flush();
  if (text.size() >= kLineRoom) {
    WriteOut(text.data(), text.size());
    return *this;
  }
  buffer_.append(text);
  FlushWhenFull();
  return *this;
}

void ResultFile::FlushWhenFull() {
  if (buffer_.size() >= kBufferSize) Flush();
}

void ResultFile::Flush() {
  WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
}

// Writes the bytes to the file; the buffer is emptied when writing fails.
void ResultFile::WriteOut(const char* bytes, std::size_t size) {
  if (error_ != 0) throw SystemError(path_, error_);
  if (const int err = WriteAll(fd_, std::string_view(bytes, size)); err != 0) {
    error_ = err;
    buffer_.clear();
    throw SystemError(path_, error_);
  }
}

void ResultFile::Close() {
  if (fd_ < 0) {
    if (error_ != 0) throw SystemError(path_, error_);
    return;
  }
  try {
    Flush();
  } catch (...) {
    close(fd_);
    fd_ = -1;
    throw;
  }
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0 && errno != EINTR) {
    error_ = errno;
    throw SystemError(path_, error_);
  }
}

void BeginLike(const FileEncoding& input, ResultFile& result) {
  if (input.byteOrderMark) result.Text(kUtf8ByteOrderMark);
}

}  // namespace qv
