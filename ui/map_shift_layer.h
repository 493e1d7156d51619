// The shift between the two systems of normal heights as a layer of the map
// window: ΔH = ζ_KRON86 − ζ_EVRF2007 in metres (model/height_shift.h), from
// the PL-geoid2011 pair, coloured by the ramp from its lowest to its highest
// value at the grid's nodes, with a contour line every centimetre; where
// either model has no value the map stays blank.  Both models lie on one
// grid, so ΔH at the nodes interpolated as every layer is gives the
// conversion's own ΔH everywhere.  The legend names the layer with its unit
// and range; the status line tells the cursor's ΔH, computed as the
// conversion computes it.
#pragma once

#include <QString>

#include "model/height_shift.h"
#include "model/model_grid.h"
#include "ui/map_legend_scale.h"
#include "ui/map_model_layer.h"
#include "ui/map_viewport.h"

namespace qv {

// A contour line every centimetre, labelled in metres to the centimetre.
inline constexpr double kShiftContourStepMetres = 0.01;
inline constexpr int kShiftContourDecimals = 2;

struct ShiftLayer {
  HeightShift pair;   // the two models as read
  ModelGrid delta;    // ΔH at the nodes, 1e-5 m; NoData where either model has none
  double lowest = 0;  // the lowest and highest ΔH of the nodes, metres
  double highest = 0;
};

// Reads the pair in `files`.  On any thread.  Throws Error, naming the file,
// when a file is missing or not the model of the pair, when the two models
// lie on different grids, or when no node has a value in both.
ShiftLayer ReadShiftLayer(const HeightShiftFiles& files);

// Its colours from the lowest ΔH to the highest, a line every centimetre.
LayerScale ShiftScale(const ShiftLayer& layer);
ModelLayer DrawShiftLayer(const ShiftLayer& layer, const MapViewport& view);

// "Różnica układów wysokości ΔH", the two systems, "ΔH [m] od 0.128 do 0.207
// (PL-geoid2011)": the range in whole millimetres that holds every node's value.
LegendScale ShiftLegend(const ShiftLayer& layer);

// What the status line adds for the cursor at `place`: "   ΔH = 0.1523 m",
// or "   ΔH: brak wartości" outside either model or among nodes without values.
QString ShiftStatus(const ShiftLayer& layer, const GeoPoint& place);

}  // namespace qv
