// The lettering of the map: the font of its labels and legend, and text with a
// light halo that stays readable on any colour of the map.  Sizes and
// positions in pixels of the map.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace qv {

// The size of the graticule's and the legend's labels, pixels.
inline constexpr int kLabelPixels = 11;
// The colour of the labels and of the legend's text.
inline const QColor kLabelColour{20, 20, 20};

// The map's font at `pixels` pixels high.
QFont MapFont(int pixels, bool bold = false);

// `text` in the painter's font with a light halo; `at` is the baseline's start.
void HaloText(QPainter& painter, QPointF at, const QString& text);

}  // namespace qv
