#include "ui/map_export.h"

#include <QFont>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

#include "platform/error.h"
#include "ui/map_drawing.h"

namespace qv {
namespace {

// The PDF page: its resolution, dots per inch, and its margin, millimetres.
constexpr int kPdfResolution = 300;
constexpr double kPdfMarginMillimetres = 10;
// The caption: its type size, points, and its padding and the gap above it,
// in its font's line heights.
constexpr double kCaptionPoints = 9;
constexpr double kCaptionPadding = 0.3;
constexpr double kCaptionLetterSpacing = 0.05;  // pixels, too little to see
const QColor kCaptionBackground(255, 255, 255);
const QColor kCaptionText(40, 40, 40);

const char* const kModelLine = "Model: %1";
const char* const kCredit =
    "Dane modelu: © Główny Urząd Geodezji i Kartografii (licencja CC BY 4.0)";
const char* const kCannotSave = "Nie można zapisać pliku \"%1\"";

Error CannotSave(const QString& path, const QString& why = {}) {
  QString text = QString::fromUtf8(kCannotSave).arg(path);
  if (!why.isEmpty()) text += QStringLiteral(" (%1)").arg(why);
  return Error(text.toStdString(), path.toStdString());
}

int Padding(const QFontMetrics& metrics) {
  return static_cast<int>(metrics.height() * kCaptionPadding + 0.5);
}

}  // namespace

QStringList MapCaption(const MapContent& content) {
  QStringList lines;
  if (!content.model.grid) return lines;
  lines << QString::fromUtf8(kModelLine).arg(QString::fromStdString(content.model.title));
  if (content.model.official || content.shift) lines << QString::fromUtf8(kCredit);
  return lines;
}

QFont CaptionFont() {
  QFont font;
  font.setPointSizeF(kCaptionPoints);
  // A spacing of its own keeps the letters apart: no ligatures, so that the
  // PDF's words are found and copied as written.
  font.setLetterSpacing(QFont::AbsoluteSpacing, kCaptionLetterSpacing);
  return font;
}

int CaptionHeight(const QStringList& lines, QPainter& painter) {
  if (lines.isEmpty()) return 0;
  painter.save();
  painter.setFont(CaptionFont());
  const QFontMetrics metrics = painter.fontMetrics();
  painter.restore();
  return static_cast<int>(lines.size()) * metrics.height() + 2 * Padding(metrics);
}

void DrawCaption(QPainter& painter, const QRect& strip, const QStringList& lines) {
  if (lines.isEmpty()) return;
  painter.save();
  painter.fillRect(strip, kCaptionBackground);
  painter.setFont(CaptionFont());
  painter.setPen(kCaptionText);
  const QFontMetrics metrics = painter.fontMetrics();
  const int padding = Padding(metrics);
  int y = strip.top() + padding;
  for (const QString& line : lines) {
    painter.drawText(
        QRect(strip.left() + padding, y, strip.width() - 2 * padding, metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(line, Qt::ElideRight, strip.width() - 2 * padding));
    y += metrics.height();
  }
  painter.restore();
}

QImage PictureWithCaption(const QImage& map, const MapContent& content) {
  const QStringList lines = MapCaption(content);
  if (lines.isEmpty()) return map;
  // Measured on a picture like the one drawn, so that its resolution is the same.
  QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter measure(&probe);
  const int strip = CaptionHeight(lines, measure);
  measure.end();
  QImage picture(map.width(), map.height() + strip, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&picture);
  painter.drawImage(QPoint(0, 0), map);
  DrawCaption(painter, QRect(0, map.height(), map.width(), strip), lines);
  return picture;
}

void WriteMapPng(const QString& path, const QImage& map, const MapContent& content) {
  QImageWriter writer(path, "png");
  if (!writer.write(PictureWithCaption(map, content))) throw CannotSave(path, writer.errorString());
}

void WriteMapPdf(const QString& path, const QString& title, const MapContent& content,
                 const MapViewport& view, const MapItem& selected) {
  const QSize size = view.Size();
  QPdfWriter writer(path);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Quavelor_5021RM"));
  writer.setResolution(kPdfResolution);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageOrientation(size.width() >= size.height() ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
  writer.setPageMargins(QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                  kPdfMarginMillimetres, kPdfMarginMillimetres),
                        QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&writer)) throw CannotSave(path);
  // The map as large as the page allows with room for its caption beneath
  // it, and in the page's middle; the painter's origin is the corner of the
  // printable area.
  const QStringList lines = MapCaption(content);
  const int caption = CaptionHeight(lines, painter);
  const QRect page = painter.viewport();
  const double scale = std::min(static_cast<double>(page.width()) / size.width(),
                                static_cast<double>(page.height() - 2 * caption) / size.height());
  const double width = size.width() * scale;
  const double height = size.height() * scale;
  const QPointF corner((page.width() - width) / 2, (page.height() - height) / 2);
  const QRect strip(static_cast<int>(corner.x()), static_cast<int>(corner.y() + height),
                    static_cast<int>(width), caption);
  // The map's own pixels, scaled; text and symbols stay drawings, the
  // model's colours a picture.
  painter.save();
  painter.translate(corner);
  painter.scale(scale, scale);
  painter.setClipRect(QRect(QPoint(0, 0), size));
  const ModelLayer model = DrawMapLayer(content, view);
  DrawMap(painter, content, view, model, selected);
  painter.restore();
  DrawCaption(painter, strip, lines);
  if (!painter.end()) throw CannotSave(path);
}

}  // namespace qv
