// The map window: points drawn where they lie (against the model's own
// raster, within a pixel), a point outside the model drawn red after a run
// started from the main window, vectors without a point listed, results in
// the table and the tooltips, selection both ways, zoom and pan keeping the
// place under the cursor, fitting, the cursor's N, the picture saved as PNG
// and PDF with the legend and the model's name, every model and none, and the
// files read again when they change.
#include "ui/map_window.h"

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

using test::Lines;
using test::WorkFolder;

constexpr int32_t kThirtyMetres = 3000000;
const QSize kWindowSize(1100, 700);

// Processes events until `done` holds, for at most ten seconds.
bool WaitFor(const std::function<bool()>& done) {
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
void WaitForWindow(MapWindow& window) {
  window.resize(kWindowSize);
  window.show();
  ASSERT_TRUE(WaitFor([&] { return !window.Loading() && window.Map()->Content().Survey; }));
  QCoreApplication::processEvents();
}

class MapWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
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

  test::PrivateModelPlaces places_;
  WorkFolder folder_;
  std::string modelPath_;
  ProgramEnd previousEnd_;
};

// The centre of the pixels in which `picture` and `under` differ within
// `radius` of `around`, outside `excluded`; nothing when none differ.
std::optional<QPointF> DrawnCentre(const QImage& picture, const QImage& under, QPointF around,
                                   int radius, const QRect& excluded) {
  double sumX = 0, sumY = 0;
  int count = 0;
  for (int y = static_cast<int>(around.y()) - radius; y <= around.y() + radius; ++y) {
    for (int x = static_cast<int>(around.x()) - radius; x <= around.x() + radius; ++x) {
      if (!picture.rect().contains(x, y) || excluded.contains(x, y)) continue;
      if (picture.pixel(x, y) == under.pixel(x, y)) continue;
      sumX += x + 0.5;
      sumY += y + 0.5;
      ++count;
    }
  }
  if (count == 0) return std::nullopt;
  return QPointF(sumX / count, sumY / count);
}

