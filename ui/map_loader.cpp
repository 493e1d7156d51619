/*
 * Runs the map's file reads on worker threads and brings their outcomes back to the loader's
 * thread. Start gives each job an id and a ReadControl, stops earlier jobs of the same kind, and
 * records the new job as the latest of its kind. Each worker posts a closure back through the
 * event loop. There, Finish joins and removes the job, and the outcome is emitted only if the job
 * is still the latest of its kind. Busy and Progress consider only latest jobs.
 */
#include "ui/map_loader.h"

#include <QMetaObject>
#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "platform/error.h"

namespace qv {
namespace {

// "brak pliku (pl_gugik_geoid2011-PL-KRON86-NH.tif)".
QString ErrorText(const Error& error) {
  QString text = QString::fromUtf8(error.what());
  if (!error.File().empty()) {
    text += QStringLiteral(" (%1)").arg(QString::fromStdString(error.File()));
  }
  return text;
}

}  // namespace

MapLoader::MapLoader(QObject* parent) : QObject(parent) {}

// Every worker is told to stop before any is joined, so they wind down together rather than one
// after another.
MapLoader::~MapLoader() {
  for (const auto& job : jobs_) job->control->Stop();
  for (const auto& job : jobs_) job->thread.join();
}

template <typename Work>
void MapLoader::Start(Kind kind, Work&& work) {
  // Earlier jobs of the kind are only asked to stop. They stay in jobs_ until their own queued
  // Finish joins them.
  for (const auto& job : jobs_) {
    if (job->kind == kind) job->control->Stop();
  }
  auto job = std::make_unique<Job>();
  job->kind = kind;
  job->id = ++lastId_;
  job->control = std::make_shared<ReadControl>();
  // The id is recorded as latest before the thread starts, so an older job's outcome always fails
  // Latest when it arrives.
  latest_[static_cast<std::size_t>(kind)] = job->id;
  // The worker reads, then hands over on the loader's thread what is to be
  // told (nothing when it was stopped), told only when no later read of the
  // kind has started meanwhile.
  job->thread = std::thread([this, kind, id = job->id, control = job->control,
                             work = std::forward<Work>(work)]() mutable {
    std::function<void()> tell = work(*control);
    // Queued to `this`, the closure runs on the loader's thread, the only place jobs_ and latest_
    // are touched. Finish runs even for stopped jobs, so each thread is joined, while an empty
    // `tell` from a stopped read emits nothing.
    QMetaObject::invokeMethod(
        this,
        [this, kind, id, tell = std::move(tell)] {
          Finish(id);
          if (tell && Latest(id, kind)) tell();
        },
        Qt::QueuedConnection);
  });
  jobs_.push_back(std::move(job));
}

void MapLoader::LoadFiles(const std::string& folder) {
  Start(Kind::Files, [this, folder](ReadControl& control) -> std::function<void()> {
    std::shared_ptr<const SurveyData> survey;
    std::shared_ptr<const RunResults> results;
    try {
      // The total is set before reading so that Progress can report a fraction. If either read
      // returns nothing because it was stopped, the job tells nothing.
      control.AddTotal(SurveyBytes(folder) + ResultBytes(folder));
      std::optional<SurveyData> read = ReadSurveyData(folder, control);
      if (!read) return {};
      std::optional<RunResults> answered = ReadRunResults(folder, *read, control);
      if (!answered) return {};
      survey = std::make_shared<const SurveyData>(std::move(*read));
      results = std::make_shared<const RunResults>(std::move(*answered));
    } catch (const std::exception&) {
      // The folder itself could not be listed (gone, or not readable): the
      // map shows no files.
      survey = std::make_shared<const SurveyData>();
      results = std::make_shared<const RunResults>();
    }
    return [this, survey, results] { emit filesRead(survey, results); };
  });
}

void MapLoader::LoadModel(const std::string& path) {
  Start(Kind::Model, [this, path](ReadControl&) -> std::function<void()> {
    std::shared_ptr<const MapModel> model;
    try {
      model = std::make_shared<const MapModel>(ReadMapModel(path));
    } catch (const std::exception&) {
      // A failed model read still emits a model, empty but carrying its path, so the window learns
      // that the read has ended.
      MapModel none;
      none.path = path;
      model = std::make_shared<const MapModel>(std::move(none));
    }
    return [this, model] { emit modelRead(model); };
  });
}

void MapLoader::LoadShift(const HeightShiftFiles& files) {
  Start(Kind::Shift, [this, files](ReadControl&) -> std::function<void()> {
    try {
      auto layer = std::make_shared<const ShiftLayer>(ReadShiftLayer(files));
      return [this, layer] { emit shiftRead(layer); };
    } catch (const Error& error) {
      return [this, message = ErrorText(error)] { emit shiftFailed(message); };
    } catch (const std::exception& error) {
      return [this, message = QString::fromUtf8(error.what())] { emit shiftFailed(message); };
    }
  });
}

void MapLoader::Finish(uint64_t id) {
  const auto done =
      std::find_if(jobs_.begin(), jobs_.end(), [id](const auto& job) { return job->id == id; });
  if (done == jobs_.end()) return;
  (*done)->thread.join();
  jobs_.erase(done);
}

bool MapLoader::Latest(uint64_t id, Kind kind) const {
  return id == latest_[static_cast<std::size_t>(kind)];
}

// Jobs that have been superseded and only await joining do not count as busy.
bool MapLoader::Busy() const {
  return std::any_of(jobs_.begin(), jobs_.end(),
                     [this](const auto& job) { return Latest(job->id, job->kind); });
}

// A latest Model or Shift job, or an unknown total, gives nothing, and so does having no latest
// job. There is at most one latest Files job, and its read bytes over its total give the fraction:
// 30 MB of 120 MB gives 0.25, capped at 1 if more is read than was counted.
std::optional<double> MapLoader::Progress() const {
  std::optional<double> files;
  for (const auto& job : jobs_) {
    if (!Latest(job->id, job->kind)) continue;
    if (job->kind != Kind::Files) return std::nullopt;
    const int64_t total = job->control->Total();
    if (total <= 0) return std::nullopt;
    files = std::min(1.0, static_cast<double>(job->control->BytesRead()) / total);
  }
  return files;
}

}  // namespace qv
