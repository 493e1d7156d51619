// A layer of colours on the map window, drawn for one view from a grid of
// values in metres: the value at every pixel's centre interpolated between
// the grid's four nearest nodes, coloured by the ramp of the main window's
// picture from the layer's lowest to its highest value, with a contour line
// at every multiple of the layer's step and, spaced along the lines, where
// the label of each line goes.  Pixels beyond the grid's extent (from its
// first to its last node) and those among nodes without values stay
// transparent: the map's blank shows there.  The model's N is such a layer,
// with a line every metre; the shift between the height systems is another
// (map_shift_layer.h).
#pragma once

#include <QImage>
#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

#include "model/model_grid.h"
#include "ui/anomaly_map.h"
#include "ui/map_content.h"
#include "ui/map_viewport.h"

namespace qv {

// What the colours and the lines of a layer stand for, metres.
struct LayerScale {
  double lowest = 0;   // the first colour of the ramp
  double highest = 0;  // the last
  double contourStep = kContourStepMetres;
  int decimals = 0;  // of the contour labels
};

struct ContourLabel {
  QPointF at;  // a pixel of the line, map pixels
  int level;   // the line's value in contour steps
};

struct ModelLayer {
  QImage image;  // the view's size; ARGB32 premultiplied, transparent where blank
  std::vector<ContourLabel> labels;
  LayerScale scale;
};

// Labels of one line at least this far apart, and of any two lines at least
// kContourLabelClearance apart, pixels.
inline constexpr double kContourLabelSpacing = 240;
inline constexpr double kContourLabelClearance = 40;

// The level of the contour line between two neighbouring values (metres)
// with a line every `step` metres: the multiple of the step above the lower
// value and at most the higher; none when no multiple lies there or `next`
// has no value (NaN).
std::optional<int> ContourBetween(float here, float next, double step);

// What a label of the line at `level` says: "31", "0.15".
QString ContourText(const LayerScale& scale, int level);

// The layer of `grid` (values in its units of 1e-5 m) on `scale` for `view`.
ModelLayer DrawGridLayer(const ModelGrid& grid, const LayerScale& scale, const MapViewport& view);

// The layer of `model`'s N, a line every metre, for `view`; an empty,
// transparent one without a model.
ModelLayer DrawModelLayer(const MapModel& model, const MapViewport& view);

}  // namespace qv
