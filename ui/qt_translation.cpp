/*
 * Loads Qt's Polish translation into one process-wide translator, and installs or removes it.
 */
#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qv {
namespace {

QTranslator& QtTranslator() {
  // Static, so the translator outlives its installation; the application keeps only a pointer to
  // it.
  static QTranslator translator;
  return translator;
}

}  // namespace

bool InstallQtTranslation() {
  QTranslator& translator = QtTranslator();
  if (!translator.load(QStringLiteral("qtbase_pl"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // When loading fails, nothing is installed.
    return false;
  }
  return QCoreApplication::installTranslator(&translator);
}

void RemoveQtTranslation() {
  QCoreApplication::removeTranslator(&QtTranslator());
}

}  // namespace qv