// The pixels that the model colours: where its raster begins and ends.
QRect ModelPixels(const MapContent& content, const MapViewport& view) {
  const QImage layer = DrawModelLayer(content.Model, view).Image;
  QRect found;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      if (qAlpha(layer.pixel(x, y)) != 0) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

struct KnownPoint {
  const char* record;  // in bl
  double latitude, longitude;
};

// A flat model over 48°–56° N, 13°–25° E; points on its corners, in its
// middle and outside it.  Where each is drawn is told by the model's own
// raster: its first column is 13°, the column after its last 25°, its first
// row 56°, the row after its last 48°.
TEST_F(MapWindowTest, PointsAreDrawnWhereTheyLieWithinAPixel) {
  folder_.WriteModel([](int, int) { return kThirtyMetres; });
  const KnownPoint points[] = {
      {"SW 48 0 0 13 0 0", 48, 13},
      {"NW 56 0 0 13 0 0", 56, 13},
      {"NE 56 0 0 25 0 0", 56, 25},
      {"SE 48 0 0 25 0 0", 48, 25},
      {"SRODEK 52 0 0 19 0 0", 52, 19},
      {"SRODEK2 51 30 0 17 15 0", 51.5, 17.25},
      {"ZACHOD 50 0 0 12 45 0", 50, 12.75},
      {"POLNOC 56 15 0 20 0 0", 56.25, 20},
      {"POLUDNIE 47 42 0 24 30 0", 47.7, 24.5},
  };
  std::vector<std::string> lines;
  for (const KnownPoint& point : points) lines.push_back(point.record);
  folder_.Write("bl", Lines(lines));
  auto window = Open();
  MapWidget* map = window->Map();
  map->fitModel();
  const QImage picture = map->Picture();
  ASSERT_EQ(picture.size(), map->size());

  // The same map without the points, and the model's raster.
  MapContent bare = map->Content();
  bare.Survey = nullptr;
  const QImage under = RenderMap(bare, map->View());
  const QRect model = ModelPixels(map->Content(), map->View());
  ASSERT_GT(model.width(), 300);
  const QRect legend = LegendRect(map->Content(), map->size()) | LegendRect(bare, map->size());
  auto expected = [&](double latitude, double longitude) {
    return QPointF(model.left() + (longitude - 13) / 12 * (model.right() + 1 - model.left()),
                   model.top() + (56 - latitude) / 8 * (model.bottom() + 1 - model.top()));
  };
  for (const KnownPoint& point : points) {
    SCOPED_TRACE(point.record);
    const QPointF at = expected(point.latitude, point.longitude);
    ASSERT_TRUE(QRectF(picture.rect()).contains(at));
    const std::optional<QPointF> drawn = DrawnCentre(picture, under, at, 10, legend);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_LE(std::fabs(drawn->x() - at.x()), 1.0) << drawn->x() << " " << at.x();
    EXPECT_LE(std::fabs(drawn->y() - at.y()), 1.0) << drawn->y() << " " << at.y();
    // In the file's colour: no run yet.
    EXPECT_EQ(picture.pixelColor(drawn->toPoint()), SymbolOf(0).fill);
  }
}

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
    const SurveyPoint& point = map->Content().Point(item.File, item.Index);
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
  EXPECT_TRUE(QString::fromStdString(window->Map()->Content().Model.Title)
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
    return QString::fromStdString(window->Map()->Content().Model.Title)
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

TEST_F(MapWindowTest, VectorsAreDrawnAndThoseWithoutAPointListed) {
  folder_.WriteModel(test::Plane);
  folder_.Write("blh.grs", Lines({"A 50 0 0 18 0 0 100", "B 51 0 0 20 0 0 100",
                                  "C 53 0 0 17 0 0 100", "DALEKO 1000000 0 0 20 0 0 100"}));
  folder_.Write("deltah.gps", Lines({"NrI NrJ DH 1/w", "A B 1.0 0.001", "B KATOWICE 2.0 0.001",
                                     "X Y 3 1", "C A 1 1", "A DALEKO 1 1"}));
  auto window = Open();
  QListWidget* missing = window->MissingVectors();
  ASSERT_EQ(missing->count(), 2);
  EXPECT_EQ(missing->item(0)->text(),
            QStringLiteral("B – KATOWICE (wiersz 3): brak punktu KATOWICE"));
  EXPECT_EQ(missing->item(1)->text(), QStringLiteral("X – Y (wiersz 4): brak punktu X, Y"));
  // The bad record is counted in the notes.
  const QString notes = window->Notes()->item(window->Notes()->count() - 1)->text();
  bool counted = false;
  for (int k = 0; k < window->Notes()->count(); ++k) {
    counted |= window->Notes()->item(k)->text() ==
               QStringLiteral("deltah.gps: 5 wektorów, błędne rekordy pominięte: 1 (wiersz 1)");
  }
  EXPECT_TRUE(counted) << notes.toStdString();

  // A and B are joined by a line: its middle is drawn in the vectors' colour.
  // (The line to a point a million degrees away is drawn too, towards it.)
  MapWidget* map = window->Map();
  map->fitModel();
  const QPointF a = map->View().ToPixel(50, 18);
  const QPointF b = map->View().ToPixel(51, 20);
  const QImage picture = map->Picture();
  bool line = false;
  const QPoint middle = ((a + b) / 2).toPoint();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx)
      line |= picture.pixelColor(middle + QPoint(dx, dy)) == kVectorColour;
  }
  EXPECT_TRUE(line);
  // A click on the line selects the vector, and its row in the table.
  EXPECT_EQ(map->ItemAt((a + b) / 2), (MapItem{MapItem::Kind::Vector, 0, 0}));
}

