/*
 * Builds the ΔH layer of the map window. ReadShiftLayer loads the pair and subtracts the two grids
 * node by node into a new grid of the same geometry. It then finds the lowest and highest values
 * over nodes that have one. The scale, the drawing and the legend all derive from these fields.
 * The status line instead asks the pair itself at the cursor. Reading throws when the grids differ
 * or when no node has both values.
 */
#include "ui/map_shift_layer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "frames/angle_units.h"
#include "platform/error.h"

namespace qv {
namespace {

constexpr double kUnitsPerMillimetre = 100;  // of the grid's 1e-5 m
constexpr double kMillimetresPerMetre = 1000;
constexpr int kRangeDecimals = 3;  // metres to the millimetre
constexpr int kStatusDecimals = 4;

const char* const kLegendTitle = "Różnica układów wysokości ΔH";
const char* const kLegendSystems = "PL-KRON86-NH − PL-EVRF2007-NH";
const char* const kLegendRange = "ΔH [m] od %1 do %2 (PL-geoid2011)";
const char* const kStatusValue = "   ΔH = %1 m";
const char* const kStatusNone = "   ΔH: brak wartości";
const char* const kDifferentGrids =
    "modele PL-geoid2011 obu układów wysokości leżą na różnych siatkach: mapa różnicy ΔH wymaga "
    "jednej";
const char* const kNoCommonNode =
    "modele PL-geoid2011 obu układów wysokości nie mają wspólnego węzła z wartością";

// ΔH at every node of the pair's common grid.
ModelGrid NodeShifts(const HeightShift& pair) {
  const ModelGrid& kron86 = pair.Grid(HeightSystem::Kron86);
  const ModelGrid& evrf2007 = pair.Grid(HeightSystem::Evrf2007);
  // Subtracting node by node means something only when both grids share the same geometry. The
  // error names the EVRF2007 file.
  if (!(kron86.Geometry() == evrf2007.Geometry())) {
    throw Error(kDifferentGrids, pair.Files().evrf2007);
  }
  ModelGrid delta(kron86.Geometry(), kron86.Description());
  const int32_t* from = kron86.data();
  const int32_t* to = evrf2007.data();
  int32_t* out = delta.data();
  for (long k = 0; k < kron86.Geometry().Nodes(); ++k) {
    // Within ±kMostAnomalyUnits each: the difference never overflows.
    out[k] = from[k] == ModelGrid::kNoData || to[k] == ModelGrid::kNoData ? ModelGrid::kNoData
                                                                          : from[k] - to[k];
  }
  delta.NoteNoData();
  return delta;
}

// `metres` (a whole number of grid units) in whole millimetres, rounded
// `up` or down, as text in metres.
QString Millimetres(double metres, bool up) {
  // The value is rounded to grid units first so that floating error cannot push it across a
  // millimetre. For example, 0.12845 m is 12845 units, which is 128.45 mm. Rounded up that gives
  // "0.129", and rounded down it gives "0.128".
  const double millimetres = std::round(metres * kGridUnitsPerMetre) / kUnitsPerMillimetre;
  const double whole = up ? std::ceil(millimetres) : std::floor(millimetres);
  return QString::number(whole / kMillimetresPerMetre, 'f', kRangeDecimals);
}

}  // namespace

ShiftLayer ReadShiftLayer(const HeightShiftFiles& files) {
  ShiftLayer layer;
  layer.pair.Load(files);
  layer.delta = NodeShifts(layer.pair);
  int32_t lowest = std::numeric_limits<int32_t>::max();
  int32_t highest = std::numeric_limits<int32_t>::min();
  const int32_t* values = layer.delta.data();
  for (long k = 0; k < layer.delta.Geometry().Nodes(); ++k) {
    if (values[k] == ModelGrid::kNoData) continue;
    lowest = std::min(lowest, values[k]);
    highest = std::max(highest, values[k]);
  }
  if (lowest > highest) throw Error(kNoCommonNode, files.evrf2007);
  layer.lowest = static_cast<double>(GridValueToMetres(lowest));
  layer.highest = static_cast<double>(GridValueToMetres(highest));
  return layer;
}

LayerScale ShiftScale(const ShiftLayer& layer) {
  return {layer.lowest, layer.highest, kShiftContourStepMetres, kShiftContourDecimals};
}

ModelLayer DrawShiftLayer(const ShiftLayer& layer, const MapViewport& view) {
  return DrawGridLayer(layer.delta, ShiftScale(layer), view);
}

LegendScale ShiftLegend(const ShiftLayer& layer) {
  const QString range =
      QString::fromUtf8(kLegendRange)
          .arg(Millimetres(layer.lowest, false), Millimetres(layer.highest, true));
  return {QString::fromUtf8(kLegendTitle),
          {QString::fromUtf8(kLegendSystems), range},
          ShiftScale(layer)};
}

QString ShiftStatus(const ShiftLayer& layer, const GeoPoint& place) {
  // Degrees are turned into seconds of arc in long double for the pair's own lookup. The delta
  // grid is not interpolated for the status line.
  const std::optional<long double> shift =
      layer.pair.At(static_cast<long double>(place.latitude) * kSecondsPerDegree,
                    static_cast<long double>(place.longitude) * kSecondsPerDegree);
  if (!shift) return QString::fromUtf8(kStatusNone);
  return QString::fromUtf8(kStatusValue).arg(static_cast<double>(*shift), 0, 'f', kStatusDecimals);
}

}  // namespace qv
