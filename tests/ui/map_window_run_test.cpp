// The map window with the rest of the program: opened from the main window
// on the model chosen there, a point outside the model drawn red and the
// results shown after a run, the picture saved as PNG and PDF with the legend
// and the model's name, every model and none, the files read in the
// background and again when they change, and a picture for review.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QTableView>
#include <QWheelEvent>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../compute/run_fixture.h"
#include "../compute/work_folder.h"
#include "map_window_fixture.h"
#include "modal_helper.h"
#include "model_places.h"
#include "platform/error.h"
#include "qt_app.h"
#include "ui/anomaly_map.h"
#include "ui/app_title.h"
#include "ui/main_window.h"
#include "ui/map_drawing.h"
#include "ui/map_item_table.h"
#include "ui/map_model_layer.h"
#include "ui/map_widget.h"
#include "ui/program_exit.h"

namespace qv {
namespace {

using test::kWindowSize;
using test::Lines;
using test::MapWindowTest;
using test::ModelPixels;
using test::WaitFor;
using test::WaitForWindow;
using test::WorkFolder;

// The main window's picture opens the map; OBLICZAJ and OK run the tasks, and
// when the run ends the map reads the results: the point outside the model
// turns red, the results stand in the table and the tooltips.
TEST_F(MapWindowTest, AfterARunThePointOutsideIsRedAndTheResultsAreShown) {
  folder_.WriteModel(test::Plane);
  const test::PointText inside{"W", 52, 13, "47.12", 21, 0, "42.35"};
  const test::PointText outside{"DALEKO", 47, 30, "0", 19, 0, "0"};
  folder_.Write("bl", Lines({"PUNKTY", inside.Line(), outside.Line()}));
  MainWindow form(folder_.path());
  form.show();
  form.openMap();
  auto* window = form.findChild<MapWindow*>();
  ASSERT_NE(window, nullptr);
  WaitForWindow(*window);
  form.openMap();  // again: the same window
  EXPECT_EQ(form.findChildren<MapWindow*>().size(), 1u);

  MapWidget* map = window->Map();
  const MapItem w{MapItem::Kind::Point, 0, 0};
  const MapItem daleko{MapItem::Kind::Point, 0, 1};
  auto colourOf = [&](const MapItem& item) {
    const SurveyPoint& point = map->Content().Point(item.file, item.index);
    return map->Picture().pixelColor(
        SymbolCentre(map->View().ToPixel(point.latitude, point.longitude)));
  };
  auto resultRow = [&](const MapItem& item) {
    return window->TableRows()
        ->index(window->TableRows()->RowOf(item), MapItemTable::ResultColumn)
        .data()
        .toString();
  };
  EXPECT_EQ(colourOf(daleko), SymbolOf(0).fill);
  EXPECT_EQ(resultRow(daleko), QString());

  form.Etrf2000Button()->setChecked(true);
  form.compute();
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::Ok);  // "bl->bln"
    answerer.PressButton(QMessageBox::Ok);  // " koniec obliczeń "
    form.ModelDialog()->OkButton()->click();
    ASSERT_TRUE(answerer.AllAnswered()) << answerer.Describe();
  }
  ASSERT_TRUE(WaitFor([&] { return !window->Loading() && map->Content().OutOfArea(0, 1); }));
  QCoreApplication::processEvents();

