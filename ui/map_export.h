// The map saved as a file: a PNG picture of the map as shown, or an A4 PDF
// page (landscape for a wide map) with the map scaled to the page and
// centred on it, its caption beneath.  Beneath the map stands its caption: the name of the model
// in use and, for one of the national mapping agency's models (or the shift
// between the height systems, made of two of them), the credit that the
// licence of their data asks for wherever the data is shown.  Without a
// model there is no caption.  The PNG is the map's width and its height with
// the caption; sizes are in pixels of the map, the PDF's margin in
// millimetres.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include "ui/map_content.h"
#include "ui/map_viewport.h"

class QFont;
class QPainter;

namespace qv {

// The caption's lines: "Model: …", then the credit when it is due.
QStringList MapCaption(const MapContent& content);
// The font of the caption, and the height of its strip for `lines` in that
// font on `painter`'s device: none for no lines.
QFont CaptionFont();
int CaptionHeight(const QStringList& lines, QPainter& painter);
// The lines in `strip`, white beneath, from its left.
void DrawCaption(QPainter& painter, const QRect& strip, const QStringList& lines);

// `map` (the map's picture) with the caption of `content` beneath it.
QImage PictureWithCaption(const QImage& map, const MapContent& content);

// Write the picture.  Throw Error when the file cannot be written.
void WriteMapPng(const QString& path, const QImage& map, const MapContent& content);
// `title`: the document's title.  The map of `content` in `view`, `selected` marked.
void WriteMapPdf(const QString& path, const QString& title, const MapContent& content,
                 const MapViewport& view, const MapItem& selected);

}  // namespace qv
