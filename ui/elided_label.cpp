/*
 * Shows a fixed beginning, followed by the rest shortened in its middle to fit the label's width.
 * The text is recomputed on every new text, resize and show, and the tooltip holds the rest in
 * full.
 */
#include "ui/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSizePolicy>
#include <algorithm>

namespace qv {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // No width from the text: the window may be narrower than a long path.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::SetText(const QString& beginning, const QString& rest) {
  beginning_ = beginning;
  rest_ = rest;
  setToolTip(rest_);
  Elide();
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::showEvent(QShowEvent* event) {
  QLabel::showEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  // A hidden label has no settled width yet, so it keeps the full text until it is shown.
  if (!isVisible()) {
    setText(FullText());
    return;
  }
  const QFontMetrics metrics(font());
  const int room = contentsRect().width() - 2 * margin() - metrics.horizontalAdvance(beginning_);
  // When the beginning alone is wider than the label, the room is clamped to zero.
  setText(beginning_ + metrics.elidedText(rest_, Qt::ElideMiddle, std::max(room, 0)));
}

}  // namespace qv