  EXPECT_EQ(colourOf(daleko), kOutOfAreaColour);
  EXPECT_EQ(colourOf(w), SymbolOf(0).fill);
  EXPECT_EQ(resultRow(daleko), QStringLiteral("poza obszarem modelu"));
  // N as bln writes it, and as worked out by hand on the plane model.
  const std::string N = test::Fixed(test::PlaneN(inside.B(), inside.L()), 9, 4);
  ASSERT_NE(folder_.Read("bln").find(N), std::string::npos);
  const QString value = QString::fromStdString(N).trimmed();
  EXPECT_EQ(resultRow(w), value);
  EXPECT_EQ(ItemDescription(map->Content(), w),
            QStringLiteral("W (bl, wiersz 2)\nN = %1 m").arg(value));
  // The legend tells what red means.
  const QImage picture = map->Picture();
  const QRect legend = LegendRect(map->Content(), map->size());
  bool red = false;
  for (int y = legend.top(); y <= legend.bottom(); ++y) {
    for (int x = legend.left(); x <= legend.right(); ++x)
      red |= picture.pixelColor(x, y) == kOutOfAreaColour;
  }
  EXPECT_TRUE(red);
}

// A click on the main window's picture opens the map window, and so does
// "Mapa", which stands in free space; there is one map window, and it shows
// the model chosen in the main window.
TEST_F(MapWindowTest, TheMainWindowsPictureAndButtonOpenTheOneMapWindowOfTheModelChosen) {
  test::CopyOfficialModel(test::kGeoid2021, folder_.path());
  test::CopyOfficialModel(test::kGeoid2011Evrf, folder_.path());
  MainWindow form(folder_.path());
  form.show();
  EXPECT_EQ(form.findChild<MapWindow*>(), nullptr);
  const QPointF middle(form.Map()->width() / 2.0, form.Map()->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, middle, form.Map()->mapToGlobal(middle),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, middle, form.Map()->mapToGlobal(middle),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.Map(), &press);
  QApplication::sendEvent(form.Map(), &release);
  auto* window = form.findChild<MapWindow*>();
  ASSERT_NE(window, nullptr);
  WaitForWindow(*window);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Mapa"));
  EXPECT_TRUE(QString::fromStdString(window->Map()->Content().model.title)
                  .startsWith(QStringLiteral("PL-geoid2021")));

  window->close();
  EXPECT_FALSE(window->isVisible());
  ASSERT_NE(form.MapButton(), nullptr);
  EXPECT_EQ(form.MapButton()->text(), QStringLiteral("Mapa"));
  form.MapButton()->click();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(form.findChildren<MapWindow*>().size(), 1u);

  form.ModelBox()->setCurrentIndex(1);
  ASSERT_TRUE(WaitFor([&] {
    return QString::fromStdString(window->Map()->Content().model.title)
        .startsWith(QStringLiteral("PL-geoid2011"));
  }));

  // No other control of the main window overlaps the button.
  for (QWidget* other :
       form.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (other == form.MapButton() || !other->isVisible()) continue;
    EXPECT_FALSE(other->geometry().intersects(form.MapButton()->geometry()))
        << other->objectName().toStdString();
  }
}

