// How the map window draws: the blank, the layer of colours (the model's N,
// or the shift between the height systems when shown) with its contour
// labels, the graticule with its degree labels, the vectors of deltah.gps as
// lines, the points of every file with its own symbol and colour (red where
// the last run found them outside the model's area), the item selected, the
// legend (the layer's name, its colours in metres, the symbol of every file)
// and "BRAK MODELU" without a model or a shift to show.  The window and the picture it saves are
// drawn by the same code.  Sizes and positions in pixels of the map.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include "ui/map_content.h"
#include "ui/map_graticule.h"
#include "ui/map_model_layer.h"
#include "ui/map_viewport.h"

namespace qv {

// The symbol of the points of a file.
struct PointSymbol {
  enum class Shape { Circle, Square, Triangle, Diamond };
  Shape shape;
  QColor fill;
  int size;  // pixels across, odd: the symbol is centred on a pixel
};

// By the place of the file in kSurveyPointFiles.
const PointSymbol& SymbolOf(int file);
// The fill of a point that the last run found outside the model's area.
inline const QColor kOutOfAreaColour{230, 0, 0};
inline const QColor kVectorColour{50, 50, 60};
inline const QColor kSelectionColour{255, 0, 255};
// The text shown without a model.
inline constexpr const char* kNoModelText = "BRAK MODELU";

// The picture of a point of `file`: its symbol, filled red when outside.
const QImage& PointSprite(int file, bool outOfArea);
// The pixel on which a point at map position `at` is centred.
QPoint SymbolCentre(QPointF at);

// The layer of colours of `content` for `view`: ΔH when shown, else N.
ModelLayer DrawMapLayer(const MapContent& content, const MapViewport& view);

// The layers, bottom to top (the graticule in map_graticule.h).
void DrawBlank(QPainter& painter, QSize size);
void DrawContourLabels(QPainter& painter, const ModelLayer& layer);
void DrawNoModel(QPainter& painter, QSize size);
// The vectors, then the points, files drawn so that the smaller symbols lie on top.
void DrawSurvey(QPainter& painter, const MapContent& content, const MapViewport& view);
void DrawSelection(QPainter& painter, const MapContent& content, const MapViewport& view,
                   const MapItem& selected);
// Where the legend stands on a map of `size`, and the legend.
QRect LegendRect(const MapContent& content, QSize size);
void DrawLegend(QPainter& painter, const MapContent& content, QSize size);

// The map in three parts, bottom to top, that a window may keep apart: the
// blank, the colours (the layer given, made by DrawMapLayer for `view`) and
// "BRAK MODELU" without them; the contour labels, the graticule, the
// vectors and the points; the item selected and the legend.
void DrawMapBase(QPainter& painter, const MapContent& content, const MapViewport& view,
                 const ModelLayer& model);
void DrawMapOverlay(QPainter& painter, const MapContent& content, const MapViewport& view,
                    const ModelLayer& model);
void DrawMapTop(QPainter& painter, const MapContent& content, const MapViewport& view,
                const MapItem& selected);

// The whole map of `content` in `view` on `painter`: the three parts.
void DrawMap(QPainter& painter, const MapContent& content, const MapViewport& view,
             const ModelLayer& model, const MapItem& selected);
// The same as a picture of the view's size.
QImage RenderMap(const MapContent& content, const MapViewport& view, const MapItem& selected = {});

}  // namespace qv
