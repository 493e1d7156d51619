/*
 * Builds the map window's status line for a place under the cursor. DmsText writes an angle as
 * degrees, minutes and seconds. CursorStatusText adds the model's N there, found by locating the
 * grid cell that holds the place and interpolating in it. ShiftStatus supplies the ΔH part, which
 * is appended whenever a shift is shown, whether or not there is a model or the place lies inside
 * it.
 */
#include "ui/map_cursor_status.h"

#include <cmath>
#include <optional>

#include "frames/angle_units.h"
#include "model/grid_cell.h"
#include "model/interpolation.h"
#include "ui/map_shift_layer.h"

namespace qv {
namespace {

const char* const kNoModelStatus = "brak modelu";
const char* const kOutsideStatus = "poza obszarem modelu";

}  // namespace

QString DmsText(double degrees) {
  // Rounding to hundredths of a second happens before the split, so a carry reaches the minutes
  // and degrees: 52.5° gives 18,900,000 hundredths, so 189,000 s and the text 52°30'00.00".
  const long long hundredths =
      std::llround(std::fabs(degrees) * kSecondsPerDegreeIn<double> * 100.0);
  const long long seconds = hundredths / 100;
  // The minus sign is written only when something nonzero survives rounding, so a tiny negative
  // angle prints as 0°00'00.00" and not as -0°00'00.00".
  return QStringLiteral("%1%2°%3'%4.%5\"")
      .arg(degrees < 0 && hundredths > 0 ? QStringLiteral("-") : QString())
      .arg(seconds / kSecondsPerDegreeIn<long long>)
      .arg(seconds % kSecondsPerDegreeIn<long long> / kSecondsPerMinuteIn<long long>, 2, 10,
           QLatin1Char('0'))
      .arg(seconds % kSecondsPerMinuteIn<long long>, 2, 10, QLatin1Char('0'))
      .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString CursorStatusText(const MapContent& content, const GeoPoint& place) {
  QString text =
      QStringLiteral("B = %1   L = %2   ").arg(DmsText(place.latitude), DmsText(place.longitude));
  const QString shift = content.shift ? ShiftStatus(*content.shift, place) : QString();
  const std::shared_ptr<const ModelGrid>& grid = content.model.grid;
  if (!grid) return text + QStringLiteral("N: %1").arg(QString::fromUtf8(kNoModelStatus)) + shift;
  // The grid is searched in arc seconds, in long double.
  const long double B = static_cast<long double>(place.latitude) * kSecondsPerDegree;
  const long double L = static_cast<long double>(place.longitude) * kSecondsPerDegree;
  const std::optional<GridCell> cell = LocateCell(*grid, B, L, EdgeClamp::On);
  if (!cell) return text + QStringLiteral("N: %1").arg(QString::fromUtf8(kOutsideStatus)) + shift;
  const double N = static_cast<double>(InterpolateAnomaly(*grid, *cell));
  return text + QStringLiteral("N = %1 m (PL-ETRF2000)").arg(N, 0, 'f', 4) + shift;
}

}  // namespace qv
