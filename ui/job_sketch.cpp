/*
 * Draws the network sketch for the report. The survey files are read from the work folder, with
 * every point file except BLH.grs emptied. The map's own drawing routines then render the points
 * and vectors in a frame 1600 pixels wide, fitted to the data's box. The job's benchmarks and
 * flagged vectors, a scale bar, a north arrow and a legend are painted on top. The whole picture
 * is drawn in that pixel frame and then scaled onto the target area, so every pixel size here
 * belongs to that frame.
 */
#include "ui/job_sketch.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "compute/readback/read_control.h"
#include "compute/readback/survey_points.h"
#include "ui/map_content.h"
#include "ui/map_drawing.h"
#include "ui/map_graticule.h"
#include "ui/map_viewport.h"
#include "ui/qt_text.h"

namespace qv {
namespace {

// The map is drawn at this many pixels across, then scaled to the area.
constexpr double kSketchPixels = 1600;
constexpr int kSketchMargin = 60;                    // pixels around the points
// This follows from the mean Earth radius: 6 371 000 × π / 180 ≈ 111 195 metres per degree.
constexpr double kSketchMetresPerDegree = 111195.0;  // of latitude, the mean sphere
constexpr double kSketchScaleBarShare = 0.25;        // of the sketch's width, at most
constexpr double kSketchBenchmarkSize = 22;          // triangle, pixels across
constexpr double kSketchFlaggedWidth = 5;            // pixels
constexpr double kSketchLabelPixels = 22;
const QColor kSketchBenchmarkColour{20, 90, 200};
const QColor kSketchFlaggedColour{220, 0, 0};

constexpr const char* kSketchBenchmarkLegend = "reper";
constexpr const char* kSketchPointLegend = "punkt BLH.grs";
constexpr const char* kSketchVectorLegend = "wektor DELTAH.gps";
constexpr const char* kSketchFlaggedLegend = "wektor z poprawką |w| > 3";

// blh.grs and deltah.gps alone, read from the folder.
std::shared_ptr<const SurveyData> SketchNetworkFiles(const std::string& folder) {
  ReadControl control;
  std::optional<SurveyData> survey = ReadSurveyData(folder, control);
  // Unreadable survey data gives null, and DrawJobSketch then returns false without drawing.
  if (!survey) return nullptr;
  // Index k of survey->points matches kSurveyPointFiles[k]. Only the BLH.grs list keeps its
  // points, so no other file's points reach the map drawing.
  for (std::size_t k = 0; k < survey->points.size(); ++k) {
    if (kSurveyPointFiles[k] != DataFileId::BlhGrs) survey->points[k].points.clear();
  }
  return std::make_shared<const SurveyData>(std::move(*survey));
}

QFont SketchLabelFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(static_cast<int>(kSketchLabelPixels));
  return font;
}

void DrawBenchmarkMark(QPainter& painter, QPointF at, const QColor& fill) {
  // The apex is h above the centre and the base 0.8 h below it, so a 22-pixel mark is 22 wide and
  // 19.8 high.
  const double h = kSketchBenchmarkSize / 2;
  QPainterPath path;
  path.moveTo(at.x(), at.y() - h);
  path.lineTo(at.x() + h, at.y() + h * 0.8);
  path.lineTo(at.x() - h, at.y() + h * 0.8);
  path.closeSubpath();
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(fill);
  painter.drawPath(path);
}

// The benchmarks and the flagged vectors of hn.wyr over the map.
void DrawJobMarks(QPainter& painter, const SurveyData& survey, const JobRecord& record,
                  const MapViewport& view) {
  const PointFile& points = survey.Of(DataFileId::BlhGrs);
  std::map<std::string, const SurveyPoint*> byName;
  // emplace keeps the first point of each name, so a repeated name in blh.grs is placed at its
  // first occurrence.
  for (const SurveyPoint& point : points.points) byName.emplace(point.name, &point);
  const auto at = [&](const std::string& name) -> std::optional<QPointF> {
    const auto found = byName.find(name);
    if (found == byName.end()) return std::nullopt;
    // A name absent from blh.grs has no position, and its line or mark is skipped.
    return view.ToPixel(found->second->latitude, found->second->longitude);
  };
  if (const JobTable* vectors = record.TableTitled("WEKTORY:")) {
    painter.setPen(QPen(kSketchFlaggedColour, kSketchFlaggedWidth, Qt::SolidLine, Qt::RoundCap));
    for (const JobTable::Row& row : vectors->rows) {
      // Only rows remarked exactly "***" are drawn, and only if they have both end names. The line
      // joins the points named in the first two cells.
      if (row.remark != "***" || row.cells.size() < 2) continue;
      const auto from = at(row.cells[0]), to = at(row.cells[1]);
      if (from && to) painter.drawLine(*from, *to);
    }
  }
  // Benchmarks are drawn after the flagged vectors, so their triangles and names lie on top of the
  // red lines.
  if (const JobTable* benchmarks = record.TableTitled("REPERY:")) {
    painter.setFont(SketchLabelFont());
    for (const JobTable::Row& row : benchmarks->rows) {
      if (row.cells.empty()) continue;
      const auto place = at(row.cells[0]);
      if (!place) continue;
      DrawBenchmarkMark(painter, *place, kSketchBenchmarkColour);
      painter.setPen(Qt::black);
      // The name starts right of the triangle and slightly above its centre, so it does not cover
      // the mark.
      painter.drawText(*place + QPointF(kSketchBenchmarkSize * 0.7, -kSketchBenchmarkSize * 0.3),
                       Utf8(row.cells[0]));
    }
  }
}

// A bar of a round length, about a quarter of the width, in km or m.
void DrawScaleBar(QPainter& painter, const MapViewport& view) {
  // Pixels per degree is read as degrees of latitude: 1000 pixels per degree gives about 111.2 m
  // per pixel.
  const double metresPerPixel = kSketchMetresPerDegree / view.PixelsPerDegree();
  const double most = view.Size().width() * kSketchScaleBarShare * metresPerPixel;
  // This finds the largest length of 1, 2 or 5 times a power of ten that is not above a quarter of
  // the width. For most = 37 000 m: 10 000 is the start, ×5 = 50 000 is too long, ×2 = 20 000
  // fits, so the bar is 20 km.
  double length = std::pow(10.0, std::floor(std::log10(most)));
  for (const double step : {5.0, 2.0}) {
    if (length * step <= most) {
      length *= step;
      break;
    }
  }
  const double pixels = length / metresPerPixel;
  // The bar sits at the bottom left, half a margin in from both edges.
  const QPointF start(kSketchMargin / 2.0, view.Size().height() - kSketchMargin / 2.0);
  painter.setPen(QPen(Qt::black, 3));
  painter.drawLine(start, start + QPointF(pixels, 0));
  painter.drawLine(start, start - QPointF(0, 10));
  painter.drawLine(start + QPointF(pixels, 0), start + QPointF(pixels, -10));
  painter.setFont(SketchLabelFont());
  // Lengths from 1000 m up are labelled in km: 20 000 gives "20 km" and 500 gives "500 m".
  const QString text = length >= 1000 ? QStringLiteral("%1 km").arg(length / 1000)
                                      : QStringLiteral("%1 m").arg(length);
  painter.drawText(start + QPointF(0, -14), text);
}

void DrawNorthArrow(QPainter& painter, const MapViewport& view) {
  // The arrow's tip is one margin in from the top-right corner, with the "N" just below its base.
  const QPointF tip(view.Size().width() - kSketchMargin, kSketchMargin);
  QPainterPath arrow;
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(14, 50));
  arrow.lineTo(tip + QPointF(0, 38));
  arrow.lineTo(tip + QPointF(-14, 50));
  arrow.closeSubpath();
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::black);
  painter.drawPath(arrow);
  painter.setFont(SketchLabelFont());
  painter.drawText(QRectF(tip.x() - 20, tip.y() + 52, 40, kSketchLabelPixels * 1.4),
                   Qt::AlignCenter, QStringLiteral("N"));
}

