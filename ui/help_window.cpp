#include "ui/help_window.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QString>
#include <QTextCursor>
#include <QVBoxLayout>

#include "ui/help_text.h"
#include "ui/window_stacking.h"

namespace qv {
namespace {

const QColor kAqua(0, 255, 255);
constexpr int kFontPixelHeight = 11;

// The help text as one document, a line break between lines, so that every
// line of the text is one block of the text box.
QString JoinedHelpText(const HelpModel& model) {
  QString text;
  bool first = true;
  for (const std::string& line : HelpTextLines(model)) {
    if (!first) text += QLatin1Char('\n');
    first = false;
    text += QString::fromStdString(line);
  }
  return text;
}

}  // namespace

HelpWindow::HelpWindow(const HelpModel& model)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Pomoc"));

  text_->setObjectName(QStringLiteral("HelpText"));
  QPalette palette = text_->palette();
  palette.setColor(QPalette::Base, kAqua);
  palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
  text_->setPalette(palette);
  // Courier New where the desktop has it; otherwise the nearest monospaced face
  // (fontconfig maps the name to a metric-compatible one when installed).
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(kFontPixelHeight);
  text_->setFont(font);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  text_->setPlainText(JoinedHelpText(model));
  text_->moveCursor(QTextCursor::Start);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);

  setFixedSize(kClientWidth, kClientHeight);
  move(kLeft, kTop);
  KeepAboveEditors(this);
}

void OpenHelpWindow(const HelpModel& model) {
  auto* window = new HelpWindow(model);
  window->show();
  window->Text()->verticalScrollBar()->setValue(0);
}

}  // namespace qv
