// The speed of the map window with 100,000 points: reading the work folder's
// files and the results of a run (on the worker thread), the first picture
// of the points from the data read (what the window does on its own thread
// when the worker hands them over: the map, the table, the notes), a zoom
// step redrawn, the search for the point under the cursor, and the whole
// window from opening to its first picture, with the longest time its
// thread was busy at a stretch (counter longest_busy_ms).  Runs offscreen.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "compute/readback/read_control.h"
#include "compute/readback/run_results.h"
#include "compute/readback/survey_points.h"
#include "compute/run.h"
#include "model/quavelor_bin_file.h"
#include "ui/map_content.h"
#include "ui/map_drawing.h"
#include "ui/map_item_table.h"
#include "ui/map_model_layer.h"
#include "ui/map_widget.h"
#include "ui/map_window.h"

namespace {

constexpr int kPoints = 100000;
const QSize kMapSize(1000, 700);

void EnsureApp() {
  static int argc = 1;
  static char name[] = "bench_ui_map";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
  }
}

// N of a smooth surface like the real one: 42 m in the south-west to 28 m in
// the north-east, with an undulation; units of 1e-5 m.
int32_t SurfaceUnits(int row, int col) {
  const double metres =
      42.0 - 0.012 * row - 0.006 * col + 0.8 * std::sin(row / 90.0) * std::cos(col / 130.0);
  return static_cast<int32_t>(std::lround(metres * 1e5));
}

class SilentHost : public qv::RunHost {
 public:
  void AdvanceGauge() override {}
  void HideDialog() override {}
  void MarkFilePresent(qv::DataFileId) override {}
  void ShowMessage(const std::string&) override {}
  void ShowInformation(const std::string&) override {}
  void EndProgram() override {}
};

// A work folder with the model, bl of 100,000 points over Poland and the
// bln of task 1 on them.
const std::string& Folder() {
  static const std::string folder = [] {
    const std::string path = (std::filesystem::temp_directory_path() / "qv-bench-map").string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    qv::ModelGrid grid;
    {
      std::ofstream model(path + "/quavelor_5021RM.bin", std::ios::binary);
      for (int r = 0; r < qv::kQuavelorBinGeometry.rows; ++r) {
        for (int c = 0; c < qv::kQuavelorBinGeometry.cols; ++c) {
          const int32_t value = SurfaceUnits(r, c);
          grid.data()[r * qv::kQuavelorBinGeometry.cols + c] = value;
          const auto v = static_cast<uint32_t>(value);
          const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                                 static_cast<char>((v >> 16) & 0xFF),
                                 static_cast<char>((v >> 24) & 0xFF)};
          model.write(bytes, sizeof bytes);
        }
      }
    }
    {
      std::ofstream bl(path + "/bl", std::ios::binary);
      uint64_t state = 5021;
      auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
      };
      char line[96];
      for (int k = 0; k < kPoints; ++k) {
        const double b = (49.0 + 6.0 * next()) * 3600;
        const double l = (14.0 + 10.0 * next()) * 3600;
        std::snprintf(line, sizeof line, "P%06d %2d %2d %8.5f %2d %2d %8.5f\r\n", k,
                      static_cast<int>(b / 3600), static_cast<int>(b / 60) % 60, std::fmod(b, 60.0),
                      static_cast<int>(l / 3600), static_cast<int>(l / 60) % 60,
                      std::fmod(l, 60.0));
        bl << line;
      }
    }
    qv::RunRequest request;
    request.workFolder = path;
    request.taskEnabled = {true, false, false, false};
    SilentHost host;
    qv::RunWithModel(request, host, grid);
    return path;
  }();
  return folder;
}

std::string ModelPath() {
  return Folder() + "/quavelor_5021RM.bin";
}

// A map of kMapSize shown (offscreen), so that its view has that size.
std::unique_ptr<qv::MapWidget> ShownMap() {
  auto map = std::make_unique<qv::MapWidget>();
  map->resize(kMapSize);
  map->show();
  QCoreApplication::processEvents();
  return map;
}

// What the worker hands over.
const qv::MapContent& Content() {
  static const qv::MapContent content = [] {
    qv::MapContent made;
    qv::ReadControl control;
    auto survey = qv::ReadSurveyData(Folder(), control);
    auto results = qv::ReadRunResults(Folder(), *survey, control);
    made.survey = std::make_shared<const qv::SurveyData>(std::move(*survey));
    made.results = std::make_shared<const qv::RunResults>(std::move(*results));
    made.model = qv::ReadMapModel(ModelPath());
    return made;
  }();
  return content;
}

