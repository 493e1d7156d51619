#include "ui/map_legend_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ui/anomaly_map.h"

namespace qv {
namespace {

constexpr int kRampHeight = 12;
// The multiples of a power of ten a step of the values may be.
constexpr std::array<int, 3> kRoundSteps{1, 2, 5};
// The largest step, in contour steps: no model spans so much that it needs more.
constexpr long long kLargestStepFactor = 200;

}  // namespace

int LegendScaleRows(const LegendScale& legend) {
  return 1 + static_cast<int>(legend.rows.size()) + 2;
}

double RampTickStep(const LayerScale& scale) {
  const double span = scale.highest - scale.lowest;
  for (long long decade = 1;; decade *= 10) {
    for (int round : kRoundSteps) {
      const long long factor = round * decade;
      const double step = static_cast<double>(factor) * scale.contourStep;
      if (factor >= kLargestStepFactor || span / step <= kRampTicks) return step;
    }
  }
}

int DrawLegendScale(QPainter& painter, const LegendScale& legend, int left, int top, int width) {
  const QPen text = painter.pen();
  int y = top;
  for (const QString& row : legend.rows) {
    painter.drawText(QRect(left, y, width, kLegendRow), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(row, Qt::ElideRight, width));
    y += kLegendRow;
  }
  const QRect ramp(left, y, width, kRampHeight);
  for (int x = 0; x < ramp.width(); ++x) {
    painter.setPen(AnomalyRampColour(static_cast<double>(x) / (ramp.width() - 1)));
    painter.drawLine(ramp.left() + x, ramp.top(), ramp.left() + x, ramp.bottom());
  }
  painter.setPen(text);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(ramp.adjusted(-1, -1, 0, 0));  // around the colours, not over them
  y += kLegendRow;
  const LayerScale& scale = legend.scale;
  const double step = RampTickStep(scale);
  const double span = std::max(scale.highest - scale.lowest, scale.contourStep);
  // The values counted in steps, so that none drifts off its round figure.
  const auto first = static_cast<long long>(std::ceil(scale.lowest / step));
  for (long long k = first; k * step <= scale.highest; ++k) {
    const double value = static_cast<double>(k) * step;
    const int x = ramp.left() +
                  static_cast<int>(std::lround((value - scale.lowest) / span * (ramp.width() - 1)));
    painter.drawLine(x, ramp.bottom() - 2, x, ramp.bottom() + 2);
    const QString label = QString::number(value, 'f', scale.decimals);
    const int labelWidth = painter.fontMetrics().horizontalAdvance(label);
    const int at = std::clamp(x - labelWidth / 2, ramp.left(), ramp.right() - labelWidth);
    painter.drawText(QPoint(at, y + painter.fontMetrics().ascent()), label);
  }
  return y + kLegendRow;
}

}  // namespace qv
