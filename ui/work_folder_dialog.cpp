/*
 * Gathers this process's start facts for ChooseWorkFolder, shows the toolkit's folder dialog as
 * its ask callback, and stores and loads the last work folder under one settings key.
 */
#include "ui/work_folder_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QSettings>

#include "platform/error.h"
#include "platform/program_folder.h"
#include "ui/program_settings.h"

namespace qv {
namespace {

constexpr const char* kLastFolderKey = "WorkFolder/Last";

}  // namespace

WorkFolderStart WorkFolderStartOfProcess(const QStringList& args) {
  WorkFolderStart start;
  // args[0] is the program's name, so two entries mean one folder and more than two are refused.
  if (args.size() > 2) throw Error("podano więcej niż jeden folder roboczy");
  if (args.size() == 2) start.argument = args[1].toStdString();
  start.programFolder = ProgramFolder();
  start.programFolderWritable = IsWritableFolder(start.programFolder);
  start.lastFolder = RememberedWorkFolder();
  start.homeFolder = QDir::homePath().toStdString();
  return start;
}

std::optional<std::string> AskWithFolderDialog(const std::string& startFolder) {
  QString folder = QFileDialog::getExistingDirectory(
      nullptr, QString::fromUtf8(kWorkFolderDialogTitle), QString::fromStdString(startFolder));
  // The dialog returns an empty string on cancel, which becomes nullopt.
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdString();
}

void RememberWorkFolder(const std::string& folder) {
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  // Both functions open QSettings with the same organisation and application names, so the write
  // and the read meet in the same store.
  settings.setValue(kLastFolderKey, QString::fromStdString(folder));
}

std::string RememberedWorkFolder() {
  QSettings settings(kSettingsOrganisation, kSettingsApplication);
  // A key never written gives an empty string, which DialogStartFolder treats as no last folder.
  return settings.value(kLastFolderKey).toString().toStdString();
}

}  // namespace qv
