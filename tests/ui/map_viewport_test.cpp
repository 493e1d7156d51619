// Where places lie on the map window's map: positions from latitude and
// longitude and back, north up with longitudes shortened by the cosine of the
// parallel, zooming about a pixel that keeps its place, panning, and fitting a
// box beside margins.
#include "ui/map_viewport.h"

#include <gtest/gtest.h>

#include <QRectF>
#include <cmath>
#include <numbers>

namespace qv {
namespace {

constexpr double kPixelTolerance = 1e-7;
constexpr double kDegreeTolerance = 1e-10;

double Cosine(double degrees) {
  return std::cos(degrees * std::numbers::pi / 180);
}

TEST(MapViewport, TheCentreIsInTheMiddleAndDegreesHaveTheirPixels) {
  const MapViewport view(QSize(800, 600), {52.0, 19.0}, 100, 52.0);
  const QPointF centre = view.ToPixel(52.0, 19.0);
  EXPECT_NEAR(centre.x(), 400, kPixelTolerance);
  EXPECT_NEAR(centre.y(), 300, kPixelTolerance);
  // A degree north is 100 pixels up; a degree east 100·cos 52° to the right.
  const QPointF north = view.ToPixel(53.0, 19.0);
  const QPointF east = view.ToPixel(52.0, 20.0);
  EXPECT_NEAR(north.y(), 200, kPixelTolerance);
  EXPECT_NEAR(north.x(), 400, kPixelTolerance);
  EXPECT_NEAR(east.x(), 400 + 100 * Cosine(52), kPixelTolerance);
  EXPECT_NEAR(east.y(), 300, kPixelTolerance);
  const GeoBox visible = view.Visible();
  EXPECT_NEAR(visible.north, 55.0, kDegreeTolerance);
  EXPECT_NEAR(visible.south, 49.0, kDegreeTolerance);
  EXPECT_NEAR(visible.west, 19.0 - 4 / Cosine(52), kDegreeTolerance);
  EXPECT_NEAR(visible.east, 19.0 + 4 / Cosine(52), kDegreeTolerance);
}

TEST(MapViewport, PixelsAndPlacesConvertBothWays) {
  const MapViewport view(QSize(913, 577), {50.123, 17.456}, 3456.7, 51.5);
  for (const QPointF pixel :
       {QPointF(0, 0), QPointF(912.5, 576.5), QPointF(17.25, 400.75), QPointF(-300, 2000)}) {
    const GeoPoint place = view.ToGeo(pixel);
    const QPointF back = view.ToPixel(place.latitude, place.longitude);
    EXPECT_NEAR(back.x(), pixel.x(), kPixelTolerance);
    EXPECT_NEAR(back.y(), pixel.y(), kPixelTolerance);
  }
}

struct ZoomCase {
  QPointF pixel;
  double factor;
  double scaleAfter;  // pixels per degree
};

TEST(MapViewport, ZoomingKeepsThePlaceUnderThePixel) {
  const ZoomCase cases[] = {
      {{400, 300}, 2.0, 200},                                  // the centre
      {{10, 590}, 1.25, 125},                                  // a corner
      {{640.5, 77.25}, 0.5, 50},                               // out
      {{123, 456}, 1e9, MapViewport::kMostPixelsPerDegree},    // held at the limit
      {{700, 20}, 1e-9, MapViewport::kFewestPixelsPerDegree},  // held at the limit
  };
  for (const ZoomCase& c : cases) {
    SCOPED_TRACE(c.factor);
    MapViewport view(QSize(800, 600), {52.0, 19.0}, 100, 52.0);
    const GeoPoint before = view.ToGeo(c.pixel);
    view.ZoomAt(c.pixel, c.factor);
    EXPECT_DOUBLE_EQ(view.PixelsPerDegree(), c.scaleAfter);
    const QPointF after = view.ToPixel(before.latitude, before.longitude);
    EXPECT_NEAR(after.x(), c.pixel.x(), 1e-6);
    EXPECT_NEAR(after.y(), c.pixel.y(), 1e-6);
  }
}

TEST(MapViewport, PanningMovesEveryPlaceByThePixels) {
  MapViewport view(QSize(800, 600), {52.0, 19.0}, 250, 52.0);
  const GeoPoint place{51.3, 18.2};
  const QPointF before = view.ToPixel(place.latitude, place.longitude);
  view.PanBy(QPointF(37.5, -12.25));
  const QPointF after = view.ToPixel(place.latitude, place.longitude);
  EXPECT_NEAR(after.x() - before.x(), 37.5, kPixelTolerance);
  EXPECT_NEAR(after.y() - before.y(), -12.25, kPixelTolerance);
}

TEST(MapViewport, FittingPutsTheBoxInsideTheMarginsAndFillsOneWay) {
  struct FitCase {
    GeoBox box;
    QMargins margins;
  };
  const FitCase cases[] = {
      {{48, 13, 56, 25, false}, QMargins(30, 30, 30, 30)},          // wide
      {{49, 18, 55, 19, false}, QMargins(30, 30, 320, 30)},         // tall, beside a legend
      {{52.1, 21.1, 52.1, 21.1, false}, QMargins(10, 10, 10, 10)},  // one point
  };
  for (const FitCase& c : cases) {
    MapViewport view(QSize(1000, 700), {0, 0}, 10, 52.0);
    view.Fit(c.box, c.margins);
    const QPointF northWest = view.ToPixel(c.box.north, c.box.west);
    const QPointF southEast = view.ToPixel(c.box.south, c.box.east);
    const QRectF area(QPointF(c.margins.left(), c.margins.top()),
                      QPointF(1000 - c.margins.right(), 700 - c.margins.bottom()));
    EXPECT_GE(northWest.x(), area.left() - 1e-6);
    EXPECT_GE(northWest.y(), area.top() - 1e-6);
    EXPECT_LE(southEast.x(), area.right() + 1e-6);
    EXPECT_LE(southEast.y(), area.bottom() + 1e-6);
    // Centred in the area area, which it fills across or down.
    EXPECT_NEAR((northWest.x() + southEast.x()) / 2, area.center().x(), 1e-6);
    EXPECT_NEAR((northWest.y() + southEast.y()) / 2, area.center().y(), 1e-6);
    const bool across = std::fabs(southEast.x() - northWest.x() - area.width()) < 1e-6;
    const bool down = std::fabs(southEast.y() - northWest.y() - area.height()) < 1e-6;
    if (c.box.north > c.box.south) {
      EXPECT_TRUE(across || down);
    } else {
      // A single point is shown with kSmallestFitDegrees around it.
      EXPECT_NEAR(view.PixelsPerDegree(), 680 / MapViewport::kSmallestFitDegrees, 1e-6);
    }
  }
}

}  // namespace
}  // namespace qv
