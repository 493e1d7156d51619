/*
 * Draws a map of a MapContent through a MapViewport and turns wheel, key, drag and click input
 * into view changes and selections. Every change of view by the user goes through MoveView, which
 * marks the cached picture stale, repaints and emits viewChanged. Fits that the program makes on
 * construction, resize and new content skip MoveView, so viewMoved_ stays false and later content
 * is fitted again. paintEvent rebuilds picture_ (base and overlay) only when it is stale or was
 * made for another size or pixel ratio, and draws the top layer with the selection over it on
 * every paint.
 */
#include "ui/map_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <cmath>

#include "ui/map_drawing.h"

namespace qv {
namespace {

// A press moved further than this is a drag, not a click, pixels.
constexpr double kClickSlack = 3;
// The wheel's angle of one step, eighths of a degree.
constexpr double kWheelStep = 120;
// The arrow keys move the map by this part of its size.
constexpr double kKeyPanShare = 0.125;
// Both the widget's smallest size and the view's size before the first resize, pixels.
constexpr QSize kSmallestMapSize(320, 240);

// The distance from `p` to the segment from `a` to `b`, pixels.
double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  // Projects p onto ab and clamps the parameter to the segment: for p = (5, 5), a = (0, 0), b =
  // (10, 0), length2 = 100, t = 50 / 100 = 0.5, nearest = (5, 0), distance 5; p = (15, 3) gives t
  // = 1.5, clamped to 1, so it measures to b: ≈ 5.83.
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  // A zero-length segment would divide by zero; t = 0 measures to a instead.
  double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const QPointF nearest = a + t * ab;
  return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

}  // namespace

MapWidget::MapWidget(QWidget* parent)
    : QWidget(parent), view_(kSmallestMapSize, kDefaultArea.Centre(), 1, kDefaultParallel) {
  setMinimumSize(kSmallestMapSize);
  // Without tracking, moves would arrive only while a button is held, and cursorMoved could not
  // follow a hovering cursor.
  setMouseTracking(true);
  // Takes focus by click or Tab, so the arrow keys and + and − reach keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Like resizeEvent and SetContent, this fits without MoveView, so viewMoved_ stays false and
  // content set later is still fitted.
  FitContent();
}

double MapWidget::ParallelOf(const MapContent& content) const {
  const GeoBox model = content.ModelBox();
  return model.empty ? kDefaultParallel : model.Centre().latitude;
}

void MapWidget::SetContent(MapContent content) {
  // A MapItem's file and index point into the survey's arrays, so a selection lasts only while the
  // survey object stays the same one.
  if (content.survey != content_.survey) selected_ = {};
  const double parallel = ParallelOf(content);
  // Set only on a change, so new content on the same model leaves the view alone.
  if (parallel != view_.Parallel()) view_.SetParallel(parallel);
  content_ = std::move(content);
  if (!viewMoved_) FitContent();
  pictureValid_ = false;
  update();
}

void MapWidget::SetView(const MapViewport& view) {
  view_ = view;
  view_.Resize(size());
  MoveView(true);
}

void MapWidget::FitBox(GeoBox box) {
  if (box.empty) box = content_.ModelBox();
  if (box.empty) box = kDefaultArea;
  // The legend's strip, but never more than half the map.
  const int legend = std::min(width() - LegendRect(content_, size()).left(), width() / 2);
  view_.Fit(box, QMargins(kFitMargin, kFitMargin, kFitMargin + legend, kFitMargin));
  pictureValid_ = false;
}

void MapWidget::FitContent() {
  FitBox(content_.DataBox());
}

void MapWidget::MoveView(bool byUser) {
  // Sticky: nothing here sets it back to false.
  viewMoved_ = viewMoved_ || byUser;
  pictureValid_ = false;
  update();
  emit viewChanged();
}

void MapWidget::fitData() {
  FitBox(content_.DataBox());
  MoveView(true);
}

void MapWidget::fitModel() {
  FitBox(content_.ModelBox());
  MoveView(true);
}

void MapWidget::ZoomAboutCursor(double factor) {
  const QPointF cursorAt = mapFromGlobal(QCursor::pos());
  // A zoom from a toolbar button or shortcut with the cursor elsewhere keeps the centre in place
  // instead.
  const bool over = rect().contains(cursorAt.toPoint()) && underMouse();
  view_.ZoomAt(over ? cursorAt : QPointF(width() / 2.0, height() / 2.0), factor);
  MoveView(true);
}

void MapWidget::zoomIn() {
  ZoomAboutCursor(kZoomStep);
}

void MapWidget::zoomOut() {
  // 1 / 1.25 = 0.8, so a zoom in followed by a zoom out restores the scale.
  ZoomAboutCursor(1 / kZoomStep);
}

void MapWidget::Select(const MapItem& item) {
  selected_ = item;
  if (content_.survey && item.kind != MapItem::Kind::None) {
    GeoPoint place;
    if (item.kind == MapItem::Kind::Point) {
      const SurveyPoint& point = content_.Point(item.file, item.index);
      place = {point.latitude, point.longitude};
    } else {
      const SurveyVector& vector = content_.survey->vectors.vectors[item.index];
      // A vector with no positioned ends has nowhere to centre on; it is marked and the view
      // stays.
      if (vector.HasPosition()) {
        const PointFile& grs = content_.survey->Of(DataFileId::BlhGrs);
        const SurveyPoint& from = grs.points[vector.fromPoint];
        const SurveyPoint& to = grs.points[vector.toPoint];
        place = {(from.latitude + to.latitude) / 2, (from.longitude + to.longitude) / 2};
      } else {
        update();
        return;
      }
    }
    const QPointF at = view_.ToPixel(place.latitude, place.longitude);
    // An item already on screen does not move the view; only one outside it is centred, and that
    // counts as a user move.
    if (!rect().contains(at.toPoint())) {
      view_.CentreOn(place);
      MoveView(true);
      return;
    }
  }
  update();
}

MapItem MapWidget::ItemAt(QPointF pixel) const {
  if (!content_.survey) return {};
  const SurveyData& survey = *content_.survey;
  MapItem best;
  // Only a point nearer than kHitRadius can win; the strict comparison keeps the first of equally
  // near points.
  double nearest = kHitRadius;
  // The points drawn last lie on top: bl first.
  for (int file = 0; file < static_cast<int>(kSurveyPointFiles.size()); ++file) {
    const std::vector<SurveyPoint>& points = survey.points[file].points;
    for (int32_t k = 0; k < static_cast<int32_t>(points.size()); ++k) {
      const QPointF at =
          QPointF(SymbolCentre(view_.ToPixel(points[k].latitude, points[k].longitude))) +
          QPointF(0.5, 0.5);
      const double distance = std::hypot(at.x() - pixel.x(), at.y() - pixel.y());
      if (distance < nearest) {
        nearest = distance;
        best = {MapItem::Kind::Point, file, k};
      }
    }
  }
  // Any hit point wins over every vector, even a nearer one, so a point at a vector's end stays
  // clickable.
  if (best.kind != MapItem::Kind::None) return best;
  const PointFile& grs = survey.Of(DataFileId::BlhGrs);
  nearest = kVectorHitDistance;
  for (int32_t k = 0; k < static_cast<int32_t>(survey.vectors.vectors.size()); ++k) {
    const SurveyVector& vector = survey.vectors.vectors[k];
    if (!vector.HasPosition()) continue;
    const SurveyPoint& from = grs.points[vector.fromPoint];
    const SurveyPoint& to = grs.points[vector.toPoint];
    const double distance = DistanceToSegment(pixel, view_.ToPixel(from.latitude, from.longitude),
                                              view_.ToPixel(to.latitude, to.longitude));
    if (distance < nearest) {
      nearest = distance;
      // Vectors carry file 0; only the index tells them apart.
      best = {MapItem::Kind::Vector, 0, k};
    }
  }
  return best;
}

QImage MapWidget::Picture() const {
  QImage image(view_.Size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  // picture_ is sized in device pixels, so the cache is reused only at ratio 1; at ratio 2 an 800
  // × 600 view has a 1600 × 1200 picture_ and the layers are drawn again.
  if (pictureValid_ && picture_.size() == view_.Size()) {
    painter.drawImage(QPoint(0, 0), picture_);
  } else {
    const ModelLayer model = DrawMapLayer(content_, view_);
    DrawMapBase(painter, content_, view_, model);
    DrawMapOverlay(painter, content_, view_, model);
  }
  // The top layer is drawn fresh, so the image always shows the current selection.
  DrawMapTop(painter, content_, view_, selected_);
  return image;
}

void MapWidget::paintEvent(QPaintEvent*) {
  // In the screen's own pixels, so that lines and texts stay sharp on a
  // scaled desktop; the painter still works in the view's pixels.
  const qreal ratio = devicePixelRatioF();
  // For example, an 800 × 600 view at ratio 1.5 gives a 1200 × 900 image; a move to a screen with
  // another ratio rebuilds it.
  if (!pictureValid_ || picture_.deviceIndependentSize() != QSizeF(view_.Size()) ||
      picture_.devicePixelRatio() != ratio) {
    picture_ = QImage(view_.Size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture_.setDevicePixelRatio(ratio);
    QPainter layers(&picture_);
    const ModelLayer model = DrawMapLayer(content_, view_);
    DrawMapBase(layers, content_, view_, model);
    DrawMapOverlay(layers, content_, view_, model);
    pictureValid_ = true;
  }
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture_);
  // Only this layer is drawn on every paint, which is why a selection needs only update().
  DrawMapTop(painter, content_, view_, selected_);
}

void MapWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.Resize(size());
  if (!viewMoved_) FitContent();
  pictureValid_ = false;
}

void MapWidget::wheelEvent(QWheelEvent* event) {
  // A 120-unit notch gives one step, a zoom by 1.25; −120 gives 0.8; a touchpad's 60 gives half a
  // step, 1.25^0.5 ≈ 1.118.
  const double steps = event->angleDelta().y() / kWheelStep;
  if (steps == 0) return;
  view_.ZoomAt(event->position(), std::pow(kZoomStep, steps));
  MoveView(true);
  event->accept();
}

void MapWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragged_ = false;
  // pressAt_ stays for the slack test; dragFrom_ follows each move, so PanBy gets the step since
  // the last event.
  pressAt_ = dragFrom_ = event->position();
  event->accept();
}

void MapWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (pressed_ &&
      (dragged_ || std::hypot(at.x() - pressAt_.x(), at.y() - pressAt_.y()) > kClickSlack)) {
    if (!dragged_) setCursor(Qt::ClosedHandCursor);
    dragged_ = true;
    view_.PanBy(at - dragFrom_);
    dragFrom_ = at;
    MoveView(true);
  }
  emit cursorMoved(view_.ToGeo(at));
}

void MapWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  setCursor(Qt::OpenHandCursor);
  if (dragged_) return;
  selected_ = ItemAt(event->position());
  update();
  // Emitted even for MapItem{}, so listeners also learn when a click selects nothing.
  emit itemClicked(selected_);
}

void MapWidget::keyPressEvent(QKeyEvent* event) {
  // One eighth of the map per press, for example 100 pixels across an 800-pixel width.
  const QPointF step(width() * kKeyPanShare, height() * kKeyPanShare);
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    case Qt::Key_Left:
      // Gives the same sign as a drag to the right, so the map moves as that drag would move it.
      view_.PanBy(QPointF(step.x(), 0));
      break;
    case Qt::Key_Right:
      view_.PanBy(QPointF(-step.x(), 0));
      break;
    case Qt::Key_Up:
      view_.PanBy(QPointF(0, step.y()));
      break;
    case Qt::Key_Down:
      view_.PanBy(QPointF(0, -step.y()));
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  MoveView(true);
}

void MapWidget::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  emit cursorLeft();
}

bool MapWidget::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const MapItem item = ItemAt(help->pos());
    if (item.kind == MapItem::Kind::None) {
      QToolTip::hideText();
      // No tooltip for empty map; returning true still keeps the base class out.
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), ItemDescription(content_, item), this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace qv
