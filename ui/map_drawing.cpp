/*
 * Draws the map with a QPainter in three passes, bottom to top. The base is the blank, the colour
 * layer's image, and "BRAK MODELU" when there is neither a model nor a shift. The overlay is the
 * contour labels, the graticule, the vectors as lines and the points as sprites. The top is the
 * selection and the legend. Each sprite is drawn once and kept in a static table, so every repaint
 * copies images instead of painting shapes. Vector lines are clipped to a box slightly larger than
 * the map. LegendRect and DrawLegend both count rows through RowsOf and ScaleOf, so the box and
 * its contents agree. RenderMap runs all three passes into one image.
 */
#include "ui/map_drawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "ui/anomaly_map.h"
#include "ui/map_graticule.h"
#include "ui/map_legend_scale.h"
#include "ui/map_lettering.h"
#include "ui/map_shift_layer.h"

namespace qv {
namespace {

// In the order of kSurveyPointFiles: bl, blh_e, blh_n, blh.grs.
const std::array<PointSymbol, 4> kSymbols{{
    {PointSymbol::Shape::Circle, QColor(30, 100, 230), 9},
    {PointSymbol::Shape::Square, QColor(0, 170, 80), 9},
    {PointSymbol::Shape::Triangle, QColor(160, 60, 210), 11},
    {PointSymbol::Shape::Diamond, QColor(255, 255, 255), 13},
}};
// Larger symbols first, so that a point in several files shows every symbol.
constexpr std::array<int, 4> kDrawOrder{3, 2, 1, 0};
const QColor kOutline(0, 0, 0);

const QColor kNoModelColour(150, 150, 150);
constexpr int kContourLabelPixels = 10;
constexpr int kNoModelPixels = 40;
constexpr int kSelectionRadius = 10;
constexpr int kSelectionWidth = 3;

// The legend.
constexpr int kLegendMargin = 10;
constexpr int kLegendPadding = 8;
constexpr int kLegendWidth = 250;
const QColor kLegendBackground(255, 255, 255, 225);
const QColor kLegendBorder(120, 120, 120);
const char* const kLegendHeights = "N [m]";
// "1 wektor", "2 wektory", "5 wektorów".
const char* const kLegendVectors[] = {"wektor", "wektory", "wektorów"};
const char* const kLegendOutOfArea = "poza obszarem modelu";
const char* const kLegendPoints = "pkt";

// The sprite is a transparent size×size image. Its box is inset half a pixel, so the antialiased
// 1-pixel outline falls inside the image.
QImage MakeSprite(const PointSymbol& symbol, const QColor& fill) {
  QImage sprite(symbol.size, symbol.size, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kOutline, 1));
  painter.setBrush(fill);
  const double s = symbol.size;
  const QRectF box(0.5, 0.5, s - 1, s - 1);
  switch (symbol.shape) {
    case PointSymbol::Shape::Circle:
      painter.drawEllipse(box);
      break;
    case PointSymbol::Shape::Square:
      painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
      break;
    case PointSymbol::Shape::Triangle:
      painter.drawPolygon(
          QPolygonF({QPointF(s / 2, 0.5), QPointF(s - 0.5, s - 1.5), QPointF(0.5, s - 1.5)}));
      break;
    case PointSymbol::Shape::Diamond:
      painter.drawPolygon(QPolygonF({QPointF(s / 2, 0.5), QPointF(s - 0.5, s / 2),
                                     QPointF(s / 2, s - 0.5), QPointF(0.5, s / 2)}));
      break;
  }
  return sprite;
}

// Lines are clipped to the map and this much around it before they are
// drawn, pixels: a point far away (a record of 1,000,000 degrees) must not
// hand the painter coordinates beyond its reach.
constexpr double kLineClipMargin = 64;

// The part of the segment from `a` to `b` within `box` (Liang–Barsky); none
// when the segment misses it.
std::optional<QLineF> Clipped(QPointF a, QPointF b, const QRectF& box) {
  // Each point on the segment is a + t·d. Each box edge gives a bound p·t ≤ q. Edges with p < 0
  // raise the entry `enter` and edges with p > 0 lower the exit `leave`. With a = (-100,10), b =
  // (100,10) and left = -64: p = -200, q = -36, t = 0.18, so the line starts at x = -64.
  double enter = 0, leave = 1;
  const QPointF d = b - a;
  const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(),
                       box.bottom() - a.y()};
  for (int k = 0; k < 4; ++k) {
    // A segment parallel to this edge is either wholly outside it (q < 0) or is not limited by it.
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
  }
  // When the entry comes after the exit, no part of the segment lies in the box.
  if (enter > leave) return std::nullopt;
  return QLineF(a + enter * d, a + leave * d);
}

