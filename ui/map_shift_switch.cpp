/*
 * Owns the checkable action for the ΔH layer. Switching it on shows the kept layer, or else looks
 * for the pair and asks the loader to read it. The loader answers through shiftRead (handled by
 * Read) or through shiftFailed. layer_ keeps a layer once it is read. reading_ stops a second
 * request while a read is running. shown_ records whether a layer was last sent, so that switching
 * off sends null only when a layer was shown.
 */
#include "ui/map_shift_switch.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "model/model_catalogue.h"
#include "platform/model_location.h"
#include "ui/map_loader.h"
#include "ui/message_boxes.h"
#include "ui/program_model.h"

namespace qv {
namespace {

const char* const kActionText = "Różnica układów wysokości ΔH (PL-KRON86-NH − PL-EVRF2007-NH)";
const char* const kToolText = "ΔH (KRON86 − EVRF2007)";
const char* const kCannotShow = "Nie można pokazać różnicy układów wysokości ΔH: %1";
const char* const kMissingOne = "brak pliku %1.";
const char* const kMissingBoth = "brak plików %1 i %2.";
const char* const kSearched = "Szukano w folderach:";

// The folders the pair was looked for in, in the order of the search.
QStringList SearchedFolders(const ModelSearch& search) {
  QStringList folders;
  // Each place is reduced to its folder part, in native separators.
  for (const std::string& place : ModelPlaces(HeightShiftSearch(search))) {
    folders << QDir::toNativeSeparators(QFileInfo(QString::fromStdString(place)).path());
  }
  return folders;
}

// What is missing of the pair: "brak pliku …", and where it was looked for.
QString MissingText(const HeightShiftFiles& files, const ModelSearch& search) {
  const QString kron86 = QString::fromUtf8(kKron86ShiftFile.data(), kKron86ShiftFile.size());
  const QString evrf2007 = QString::fromUtf8(kEvrf2007ShiftFile.data(), kEvrf2007ShiftFile.size());
  QString missing;
  // Reached only when at least one file is missing. If both are missing both names are given,
  // otherwise the one that is missing.
  if (files.kron86.empty() && files.evrf2007.empty()) {
    missing = QString::fromUtf8(kMissingBoth).arg(kron86, evrf2007);
  } else {
    missing = QString::fromUtf8(kMissingOne).arg(files.kron86.empty() ? kron86 : evrf2007);
  }
  return missing + QStringLiteral("\n\n") + QString::fromUtf8(kSearched) + QLatin1Char('\n') +
         SearchedFolders(search).join(QLatin1Char('\n'));
}

}  // namespace

MapShiftSwitch::MapShiftSwitch(std::string workFolder, MapLoader* loader, QWidget* window)
    : QObject(window),
      workFolder_(std::move(workFolder)),
      loader_(loader),
      window_(window),
      action_(new QAction(QString::fromUtf8(kActionText), this)) {
  action_->setObjectName(QStringLiteral("ShiftLayerAction"));
  action_->setCheckable(true);
  action_->setIconText(QString::fromUtf8(kToolText));
  action_->setToolTip(QString::fromUtf8(kActionText));
  connect(action_, &QAction::toggled, this, &MapShiftSwitch::Switch);
  connect(loader_, &MapLoader::shiftRead, this, &MapShiftSwitch::Read);
  // reading_ is cleared so a later switch-on tries again. The message appears only while the
  // action is still checked. Refuse then unchecks it, which runs Switch(false).
  connect(loader_, &MapLoader::shiftFailed, this, [this](const QString& message) {
    reading_ = false;
    if (action_->isChecked()) Refuse(message);
  });
}

void MapShiftSwitch::Switch(bool on) {
  if (!on) {
    // Null is sent only if a layer was shown, so switching off during a read or after a failure
    // sends nothing.
    if (shown_) emit layerChanged(nullptr);
    shown_ = false;
    return;
  }
  if (layer_) {
    shown_ = true;
    emit layerChanged(layer_);
    return;
  }
  // While a read is running, switching on again waits. Read shows the layer when it arrives if the
  // action is still checked.
  if (reading_) return;
  const ModelSearch search = ProgramModelSearch(workFolder_);
  const HeightShiftFiles files = FindHeightShiftFiles(search);
  // Reading never starts unless both files were found.
  if (files.kron86.empty() || files.evrf2007.empty()) {
    Refuse(MissingText(files, search));
    return;
  }
  reading_ = true;
  loader_->LoadShift(files);
  emit readStarted();
}

void MapShiftSwitch::Read(const std::shared_ptr<const ShiftLayer>& layer) {
  reading_ = false;
  layer_ = layer;
  // A layer that arrives after the action was unchecked is kept for next time but not shown.
  if (!action_->isChecked()) return;
  shown_ = true;
  emit layerChanged(layer_);
}

void MapShiftSwitch::Refuse(const QString& why) {
  // setChecked(false) emits toggled, so Switch(false) runs before the message box opens.
  action_->setChecked(false);
  ShowError(window_, QString::fromUtf8(kCannotShow).arg(why));
}

}  // namespace qv
