#include "ui/program_exit.h"

#include <QApplication>
#include <QPointer>
#include <vector>

#include "ui/editor_window.h"
#include "ui/message_boxes.h"

namespace qv {

namespace {

constexpr int kExitStatus = 0;

ProgramEnd& CurrentEnd() {
  static ProgramEnd end = [](int status) { QCoreApplication::exit(status); };
  return end;
}

// The editor windows still open, in the order the window system lists them.
std::vector<QPointer<EditorWindow>> OpenEditors() {
  std::vector<QPointer<EditorWindow>> editors;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* editor = qobject_cast<EditorWindow*>(widget);
        editor != nullptr && editor->isVisible()) {
      editors.emplace_back(editor);
    }
  }
  return editors;
}

}  // namespace

bool LeaveProgram(ExitCause cause) {
  for (const QPointer<EditorWindow>& editor : OpenEditors()) {
    // A box answered earlier may have let other windows close meanwhile.
    if (editor.isNull() || !editor->Modified()) continue;
    editor->raise();
    const auto answer = AskToSaveChanges(editor, cause == ExitCause::UserClosed);
    if (answer == QMessageBox::Yes) {
      // The editor's own Save: it reports a failure (or a cancelled file
      // dialog for a new document) by leaving the document modified.
      editor->save();
      if (editor.isNull() || editor->Modified()) return false;
    } else if (answer != QMessageBox::No) {
      return false;  // Cancel, or the box closed without an answer
    }
  }
  CurrentEnd()(kExitStatus);
  return true;
}

ProgramEnd SetProgramEnd(ProgramEnd end) {
  ProgramEnd previous = std::move(CurrentEnd());
  CurrentEnd() = std::move(end);
  return previous;
}

}  // namespace qv
