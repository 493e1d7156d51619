/*
 * Maps places to map pixels and back. Latitudes take scale_ pixels per degree, and longitudes take
 * scale_ times the parallel's cosine, with the centre at the middle of the map. ToPixel and ToGeo
 * invert each other. ZoomAt, PanBy, CentreOn and Fit move the centre or scale. After every change
 * the scale is clamped: in the constructor, in ZoomAt and in Fit.
 */
#include "ui/map_viewport.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

void GeoBox::Extend(double latitude, double longitude) {
  // The first point sets both corners of the box.
  if (empty) {
    south = north = latitude;
    west = east = longitude;
    empty = false;
    return;
  }
  south = std::min(south, latitude);
  north = std::max(north, latitude);
  west = std::min(west, longitude);
  east = std::max(east, longitude);
}

namespace {

double Cosine(double degrees) {
  return std::cos(degrees * std::numbers::pi / 180.0);
}

}  // namespace

MapViewport::MapViewport(QSize size, GeoPoint centre, double pixelsPerDegree, double parallel)
    : size_(size),
      centre_(centre),
      scale_(pixelsPerDegree),
      parallel_(parallel),
      cosine_(Cosine(parallel)) {
  ClampScale();
}

void MapViewport::ClampScale() {
  scale_ = std::clamp(scale_, kFewestPixelsPerDegree, kMostPixelsPerDegree);
}

QPointF MapViewport::ToPixel(double latitude, double longitude) const {
  // y grows downwards, so latitude is subtracted. On an 800×600 map centred on (52, 19) at 100
  // pixels per degree with cosine 0.6, the place (53, 20) lands at (460, 200).
  return {size_.width() / 2.0 + (longitude - centre_.longitude) * scale_ * cosine_,
          size_.height() / 2.0 - (latitude - centre_.latitude) * scale_};
}

GeoPoint MapViewport::ToGeo(QPointF pixel) const {
  return {centre_.latitude - (pixel.y() - size_.height() / 2.0) / scale_,
          centre_.longitude + (pixel.x() - size_.width() / 2.0) / (scale_ * cosine_)};
}

GeoBox MapViewport::Visible() const {
  GeoBox box;
  // These are the map's outer edges, not pixel centres.
  const GeoPoint northWest = ToGeo(QPointF(0, 0));
  const GeoPoint southEast = ToGeo(QPointF(size_.width(), size_.height()));
  box.Extend(northWest.latitude, northWest.longitude);
  box.Extend(southEast.latitude, southEast.longitude);
  return box;
}

void MapViewport::Resize(QSize size) {
  size_ = size;
}

void MapViewport::SetParallel(double parallel) {
  parallel_ = parallel;
  cosine_ = Cosine(parallel);
}

void MapViewport::ZoomAt(QPointF pixel, double factor) {
  const GeoPoint place = ToGeo(pixel);
  // The clamp may apply only part of the factor. The place still returns under the pixel because
  // PanBy uses the new scale.
  scale_ *= factor;
  ClampScale();
  // Move the centre so that the place is back under the pixel.
  const QPointF now = ToPixel(place.latitude, place.longitude);
  PanBy(pixel - now);
}

void MapViewport::PanBy(QPointF pixels) {
  // Dragging down by dy moves the centre north by dy divided by the scale, so the content follows
  // the drag.
  centre_.latitude += pixels.y() / scale_;
  centre_.longitude -= pixels.x() / (scale_ * cosine_);
}

void MapViewport::CentreOn(GeoPoint place) {
  centre_ = place;
}

void MapViewport::Fit(const GeoBox& box, QMargins margins) {
  if (box.empty) return;
  // A box of a single point, or one very thin, is widened to kSmallestFitDegrees on each side.
  const double latitudes = std::max(box.north - box.south, kSmallestFitDegrees);
  const double longitudes = std::max(box.east - box.west, kSmallestFitDegrees);
  // At least one pixel, so margins wider than the map cannot give a zero or negative area.
  const double width = std::max(1, size_.width() - margins.left() - margins.right());
  const double height = std::max(1, size_.height() - margins.top() - margins.bottom());
  // The smaller scale is taken so that the box fits both across and down.
  scale_ = std::min(width / (longitudes * cosine_), height / latitudes);
  ClampScale();
  // The box's centre at the middle of the area left free.
  centre_ = box.Centre();
  // A left margin of 100 with no right margin pans by 50 to the right, putting the box's centre in
  // the middle of the free area.
  PanBy(
      QPointF((margins.left() - margins.right()) / 2.0, (margins.top() - margins.bottom()) / 2.0));
}

}  // namespace qv