QRectF ClipBox(QSize size) {
  // An 800×600 map gives the box (-64, -64) with size 928×728.
  return QRectF(-kLineClipMargin, -kLineClipMargin, size.width() + 2 * kLineClipMargin,
                size.height() + 2 * kLineClipMargin);
}

// Symbols use a margin, so a point whose centre is just off the map still shows the part of its
// symbol that overlaps it.
bool Inside(QPointF at, QSize size, double margin) {
  return at.x() >= -margin && at.y() >= -margin && at.x() < size.width() + margin &&
         at.y() < size.height() + margin;
}

// The rows of the legend: the files present with points, then the vectors,
// then the red of the points outside when the run found any.
struct LegendRows {
  std::vector<int> files;
  bool vectors = false;
  bool outOfArea = false;
  // Each flag adds one row when set.
  int Count() const { return static_cast<int>(files.size()) + vectors + outOfArea; }
};

LegendRows RowsOf(const MapContent& content) {
  LegendRows rows;
  // Without survey files the legend has no symbol rows.
  if (!content.survey) return rows;
  for (int file = 0; file < static_cast<int>(kSurveyPointFiles.size()); ++file) {
    const PointFile& points = content.survey->points[file];
    if (!points.points.empty()) rows.files.push_back(file);
    // Without results the files are still listed, but nothing can be marked as out of area.
    if (content.results == nullptr) continue;
    // Only point results can set the out-of-area row; vectors never do.
    for (const ResultEntry& entry : content.results->points[file].entries) {
      if (entry.kind == ResultKind::OutOfArea) rows.outOfArea = true;
    }
  }
  rows.vectors = !content.survey->vectors.vectors.empty();
  return rows;
}

// What the colours of the map stand for: ΔH when shown, else the model's N;
// nothing without either.
std::optional<LegendScale> ScaleOf(const MapContent& content) {
  // A shown shift takes precedence over the model's N.
  if (content.shift) return ShiftLegend(*content.shift);
  if (!content.model.grid) return std::nullopt;
  // The model's scale runs from its lowest to its highest N, with contours every
  // kContourStepMetres.
  return LegendScale{QString::fromStdString(content.model.title),
                     {QString::fromUtf8(kLegendHeights)},
                     {content.model.lowest, content.model.highest, kContourStepMetres, 0}};
}

}  // namespace

const PointSymbol& SymbolOf(int file) {
  // `file` must be 0 to 3, the file's place in kSurveyPointFiles.
  return kSymbols[file];
}

const QImage& PointSprite(int file, bool outOfArea) {
  // The table is built on the first call and kept for the program's life: [file][0] uses the
  // file's own fill, [file][1] uses the out-of-area red.
  static const std::array<std::array<QImage, 2>, 4> sprites = [] {
    std::array<std::array<QImage, 2>, 4> made;
    for (int k = 0; k < 4; ++k) {
      made[k][0] = MakeSprite(kSymbols[k], kSymbols[k].fill);
      made[k][1] = MakeSprite(kSymbols[k], kOutOfAreaColour);
    }
    return made;
  }();
  return sprites[file][outOfArea ? 1 : 0];
}

QPoint SymbolCentre(QPointF at) {
  // floor, unlike truncation, sends -0.3 to -1, so points just left of or above the map land on
  // the same pixel grid as the rest.
  return QPoint(static_cast<int>(std::floor(at.x())), static_cast<int>(std::floor(at.y())));
}

void DrawBlank(QPainter& painter, QSize size) {
  painter.fillRect(QRect(QPoint(0, 0), size), kMapBlankColour);
}

ModelLayer DrawMapLayer(const MapContent& content, const MapViewport& view) {
  // This is the same choice that ScaleOf makes, so the colours and the legend describe the same
  // quantity.
  if (content.shift) return DrawShiftLayer(*content.shift, view);
  return DrawModelLayer(content.model, view);
}

void DrawContourLabels(QPainter& painter, const ModelLayer& layer) {
  painter.setFont(MapFont(kContourLabelPixels));
  const QFontMetrics metrics(painter.font());
  for (const ContourLabel& label : layer.labels) {
    const QString text = ContourText(layer.scale, label.level);
    // Moving the baseline down by half of ascent minus descent centres the text on the label's
    // point in both directions.
    const QPointF at = label.at - QPointF(metrics.horizontalAdvance(text) / 2.0,
                                          -(metrics.ascent() - metrics.descent()) / 2.0);
    HaloText(painter, at, text);
  }
}

