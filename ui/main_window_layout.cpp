/*
 * Gives the main window's controls their colours and fonts. ApplyLook turns each Look into a font
 * and a palette change, through ArialFont, SetBackground and SetTextColour, and GrowToText widens
 * a control whose text needs more room than its laid-out box.
 */
#include "ui/main_window_layout.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace qv {

QColor AquaColour() {
  return QColor(0, 255, 255);
}

QColor NavyColour() {
  return QColor(0, 0, 128);
}

// The face comes first and Arial and Liberation Sans follow, so a desktop without the face still
// sets the text in a near font; setPixelSize keeps the size in pixels whatever the screen's
// resolution.
QFont ArialFont(int pixels, bool bold, const QString& face) {
  QFont font;
  font.setFamilies({face, QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  // Without auto-fill, a plain widget such as a label does not paint its palette's Window colour,
  // and the background would not show.
  widget->setAutoFillBackground(true);
}

// Both roles are set so that labels (WindowText) and buttons or check boxes (ButtonText) take the
// colour alike.
void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

// Only widens and keeps the height: a box of width 91 whose text needs 97 becomes 97 wide, and one
// whose text needs 80 stays 91.
void GrowToText(QWidget* widget) {
  const int needed = widget->sizeHint().width();
  if (needed > widget->width()) widget->resize(needed, widget->height());
}

QColor ButtonFace() {
  return QGuiApplication::palette().color(QPalette::Button);
}

void ApplyLook(QWidget* widget, Look look, const QColor& highlight) {
  switch (look) {
    case Look::Title:
      widget->setFont(ArialFont(19, true, QStringLiteral("Arial Black")));
      SetBackground(widget, AquaColour());
      break;
    case Look::Navy:
      widget->setFont(ArialFont(13, false));
      SetTextColour(widget, NavyColour());
      break;
    // Only this look takes the caller's colour; Highlighted and White change the background and
    // leave the font as it was.
    case Look::Highlighted:
      SetBackground(widget, highlight);
      break;
    case Look::White:
      SetBackground(widget, Qt::white);
      break;
    case Look::Task:
      widget->setFont(ArialFont(12, true));
      break;
  }
}

}  // namespace qv