TEST_F(MapWindowTest, TheTableAndTheMapSelectEachOthersItems) {
  folder_.WriteModel(test::Plane);
  folder_.Write("bl", Lines({"P1 50 0 0 16 0 0", "P2 53 0 0 22 0 0"}));
  folder_.Write("blh_e", Lines({"Q1 51 0 0 18 0 0 100.0"}));
  auto window = Open();
  MapWidget* map = window->Map();
  QTableView* table = window->Table();
  ASSERT_EQ(table->model()->rowCount(), 3);

  // A row clicked: its point selected on the map.
  table->selectRow(2);
  EXPECT_EQ(map->Selected(), (MapItem{MapItem::Kind::Point, 1, 0}));

  // A click on the map at P2: its row selected.
  const QPointF p2 = map->View().ToPixel(53, 22);
  QMouseEvent press(QEvent::MouseButtonPress, p2, map->mapToGlobal(p2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, p2, map->mapToGlobal(p2), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(map, &press);
  QApplication::sendEvent(map, &release);
  EXPECT_EQ(map->Selected(), (MapItem{MapItem::Kind::Point, 0, 1}));
  ASSERT_TRUE(table->currentIndex().isValid());
  EXPECT_EQ(table->currentIndex().row(), 1);
  EXPECT_EQ(table->model()->index(1, MapItemTable::NameColumn).data().toString(),
            QStringLiteral("P2"));
  // The selection is marked on the map.
  const QImage picture = map->Picture();
  bool marked = false;
  for (int dx = -12; dx <= 12; ++dx)
    marked |= picture.pixelColor((p2 + QPointF(dx, 0)).toPoint()) == kSelectionColour;
  EXPECT_TRUE(marked);
}

TEST_F(MapWindowTest, ZoomAndPanKeepThePlaceUnderTheCursor) {
  folder_.WriteModel(test::Plane);
  folder_.Write("bl", Lines({"P1 50 0 0 16 0 0", "P2 53 0 0 22 0 0"}));
  auto window = Open();
  MapWidget* map = window->Map();
  struct WheelCase {
    QPointF at;
    int angle;  // eighths of a degree
  };
  for (const WheelCase& c :
       {WheelCase{{100.5, 80.25}, 120}, WheelCase{{400, 300}, 360}, WheelCase{{250, 500}, -240}}) {
    SCOPED_TRACE(c.angle);
    const GeoPoint before = map->View().ToGeo(c.at);
    const double scale = map->View().PixelsPerDegree();
    QWheelEvent wheel(c.at, map->mapToGlobal(c.at), QPoint(), QPoint(0, c.angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map, &wheel);
    EXPECT_NEAR(map->View().PixelsPerDegree(),
                scale * std::pow(MapWidget::kZoomStep, c.angle / 120.0), 1e-9 * scale);
    const QPointF after = map->View().ToPixel(before.Latitude, before.Longitude);
    EXPECT_NEAR(after.x(), c.at.x(), 1e-6);
    EXPECT_NEAR(after.y(), c.at.y(), 1e-6);
  }

  // A drag takes the place under the press to where the button is let go.
  const QPointF from(300, 200), to(420.5, 260.5);
  const GeoPoint grabbed = map->View().ToGeo(from);
  QMouseEvent press(QEvent::MouseButtonPress, from, map->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, to, map->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, to, map->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(map, &press);
  QApplication::sendEvent(map, &move);
  QApplication::sendEvent(map, &release);
  const QPointF now = map->View().ToPixel(grabbed.Latitude, grabbed.Longitude);
  EXPECT_NEAR(now.x(), to.x(), 1e-6);
  EXPECT_NEAR(now.y(), to.y(), 1e-6);
  EXPECT_EQ(map->Selected().kind, MapItem::Kind::None);  // a drag selects nothing

  // The keys zoom about the centre when the cursor is elsewhere.
  const QPointF centre(map->width() / 2.0, map->height() / 2.0);
  const GeoPoint middle = map->View().ToGeo(centre);
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  QApplication::sendEvent(map, &plus);
  const QPointF kept = map->View().ToPixel(middle.Latitude, middle.Longitude);
  EXPECT_NEAR(kept.x(), centre.x(), 1e-6);
  EXPECT_NEAR(kept.y(), centre.y(), 1e-6);
}

TEST_F(MapWindowTest, FittingShowsAllTheDataOrTheWholeModelBesideTheLegend) {
  folder_.WriteModel(test::Plane);
  folder_.Write("bl", Lines({"P1 50 0 0 16 0 0", "P2 53 0 0 22 0 0", "P3 49 30 0 23 0 0"}));
  auto window = Open();
  MapWidget* map = window->Map();
  for (int k = 0; k < 8; ++k) map->zoomIn();
  const QRect legend = LegendRect(map->Content(), map->size());
  auto inside = [&](double latitude, double longitude) {
    const QPointF at = map->View().ToPixel(latitude, longitude);
    return at.x() >= MapWidget::kFitMargin - 1e-6 && at.y() >= MapWidget::kFitMargin - 1e-6 &&
           at.x() <= legend.left() + 1e-6 && at.y() <= map->height() - MapWidget::kFitMargin + 1e-6;
  };
  window->FitDataAction()->trigger();
  for (auto [latitude, longitude] : {std::pair{50.0, 16.0}, {53.0, 22.0}, {49.5, 23.0}}) {
    EXPECT_TRUE(inside(latitude, longitude)) << latitude << " " << longitude;
  }
  // Not much room is wasted: the data spans most of the free width or height.
  const QPointF west = map->View().ToPixel(53, 16);
  const QPointF east = map->View().ToPixel(49.5, 23);
  EXPECT_TRUE(east.x() - west.x() > 0.99 * (legend.left() - 2 * MapWidget::kFitMargin) ||
              east.y() - west.y() > 0.99 * (map->height() - 2 * MapWidget::kFitMargin));
  window->WholeModelAction()->trigger();
  EXPECT_TRUE(inside(48, 13));
  EXPECT_TRUE(inside(56, 25));
}

TEST_F(MapWindowTest, TheStatusLineTellsTheCursorsPlaceAndN) {
  folder_.WriteModel(test::Plane);
  auto window = Open();
  // On the plane model N = 30 + 0.01·(rows + columns) from 48° N, 13° E.
  const double latitude = 52.2297, longitude = 21.0122;
  const long double N = test::PlaneN(static_cast<long double>(latitude) * 3600,
                                     static_cast<long double>(longitude) * 3600);
  EXPECT_EQ(window->CursorStatus({latitude, longitude}),
            QStringLiteral("B = 52°13'46.92\"   L = 21°00'43.92\"   N = %1 m (PL-ETRF2000)")
                .arg(QString::fromStdString(test::Fixed(N, 0, 4))));
  EXPECT_EQ(window->CursorStatus({47.5, -0.5}),
            QStringLiteral("B = 47°30'00.00\"   L = -0°30'00.00\"   N: poza obszarem modelu"));
  // The mouse over the map.
  MapWidget* map = window->Map();
  const QPointF at(123.5, 234.5);
  QMouseEvent move(QEvent::MouseMove, at, map->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(map, &move);
  EXPECT_EQ(window->CursorText()->text(), window->CursorStatus(map->View().ToGeo(at)));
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
  EXPECT_EQ(saved.size(), map->size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_ARGB32),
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
  EXPECT_TRUE(words.contains(QString::fromStdString(map->Content().Model.Title)))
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
    const QImage layer = DrawModelLayer(content.Model, map->View()).Image;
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
      EXPECT_FALSE(content.Model.Grid);
      EXPECT_EQ(coloured, 0);
      bool noModelNote = false;
      for (int k = 0; k < window->Notes()->count(); ++k) {
        noModelNote |= window->Notes()->item(k)->text().startsWith(QStringLiteral("BRAK MODELU"));
      }
      EXPECT_TRUE(noModelNote);
      EXPECT_EQ(window->CursorStatus({52, 19}).endsWith(QStringLiteral("N: brak modelu")), true);
    } else {
      ASSERT_TRUE(content.Model.Grid);
      EXPECT_TRUE(
          QString::fromStdString(content.Model.Title).startsWith(QString::fromUtf8(c.title)))
          << content.Model.Title;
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
  ASSERT_EQ(map->Content().Survey->PointCount(), 1u);

  // A large file: reload() returns at once, and what the map shows changes
  // only when the worker's outcome reaches the window.
  std::string many;
  for (int k = 0; k < 200000; ++k) many += "P" + std::to_string(k) + " 50 0 0 16 0 0\r\n";
  folder_.Write("bl", many);
  window->reload();
  EXPECT_TRUE(window->Loading());
  EXPECT_EQ(map->Content().Survey->PointCount(), 1u);
  ASSERT_TRUE(WaitFor([&] { return map->Content().Survey->PointCount() == 200000u; }));

  // A change on disk is noticed without being asked.
  folder_.Write("blh_e", Lines({"E1 51 0 0 18 0 0 100.0", "E2 51 0 0 19 0 0 100.0"}));
  ASSERT_TRUE(
      WaitFor([&] { return map->Content().Survey->Of(DataFileId::BlhE).points.size() == 2u; }));
  // So is a new model file, in place of the old.
  folder_.WriteModel([](int, int) { return kThirtyMetres; });
  ASSERT_TRUE(WaitFor([&] { return std::fabs(map->Content().Model.Highest - 30.0) < 1e-9; }));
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
