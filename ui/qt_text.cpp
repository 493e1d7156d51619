#include "ui/qt_text.h"

namespace qv {

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

QString FileNamePart(const QString& path) {
  // Without '/', lastIndexOf gives -1, so mid starts at 0 and returns the whole path.
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString FolderPart(const QString& path) {
  // The same -1 + 1 = 0 makes left return an empty string.
  return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

}  // namespace qv
