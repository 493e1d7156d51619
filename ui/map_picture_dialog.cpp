/*
 * Asks for the file to save the map picture in. It runs a modal, non-native save dialog that
 * starts in the work folder with a default name. The chosen path is returned, with an ending added
 * when the typed one is neither png nor pdf.
 */
#include "ui/map_picture_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "ui/window_stacking.h"

namespace qv {
namespace {

const char* const kSaveTitle = "Zapisz obraz mapy";
const char* const kPngFilter = "Obraz PNG (*.png)";
const char* const kPdfFilter = "Dokument PDF (*.pdf)";
const char* const kDefaultPictureName = "mapa.png";

}  // namespace

std::optional<QString> AskPicturePath(QWidget* parent, const std::string& workFolder) {
  QFileDialog dialog(parent, QString::fromUtf8(kSaveTitle));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QString::fromUtf8(kPngFilter), QString::fromUtf8(kPdfFilter)});
  dialog.setDirectory(QString::fromStdString(workFolder));
  dialog.selectFile(QString::fromUtf8(kDefaultPictureName));
  KeepAboveEditors(&dialog);
  // A cancelled dialog, or one that returns no file, gives nothing.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  QString path = dialog.selectedFiles().first();
  const bool pdf = dialog.selectedNameFilter() == QString::fromUtf8(kPdfFilter);
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The check ignores letter case, and a typed ending wins over the filter. So "a.PNG" stays as it
  // is under the PDF filter, while "a.jpg" under the PNG filter becomes "a.jpg.png".
  if (suffix != QStringLiteral("png") && suffix != QStringLiteral("pdf")) {
    path += pdf ? QStringLiteral(".pdf") : QStringLiteral(".png");
  }
  return path;
}

}  // namespace qv
