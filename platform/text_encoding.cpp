#include "platform/text_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/win1250.h"

namespace qv {
namespace {

// Undefined Windows-1250 bytes are carried as U+F700 + byte.
constexpr char32_t kPrivateUseBase = 0xF700;
constexpr unsigned char kFirstHighByte = 0x80;

// Windows-1250's upper half as code points, taken once from the system's
// converter; 0 marks the bytes the code page leaves undefined.
struct Win1250Table {
  std::array<char32_t, 128> toUnicode{};
  std::unordered_map<char32_t, unsigned char> fromUnicode;

  Win1250Table() {
    for (unsigned b = kFirstHighByte; b <= 0xFF; ++b) {
      const char byte = static_cast<char>(b);
      std::string utf8 = Win1250ToUtf8(std::string_view(&byte, 1));
      size_t at = 0;
      char32_t cp = 0;
      if (utf8 != "?" && DecodeOne(utf8, at, cp)) {
        toUnicode[b - kFirstHighByte] = cp;
        fromUnicode.emplace(cp, static_cast<unsigned char>(b));
      } else {
        fromUnicode.emplace(kPrivateUseBase + b, static_cast<unsigned char>(b));
      }
    }
  }

  // One well-formed UTF-8 sequence at s[at]; advances `at` past it.
  static bool DecodeOne(std::string_view s, size_t& at, char32_t& cp);
};

const Win1250Table& Table() {
  static const Win1250Table table;
  return table;
}

bool Win1250Table::DecodeOne(std::string_view s, size_t& at, char32_t& cp) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(at);
  if (c < 0x80) {
    cp = c;
    at += 1;
    return true;
  }
  size_t n;
  char32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2, min = 0x80, cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3, min = 0x800, cp = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4, min = 0x10000, cp = c & 0x07;
  } else {
    return false;
  }
  if (at + n > s.size()) return false;
  for (size_t i = 1; i < n; ++i) {
    const unsigned char d = byte(at + i);
    if ((d & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (d & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  at += n;
  return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

constexpr uint64_t kHighBits = 0x8080808080808080ULL;

// Index of the first byte above 0x7F at or after `from`, or size().  Eight
// bytes at a time: ASCII runs are most of every data file.
size_t SkipAscii(std::string_view s, size_t from) {
  size_t i = from;
  for (; i + sizeof(uint64_t) <= s.size(); i += sizeof(uint64_t)) {
    uint64_t word;
    std::memcpy(&word, s.data() + i, sizeof word);
    if (word & kHighBits) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1250";
}

bool IsValidUtf8(std::string_view bytes) {
  size_t at = SkipAscii(bytes, 0);
  while (at < bytes.size()) {
    char32_t cp;
    if (!Win1250Table::DecodeOne(bytes, at, cp)) return false;
    at = SkipAscii(bytes, at);
  }
  return true;
}

FileEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    return {TextEncoding::Utf8, true};
  }
  if (SkipAscii(bytes, 0) < bytes.size() && IsValidUtf8(bytes)) {
    return {TextEncoding::Utf8, false};
  }
  return {TextEncoding::Windows1250, false};
}

namespace {

// Bytes of the UTF-8 sequence that `lead` begins (1 for ASCII and for bytes
// that begin none).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

bool EncodingDetector::Feed(std::string_view piece) {
  if (decided_) return false;
  if (!started_) {
    started_ = true;
    if (piece.starts_with(kUtf8ByteOrderMark)) {
      result_ = {TextEncoding::Utf8, true};
      decided_ = true;
      return false;
    }
  }
  // A sequence cut at the end of the last piece is completed first.
  while (!pending_.empty() && !piece.empty()) {
    pending_.push_back(piece.front());
    piece.remove_prefix(1);
    if (pending_.size() < SequenceLength(static_cast<unsigned char>(pending_[0]))) continue;
    if (!IsValidUtf8(pending_)) {
      decided_ = true;
      return false;
    }
    highByte_ = true;
    pending_.clear();
  }
  // Keep back a sequence that the end of this piece cuts.
  size_t whole = piece.size();
  for (size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
    const auto c = static_cast<unsigned char>(piece[piece.size() - back]);
    if (IsContinuation(c)) continue;
    if (SequenceLength(c) > back) whole = piece.size() - back;
    break;
  }
  const std::string_view complete = piece.substr(0, whole);
  if (!highByte_ && SkipAscii(complete, 0) < complete.size()) highByte_ = true;
  if (!IsValidUtf8(complete)) {
    decided_ = true;
    return false;
  }
  pending_.append(piece.substr(whole));
  return true;
}

FileEncoding EncodingDetector::Result() const {
  if (decided_) return result_;
  // Bytes that end the file inside a sequence are not UTF-8.
  if (highByte_ && pending_.empty()) return {TextEncoding::Utf8, false};
  return {TextEncoding::Windows1250, false};
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (char c : text) n += !IsContinuation(static_cast<unsigned char>(c));
  return n;
}

std::string_view Utf8Prefix(std::string_view text, size_t characters) {
  size_t seen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(static_cast<unsigned char>(text[i]))) continue;
    if (seen == characters) return text.substr(0, i);
    ++seen;
  }
  return text;
}

std::string DecodeFileText(std::string_view bytes, FileEncoding encoding) {
  if (encoding.encoding == TextEncoding::Utf8) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return std::string(bytes);
  }
  const Win1250Table& table = Table();
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < kFirstHighByte) {
      out.push_back(c);
    } else {
      const char32_t cp = table.toUnicode[b - kFirstHighByte];
      AppendUtf8(out, cp != 0 ? cp : kPrivateUseBase + b);
    }
  }
  return out;
}

std::optional<std::string> EncodeFileText(std::string_view text, FileEncoding encoding,
                                          std::string* unrepresentable) {
  if (encoding.encoding == TextEncoding::Utf8) {
    std::string out;
    if (encoding.byteOrderMark) out = kUtf8ByteOrderMark;
    out.append(text);
    return out;
  }
  const Win1250Table& table = Table();
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    char32_t cp;
    if (!Win1250Table::DecodeOne(text, at, cp)) {
      out.push_back('?');
      at = start + 1;
      continue;
    }
    if (cp < kFirstHighByte) {
      out.push_back(static_cast<char>(cp));
      continue;
    }
    const auto found = table.fromUnicode.find(cp);
    if (found == table.fromUnicode.end()) {
      if (unrepresentable) *unrepresentable = std::string(text.substr(start, at - start));
      return std::nullopt;
    }
    out.push_back(static_cast<char>(found->second));
  }
  return out;
}

}  // namespace qv
