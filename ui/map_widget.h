// The map itself, in the map window: draws the map of its content (see
// map_drawing.h) for its view and lets the user move about it: the wheel
// zooms about the place under the cursor, the keys + and − about the centre
// (or the cursor, when it is over the map), the arrow keys and dragging with
// the left button pan, a click selects the point or vector under the cursor,
// and hovering shows its description in a tooltip.  Until the user moves the
// view, every new content is fitted: the data, or the whole model without
// data.  The picture under the view is drawn once per view and kept; a
// selection only draws its mark over it.
#pragma once

#include <QImage>
#include <QWidget>

#include "ui/map_content.h"
#include "ui/map_model_layer.h"
#include "ui/map_viewport.h"

namespace qv {

class MapWidget : public QWidget {
  Q_OBJECT

 public:
  // The factor of a step of the wheel or of the keys + and −.
  static constexpr double kZoomStep = 1.25;
  // How near the cursor a point or a vector must be to be hit, pixels.
  static constexpr double kHitRadius = 7;
  static constexpr double kVectorHitDistance = 4;
  // What fitting leaves free at the map's edges, pixels; on the right the
  // legend's width besides, so that it hides nothing fitted.
  static constexpr int kFitMargin = 30;
  // The area shown without a model and without data: Poland.
  static constexpr GeoBox kDefaultArea{49.0, 14.0, 55.0, 24.2, false};
  // The parallel of the view without a model, degrees: Poland's middle.
  static constexpr double kDefaultParallel = 52.0;

  explicit MapWidget(QWidget* parent = nullptr);

  const MapContent& Content() const { return content_; }
  // Shows `content`; the view stays where the user has put it.
  void SetContent(MapContent content);
  const MapViewport& View() const { return view_; }
  void SetView(const MapViewport& view);

  MapItem Selected() const { return selected_; }
  // Selects `item` (MapItem{} for none), bringing it into view when it is
  // outside; emits nothing.
  void Select(const MapItem& item);
  // The point or vector nearest to `pixel` within reach, points first; none
  // when nothing is near.
  MapItem ItemAt(QPointF pixel) const;

  // The map as shown, legend and selection included.
  QImage Picture() const;
  // Whether the user has moved the view since the window opened.
  bool ViewMoved() const { return viewMoved_; }

 public slots:
  void fitData();
  void fitModel();
  void zoomIn();
  void zoomOut();

 signals:
  // A click selected `item` (MapItem{} for a click on nothing).
  void itemClicked(const qv::MapItem& item);
  // The cursor is over `place`, or has left the map.
  void cursorMoved(const qv::GeoPoint& place);
  void cursorLeft();
  // The view changed.
  void viewChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The view moved by the user, or fitted by the program.
  void MoveView(bool byUser);
  void FitContent();
  // Fits `box` (or the model, or kDefaultArea, when it is empty) beside the legend.
  void FitBox(GeoBox box);
  // Zooms by `factor` about the cursor when it is over the map, else the centre.
  void ZoomAboutCursor(double factor);
  double ParallelOf(const MapContent& content) const;

  MapContent content_;
  MapViewport view_;
  MapItem selected_;
  bool viewMoved_ = false;

  // The map under the top layer, for the view it was drawn for.
  QImage picture_;
  bool pictureValid_ = false;

  bool pressed_ = false;
  bool dragged_ = false;
  QPointF pressAt_;
  QPointF dragFrom_;
};

}  // namespace qv
