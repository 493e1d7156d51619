/*
 * Tells a file's encoding and converts its bytes to and from UTF-8 text. EncodingDetector keeps
 * its flags and a cut sequence across Feed calls, and Result reads them when feeding ends. For
 * Windows-1250, DecodeFileText turns undefined bytes into private-use characters and
 * EncodeFileText finds them again through CarriedByte, so decoding and then encoding gives the
 * original bytes.
 */
#include "platform/text_encoding.h"

#include "platform/win1250.h"

namespace qv {
namespace {

// Undefined Windows-1250 bytes are carried as U+F700 + byte.
constexpr char32_t kPrivateUseBase = 0xF700;
constexpr unsigned char kFirstHighByte = 0x80;
constexpr unsigned char kLastByte = 0xFF;

// The undefined byte that `codePoint` carries; no value for every other code
// point (U+F780 is no carrier: byte 80 is the euro sign).
std::optional<unsigned char> CarriedByte(char32_t codePoint) {
  // Only U+F780 to U+F7FF can carry a byte; U+F781, for example, gives byte 81, which the code
  // page leaves undefined, so it is returned.
  if (codePoint < kPrivateUseBase + kFirstHighByte || codePoint > kPrivateUseBase + kLastByte) {
    return std::nullopt;
  }
  const auto byte = static_cast<unsigned char>(codePoint - kPrivateUseBase);
  // A defined byte is never carried, so a real private-use character in the text cannot turn into
  // an unrelated Windows-1250 letter; such text is unrepresentable instead.
  if (Windows1250CodePoint(byte)) return std::nullopt;
  return byte;
}

}  // namespace

std::string_view EncodingName(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? "UTF-8" : "Windows-1250";
}

FileEncoding DetectEncoding(std::string_view bytes) {
  EncodingDetector detector;
  detector.Feed(bytes);
  return detector.Result();
}

bool EncodingDetector::Feed(std::string_view piece) {
  if (decided_) return false;
  if (!started_) {
    started_ = true;
    // The mark is looked for only in the first piece, which is why that piece must hold the file's
    // first three bytes.
    if (piece.starts_with(kUtf8ByteOrderMark)) {
      result_ = {TextEncoding::Utf8, true};
      decided_ = true;
      return false;
    }
  }
  // A sequence cut at the end of the last piece is completed first.
  while (!pending_.empty() && !piece.empty()) {
    // Bytes are added one at a time until the lead's announced length is reached; if the piece
    // runs out first, the sequence stays pending for the next Feed.
    pending_.push_back(piece.front());
    piece.remove_prefix(1);
    if (pending_.size() < Utf8SequenceLength(pending_[0])) continue;
    if (!IsValidUtf8(pending_)) {
      decided_ = true;
      return false;
    }
    // A completed sequence holds a byte above 0x7F, which the UTF-8 verdict needs.
    highByte_ = true;
    pending_.clear();
  }
  // Keep back a sequence that the end of this piece cuts.
  size_t whole = piece.size();
  // Walks back over up to three continuation bytes to the last lead; with E2 82 at the end, the
  // lead E2 announces three bytes but only two remain, so both are held back.
  for (size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
    const char c = piece[piece.size() - back];
    if (IsUtf8Continuation(c)) continue;
    if (Utf8SequenceLength(c) > back) whole = piece.size() - back;
    break;
  }
  const std::string_view complete = piece.substr(0, whole);
  // The scan for a high byte is skipped once one has been seen.
  if (!highByte_ && FirstNonAscii(complete) < complete.size()) highByte_ = true;
  if (!IsValidUtf8(complete)) {
    decided_ = true;
    return false;
  }
  // The held-back tail is at most three bytes and is validated when the next piece completes it.
  pending_.append(piece.substr(whole));
  return true;
}

FileEncoding EncodingDetector::Result() const {
  if (decided_) return result_;
  // Bytes that end the file inside a sequence are not UTF-8.
  if (highByte_ && pending_.empty()) return {TextEncoding::Utf8, false};
  return {TextEncoding::Windows1250, false};
}

std::string DecodeFileText(std::string_view bytes, FileEncoding encoding) {
  if (encoding.encoding == TextEncoding::Utf8) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return std::string(bytes);
  }
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < kFirstHighByte) {
      out.push_back(c);
    } else {
      // A defined byte becomes its code point, an undefined one U+F700 plus the byte, so byte 98
      // becomes U+F798.
      AppendUtf8(out, Windows1250CodePoint(b).value_or(kPrivateUseBase + b));
    }
  }
  return out;
}

std::optional<std::string> EncodeFileText(std::string_view text, FileEncoding encoding,
                                          std::string* unrepresentable) {
  if (encoding.encoding == TextEncoding::Utf8) {
    std::string out;
    // UTF-8 text is written as it is, behind the mark when the file had one.
    if (encoding.byteOrderMark) out = kUtf8ByteOrderMark;
    out.append(text);
    return out;
  }
  std::string out;
  out.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = at;
    const std::optional<char32_t> codePoint = DecodeUtf8(text, at);
    if (!codePoint) {
      // Malformed input moves on one byte, so every bad byte gives its own '?'.
      out.push_back('?');
      at = start + 1;
      continue;
    }
    std::optional<unsigned char> byte = Windows1250Byte(*codePoint);
    if (!byte) byte = CarriedByte(*codePoint);
    if (!byte) {
      // Reports the offending character's bytes exactly as they stand in the text; encoding stops
      // at the first such character.
      if (unrepresentable) *unrepresentable = std::string(text.substr(start, at - start));
      return std::nullopt;
    }
    out.push_back(static_cast<char>(*byte));
  }
  return out;
}

}  // namespace qv
