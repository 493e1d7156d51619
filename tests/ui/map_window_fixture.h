// The fixture of the map window's tests: the application, the program's
// title, a work folder of the test's own, no model but those the test puts
// there, and a program end that ends nothing; a map window opened on the
// folder waits until its files and model are read.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <QSize>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../compute/work_folder.h"
#include "model_places.h"
#include "qt_app.h"
#include "ui/app_title.h"
#include "ui/map_model_layer.h"
#include "ui/map_widget.h"
#include "ui/map_window.h"
#include "ui/program_exit.h"

// In a named namespace: the tests of several files share this one fixture.
namespace qv::test {

inline constexpr int32_t kThirtyMetres = 3000000;
inline const QSize kWindowSize(1100, 700);

// Processes events until `done` holds, for at most ten seconds.
inline bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The window shown, its files and model read.
inline void WaitForWindow(MapWindow& window) {
  window.resize(kWindowSize);
  window.show();
  ASSERT_TRUE(WaitFor([&] { return !window.Loading() && window.Map()->Content().survey; }));
  QCoreApplication::processEvents();
}

class MapWindowTest : public QtAppTest {
 protected:
  void SetUp() override {
    QtAppTest::SetUp();
    SetApplicationTitle(QStringLiteral("Quavelor_5021RM"));
    previousEnd_ = SetProgramEnd([](int) {});
  }
  void TearDown() override { SetProgramEnd(previousEnd_); }

  // A map window on the folder, with the model file `model` (a name in the
  // folder, or nothing).
  std::unique_ptr<MapWindow> Open(const std::string& model = "quavelor_5021RM.bin") {
    modelPath_ = model.empty() ? std::string() : folder_ / model;
    auto window = std::make_unique<MapWindow>(
        folder_.path(), [this] { return modelPath_; }, nullptr);
    WaitForWindow(*window);
    return window;
  }

  PrivateModelPlaces places_;
  WorkFolder folder_;
  std::string modelPath_;
  ProgramEnd previousEnd_;
};

// The pixels that the model colours: where its raster begins and ends.
inline QRect ModelPixels(const MapContent& content, const MapViewport& view) {
  const QImage layer = DrawModelLayer(content.model, view).image;
  QRect found;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      if (qAlpha(layer.pixel(x, y)) != 0) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

}  // namespace qv::test
