// What part of the Earth the map window shows and where each place lies on
// it: a plate carrée stretched east-west by the cosine of one parallel (so
// that at that parallel a degree of longitude and its length on the ground
// keep their proportion to a degree of latitude), north up.  A pixel (i, j)
// covers the square from (i, j) to (i + 1, j + 1); positions are in pixels of
// the map, latitudes and longitudes in degrees.
#pragma once

#include <QMargins>
#include <QPointF>
#include <QSize>

namespace qv {

struct GeoPoint {
  double latitude = 0;   // degrees, north positive
  double longitude = 0;  // degrees, east positive
};

// A rectangle of latitude and longitude, degrees; empty until extended.
struct GeoBox {
  double south = 0, west = 0, north = 0, east = 0;
  bool empty = true;

  void Extend(double latitude, double longitude);
  GeoPoint Centre() const { return {(south + north) / 2, (west + east) / 2}; }
};

class MapViewport {
 public:
  // The shortest and longest pixel of a degree of latitude the map zooms to:
  // from the whole of Europe to a few centimetres on the ground.
  static constexpr double kFewestPixelsPerDegree = 4;
  static constexpr double kMostPixelsPerDegree = 4e6;
  // The side of the smallest box that "fit" shows, degrees: a single point
  // is shown with its surroundings.
  static constexpr double kSmallestFitDegrees = 0.01;

  // `size` pixels centred on `centre`, `pixelsPerDegree` pixels to a degree
  // of latitude; longitudes shortened by the cosine of `parallel` (degrees).
  MapViewport(QSize size, GeoPoint centre, double pixelsPerDegree, double parallel);

  QSize Size() const { return size_; }
  GeoPoint Centre() const { return centre_; }
  double PixelsPerDegree() const { return scale_; }
  double Parallel() const { return parallel_; }

  // The position of a place on the map, and the place at a position.
  QPointF ToPixel(double latitude, double longitude) const;
  GeoPoint ToGeo(QPointF pixel) const;
  // What the map shows, to its edges.
  GeoBox Visible() const;

  // The same centre and scale on a map of `size`.
  void Resize(QSize size);
  // The same centre and scale, longitudes shortened by the cosine of `parallel`.
  void SetParallel(double parallel);
  // The scale times `factor` (held within the limits above), the place at
  // `pixel` staying there.
  void ZoomAt(QPointF pixel, double factor);
  // The map moved by `pixels`: the place at p goes to p + pixels.
  void PanBy(QPointF pixels);
  // Centres the map on `place`, keeping the scale.
  void CentreOn(GeoPoint place);
  // Fits `box` into the map less `margins` pixels at its edges, centred there.
  void Fit(const GeoBox& box, QMargins margins);

 private:
  void ClampScale();

  QSize size_;
  GeoPoint centre_;
  double scale_;     // pixels per degree of latitude
  double parallel_;  // degrees
  double cosine_;    // of the parallel: a degree of longitude to one of latitude
};

}  // namespace qv
