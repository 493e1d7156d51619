/*
 * Credits each result file to the run that wrote it. Stamps (existence, modification time in
 * milliseconds, size) are taken at RunStarting and again at RunEnded. Every existing file whose
 * stamp changed in between is credited to the run's RunChoice. Now takes fresh stamps and keeps a
 * credit only while the file's stamp is unchanged, then marks whether that run answers the current
 * choice. OriginText turns the outcome into the note text. RunEnded does nothing unless
 * RunStarting came first.
 */
#include "ui/map_result_origin.h"

#include <QFileInfo>

#include "compute/readback/run_results.h"
#include "compute/run.h"
#include "model/model_catalogue.h"
#include "platform/folder_names.h"
#include "ui/map_content.h"

namespace qv {
namespace {

const char* const kComputedWith = "wyniki obliczone modelem %1 w układzie %2";
const char* const kNotAnswering = " – nie odpowiadają wybranemu %1";
const char* const kOtherModel = "modelowi %1";
const char* const kOtherFrame = "układowi %1";
const char* const kAndOther = " ani ";
const char* const kUnknownModel = "wyniki z plików (model nieznany)";

QString FrameName(std::optional<Frame> frame) {
  if (!frame) return QStringLiteral("—");
  // The frame's tag is trimmed of surrounding whitespace before it is shown.
  return QString::fromLatin1(FrameTag(*frame).data(), FrameTag(*frame).size()).trimmed();
}

bool SameModel(const RunChoice& a, const RunChoice& b) {
  // Models are compared only by path, so two different paths to the same file count as different
  // models.
  return a.modelPath == b.modelPath;
}

// No frame chosen yet says nothing against a run's frame.
bool SameFrame(const RunChoice& run, const RunChoice& chosen) {
  // When a frame is chosen, a run without a frame does not match it, since an empty optional never
  // equals a set one.
  return !chosen.frame || run.frame == chosen.frame;
}

}  // namespace

std::string ModelTitleAt(const std::string& path, const MapModel& shown) {
  // The shown model's title is used only while its grid is loaded and the path is exactly the
  // same.
  if (shown.grid && shown.path == path) return shown.title;
  const QString name = QFileInfo(QString::fromStdString(path)).fileName();
  for (const KnownModel& known : kKnownModels) {
    const QString file = QString::fromLatin1(known.fileName.data(), known.fileName.size());
    // Only the file name is compared, ignoring the folder and letter case.
    if (name.compare(file, Qt::CaseInsensitive) == 0) return ModelTitle(known);
  }
  return name.toStdString();
}

ResultRuns::Stamps ResultRuns::StampsOf(const std::string& folder) {
  Stamps stamps;
  for (std::size_t k = 0; k < kSurveyPointFiles.size(); ++k) {
    const std::string name(DataFileName(ResultFileOf(kSurveyPointFiles[k])));
    // A missing file keeps the default stamp: not existing, with zero time and size.
    if (!FileExistsInFolder(folder, name)) continue;
    const QFileInfo file(QString::fromStdString(ResolveInFolder(folder, name)));
    stamps[k] = {true, file.lastModified().toMSecsSinceEpoch(), file.size()};
  }
  return stamps;
}

void ResultRuns::RunStarting(const std::string& folder, RunChoice run) {
  before_ = StampsOf(folder);
  running_ = std::move(run);
}

void ResultRuns::RunEnded(const std::string& folder) {
  if (!running_) return;
  const Stamps after = StampsOf(folder);
  for (std::size_t k = 0; k < after.size(); ++k) {
    // Files the run created or changed are credited. A file the run deleted is not credited, and
    // an untouched file keeps whatever credit it already had.
    if (after[k].exists && after[k] != before_[k]) written_[k] = Written{after[k], *running_};
  }
  // Cleared so that a second RunEnded without a new start changes nothing.
  running_.reset();
}

ResultOrigins ResultRuns::Now(const std::string& folder, const RunChoice& chosen) const {
  const Stamps now = StampsOf(folder);
  ResultOrigins origins;
  for (std::size_t k = 0; k < now.size(); ++k) {
    // Any change after the run, even to the size alone, drops the file to an unknown origin.
    if (!written_[k] || written_[k]->stamp != now[k]) continue;
    const RunChoice& run = written_[k]->run;
    origins[k] = {run, SameModel(run, chosen) && SameFrame(run, chosen)};
  }
  return origins;
}

QString OriginText(const ResultOrigin& origin, const RunChoice& chosen) {
  if (!origin.run) return QString::fromUtf8(kUnknownModel);
  const RunChoice& run = *origin.run;
  QString text = QString::fromUtf8(kComputedWith)
                     .arg(QString::fromStdString(run.modelTitle), FrameName(run.frame));
  if (origin.matching) return text;
  // Lists each part that differs, so both a model and a frame can be named, joined by the " ani "
  // text.
  QStringList other;
  if (!SameModel(run, chosen)) {
    other << QString::fromUtf8(kOtherModel).arg(QString::fromStdString(chosen.modelTitle));
  }
  if (!SameFrame(run, chosen)) {
    other << QString::fromUtf8(kOtherFrame).arg(FrameName(chosen.frame));
  }
  return text + QString::fromUtf8(kNotAnswering).arg(other.join(QString::fromUtf8(kAndOther)));
}

}  // namespace qv
