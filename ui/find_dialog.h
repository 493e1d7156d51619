// The editor's find dialog: a small modeless window with the search text and
// two buttons, "Znajdź następny" (find the next occurrence) and "Anuluj"
// (close).  The search is always forward and letter case always counts, so
// the dialog offers no other choices.
#pragma once

#include <QDialog>
#include <QTextCursor>

class QLineEdit;
class QPushButton;
class QTextDocument;

namespace qv {

class FindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindDialog(QWidget* parent);

  // The search text as typed.
  QString FindText() const;
  void SetFindText(const QString& text);

 signals:
  // The user asked for the next occurrence of FindText().
  void findNext();

 private:
  QLineEdit* text_;
  QPushButton* findNext_;
};

// The next occurrence of `target` in `document` after `selection` when the
// selection is that text, else from the beginning; letter case counts.  A
// null cursor when there is none or `target` is empty.
QTextCursor FindAfterSelection(const QTextDocument& document, const QTextCursor& selection,
                               const QString& target);

}  // namespace qv
