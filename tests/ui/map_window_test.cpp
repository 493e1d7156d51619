// The map window: points drawn where they lie (against the model's own
// raster, within a pixel), vectors without a point listed, selection both
// ways between the table and the map, zoom and pan keeping the place under
// the cursor, fitting, and the cursor's N in the status line.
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
using test::WorkFolder;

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

struct KnownPoint {
  const char* record;  // in bl
  double latitude, longitude;
};

// A flat model over 48°–56° N, 13°–25° E; points on its corners, in its
// middle and outside it.  Where each is drawn is told by the model's own
// raster: its first column is 13°, the column after its last 25°, its first
// row 56°, the row after its last 48°.
TEST_F(MapWindowTest, PointsAreDrawnWhereTheyLieWithinAPixel) {
  folder_.WriteModel([](int, int) { return test::kThirtyMetres; });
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
  bare.survey = nullptr;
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
    const QPointF after = map->View().ToPixel(before.latitude, before.longitude);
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
  const QPointF now = map->View().ToPixel(grabbed.latitude, grabbed.longitude);
  EXPECT_NEAR(now.x(), to.x(), 1e-6);
  EXPECT_NEAR(now.y(), to.y(), 1e-6);
  EXPECT_EQ(map->Selected().kind, MapItem::Kind::None);  // a drag selects nothing

  // The keys zoom about the centre when the cursor is elsewhere.
  const QPointF centre(map->width() / 2.0, map->height() / 2.0);
  const GeoPoint middle = map->View().ToGeo(centre);
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  QApplication::sendEvent(map, &plus);
  const QPointF kept = map->View().ToPixel(middle.latitude, middle.longitude);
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

}  // namespace
}  // namespace qv