TEST_F(MapWindowTest, ThePictureIsSavedAsPngAndPdfWithTheLegendAndTheModelsName) {
  folder_.WriteModel(test::Plane);
  folder_.Write("bl", Lines({"P1 50 0 0 16 0 0"}));
  folder_.Write("blh_n", Lines({"N1 51 0 0 18 0 0 100.0"}));
  folder_.Write("blh.grs", Lines({"G1 52 0 0 20 0 0", "G2 53 0 0 21 0 0"}));
  folder_.Write("deltah.gps", Lines({"G1 G2 1 1"}));
  auto window = Open();
  MapWidget* map = window->Map();
  const QString png = QString::fromStdString(folder_ / "mapa.png");
  window->SavePicture(png);
  const QImage saved(png);
  ASSERT_FALSE(saved.isNull());
  // The map as shown, the model's name beneath it.
  EXPECT_EQ(saved.width(), map->width());
  EXPECT_GT(saved.height(), map->height());
  EXPECT_EQ(saved.copy(QRect(QPoint(0, 0), map->size())).convertToFormat(QImage::Format_ARGB32),
            map->Picture().convertToFormat(QImage::Format_ARGB32));

  // The legend: the colours of the model from its lowest N to its highest,
  // and the symbol of every file present (blh_e has none).
  const QRect legend = LegendRect(map->Content(), map->size());
  auto inLegend = [&](const QColor& colour) {
    for (int y = legend.top(); y <= legend.bottom(); ++y) {
      for (int x = legend.left(); x <= legend.right(); ++x) {
        if (saved.pixelColor(x, y) == colour) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inLegend(AnomalyRampColour(0)));
  EXPECT_TRUE(inLegend(AnomalyRampColour(1)));
  EXPECT_TRUE(inLegend(SymbolOf(0).fill));   // bl
  EXPECT_FALSE(inLegend(SymbolOf(1).fill));  // blh_e
  EXPECT_TRUE(inLegend(SymbolOf(2).fill));   // blh_n
  EXPECT_TRUE(inLegend(kVectorColour));

  // A file that cannot be written is told, in Polish, with its name.
  for (const char* name : {"/nonexistent-folder/mapa.png", "/nonexistent-folder/mapa.pdf"}) {
    try {
      window->SavePicture(QString::fromUtf8(name));
      ADD_FAILURE() << name << " written";
    } catch (const Error& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
          QStringLiteral("Nie można zapisać pliku \"%1\"").arg(QString::fromUtf8(name))))
          << e.what();
    }
  }

  // The PDF holds the legend's texts, the model's name first.
  const QString pdf = QString::fromStdString(folder_ / "mapa.pdf");
  window->SavePicture(pdf);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  if (!text.waitForFinished(20000) || text.exitStatus() != QProcess::NormalExit) {
    GTEST_SKIP() << "pdftotext (poppler-utils) is not at hand";
  }
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains(QString::fromStdString(map->Content().model.title)))
      << words.toStdString();
  EXPECT_TRUE(words.contains(QStringLiteral("bl (1 pkt)")));
  EXPECT_TRUE(words.contains(QStringLiteral("blh_n (1 pkt)")));
  EXPECT_TRUE(words.contains(QStringLiteral("deltah.gps (1 wektor)")));
}

// Every model the program knows, and none: the model's name in the legend,
// PL-geoid2011 blank beyond the country, and without a model the points on
// the graticule with "BRAK MODELU".
TEST_F(MapWindowTest, WorksWithEveryModelAndWithNone) {
  folder_.Write("bl", Lines({"WARSZAWA 52 13 47 21 0 42", "POZNAN 52 24 30 16 56 3"}));
  test::WriteDemoModel(folder_.path());
  for (const char* name : {test::kGeoid2021, test::kGeoid2011Evrf, test::kGeoid2011Kron}) {
    test::CopyOfficialModel(name, folder_.path());
  }
  struct ModelCase {
    std::string file;
    const char* title;     // the start of the legend's title
    bool blankBeyondLand;  // PL-geoid2011: land only
  };
  const ModelCase cases[] = {
      {"quavelor_5021RM.bin", "quavelor_5021RM", false},
      {test::kGeoid2021, "PL-geoid2021", false},
      {test::kGeoid2011Evrf, "PL-geoid2011", true},
      {test::kGeoid2011Kron, "PL-geoid2011", true},
      {"", nullptr, false},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.file);
    auto window = Open(c.file);
    MapWidget* map = window->Map();
    map->fitModel();
    const MapContent& content = map->Content();
    const QImage picture = map->Picture();
    const QImage layer = DrawModelLayer(content.model, map->View()).image;
    int coloured = 0, blankInside = 0;
    const QRect model = c.title != nullptr ? ModelPixels(content, map->View()) : QRect();
    for (int y = model.top(); y <= model.bottom(); ++y) {
      for (int x = model.left(); x <= model.right(); ++x) {
        if (qAlpha(layer.pixel(x, y)) != 0) {
          ++coloured;
        } else {
          ++blankInside;
        }
      }
    }
    if (c.title == nullptr) {
      EXPECT_FALSE(content.model.grid);
      EXPECT_EQ(coloured, 0);
      bool noModelNote = false;
      for (int k = 0; k < window->Notes()->count(); ++k) {
        noModelNote |= window->Notes()->item(k)->text().startsWith(QStringLiteral("BRAK MODELU"));
      }
      EXPECT_TRUE(noModelNote);
      EXPECT_EQ(window->CursorStatus({52, 19}).endsWith(QStringLiteral("N: brak modelu")), true);
    } else {
      ASSERT_TRUE(content.model.grid);
      EXPECT_TRUE(
          QString::fromStdString(content.model.title).startsWith(QString::fromUtf8(c.title)))
          << content.model.title;
      const double blankShare = static_cast<double>(blankInside) / (coloured + blankInside);
      if (c.blankBeyondLand) {
        EXPECT_GT(blankShare, 0.2);
        EXPECT_LT(blankShare, 0.5);
      } else {
        EXPECT_EQ(blankShare, 0.0);
      }
    }
    // The points are drawn whatever the model.
    for (int k = 0; k < 2; ++k) {
      const SurveyPoint& point = content.Point(0, k);
      EXPECT_EQ(
          picture.pixelColor(SymbolCentre(map->View().ToPixel(point.latitude, point.longitude))),
          SymbolOf(0).fill);
    }
  }
}

