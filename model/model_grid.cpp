/*
 * Keeps the model grid's values in one C-library block that FreeValues releases. A fresh grid gets
 * a zeroed block; readers that fill every node ask for an uninitialised one. Adopt swaps in a
 * reader's filled block together with its geometry and description. It then calls NoteNoData, so
 * HasNoData matches the new values.
 */
#include "model/model_grid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace qv {

std::string ImplausibleValueMessage(double metres, long row, long col) {
  char text[160];
  // snprintf cuts the message at 160 bytes instead of writing past the buffer.
  std::snprintf(text, sizeof text,
                "N = %.5f m w węźle (wiersz %ld, kolumna %ld) nie jest odstępem quasi-geoidy "
                "(|N| do %.0f m)",
                metres, row, col, kMostAnomalyMetres);
  return text;
}

void ModelGrid::FreeValues::operator()(int32_t* values) const {
  std::free(values);
}

ModelGrid::Values ModelGrid::AllocateValues(long nodes, bool zeroed) {
  // At least one value, so that an empty geometry still gets a block.
  const size_t count = static_cast<size_t>(std::max(nodes, 1L));
  void* block = zeroed ? std::calloc(count, sizeof(int32_t)) : std::malloc(count * sizeof(int32_t));
  if (!block) throw std::bad_alloc();
  return Values(static_cast<int32_t*>(block));
}

ModelGrid::ModelGrid()
    : ModelGrid(kQuavelorBinGeometry,
                {"quavelor_5021RM", 0, HeightSystem::Kron86, ModelFileKind::QuavelorBin}) {}

ModelGrid::ModelGrid(const GridGeometry& geometry, ModelDescription description)
    : geometry_(geometry),
      description_(std::move(description)),
      values_(AllocateValues(geometry.Nodes(), /*zeroed=*/true)) {}

void ModelGrid::NoteNoData() {
  const int32_t* begin = values_.get();
  // A linear scan of every node; it must rerun after any write through data().
  hasNoData_ = std::find(begin, begin + geometry_.Nodes(), kNoData) != begin + geometry_.Nodes();
}

void ModelGrid::Adopt(const GridGeometry& geometry, ModelDescription description, Values values,
                      const std::function<void()>& step) {
  const long nodes = geometry.Nodes();
  // For quavelor_5021RM.bin this is 801 × 1201 = 962,001 calls, all made before the grid changes.
  for (long k = 0; k < nodes; ++k) step();
  // The move assignment releases the old block through FreeValues.
  values_ = std::move(values);
  geometry_ = geometry;
  description_ = std::move(description);
  NoteNoData();
}

}  // namespace qv
