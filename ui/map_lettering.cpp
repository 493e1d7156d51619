/*
 * Provides the map's label font and a way to draw text with a light halo, for use by the graticule
 * and legend.
 */
#include "ui/map_lettering.h"

#include <QPainterPath>
#include <QPen>

namespace qv {
namespace {

const QColor kHaloColour(255, 255, 255, 210);

}  // namespace

QFont MapFont(int pixels, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void HaloText(QPainter& painter, QPointF at, const QString& text) {
  QPainterPath path;
  path.addText(at, painter.font(), text);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The halo is stroked 3 pixels wide first, and the text is filled over it, so the halo shows
  // only as an outline around the glyphs.
  painter.strokePath(path, QPen(kHaloColour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.fillPath(path, kLabelColour);
  painter.restore();
}

}  // namespace qv