// On the worker thread: the files and the results.
void ReadFilesAndResults(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    qv::ReadControl control;
    auto survey = qv::ReadSurveyData(Folder(), control);
    auto results = qv::ReadRunResults(Folder(), *survey, control);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(ReadFilesAndResults)->Unit(benchmark::kMillisecond)->UseRealTime();

// On the worker thread: the model file.
void ReadModel(benchmark::State& state) {
  Folder();
  for (auto _ : state) benchmark::DoNotOptimize(qv::ReadMapModel(ModelPath()));
}
BENCHMARK(ReadModel)->Unit(benchmark::kMillisecond)->UseRealTime();

// On the window's thread, once the worker has done: the map and the table
// take the data, and the first picture is drawn.
void FirstPicture(benchmark::State& state) {
  EnsureApp();
  Content();
  for (auto _ : state) {
    state.PauseTiming();
    const std::unique_ptr<qv::MapWidget> map = ShownMap();
    state.ResumeTiming();
    map->SetContent(Content());
    qv::MapItemTable table;
    table.SetContent(map->Content());
    benchmark::DoNotOptimize(map->Picture());
  }
}
BENCHMARK(FirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// A step of the wheel and the map drawn again.
void ZoomStep(benchmark::State& state) {
  EnsureApp();
  const std::unique_ptr<qv::MapWidget> shown = ShownMap();
  qv::MapWidget& map = *shown;
  map.SetContent(Content());
  bool in = true;
  for (auto _ : state) {
    qv::MapViewport view = map.View();
    view.ZoomAt(QPointF(400, 300), in ? qv::MapWidget::kZoomStep : 1 / qv::MapWidget::kZoomStep);
    in = !in;
    map.SetView(view);
    benchmark::DoNotOptimize(map.Picture());
  }
}
BENCHMARK(ZoomStep)->Unit(benchmark::kMillisecond)->UseRealTime();

// The parts of a picture: the model's colours and contours, and the points
// with the graticule over them.
void ModelLayerOnly(benchmark::State& state) {
  EnsureApp();
  const std::unique_ptr<qv::MapWidget> map = ShownMap();
  map->SetContent(Content());
  for (auto _ : state) benchmark::DoNotOptimize(qv::DrawModelLayer(Content().model, map->View()));
}
BENCHMARK(ModelLayerOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void PointsOnly(benchmark::State& state) {
  EnsureApp();
  const std::unique_ptr<qv::MapWidget> map = ShownMap();
  map->SetContent(Content());
  QImage image(kMapSize, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    qv::DrawSurvey(painter, Content(), map->View());
  }
}
BENCHMARK(PointsOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// The point under the cursor, for a tooltip or a click.
void PointUnderCursor(benchmark::State& state) {
  EnsureApp();
  const std::unique_ptr<qv::MapWidget> map = ShownMap();
  map->SetContent(Content());
  int k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map->ItemAt(QPointF(k % 1000, (k * 7) % 700)));
    ++k;
  }
}
BENCHMARK(PointUnderCursor)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window from opening to its first picture with the points and the
// results: the files read on the worker while the window's thread waits for
// events as it does in the program.  A busy stretch of that thread lasts from
// its waking to its next wait; the picture is drawn in one.
void WindowToFirstPicture(benchmark::State& state) {
  EnsureApp();
  Folder();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QElapsedTimer busy;
  double longest = 0;
  const QMetaObject::Connection woken =
      QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [&] { busy.start(); });
  const QMetaObject::Connection waits =
      QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (busy.isValid()) longest = std::max(longest, busy.nsecsElapsed() / 1e6);
        busy.invalidate();
      });
  for (auto _ : state) {
    busy.start();
    qv::MapWindow window(Folder(), [] { return ModelPath(); });
    window.resize(1400, 800);
    window.show();
    const qv::MapContent& shown = window.Map()->Content();
    while (window.Loading() || !shown.survey || !shown.model.grid) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    benchmark::DoNotOptimize(window.grab());
    longest = std::max(longest, busy.nsecsElapsed() / 1e6);
  }
  QObject::disconnect(woken);
  QObject::disconnect(waits);
  state.counters["longest_busy_ms"] = longest;
}
BENCHMARK(WindowToFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