void DrawNoModel(QPainter& painter, QSize size) {
  // save and restore keep this font and pen from reaching the layers drawn later.
  painter.save();
  painter.setFont(MapFont(kNoModelPixels, true));
  painter.setPen(kNoModelColour);
  painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QString::fromUtf8(kNoModelText));
  painter.restore();
}

void DrawSurvey(QPainter& painter, const MapContent& content, const MapViewport& view) {
  if (!content.survey) return;
  const QSize size = view.Size();
  const SurveyData& survey = *content.survey;
  // A vector's ends are indices into the points of blh.grs; only vectors with HasPosition are
  // followed.
  const PointFile& grs = survey.Of(DataFileId::BlhGrs);
  const QRectF box = ClipBox(size);
  std::vector<QLineF> lines;
  for (const SurveyVector& vector : survey.vectors.vectors) {
    if (!vector.HasPosition()) continue;
    const SurveyPoint& from = grs.points[vector.fromPoint];
    const SurveyPoint& to = grs.points[vector.toPoint];
    // Both ends are converted to pixels and clipped before drawing, so a far-off point cannot
    // produce coordinates the painter cannot take.
    const std::optional<QLineF> line = Clipped(view.ToPixel(from.latitude, from.longitude),
                                               view.ToPixel(to.latitude, to.longitude), box);
    if (line) lines.push_back(*line);
  }
  painter.save();
  painter.setPen(QPen(kVectorColour, 1));
  // All vectors are drawn in one call, with one pen.
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  painter.restore();

  // The 13-pixel diamonds go first, then the triangles, then the 9-pixel squares and circles, so
  // every symbol of a shared point stays visible.
  for (int file : kDrawOrder) {
    const PointFile& points = survey.points[file];
    const int half = kSymbols[file].size / 2;
    for (int32_t k = 0; k < static_cast<int32_t>(points.points.size()); ++k) {
      const SurveyPoint& point = points.points[k];
      const QPointF at = view.ToPixel(point.latitude, point.longitude);
      // Points whose symbol cannot reach the map are skipped.
      if (!Inside(at, size, half + 1)) continue;
      // A 9-pixel sprite has half = 4, so it covers the centre pixel plus 4 pixels on each side.
      painter.drawImage(SymbolCentre(at) - QPoint(half, half),
                        PointSprite(file, content.OutOfArea(file, k)));
    }
  }
}

void DrawSelection(QPainter& painter, const MapContent& content, const MapViewport& view,
                   const MapItem& selected) {
  // There is nothing to mark without survey files or a selection.
  if (!content.survey || selected.kind == MapItem::Kind::None) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(kSelectionColour, kSelectionWidth));
  painter.setBrush(Qt::NoBrush);
  if (selected.kind == MapItem::Kind::Point) {
    const SurveyPoint& point = content.Point(selected.file, selected.index);
    const QPointF at =
        QPointF(SymbolCentre(view.ToPixel(point.latitude, point.longitude))) + QPointF(0.5, 0.5);
    painter.drawEllipse(at, kSelectionRadius, kSelectionRadius);
  } else {
    // `selected.index` must be a valid index into the vectors of deltah.gps.
    const SurveyVector& vector = content.survey->vectors.vectors[selected.index];
    // A vector without a position gets no mark.
    if (vector.HasPosition()) {
      const PointFile& grs = content.survey->Of(DataFileId::BlhGrs);
      const SurveyPoint& from = grs.points[vector.fromPoint];
      const SurveyPoint& to = grs.points[vector.toPoint];
      const std::optional<QLineF> line =
          Clipped(view.ToPixel(from.latitude, from.longitude),
                  view.ToPixel(to.latitude, to.longitude), ClipBox(view.Size()));
      if (line) painter.drawLine(*line);
    }
  }
  painter.restore();
}

QRect LegendRect(const MapContent& content, QSize size) {
  const LegendRows rows = RowsOf(content);
  // What the colours stand for (or "BRAK MODELU"), one row per file.
  const std::optional<LegendScale> scale = ScaleOf(content);
  // Without a scale, a single row holds the "BRAK MODELU" title. For example, with no scale, two
  // files and vectors there are 4 rows, and the height is 16 + 4·kLegendRow.
  const int scaleRows = scale ? LegendScaleRows(*scale) : 1;
  const int height = 2 * kLegendPadding + (scaleRows + rows.Count()) * kLegendRow;
  // The box is anchored at the top right, kLegendMargin from the map's edges.
  return QRect(size.width() - kLegendMargin - kLegendWidth, kLegendMargin, kLegendWidth, height);
}

