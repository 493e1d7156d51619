/*
 * Every box here goes through Run, which builds a box on the stack, sets plain text, widens it to
 * its caption, passes it to KeepAboveEditors and blocks in exec until it is answered. The question
 * functions then fold whatever exec returns onto their own buttons, so callers only ever see Yes,
 * No or Cancel. AskToSaveChanges and AskToSaveInUtf8 add the fixed caption and Polish wording,
 * then pick AskYesNoCancel or AskYesNo.
 */
#include "ui/message_boxes.h"

#include <QGridLayout>
#include <QSpacerItem>

#include "ui/app_title.h"
#include "ui/window_stacking.h"

namespace qv {
namespace {

// Room beside the caption in a title bar: the window's icon and its buttons.
constexpr int kTitleBarReserve = 120;

// A box as narrow as a short text would show its caption cut; a spacer as
// wide as the caption and the title bar's buttons keeps it whole.
void WidenToCaption(QMessageBox& box) {
  // The spacer can only go into a grid layout; with any other layout nothing is added and the box
  // keeps its natural width.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  // Example: a caption 80 pixels wide in the box's font gives 80 + 120 = 200 pixels as the least
  // width.
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarReserve;
  // The spacer sits in a new bottom row spanning every column, with height 0 and a fixed vertical
  // policy, so it sets the least width without moving the existing cells.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& caption,
                                const QString& text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton escape) {
  // The box is a local, so it is destroyed when Run returns, after exec has produced the answer.
  QMessageBox box(icon, caption, text, buttons, parent);
  // Esc reports this button, so each caller passes the button that means no decision.
  box.setEscapeButton(escape);
  // Plain text shows paths and user text literally, even where they look like rich-text markup.
  box.setTextFormat(Qt::PlainText);
  WidenToCaption(box);
  KeepAboveEditors(&box);
  // The cast relies on every button offered here being a standard button.
  int answer = box.exec();
  return static_cast<QMessageBox::StandardButton>(answer);
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text) {
  ShowMessage(parent, ApplicationTitle(), text);
}

void ShowMessage(QWidget* parent, const QString& caption, const QString& text) {
  Run(parent, QMessageBox::NoIcon, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton AskYesNoCancel(QWidget* parent, const QString& caption,
                                           const QString& text) {
  QMessageBox::StandardButton answer =
      Run(parent, QMessageBox::NoIcon, caption, text,
          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
  // Any value other than Yes or No becomes Cancel, so callers need to test only three answers.
  if (answer != QMessageBox::Yes && answer != QMessageBox::No) return QMessageBox::Cancel;
  return answer;
}

QMessageBox::StandardButton AskYesNo(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::StandardButton answer = Run(parent, QMessageBox::NoIcon, caption, text,
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  // Everything but Yes, including Esc, comes back as No.
  return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

QMessageBox::StandardButton AskToSaveChanges(QWidget* parent, bool mayCancel) {
  const QString caption = QStringLiteral("Kelvra");
  const QString question = QStringLiteral("Czy zapisać zmiany ?");
  return mayCancel ? AskYesNoCancel(parent, caption, question)
                   : AskYesNo(parent, caption, question);
}

bool AskToSaveInUtf8(QWidget* parent, const QString& character) {
  // The character fills %1 as given; the box shows it as plain text.
  const QString question = QStringLiteral(
                               "Znaku „%1” nie można zapisać w kodowaniu Windows-1250.\n"
                               "Zapisać plik w kodowaniu UTF-8?\n"
                               "(Nie: powrót do tekstu, nic nie zostaje zapisane.)")
                               .arg(character);
  return AskYesNo(parent, QStringLiteral("Kelvra"), question) == QMessageBox::Yes;
}

void ShowInformation(QWidget* parent, const QString& text) {
  // The caption here is fixed text, not the application title used by ShowMessage and ShowError.
  Run(parent, QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
      QMessageBox::Ok);
}

void ShowError(QWidget* parent, const QString& text) {
  Run(parent, QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace qv
