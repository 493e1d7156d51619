// The application object of the user-interface tests, made on first use: the
// tests run under gtest's own main, and the toolkit wants exactly one
// application object for the whole program.  Every test that needs it uses
// the fixture QtAppTest (or a fixture derived from it); EnsureQtApp() is what
// the fixture calls.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QWidget>
#include <ostream>
#include <vector>

#include "ui/application.h"
#include "ui/icon_theme.h"

namespace qv::test {

inline QApplication* EnsureQtApp() {
  if (QApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    new Application(argc, argv);
    SetUpIconTheme();
  }
  return qobject_cast<QApplication*>(QApplication::instance());
}

// The fixture of every test that needs the application object: it exists
// before the test begins.  A fixture of its own derives from this one and
// calls its SetUp first; a test without one names it through an alias
// (using SomeSuite = test::QtAppTest;).
class QtAppTest : public ::testing::Test {
 protected:
  void SetUp() override { EnsureQtApp(); }
};

// The top-level windows of class Window, in the toolkit's order: those shown
// (`shownOnly`) or all of them, hidden ones and those not yet shown included.
template <typename Window>
std::vector<Window*> TopLevelWindows(bool shownOnly = true) {
  std::vector<Window*> found;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<Window*>(widget);
    if (window != nullptr && (!shownOnly || window->isVisible())) found.push_back(window);
  }
  return found;
}

}  // namespace qv::test

// Lets test failures show Qt strings as text.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
