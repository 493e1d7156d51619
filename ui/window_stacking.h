// Where the windows that ask the user something stand among the program's
// windows.  Editor windows stay on top of ordinary windows, the main window
// included; everything that asks or tells the user something (the
// model-loading dialog, the message boxes and questions, the help window)
// stays above every editor window until it closes, so that no editor can hide
// a box that the program waits for.
#pragma once

class QWidget;

namespace qv {

// Makes `window` (a top-level window not yet shown) stay above every editor
// window: it stays on top of ordinary windows like the editors, and is raised
// again whenever an editor window comes to the front.
void KeepAboveEditors(QWidget* window);

// Raises every visible window given to KeepAboveEditors; an editor window
// calls it when the window system brings the editor to the front.
void RaiseAboveEditors();

// The same now and once more a moment later, after the window system has
// finished bringing an editor to the front.
void RaiseAboveEditorsSoon();

}  // namespace qv
