// The cost of the loading gauge: reading the model file with no gauge, with
// the dialog's gauge advanced once per value, and with a plain progress bar
// set once per value, for comparison.  Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProgressBar>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/model_file.h"
#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"
#include "ui/gauge.h"
#include "ui/model_dialog.h"

namespace {

const std::string& ModelFile() {
  // The file is made once, on the first call, and then reused. Node i holds 3,000,000 plus i
  // modulo 1000, written low byte first.
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "qv-bench-gauge-model.bin").string();
    std::ofstream out(file, std::ios::binary);
    for (long i = 0; i < qv::kQuavelorBinGeometry.Nodes(); ++i) {
      const uint32_t v = 3000000 + static_cast<uint32_t>(i % 1000);
      const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                             static_cast<char>((v >> 16) & 0xFF),
                             static_cast<char>((v >> 24) & 0xFF)};
      out.write(bytes, sizeof bytes);
    }
    return file;
  }();
  return path;
}

void EnsureApp() {
  // QApplication keeps references to argc and argv for its lifetime, so they are static.
  static int argc = 1;
  static char name[] = "bench_ui_gauge";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) {
    // The variable is set before the application is made, because the platform is chosen when it
    // is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is never deleted. Later calls find it through instance() and do not make a
    // second one.
    new QApplication(argc, argv);
  }
}

void LoadWithoutGauge(benchmark::State& state) {
  qv::ModelGrid grid;
  for (auto _ : state) qv::LoadModelGrid(ModelFile(), grid, [] {});
}
BENCHMARK(LoadWithoutGauge)->Unit(benchmark::kMillisecond);

void LoadWithGauge(benchmark::State& state) {
  EnsureApp();
  qv::ModelGrid grid;
  qv::Gauge gauge;
  // The gauge and the bar get the same size, so the two drawings are compared fairly.
  gauge.resize(215, 20);
  gauge.show();
  gauge.SetRange(0, qv::kGaugeMaxValue);
  for (auto _ : state) {
    // The gauge is reset on each pass, so every load starts from zero.
    gauge.SetProgress(0);
    qv::LoadModelGrid(ModelFile(), grid, [&gauge] { gauge.AddProgress(1); });
  }
}
BENCHMARK(LoadWithGauge)->Unit(benchmark::kMillisecond);

void LoadWithProgressBar(benchmark::State& state) {
  EnsureApp();
  qv::ModelGrid grid;
  QProgressBar bar;
  bar.resize(215, 20);
  bar.show();
  bar.setRange(0, qv::kGaugeMaxValue);
  for (auto _ : state) {
    bar.setValue(0);
    int value = 0;
    qv::LoadModelGrid(ModelFile(), grid, [&bar, &value] {
      // The guard caps the value at kGaugeMaxValue, so steps past the end cost only a comparison
      // and the bar is set at most kGaugeMaxValue times per load.
      if (value < qv::kGaugeMaxValue) bar.setValue(++value);
    });
  }
}
BENCHMARK(LoadWithProgressBar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
