// The commands of an editor window and the controls that carry them: one
// action per command, shared by the toolbar, the menus and the context menu,
// which carries its keyboard shortcut; the toolbar also holds the text size
// (a slider and a box to type it in) and the raised close button.
#pragma once

#include <array>

class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QSlider;
class QToolBar;
class QToolButton;
class QWidget;

namespace qv {

enum class EditorCommand {
  New,
  Open,
  Save,
  SaveAs,
  Print,
  Find,
  FindNext,
  Undo,  // marks the document modified, whether or not anything was undone
  Cut,
  Copy,
  Paste,
  SelectAll,
  Bold,
  Font,
  Close,
};
inline constexpr int kEditorCommands = static_cast<int>(EditorCommand::Close) + 1;

using EditorActions = std::array<QAction*, kEditorCommands>;

// Text sizes in points: the slider's range and the size a window starts with.
inline constexpr int kSmallestTextSize = 5;
inline constexpr int kLargestTextSize = 20;
inline constexpr int kStartTextSize = 8;

// The actions of the commands with their texts, shortcuts, tooltips and
// pictures, added to `window` so that the shortcuts work wherever the focus is
// in it.  They are connected to nothing yet.
EditorActions MakeEditorActions(QWidget* window);

// The toolbar's controls besides the buttons of the commands.
struct EditorToolBar {
  QToolBar* bar = nullptr;
  QSlider* sizeSlider = nullptr;  // at kStartTextSize
  QLineEdit* sizeBox = nullptr;   // showing kStartTextSize
  QPushButton* closeButton = nullptr;
};

// The toolbar at the top of `window`, its items side by side: the buttons of
// `actions`, the size slider and box, and the close button, which triggers
// the Close action.
EditorToolBar BuildEditorToolBar(QMainWindow* window, const EditorActions& actions);

// The toolbar's button of `command` (not Close, whose button is a raised
// text button).
QToolButton* ToolButtonOf(QToolBar* bar, const EditorActions& actions, EditorCommand command);

// The menus of `window`'s menu bar, and the context menu of the text, which
// is returned: `contextUndo` with Cut, Copy and Paste.
QMenu* BuildEditorMenus(QMainWindow* window, const EditorActions& actions, QAction* contextUndo);

}  // namespace qv