void DrawSketchLegend(QPainter& painter, const MapViewport& view) {
  const QFont font = SketchLabelFont();
  painter.setFont(font);
  const double line = QFontMetricsF(font).lineSpacing() * 1.3;
  // The legend is a box 400 pixels wide in the bottom-right corner, above the bottom margin. It
  // holds four rows, each 1.3 line spacings high.
  const QPointF corner(view.Size().width() - 420, view.Size().height() - 4 * line - kSketchMargin);
  painter.setPen(Qt::black);
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(QRectF(corner - QPointF(12, 12), QSizeF(400, 4 * line + 12)));
  const double text = corner.x() + 60;
  double y = corner.y() + line / 2;
  DrawBenchmarkMark(painter, QPointF(corner.x() + 20, y), kSketchBenchmarkColour);
  painter.drawText(QPointF(text, y + kSketchLabelPixels / 3),
                   QString::fromUtf8(kSketchBenchmarkLegend));
  y += line;
  // The legend uses the map's own sprite for BLH.grs points, centred like the map's symbols, so it
  // matches the points drawn above.
  painter.drawImage(
      SymbolCentre(QPointF(corner.x() + 20, y)) -
          QPoint(PointSprite(SurveyPointFileIndex(DataFileId::BlhGrs), false).width() / 2,
                 PointSprite(SurveyPointFileIndex(DataFileId::BlhGrs), false).height() / 2),
      PointSprite(SurveyPointFileIndex(DataFileId::BlhGrs), false));
  painter.drawText(QPointF(text, y + kSketchLabelPixels / 3),
                   QString::fromUtf8(kSketchPointLegend));
  y += line;
  // The vector sample uses the map's kVectorColour, the colour of the vectors it draws.
  painter.setPen(QPen(kVectorColour, 2));
  painter.drawLine(QPointF(corner.x(), y), QPointF(corner.x() + 40, y));
  painter.setPen(Qt::black);
  painter.drawText(QPointF(text, y + kSketchLabelPixels / 3),
                   QString::fromUtf8(kSketchVectorLegend));
  y += line;
  painter.setPen(QPen(kSketchFlaggedColour, kSketchFlaggedWidth));
  painter.drawLine(QPointF(corner.x(), y), QPointF(corner.x() + 40, y));
  painter.setPen(Qt::black);
  painter.drawText(QPointF(text, y + kSketchLabelPixels / 3),
                   QString::fromUtf8(kSketchFlaggedLegend));
}

}  // namespace

