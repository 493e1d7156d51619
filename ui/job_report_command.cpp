/*
 * Runs the report command and decides whether it can run. JobReportUnavailable turns the state of
 * the work folder into a reason: no hn.wyr, hn.wyr not current, or a read error. An empty reason
 * means the report can be made. MakeJobReport checks the same reason again, asks for the target
 * file and the sketch's background, reads the job, and writes the PDF. Errors from reading the
 * model or job, or from writing, are shown in a box and not passed on.
 */
#include "ui/job_report_command.h"

#include <QFileDialog>
#include <QFileInfo>
#include <optional>

#include "compute/readback/job_reading.h"
#include "compute/survey_io/data_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "ui/job_report.h"
#include "ui/message_boxes.h"
#include "ui/qt_text.h"
#include "ui/window_stacking.h"

namespace qv {
namespace {

const char* const kReportSaveTitle = "Zapisz raport zadania";
const char* const kReportPdfFilter = "Dokument PDF (*.pdf)";
const char* const kReportColoursQuestion =
    "Szkic sieci na barwach modelu quasi-geoidy?\n(Nie: na jednolitym tle, do wydruku.)";
const char* const kReportMissing = "Brak wyników wyrównania sieci (HN.wyr): wykonaj zadania 4 i 5.";
const char* const kReportNotCurrent =
    "Wyniki wyrównania sieci (HN.wyr) nie odpowiadają danym: plik zadania zmieniono po "
    "obliczeniu. Wykonaj zadania 4 i 5 ponownie.";

}  // namespace

QString JobReportUnavailable(const std::string& workFolder) {
  if (!FileExistsInFolder(workFolder, DataFileName(DataFileId::HnWyr))) {
    return QString::fromUtf8(kReportMissing);
  }
  try {
    // Reading the job can throw. Its message then becomes the reason, which the main window shows
    // as the button's tooltip.
    if (!ReadJobFacts(workFolder).current) return QString::fromUtf8(kReportNotCurrent);
  } catch (const Error& e) {
    return Utf8(e.what());
  }
  return {};
}

void MakeJobReport(QWidget* parent, const std::string& workFolder, const std::string& modelPath) {
  const QString why = JobReportUnavailable(workFolder);
  if (!why.isEmpty()) {
    ShowMessage(parent, why);
    return;
  }
  QFileDialog dialog(parent, QString::fromUtf8(kReportSaveTitle));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({QString::fromUtf8(kReportPdfFilter)});
  dialog.setDirectory(Utf8(workFolder));
  dialog.selectFile(QString::fromUtf8(kJobReportFileName));
  KeepAboveEditors(&dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  QString path = dialog.selectedFiles().first();
  // A missing or different suffix gets ".pdf" appended: "raport" becomes "raport.pdf", while
  // "raport.PDF" is kept as chosen.
  if (QFileInfo(path).suffix().toLower() != QStringLiteral("pdf")) path += QStringLiteral(".pdf");
  const bool colours = AskYesNo(parent, QString::fromUtf8(kReportSaveTitle),
                                QString::fromUtf8(kReportColoursQuestion)) == QMessageBox::Yes;
  try {
    std::optional<MapModel> model;
    // The model is read only when colours are wanted. A model without a grid is passed as null,
    // which gives the plain background.
    if (colours) model = ReadMapModel(modelPath);
    WriteJobReport(ReadJobFacts(workFolder), path.toStdString(),
                   model && model->grid ? &*model : nullptr);
  } catch (const Error& e) {
    // When the Error names a file, the message is prefixed with that file and a colon.
    ShowError(parent, Utf8(e.File().empty() ? std::string(e.what()) : e.File() + ": " + e.what()));
  }
}

}  // namespace qv
