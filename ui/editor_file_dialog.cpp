/*
 * Builds the editor's open and save dialogs with the toolkit's own widget and one filter that
 * lists every file. It also shows a dialog in the folder of the document and returns the chosen
 * path.
 */
#include "ui/editor_file_dialog.h"

#include <QStringList>

#include "ui/qt_text.h"

namespace qv {

QFileDialog* MakeEditorFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
  auto* dialog = new QFileDialog(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  // Replacing an existing file is not asked about here.
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  // One filter that shows every file: "*.*" would hide the names without a
  // dot, such as "bl" and "deltah1".
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setNameFilter(QStringLiteral("Wszystkie pliki (*)"));
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  return dialog;
}

std::optional<QString> ChooseFileNear(QFileDialog* dialog, const QString& documentPath) {
  const QString folder = FolderPart(documentPath);
  // A path without a folder leaves the dialog in the folder where it was last left.
  if (!folder.isEmpty()) dialog->setDirectory(folder);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog->selectedFiles();
  // An accepted dialog with no selection counts as cancelled.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.first();
}

}  // namespace qv