bool DrawJobSketch(QPainter& painter, const QRectF& area, const JobFacts& facts,
                   const MapModel* model) {
  MapContent content;
  if (model != nullptr) content.model = *model;
  content.survey = SketchNetworkFiles(facts.workFolder);
  // Without readable survey data or any BLH.grs point, nothing is drawn and false is returned.
  if (!content.survey || content.survey->Of(DataFileId::BlhGrs).points.empty()) return false;
  // The frame keeps the area's proportions: an area 1500 × 1950 gives a frame of 1600 × 2080
  // pixels.
  const QSize size(static_cast<int>(kSketchPixels),
                   static_cast<int>(kSketchPixels * area.height() / area.width()));
  const GeoBox box = content.DataBox();
  MapViewport view(size, box.Centre(), MapViewport::kFewestPixelsPerDegree, box.Centre().latitude);
  // The viewport starts centred on the data at the fewest pixels per degree. Fit then adjusts it
  // to the data's box, keeping 120 pixels on each side.
  view.Fit(box,
           QMargins(kSketchMargin * 2, kSketchMargin * 2, kSketchMargin * 2, kSketchMargin * 2));

  painter.save();
  painter.translate(area.topLeft());
  // One scale factor for both axes maps the frame onto the area: an area 1500 wide gives 0.9375.
  const double scale = area.width() / size.width();
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), size));
  // The model layer is computed only when a model is given. The same layer goes to both base and
  // overlay, and without a model a blank background replaces the base.
  const ModelLayer layer = model != nullptr ? DrawMapLayer(content, view) : ModelLayer{};
  if (model != nullptr) {
    DrawMapBase(painter, content, view, layer);
  } else {
    DrawBlank(painter, size);
  }
  DrawMapOverlay(painter, content, view, layer);
  DrawJobMarks(painter, *content.survey, facts.record, view);
  DrawScaleBar(painter, view);
  DrawNorthArrow(painter, view);
  DrawSketchLegend(painter, view);
  // Clipping is turned off before the border is drawn, so the 2-pixel pen is not cut at the
  // frame's edge.
  painter.setClipping(false);
  painter.setPen(QPen(Qt::black, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(QPoint(0, 0), size));
  // restore undoes the translation, scale, clip, pen, brush and font for the caller.
  painter.restore();
  return true;
}

}  // namespace qv
