/*
 * Loads the PL-geoid2011 pair for the two height systems and answers ΔH at a point. Load checks
 * both paths, reads each model through LoadModelGrid and rejects one of the wrong system or year.
 * When the two geometries match, it folds them into one grid of node differences. At reads that
 * grid when there is one, and otherwise interpolates each model in its own cell and subtracts.
 */
#include "model/height_shift.h"

#include "frames/angle_units.h"
#include "model/grid_cell.h"
#include "model/interpolation.h"
#include "model/model_file.h"
#include "platform/error.h"

namespace qv {
namespace {


// Why a file cannot be one of the pair.
constexpr const char* kNotThePair =
    "to nie jest model PL-geoid2011 układu wysokości, którego wymaga zamiana układu";

void LoadOne(const std::string& path, HeightSystem system, ModelGrid& grid) {
  LoadModelGrid(path, grid, [] {});
  const ModelDescription& d = grid.Description();
  if (d.heights != system || d.year != kHeightShiftYear) throw Error(kNotThePair, path);
}

// The cell of the point strictly within the grid's extent: unlike the cells
// of tasks 1 to 3, no strip beyond the edges, so that a point without a value
// in either model has no ΔH.
std::optional<GridCell> CellWithin(const ModelGrid& grid, long double B, long double L) {
  const GridGeometry& g = grid.Geometry();
  // B and L are in seconds and the geometry in degrees, hence the products. A point on the
  // northern or eastern edge passes here, and the clamp puts it into the last cell.
  if (B < g.southDegrees * kSecondsPerDegree || B > g.NorthDegrees() * kSecondsPerDegree ||
      L < g.westDegrees * kSecondsPerDegree || L > g.EastDegrees() * kSecondsPerDegree) {
    return std::nullopt;
  }
  return LocateCell(grid, B, L, EdgeClamp::On);
}

}  // namespace

void HeightShift::Load(const HeightShiftFiles& files) {
  // Cleared first so that a throw from any later step leaves Loaded() false; files_ too is set
  // only once every step has succeeded.
  loaded_ = false;
  for (const std::string* path : {&files.kron86, &files.evrf2007}) {
    // An empty path is a file the search did not find, so the error names the expected file
    // instead.
    if (path->empty()) {
      const std::string_view name =
          path == &files.kron86 ? kKron86ShiftFile : kEvrf2007ShiftFile;
      throw Error("brak pliku", std::string(name));
    }
  }
  LoadOne(files.kron86, HeightSystem::Kron86, kron86_);
  LoadOne(files.evrf2007, HeightSystem::Evrf2007, evrf2007_);
  // Uses GridGeometry's defaulted ==, so any difference in anchor, step or size sends At down the
  // two-model path.
  oneGeometry_ = kron86_.Geometry() == evrf2007_.Geometry();
  if (oneGeometry_) {
    const GridGeometry& g = kron86_.Geometry();
    ModelGrid::Values values = ModelGrid::AllocateValues(g.Nodes(), false);
    const int32_t* k = kron86_.data();
    const int32_t* e = evrf2007_.data();
    for (long n = 0; n < g.Nodes(); ++n) {
      // A node without a value in either model has none in the difference, so no cell touching it
      // yields ΔH.
      const bool none = k[n] == ModelGrid::kNoData || e[n] == ModelGrid::kNoData;
      values[n] = none ? ModelGrid::kNoData : k[n] - e[n];
    }
    difference_.Adopt(g, kron86_.Description(), std::move(values), [] {});
    difference_.NoteNoData();
  }
  files_ = files;
  loaded_ = true;
}

std::optional<long double> HeightShift::At(long double B, long double L) const {
  if (oneGeometry_) {
    const std::optional<GridCell> cell = CellWithin(difference_, B, L);
    if (!cell) return std::nullopt;
    return InterpolateAnomaly(difference_, *cell);
  }
  const std::optional<GridCell> kron = CellWithin(kron86_, B, L);
  if (!kron) return std::nullopt;
  const std::optional<GridCell> evrf = CellWithin(evrf2007_, B, L);
  if (!evrf) return std::nullopt;
  // Each model is located on its own, since its cells need not line up with the other's.
  return InterpolateAnomaly(kron86_, *kron) - InterpolateAnomaly(evrf2007_, *evrf);
}

}  // namespace qv
