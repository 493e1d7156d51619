// The quasi-geoid model in memory: a grid of height anomalies N in units of
// 1e-5 m (0.01 mm) on its geometry, held in one contiguous block, row by row
// from the south, with the height system its N leads to.  Every model file,
// whatever its form, is held so, and computed by the same code.  A node
// without a value (NoData) holds kNoData.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "model/grid_geometry.h"
#include "model/height_system.h"

namespace qv {

// One grid unit in metres: the nearest 80-bit value of 1e-5.  Grid values are
// multiplied by it, never divided by 100000: the two differ in the last bit.
inline constexpr long double kMetresPerGridUnit = 1e-5L;

// Grid units in one metre, for values that come as metres (GeoTIFF, text).
inline constexpr double kGridUnitsPerMetre = 1e5;

// A grid value (units of 1e-5 m) in metres.
inline long double GridValueToMetres(int32_t value) {
  return static_cast<long double>(value) * kMetresPerGridUnit;
}

// The largest |N| a model may hold, metres, and in grid units: height
// anomalies on Earth stay within ±110 m, so a larger value is not a model.
inline constexpr double kMostAnomalyMetres = 200.0;
inline constexpr int32_t kMostAnomalyUnits = 20'000'000;

// Why a value of a model file is refused: "N = … m w węźle (wiersz …,
// kolumna …) nie jest odstępem quasi-geoidy …" (row 0 in the south).
std::string ImplausibleValueMessage(double metres, long row, long col);

// The forms of model file the program reads.
enum class ModelFileKind {
  QuavelorBin,  // quavelor_5021RM.bin: 801 × 1201 little-endian 32-bit values, no header
  GeoTiff,      // a geoid grid in GeoTIFF (Float32 or Float64 metres)
  TextGrid,     // lines "B L N" in degrees and metres
};

// What a model is, for the user and for the result lines.
struct ModelDescription {
  std::string name;  // "PL-geoid2021", "PL-geoid2011", "quavelor_5021RM", or a file's name
  int year = 0;      // of the model, 0 when not known
  HeightSystem heights = HeightSystem::Kron86;
  ModelFileKind kind = ModelFileKind::QuavelorBin;
};

class ModelGrid {
 public:
  // A block of values, owned.  Allocated by the C library, so that a zeroed
  // block is fresh memory the system hands out already zero: no page of it is
  // touched until a value is written (a grid that is replaced by the first
  // model read never costs its filling).
  struct FreeValues {
    void operator()(int32_t* values) const;
  };
  using Values = std::unique_ptr<int32_t[], FreeValues>;
  // `nodes` values, 0 when `zeroed`, else undefined; throws std::bad_alloc.
  static Values AllocateValues(long nodes, bool zeroed);

  // A node without a value.  No model value comes near it: values beyond
  // ±kMostAnomalyUnits are refused when a model is read.
  static constexpr int32_t kNoData = std::numeric_limits<int32_t>::min();

  // The geometry of quavelor_5021RM.bin, every node 0, heights PL-KRON86-NH.
  ModelGrid();
  // `geometry`, every node 0.
  ModelGrid(const GridGeometry& geometry, ModelDescription description);

  const GridGeometry& Geometry() const { return geometry_; }
  int32_t Rows() const { return geometry_.rows; }
  int32_t Cols() const { return geometry_.cols; }
  const ModelDescription& Description() const { return description_; }
  void SetDescription(ModelDescription description) { description_ = std::move(description); }

  // G[row][col], row 0 in the south, col 0 in the west; units of 1e-5 m.
  int32_t G(int row, int col) const { return values_[static_cast<long>(row) * Cols() + col]; }
  int32_t* data() { return values_.get(); }
  const int32_t* data() const { return values_.get(); }

  // Whether some node holds kNoData; a grid without any is never searched
  // for them.  Kept by whoever writes data(): NoteNoData() after writing.
  bool HasNoData() const { return hasNoData_; }
  void NoteNoData();

  // Makes this grid `geometry` and `description` with `values` (of
  // geometry.Nodes() values, row by row from the south) as its own block,
  // nothing copied, after calling `step` once for each value (the gauge of a
  // model being loaded).
  void Adopt(const GridGeometry& geometry, ModelDescription description, Values values,
             const std::function<void()>& step);

 private:
  GridGeometry geometry_;
  ModelDescription description_;
  Values values_;
  bool hasNoData_ = false;
};

}  // namespace qv
