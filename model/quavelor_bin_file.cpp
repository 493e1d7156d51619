#include "model/quavelor_bin_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

  // The whole file is read and checked before any value is stored, so a
  // short, unreadable or implausible file leaves the grid as it was.
  constexpr size_t kBytes = kQuavelorBinBytes;
  // Not zero-filled: every byte is read before it is used.
  const auto bytes = std::make_unique_for_overwrite<unsigned char[]>(kBytes);
  size_t have = 0;
  while (have < kBytes) {
    const size_t want = std::min(kReadBlockBytes, kBytes - have);
    const size_t got = std::fread(bytes.get() + have, 1, want, file.get());
    have += got;
    if (got < want) break;
  }
  if (std::ferror(file.get())) throw SystemError(path, errno);
  if (have < kBytes) {
    throw Error(
        "plik ma " + std::to_string(have) + " bajtów zamiast " + std::to_string(kQuavelorBinBytes),
        path);
  }
  constexpr long kNodes = kQuavelorBinGeometry.Nodes();
  for (long k = 0; k < kNodes; ++k) {
    const int32_t value = DecodeLittleEndian(bytes.get() + k * kValueBytes);
    if (value < -kMostAnomalyUnits || value > kMostAnomalyUnits) {
      throw Error(
          ImplausibleValueMessage(static_cast<double>(GridValueToMetres(value)),
                                  k / kQuavelorBinGeometry.cols, k % kQuavelorBinGeometry.cols),
          path);
    }
  }

  grid.Reshape(kQuavelorBinGeometry, QuavelorBinDescription());
  int32_t* out = grid.data();
  for (long k = 0; k < kNodes; ++k) {
    step();
    out[k] = DecodeLittleEndian(bytes.get() + k * kValueBytes);
  }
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
