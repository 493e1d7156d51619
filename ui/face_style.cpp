/*
 * Matches the resolved font's weight and slant against each style of its family and returns the
 * first style that agrees.
 */
#include "ui/face_style.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace qv {

QString FaceStyleName(const QFont& font) {
  QFont asked = font;
  // Cleared so that a stale style name cannot steer which face the font resolves to.
  asked.setStyleName(QString());
  const QFontInfo shown(asked);
  const QString family = shown.family();
  for (const QString& style : QFontDatabase::styles(family)) {
    if (QFontDatabase::weight(family, style) == shown.weight() &&
        QFontDatabase::italic(family, style) == shown.italic()) {
      return style;
    }
  }
  return QString();
}

}  // namespace qv
