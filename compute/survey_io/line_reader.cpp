#include "compute/survey_io/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>

#include "platform/error.h"

namespace qv {
namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
constexpr char kLineFeed = '\n';
constexpr char kCarriageReturn = '\r';
constexpr char kEndOfText = '\x1A';  // Ctrl+Z

bool IsSpecial(char c) {
  return c == kLineFeed || c == kCarriageReturn || c == kEndOfText;
}

// The first special byte (LF, CR, 0x1A) in [p, end), or `end`.  Why it is
// fast: 16 bytes are compared at a time while 16 remain, the rest one by one;
// nothing beyond `end` is read.
const char* FindSpecial(const char* p, const char* const end) {
#if defined(__SSE2__)
  constexpr std::ptrdiff_t kChunk = 16;
  const __m128i lineFeed = _mm_set1_epi8(kLineFeed);
  const __m128i carriageReturn = _mm_set1_epi8(kCarriageReturn);
  const __m128i endOfText = _mm_set1_epi8(kEndOfText);
  for (; end - p >= kChunk; p += kChunk) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i special = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)),
        _mm_cmpeq_epi8(bytes, endOfText));
    if (const int mask = _mm_movemask_epi8(special); mask != 0) return p + __builtin_ctz(mask);
  }
#endif
  while (p != end && !IsSpecial(*p)) ++p;
  return p;
}

}  // namespace

struct LineReader::Impl {
  std::string path;
  int fd = -1;
  std::unique_ptr<char[]> ownBlock;  // unless the caller lends one
  char* block = nullptr;             // kBlockSize bytes
  std::size_t pos = 0;               // next unread byte of the block
  std::size_t filled = 0;            // bytes in the block
  bool atEnd = false;                // read(2) has reported the end of the file
  bool finished = false;             // no more lines, whatever the file still holds
  long lineNumber = 0;
  std::string joined;  // a line that spans blocks or holds a CR
  FileEncoding encoding;

  ~Impl() {
    if (fd >= 0) close(fd);
  }

  // Reads the next block; false at the end of the file.
  bool Fill() {
    pos = filled = 0;
    if (atEnd || fd < 0) return false;
    for (;;) {
      ssize_t n = read(fd, block, kBlockSize);
      if (n > 0) {
        filled = static_cast<std::size_t>(n);
        return true;
      }
      if (n == 0) {
        atEnd = true;
        return false;
      }
      if (errno != EINTR) {
        throw SystemError(path, errno, lineNumber + 1);
      }
    }
  }

  // Skips the rest of the current line, up to and including its LF.
  void SkipLine() {
    for (;;) {
      const char* b = block;
      const void* lf = std::memchr(b + pos, kLineFeed, filled - pos);
      if (lf != nullptr) {
        pos = static_cast<std::size_t>(static_cast<const char*>(lf) - b) + 1;
        return;
      }
      if (!Fill()) return;
    }
  }

  bool Next(std::string_view& line) {
    if (finished) return false;
    if (pos == filled && !Fill()) {
      // The end of the file at the start of a line: only an empty file still
      // has its one (empty) line.
      finished = true;
      if (lineNumber != 0) return false;
      ++lineNumber;
      line = {};
      return true;
    }
    if (lineNumber != 0 && block[pos] == kEndOfText) {
      finished = true;
      return false;
    }
    ++lineNumber;

    // The common cases: the whole line is in the block and ends with LF or
    // with CR LF, no other CR or 0x1A in it.  The line is then read in place.
    const char* start = block + pos;
    const char* end = block + filled;
    const char* p = FindSpecial(start, end);
    if (p != end && *p == kLineFeed) {
      line = std::string_view(start, static_cast<std::size_t>(p - start));
      pos = static_cast<std::size_t>(p + 1 - block);
      return true;
    }
    if (p != end && *p == kCarriageReturn && p + 1 != end && p[1] == kLineFeed) {
      line = std::string_view(start, static_cast<std::size_t>(p - start));
      pos = static_cast<std::size_t>(p + 2 - block);
      return true;
    }

    joined.clear();
    for (;;) {
      joined.append(start, static_cast<std::size_t>(p - start));
      pos = static_cast<std::size_t>(p - block);
      if (p == end) {
        if (!Fill()) break;  // the last line, without a line break
      } else if (*p == kCarriageReturn) {
        ++pos;  // dropped, whether an LF follows or not
      } else if (*p == kLineFeed) {
        ++pos;
        break;
      } else {
        ++pos;
        SkipLine();  // 0x1A: the rest of the line is not read
        break;
      }
      start = block + pos;
      end = block + filled;
      p = FindSpecial(start, end);
    }
    line = joined;
    return true;
  }

  // Tells the encoding by a first pass over the file, read with pread(2) so
  // that the position stays at the start, past a byte-order mark then.
  void DetectEncoding() {
    // Pieces small enough to stay in the processor's cache while they are
    // checked; the first one holds the byte-order mark.
    constexpr std::size_t kPieceSize = std::size_t{1} << 16;
    static_assert(kPieceSize <= kBlockSize);
    EncodingDetector detector;
    off_t offset = 0;
    for (;;) {
      std::size_t got = 0;
      while (got < kPieceSize) {
        const ssize_t n = pread(fd, block + got, kPieceSize - got, offset);
        if (n < 0 && errno == EINTR) continue;
        // A pipe cannot be read ahead: it is read as Windows-1250.
        if (n < 0 && errno == ESPIPE) return;
        if (n < 0) throw SystemError(path, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        offset += n;
      }
      const bool last = got < kPieceSize;
      if (!detector.Feed(std::string_view(block, got)) || last) break;
    }
    encoding = detector.Result();
    if (encoding.byteOrderMark &&
        lseek(fd, static_cast<off_t>(kUtf8ByteOrderMark.size()), SEEK_SET) < 0) {
      throw SystemError(path, errno);
    }
  }
};

LineReader::LineReader(const std::string& path) : impl_(std::make_unique<Impl>()) {
  impl_->ownBlock = std::make_unique_for_overwrite<char[]>(kBlockSize);
  Open(path, impl_->ownBlock.get());
}

LineReader::LineReader(const std::string& path, LineBlock& block)
    : impl_(std::make_unique<Impl>()) {
  if (!block.bytes) block.bytes = std::make_unique_for_overwrite<char[]>(kBlockSize);
  Open(path, block.bytes.get());
}

void LineReader::Open(const std::string& path, char* block) {
  Impl& r = *impl_;
  r.path = path;
  r.block = block;
  r.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (r.fd < 0) throw SystemError(path, errno);
  struct stat st;
  if (fstat(r.fd, &st) == 0 && S_ISDIR(st.st_mode)) throw SystemError(path, EISDIR);
  r.DetectEncoding();
}

LineReader::~LineReader() {
  Close();
}

LineBlock::LineBlock() = default;
LineBlock::~LineBlock() = default;

const FileEncoding& LineReader::Encoding() const {
  return impl_->encoding;
}

bool LineReader::Next(std::string_view& line) {
  return impl_->Next(line);
}

long LineReader::LineNumber() const {
  return impl_->lineNumber;
}

const std::string& LineReader::path() const {
  return impl_->path;
}

void LineReader::Close() {
  if (impl_->fd >= 0) close(impl_->fd);
  impl_->fd = -1;
  impl_->finished = true;
}

}  // namespace qv
