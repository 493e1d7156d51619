// The map window's status line for the cursor at a place: its latitude and
// longitude in degrees, minutes and seconds (to 0.01"), the model's N there
// in metres as the tasks compute it (bilinear, in PL-ETRF2000), and, while
// the map shows the shift between the height systems, ΔH there in metres.
// Places in degrees.
#pragma once

#include <QString>

#include "ui/map_content.h"
#include "ui/map_viewport.h"

namespace qv {

// 52°13'47.12" (degrees, minutes, seconds with two decimals), any sign.
QString DmsText(double degrees);

// "B = …   L = …   N = … m (PL-ETRF2000)", then "   ΔH = … m" while the
// map shows ΔH.
QString CursorStatusText(const MapContent& content, const GeoPoint& place);

}  // namespace qv
