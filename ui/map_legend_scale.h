// The part of the map's legend that tells what the colours of the map stand
// for: the name of the layer in bold, a line or two on what it is and in what
// unit, the colours of the ramp from the layer's lowest value to its highest,
// and under them the values of round steps.  Sizes in pixels of the map.
#pragma once

#include <QPainter>
#include <QString>
#include <QStringList>

#include "ui/map_model_layer.h"

namespace qv {

// The height of a row of the legend.
inline constexpr int kLegendRow = 18;

struct LegendScale {
  QString title;     // "PL-geoid2021 (2021), PL-EVRF2007-NH"
  QStringList rows;  // "N [m]"
  LayerScale scale;
};

// The rows the scale takes: its title, its lines, the colours and their values.
int LegendScaleRows(const LegendScale& legend);

// The step of the values under the colours, metres: the smallest of 1, 2 and
// 5 times a power of ten times the contour step that leaves at most
// kRampTicks values, and never more than 200 contour steps.
inline constexpr int kRampTicks = 6;
double RampTickStep(const LayerScale& scale);

// Draws the scale's lines, the colours and their values (not the title, which
// the legend draws with its own font) from `top` down, `width` pixels wide
// from `left`, in the painter's font and pen; returns the top of the next row.
int DrawLegendScale(QPainter& painter, const LegendScale& legend, int left, int top, int width);

}  // namespace qv
