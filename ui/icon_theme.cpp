/*
 * Sets up the icon theme the program looks in and fetches named icons from it, falling back to a
 * standard pixmap of the current style when the theme has none.
 */
#include "ui/icon_theme.h"

#include <QApplication>

namespace qv {

void SetUpIconTheme() {
  const QString systemIcons = QStringLiteral("/usr/share/icons");
  QStringList paths = QIcon::themeSearchPaths();
  // The folder is prepended only when absent, so repeated calls add no duplicates.
  if (!paths.contains(systemIcons)) {
    paths.prepend(systemIcons);
    QIcon::setThemeSearchPaths(paths);
  }
  QIcon::setThemeName(QStringLiteral("Adwaita"));
}

QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback) {
  QIcon icon = QIcon::fromTheme(name);
  if (!icon.isNull()) return icon;
  return QApplication::style()->standardIcon(fallback);
}

}  // namespace qv
