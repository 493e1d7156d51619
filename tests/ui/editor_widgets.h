// The controls of an editor window as the tests reach them: by the object
// names that the window gives them ("EditorText", "EditorToolBar", "OpenDialog" and so on),
// not through accessors of the window's own.  A control that is missing, or
// of another class, fails the test that asks for it.
#pragma once

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "ui/editor_commands.h"
#include "ui/editor_window.h"
#include "ui/find_dialog.h"

namespace qv::test {

// The child of `window` named `name`, of class T.
template <typename T>
T* NamedChild(const EditorWindow* window, const char* name) {
  T* found = window->findChild<T*>(QLatin1String(name));
  EXPECT_NE(found, nullptr) << "no " << name << " of the class asked for";
  return found;
}

// The text control.
inline QPlainTextEdit* TextOf(const EditorWindow* w) {
  return NamedChild<QPlainTextEdit>(w, "EditorText");
}
// Never shown: the copy of the text that is printed.
inline QTextEdit* PrintCopyOf(const EditorWindow* w) {
  return NamedChild<QTextEdit>(w, "PrintCopy");
}
inline QToolBar* ToolBarOf(const EditorWindow* w) {
  return NamedChild<QToolBar>(w, "EditorToolBar");
}
// The toolbar's button of `command` (not Close, see CloseButtonOf()).
inline QToolButton* ToolButtonOf(const EditorWindow* w, EditorCommand command) {
  EditorActions actions{};
  for (int k = 0; k < kEditorCommands; ++k) {
    actions[static_cast<size_t>(k)] = w->Action(static_cast<EditorCommand>(k));
  }
  return qv::ToolButtonOf(ToolBarOf(w), actions, command);
}
inline QPushButton* CloseButtonOf(const EditorWindow* w) {
  return NamedChild<QPushButton>(w, "CloseButton");
}
// Text size in points, and the same typed as a number.
inline QSlider* SizeSliderOf(const EditorWindow* w) {
  return NamedChild<QSlider>(w, "SizeSlider");
}
inline QLineEdit* SizeBoxOf(const EditorWindow* w) {
  return NamedChild<QLineEdit>(w, "SizeBox");
}
inline QMenu* ContextMenuOf(const EditorWindow* w) {
  return NamedChild<QMenu>(w, "ContextMenu");
}
inline QFileDialog* OpenDialogOf(const EditorWindow* w) {
  return NamedChild<QFileDialog>(w, "OpenDialog");
}
inline QFileDialog* SaveDialogOf(const EditorWindow* w) {
  return NamedChild<QFileDialog>(w, "SaveDialog");
}
inline FindDialog* FinderOf(const EditorWindow* w) {
  return NamedChild<FindDialog>(w, "FindDialog");
}
inline QFontDialog* FontChooserOf(const EditorWindow* w) {
  return NamedChild<QFontDialog>(w, "FontDialog");
}
// The name of the document's encoding in the status line.
inline QLabel* EncodingLabelOf(const EditorWindow* w) {
  return NamedChild<QLabel>(w, "EncodingLabel");
}

}  // namespace qv::test
