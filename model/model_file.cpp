/*
 * Decides a model file's form and hands the file to the matching reader. The TIFF signature is
 * checked first, then a ".bin" ending, then a probe of the first 4096 bytes for text. Whatever is
 * neither TIFF nor text falls to the quavelor_5021RM.bin reader.
 */
#include "model/model_file.h"

#include <fstream>

#include "model/geotiff_model_file.h"
#include "model/quavelor_bin_file.h"
#include "model/text_model_file.h"
#include "platform/ascii_case.h"

namespace qv {
namespace {

// How much of a file's beginning decides whether it is text.
constexpr std::streamsize kTextProbeBytes = 4096;

bool EndsWithBin(const std::string& path) {
  // A name of fewer than four characters cannot end in ".bin"; the check also keeps the substr
  // offset from wrapping.
  if (path.size() < 4) return false;
  return SameAsciiIgnoringCase(std::string_view(path).substr(path.size() - 4), ".bin");
}

// Text: no control characters but tab, line feed and carriage return.
bool BeginsAsText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char bytes[kTextProbeBytes];
  in.read(bytes, kTextProbeBytes);
  const std::streamsize got = in.gcount();
  // An empty or unopenable file reads zero bytes, so it is not text and goes to the bin reader.
  if (got == 0) return false;
  for (std::streamsize k = 0; k < got; ++k) {
    const auto c = static_cast<unsigned char>(bytes[k]);
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    // DEL is refused as well. Bytes from 0x80 up pass, so UTF-8 text still counts as text.
    if (c == 0x7F) return false;
  }
  return true;
}

}  // namespace

ModelFileKind ModelFileKindOf(const std::string& path) {
  if (LooksLikeTiff(path)) return ModelFileKind::GeoTiff;
  if (EndsWithBin(path)) return ModelFileKind::QuavelorBin;
  return BeginsAsText(path) ? ModelFileKind::TextGrid : ModelFileKind::QuavelorBin;
}

void LoadModelGrid(const std::string& path, ModelGrid& grid, const std::function<void()>& step) {
  // There is no default: each enumerator returns from its own case.
  switch (ModelFileKindOf(path)) {
    case ModelFileKind::GeoTiff:
      ReadGeoTiffModel(path, grid, step);
      return;
    case ModelFileKind::TextGrid:
      ReadTextModel(path, grid, step);
      return;
    case ModelFileKind::QuavelorBin:
      ReadQuavelorBin(path, grid, step);
      return;
  }
}

}  // namespace qv
