// The model on the map window, drawn for one view: N at every pixel's centre
// interpolated between the grid's four nearest nodes, coloured by the ramp of
// the main window's picture from the model's lowest to its highest N, with a
// contour line every metre and, spaced along the lines, where the label of
// each line's metres goes.  Pixels beyond the grid's extent (from its first to
// its last node) and those among nodes without values stay transparent: the
// map's blank shows there.
#pragma once

#include <QImage>
#include <QPointF>
#include <vector>

#include "ui/map_content.h"
#include "ui/map_viewport.h"

namespace qv {

struct ContourLabel {
  QPointF at;  // a pixel of the line, map pixels
  int metres;  // the line's N, whole metres
};

struct ModelLayer {
  QImage image;  // the view's size; ARGB32 premultiplied, transparent where blank
  std::vector<ContourLabel> labels;
};

// Labels of one line at least this far apart, and of any two lines at least
// kContourLabelClearance apart, pixels.
inline constexpr double kContourLabelSpacing = 240;
inline constexpr double kContourLabelClearance = 40;

// The layer of `model` for `view`; an empty, transparent one without a model.
ModelLayer DrawModelLayer(const MapModel& model, const MapViewport& view);

}  // namespace qv
