// The graticule of the map: lines of latitude and longitude at a round step
// that keeps them well apart at the map's scale, each labelled with its angle
// in degrees, minutes and seconds as far as the step needs.  Steps and angles
// in seconds of arc; sizes and positions in pixels of the map.
#pragma once

#include <QPainter>
#include <QString>

#include "ui/map_viewport.h"

namespace qv {

// The graticule's step for `pixelsPerDegree` pixels to a degree, arc seconds:
// the smallest round step whose lines lie at least kGraticuleSpacing apart.
inline constexpr double kGraticuleSpacing = 90;
int GraticuleStepSeconds(double pixelsPerDegree);
// A graticule label: "52°", "52°30'", "52°30'15\"" (arc seconds, any sign).
QString DegreeLabel(long long seconds, int stepSeconds);

// The lines and their labels over the whole view.
void DrawGraticule(QPainter& painter, const MapViewport& view);

}  // namespace qv
