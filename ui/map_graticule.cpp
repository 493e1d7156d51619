/*
 * Draws the graticule over the map. GraticuleStepSeconds picks a round step in arc seconds from
 * the map's scale. DrawGraticule then finds the multiples of that step that fall inside the
 * visible box, draws them all as one batch of lines, and labels each one with DegreeLabel through
 * HaloText. Latitude and longitude each get their own step, because a degree of each spans a
 * different number of pixels. The painter's state is saved before drawing and restored after.
 */
#include "ui/map_graticule.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPen>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "frames/angle_units.h"
#include "ui/map_lettering.h"

namespace qv {
namespace {

// Round steps of the graticule, arc seconds.
constexpr std::array<int, 17> kGraticuleSteps{1,   2,   5,    10,   15,   30,    60,    120,  300,
                                              600, 900, 1800, 3600, 7200, 18000, 36000, 72000};
const QColor kGraticuleColour(60, 60, 60, 120);
constexpr int kLabelInset = 4;

}  // namespace

// Steps are tried in ascending order, and the first whose spacing in pixels (step seconds × pixels
// per degree / 3600 seconds to a degree) reaches kGraticuleSpacing wins. At 1000 pixels per
// degree, 300 s gives 83.3 px, which is too close, so 600 s (166.7 px) is chosen. If even the
// largest step is too close, it is used anyway.
int GraticuleStepSeconds(double pixelsPerDegree) {
  for (int step : kGraticuleSteps) {
    if (step * pixelsPerDegree / kSecondsPerDegreeIn<int> >= kGraticuleSpacing) return step;
  }
  return kGraticuleSteps.back();
}

// The sign is split off first, so each part is computed from the magnitude: -5430 s with a 30 s
// step reads -1°30'30". Minutes, then seconds, are added only when the step is not a whole number
// of degrees, then minutes, and each is zero-padded to two digits: 189000 s with an 1800 s step
// gives 52°30'.
QString DegreeLabel(long long seconds, int stepSeconds) {
  const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
  const long long magnitude = std::llabs(seconds);
  QString text = sign + QString::number(magnitude / kSecondsPerDegreeIn<int>) + QChar(0x00B0);
  if (stepSeconds % kSecondsPerDegreeIn<int> == 0) return text;
  text += QStringLiteral("%1'").arg(magnitude % kSecondsPerDegreeIn<int> / kSecondsPerMinuteIn<int>,
                                    2, 10, QLatin1Char('0'));
  if (stepSeconds % kSecondsPerMinuteIn<int> == 0) return text;
  return text +
         QStringLiteral("%1\"").arg(magnitude % kSecondsPerMinuteIn<int>, 2, 10, QLatin1Char('0'));
}

void DrawGraticule(QPainter& painter, const MapViewport& view) {
  const QSize size = view.Size();
  const GeoBox box = view.Visible();
  const double perDegree = view.PixelsPerDegree();
  const QPointF origin = view.ToPixel(0, 0);
  const QPointF oneDegree = view.ToPixel(1, 1) - origin;  // x east, y north (negative)
  const int latitudeStep = GraticuleStepSeconds(perDegree);
  // Latitude lines are spaced by PixelsPerDegree, and longitude lines by the measured horizontal
  // extent of one degree of longitude, so each direction gets a step suited to its own spacing.
  const int longitudeStep = GraticuleStepSeconds(std::fabs(oneDegree.x()));
  // Returns the index range of step multiples inside [from, to], using ceil for the first and
  // floor for the last, so a line lying exactly on an edge is kept. For example, south 51.9° with
  // a 1800 s (0.5°) step gives first index ceil(103.8) = 104, which is 52°. When first exceeds
  // last, the loops below draw nothing.
  auto lines = [](double from, double to, int step) {
    const double stepDegrees = static_cast<double>(step) / kSecondsPerDegreeIn<int>;
    return std::pair<long long, long long>(static_cast<long long>(std::ceil(from / stepDegrees)),
                                           static_cast<long long>(std::floor(to / stepDegrees)));
  };
  painter.save();
  painter.setPen(QPen(kGraticuleColour, 1));
  const auto [firstLat, lastLat] = lines(box.south, box.north, latitudeStep);
  const auto [firstLon, lastLon] = lines(box.west, box.east, longitudeStep);
  std::vector<QLineF> segments;
  // Each line's angle is an integer index times the step, converted to degrees only at the end, so
  // positions do not drift as k grows.
  for (long long k = firstLat; k <= lastLat; ++k) {
    const double y =
        view.ToPixel(static_cast<double>(k * latitudeStep) / kSecondsPerDegreeIn<int>, 0).y();
    segments.emplace_back(0, y, size.width(), y);
  }
  for (long long k = firstLon; k <= lastLon; ++k) {
    const double x =
        view.ToPixel(0, static_cast<double>(k * longitudeStep) / kSecondsPerDegreeIn<int>).x();
    segments.emplace_back(x, 0, x, size.height());
  }
  // All segments are handed over in a single drawLines call.
  painter.drawLines(segments.data(), static_cast<int>(segments.size()));

  // Labels are drawn in a second pass after every line, so no later line is drawn across an
  // earlier label.
  painter.setFont(MapFont(kLabelPixels));
  const QFontMetrics metrics(painter.font());
  for (long long k = firstLat; k <= lastLat; ++k) {
    const double y =
        view.ToPixel(static_cast<double>(k * latitudeStep) / kSecondsPerDegreeIn<int>, 0).y();
    // Latitude labels sit at the left edge, just above their line.
    HaloText(painter, QPointF(kLabelInset, y - kLabelInset),
             DegreeLabel(k * latitudeStep, latitudeStep));
  }
  for (long long k = firstLon; k <= lastLon; ++k) {
    const double x =
        view.ToPixel(0, static_cast<double>(k * longitudeStep) / kSecondsPerDegreeIn<int>).x();
    // Longitude labels run along the bottom edge, to the right of their line, and are lifted by
    // the font's descent so descenders stay inside the view.
    HaloText(painter, QPointF(x + kLabelInset, size.height() - kLabelInset - metrics.descent()),
             DegreeLabel(k * longitudeStep, longitudeStep));
  }
  painter.restore();
}

}  // namespace qv
