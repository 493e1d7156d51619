#include "model/quavelor_bin_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/error.h"

namespace qv {
namespace {

constexpr int kValueBytes = 4;
// The file is read in a handful of large blocks, never value by value.
constexpr size_t kReadBlockBytes = size_t{1} << 20;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Little-endian signed 32-bit value, independent of the machine's byte order.
int32_t DecodeLittleEndian(const unsigned char* b) {
  uint32_t u = uint32_t{b[0]} | uint32_t{b[1]} << 8 | uint32_t{b[2]} << 16 | uint32_t{b[3]} << 24;
  return static_cast<int32_t>(u);
}

}  // namespace

ModelDescription QuavelorBinDescription() {
  return {"quavelor_5021RM", 0, HeightSystem::Kron86, ModelFileKind::QuavelorBin};
}

void ReadQuavelorBin(const std::string& path, ModelGrid& grid, const std::function<void()>& step) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw SystemError(path, errno);

  // The whole file is read and checked before the grid takes it, so a short,
  // unreadable or implausible file leaves the grid as it was.  The bytes are
  // read straight into the block that becomes the grid's and decoded in
  // place: one block of memory and no copy.
  constexpr long kNodes = kQuavelorBinGeometry.Nodes();
  constexpr size_t kBytes = kQuavelorBinBytes;
  ModelGrid::Values values = ModelGrid::AllocateValues(kNodes, /*zeroed=*/false);
  unsigned char* const bytes = reinterpret_cast<unsigned char*>(values.get());
  size_t have = 0;
  while (have < kBytes) {
    const size_t want = std::min(kReadBlockBytes, kBytes - have);
    const size_t got = std::fread(bytes + have, 1, want, file.get());
    have += got;
    if (got < want) break;
  }
  if (std::ferror(file.get())) throw SystemError(path, errno);
  if (have < kBytes) {
    throw Error(
        "plik ma " + std::to_string(have) + " bajtów zamiast " + std::to_string(kQuavelorBinBytes),
        path);
  }
  for (long k = 0; k < kNodes; ++k) {
    // Each value's own four bytes, read before the value is written over them.
    const int32_t value = DecodeLittleEndian(bytes + k * kValueBytes);
    if (value < -kMostAnomalyUnits || value > kMostAnomalyUnits) {
      throw Error(
          ImplausibleValueMessage(static_cast<double>(GridValueToMetres(value)),
                                  k / kQuavelorBinGeometry.cols, k % kQuavelorBinGeometry.cols),
          path);
    }
    values[k] = value;
  }

  grid.Adopt(kQuavelorBinGeometry, QuavelorBinDescription(), std::move(values), step);
}

std::string QuavelorBinBytes(const ModelGrid& grid) {
  std::string bytes;
  bytes.reserve(kQuavelorBinBytes);
  const long nodes = grid.Geometry().Nodes();
  for (long k = 0; k < nodes; ++k) {
    const uint32_t v = static_cast<uint32_t>(grid.data()[k]);
    for (int b = 0; b < kValueBytes; ++b) bytes.push_back(static_cast<char>((v >> (8 * b)) & 0xFF));
  }
  return bytes;
}

}  // namespace qv