void DrawLegend(QPainter& painter, const MapContent& content, QSize size) {
  const QRect box = LegendRect(content, size);
  const LegendRows rows = RowsOf(content);
  painter.save();
  painter.setPen(kLegendBorder);
  painter.setBrush(kLegendBackground);
  // The box is shrunk by one pixel, so the 1-pixel border stays inside the legend's rectangle.
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setPen(kLabelColour);
  const int left = box.left() + kLegendPadding;
  const int textWidth = box.width() - 2 * kLegendPadding;
  int y = box.top() + kLegendPadding;
  auto rowRect = [&](int indent) {
    return QRect(left + indent, y, textWidth - indent, kLegendRow);
  };

  painter.setFont(MapFont(kLabelPixels + 1, true));
  const std::optional<LegendScale> scale = ScaleOf(content);
  const QString title = scale ? scale->title : QString::fromUtf8(kNoModelText);
  // The bold title is cut with an ellipsis when it is wider than the legend.
  painter.drawText(rowRect(0), Qt::AlignLeft | Qt::AlignVCenter,
                   painter.fontMetrics().elidedText(title, Qt::ElideRight, textWidth));
  y += kLegendRow;
  painter.setFont(MapFont(kLabelPixels));
  // DrawLegendScale returns the y where the next row starts.
  if (scale) y = DrawLegendScale(painter, *scale, left, y, textWidth);

  const int symbolColumn = 20;
  // The sprite is centred in a 20-pixel column and in its row; the text starts 4 pixels to its
  // right.
  auto symbolRow = [&](const QImage& sprite, const QString& text) {
    painter.drawImage(
        QPoint(left + (symbolColumn - sprite.width()) / 2, y + (kLegendRow - sprite.height()) / 2),
        sprite);
    painter.drawText(rowRect(symbolColumn + 4), Qt::AlignLeft | Qt::AlignVCenter, text);
    y += kLegendRow;
  };
  for (int file : rows.files) {
    // `survey` is set here, because RowsOf lists files only when it exists.
    const std::size_t count = content.survey->points[file].points.size();
    symbolRow(PointSprite(file, false), QStringLiteral("%1 (%2 %3)")
                                            .arg(PointFileName(file))
                                            .arg(count)
                                            .arg(QString::fromUtf8(kLegendPoints)));
  }
  if (rows.vectors) {
    // The vectors' row shows a short line in the vectors' colour instead of a sprite; the label
    // pen is then restored.
    const int middle = y + kLegendRow / 2;
    painter.setPen(QPen(kVectorColour, 1));
    painter.drawLine(left + 2, middle, left + symbolColumn - 2, middle);
    painter.setPen(kLabelColour);
    painter.drawText(rowRect(symbolColumn + 4), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("%1 (%2)")
                         .arg(QString::fromLatin1(DataFileName(DataFileId::DeltahGps)))
                         .arg(CountText(content.survey->vectors.vectors.size(), kLegendVectors[0],
                                        kLegendVectors[1], kLegendVectors[2])));
    y += kLegendRow;
  }
  // The out-of-area sample is the red circle of the first file's symbol.
  if (rows.outOfArea) symbolRow(PointSprite(0, true), QString::fromUtf8(kLegendOutOfArea));
  painter.restore();
}

void DrawMapBase(QPainter& painter, const MapContent& content, const MapViewport& view,
                 const ModelLayer& model) {
  DrawBlank(painter, view.Size());
  painter.drawImage(QPoint(0, 0), model.image);
  // The "BRAK MODELU" text appears only when there is neither a grid nor a shift.
  if (!content.model.grid && !content.shift) DrawNoModel(painter, view.Size());
}

void DrawMapOverlay(QPainter& painter, const MapContent& content, const MapViewport& view,
                    const ModelLayer& model) {
  DrawContourLabels(painter, model);
  DrawGraticule(painter, view);
  DrawSurvey(painter, content, view);
}

void DrawMapTop(QPainter& painter, const MapContent& content, const MapViewport& view,
                const MapItem& selected) {
  DrawSelection(painter, content, view, selected);
  DrawLegend(painter, content, view.Size());
}

void DrawMap(QPainter& painter, const MapContent& content, const MapViewport& view,
             const ModelLayer& model, const MapItem& selected) {
  DrawMapBase(painter, content, view, model);
  DrawMapOverlay(painter, content, view, model);
  DrawMapTop(painter, content, view, selected);
}

QImage RenderMap(const MapContent& content, const MapViewport& view, const MapItem& selected) {
  // The image is not cleared here, because DrawBlank fills all of it first.
  QImage image(view.Size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  DrawMap(painter, content, view, DrawMapLayer(content, view), selected);
  // Painting is ended before the image is returned.
  painter.end();
  return image;
}

}  // namespace qv