TEST_F(MapWindowTest, FilesAreReadInTheBackgroundAndAgainWhenTheyChange) {
  folder_.WriteModel(test::Plane);
  folder_.Write("bl", Lines({"P1 50 0 0 16 0 0"}));
  auto window = Open();
  MapWidget* map = window->Map();
  ASSERT_EQ(map->Content().survey->PointCount(), 1u);

  // A large file: reload() returns at once, and what the map shows changes
  // only when the worker's outcome reaches the window.
  std::string many;
  for (int k = 0; k < 200000; ++k) many += "P" + std::to_string(k) + " 50 0 0 16 0 0\r\n";
  folder_.Write("bl", many);
  window->reload();
  EXPECT_TRUE(window->Loading());
  EXPECT_EQ(map->Content().survey->PointCount(), 1u);
  ASSERT_TRUE(WaitFor([&] { return map->Content().survey->PointCount() == 200000u; }));

  // A change on disk is noticed without being asked.
  folder_.Write("blh_e", Lines({"E1 51 0 0 18 0 0 100.0", "E2 51 0 0 19 0 0 100.0"}));
  ASSERT_TRUE(
      WaitFor([&] { return map->Content().survey->Of(DataFileId::BlhE).points.size() == 2u; }));
  // So is a new model file, in place of the old.
  folder_.WriteModel([](int, int) { return test::kThirtyMetres; });
  ASSERT_TRUE(WaitFor([&] { return std::fabs(map->Content().model.highest - 30.0) < 1e-9; }));
}

// The example folder computed with PL-geoid2011, which shows the country's
// outline, as the README shows it.
TEST_F(MapWindowTest, WritesAPictureOfTheWindowForReview) {
  for (const auto& entry : std::filesystem::directory_iterator(QV_SOURCE_DIR "/examples")) {
    std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename().string());
  }
  test::CopyOfficialModel(test::kGeoid2011Evrf, folder_.path());
  RunRequest request;
  request.workFolder = folder_.path();
  request.frame = Frame::ETRF2000;
  request.modelPath = folder_ / test::kGeoid2011Evrf;
  test::RecordingHost host;
  ModelGrid grid;
  ASSERT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  auto window = Open(test::kGeoid2011Evrf);
  window->Table()->selectRow(0);
  QCoreApplication::processEvents();
  const QString path = QStringLiteral(QV_BINARY_DIR "/map_window.png");
  ASSERT_TRUE(window->grab().save(path));
  EXPECT_EQ(QImage(path).size(), window->size());
}

}  // namespace
}  // namespace qv
