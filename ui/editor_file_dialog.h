// The open and save dialogs of an editor window: the toolkit's own dialog
// (not the desktop's), one filter that shows every file, no question about
// replacing a file (the editor asks nothing then), and a start in the folder
// of the document shown.
#pragma once

#include <QFileDialog>
#include <QString>
#include <optional>

namespace qv {

// A dialog of `parent` that opens an existing file or saves under any name,
// by `mode`.
QFileDialog* MakeEditorFileDialog(QWidget* parent, QFileDialog::AcceptMode mode);

// Shows `dialog` in the folder of `documentPath` (where it was left when the
// path has no folder) and returns the file chosen; nothing when cancelled.
std::optional<QString> ChooseFileNear(QFileDialog* dialog, const QString& documentPath);

}  // namespace qv
