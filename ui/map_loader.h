// Reads what the map window shows on worker threads, so that the window
// never waits for a file: the surveyor's files of the work folder with the
// results of the last run, the model file, and the pair of models of the
// shift between the height systems.  What a worker has read
// reaches the window on its own thread, by the signals below.  A new read of
// the same kind stops the one under way (its outcome is dropped); the loader
// waits for its workers when it goes.
#pragma once

#include <QObject>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compute/readback/read_control.h"
#include "compute/readback/run_results.h"
#include "compute/readback/survey_points.h"
#include "model/height_shift.h"
#include "ui/map_content.h"
#include "ui/map_shift_layer.h"

namespace qv {

class MapLoader : public QObject {
  Q_OBJECT

 public:
  explicit MapLoader(QObject* parent = nullptr);
  ~MapLoader() override;
  MapLoader(const MapLoader&) = delete;
  MapLoader& operator=(const MapLoader&) = delete;

  // Starts reading the files of `folder` and the results in it.
  void LoadFiles(const std::string& folder);
  // Starts reading the model file at `path`.
  void LoadModel(const std::string& path);
  // Starts reading the pair of the shift between the height systems.
  void LoadShift(const HeightShiftFiles& files);

  // Whether a read whose outcome is awaited is under way.
  bool Busy() const;
  // How much of the files has been read, 0 to 1; nothing when it cannot be
  // told (the model or the pair of the shift is being read, or nothing is).
  std::optional<double> Progress() const;

 signals:
  // Emitted on the loader's thread; `survey` is never null.
  void filesRead(std::shared_ptr<const SurveyData> survey,
                 std::shared_ptr<const RunResults> results);
  void modelRead(std::shared_ptr<const MapModel> model);
  // The pair read, or why it could not be (the file concerned named).
  void shiftRead(std::shared_ptr<const ShiftLayer> layer);
  void shiftFailed(const QString& message);

 private:
  enum class Kind { Files, Model, Shift };
  static constexpr std::size_t kKinds = 3;
  struct Job {
    Kind kind;
    uint64_t id;
    std::shared_ptr<ReadControl> control;
    std::thread thread;
  };

  // Stops the jobs of `kind` and starts `job`'s thread running `work`.
  template <typename Work>
  void Start(Kind kind, Work&& work);
  // On the loader's thread, once the worker of job `id` has done.
  void Finish(uint64_t id);
  bool Latest(uint64_t id, Kind kind) const;

  std::vector<std::unique_ptr<Job>> jobs_;
  uint64_t lastId_ = 0;
  std::array<uint64_t, kKinds> latest_{};  // the last job started of each kind
};

}  // namespace qv
