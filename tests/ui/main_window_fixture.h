// The fixture of the main window's tests: the application, the program's
// title, a work folder of the test's own and no model but those the test puts
// there; the editor and help windows a test opened are closed after it.
#pragma once

#include <set>

#include "../compute/work_folder.h"
#include "model_places.h"
#include "qt_app.h"
#include "ui/app_title.h"
#include "ui/editor_window.h"
#include "ui/help_window.h"
#include "ui/main_window.h"

// In a named namespace: the tests of several files share this one fixture.
namespace qv::test {

class MainWindowTest : public QtAppTest {
 protected:
  void SetUp() override {
    QtAppTest::SetUp();
    SetApplicationTitle(QStringLiteral("Quavelor_5021RM"));
  }
  void TearDown() override {
    for (auto* editor : TopLevelWindows<EditorWindow>()) delete editor;
    for (auto* help : TopLevelWindows<HelpWindow>()) delete help;
  }

  std::set<int> Highlighted(const MainWindow& form) const {
    std::set<int> panels;
    for (int n = 1; n <= kDataFiles; ++n) {
      if (form.IsHighlighted(n)) panels.insert(n);
    }
    return panels;
  }

  PrivateModelPlaces places_;
  WorkFolder folder_;
};

}  // namespace qv::test
