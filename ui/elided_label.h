// A one-line label of a fixed beginning and a rest that may be long, such as
// " Folder roboczy = " and a folder's path: the rest is shown whole when it
// fits the label's width, otherwise shortened in its middle with an ellipsis
// to the width the label has, again at every change of that width.  Its
// tooltip is the whole rest.  The label asks for no width of its own: it takes
// what its layout gives it.
#pragma once

#include <QLabel>
#include <QString>

class QResizeEvent;
class QShowEvent;

namespace qv {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // beginning: always shown whole; rest: shortened in its middle when needed.
  void SetText(const QString& beginning, const QString& rest);
  // The beginning and the whole rest, as text() shows them when they fit.
  QString FullText() const { return beginning_ + rest_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Shows the text for the label's present width; before the label is first
  // shown it has no width of its own yet, and shows the whole text.
  void Elide();

  QString beginning_;
  QString rest_;
};

}  // namespace qv
