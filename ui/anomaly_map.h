// The picture in the main window's upper left corner: a colour map of the
// model's height anomalies N over the model's own extent (its grid from the
// south-west node to the north-east node), with a colour ramp from the lowest
// to the highest N, contour lines every metre and a grid line every degree;
// where the model has no values (NoData) the picture stays blank, so that a
// model of the country's land shows its outline.  346 × 350 pixels, north up;
// the window shows it stretched to 113 × 113.
#pragma once

#include <QColor>
#include <QImage>
#include <string>

#include "model/model_grid.h"

namespace qv {

inline constexpr int kMapWidth = 346;   // pixels, west to east
inline constexpr int kMapHeight = 350;  // pixels, north to south

// The colour of the picture where the model has no values: a light grey,
// apart from the white of the degree lines.
inline const QColor kMapBlankColour{232, 232, 232};

// The contour lines: every metre, in a dark grey.
inline constexpr double kContourStepMetres = 1.0;
inline const QColor kMapContourColour{40, 40, 40};

// The colour of N at `t` of the way from the lowest (0) to the highest (1) N
// of a map: cold to warm.  `t` beyond 0..1 takes the colour of the nearer end.
QColor AnomalyRampColour(double t);

// The map of `grid`.
QImage DrawAnomalyMap(const ModelGrid& grid);

// The picture shown when there is no model to draw: "BRAK MODELU" on grey.
QImage MapPlaceholder();

// The map of the model file at `modelPath` (its name matched without regard to
// letter case), or the placeholder when no file is there or it cannot be read
// as a model: the picture is only a guide, and the run reports a bad model.
QImage AnomalyMapOfFile(const std::string& modelPath);

}  // namespace qv
