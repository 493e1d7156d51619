/*
 * Lays out the find dialog and wires its buttons: "Find next" emits findNext and Cancel closes the
 * dialog. FindAfterSelection searches forward, starting past a selection that already holds the
 * target and otherwise from the start.
 */
#include "ui/find_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qv {

FindDialog::FindDialog(QWidget* parent)
    : QDialog(parent), text_(new QLineEdit(this)), findNext_(new QPushButton(this)) {
  setWindowTitle(QStringLiteral("Znajdź"));
  // Modeless, so the editor stays usable while the dialog is open.
  setModal(false);

  auto* label = new QLabel(QStringLiteral("Znajdź &co:"), this);
  label->setBuddy(text_);
  findNext_->setText(QStringLiteral("Znajdź &następny"));
  findNext_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);

  auto* fieldRow = new QHBoxLayout;
  fieldRow->addWidget(label);
  fieldRow->addWidget(text_, 1);
  auto* fields = new QVBoxLayout;
  fields->addLayout(fieldRow);
  fields->addStretch(1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(findNext_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(findNext_, &QPushButton::clicked, this, &FindDialog::findNext);
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString FindDialog::FindText() const {
  return text_->text();
}

void FindDialog::SetFindText(const QString& text) {
  text_->setText(text);
}

QTextCursor FindAfterSelection(const QTextDocument& document, const QTextCursor& selection,
                               const QString& target) {
  int start = 0;
  // Only a selection equal to the target moves the start; e.g. "abcd" selected at 10..14 with
  // target "abcd" starts the search at 14, while any other selection starts it at 0.
  if (selection.hasSelection() && selection.selectedText() == target) {
    start = selection.selectionEnd();
  }
  QTextCursor found;
  // An empty target returns the default null cursor without searching.
  if (!target.isEmpty()) {
    found = document.find(target, start, QTextDocument::FindCaseSensitively);
  }
  return found;
}

}  // namespace qv
