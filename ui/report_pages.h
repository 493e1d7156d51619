// The pages of a printed report laid out before any is painted: paragraphs
// that wrap, lines of label and value, and tables whose rows run on from page
// to page with their title and headings repeated, so that the number of pages
// is known when the first is painted ("strona k z n").  Positions in the
// pixels of the paint device the pages are measured on.
#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace qv {

// A text placed on a page.
struct PlacedText {
  QRectF box;
  QString text;
  QFont font;
  int flags;  // Qt alignment and wrapping
};

struct ReportPage {
  std::vector<PlacedText> texts;
  std::vector<QLineF> rules;  // thin lines under headings
};

// A table to lay out: its title, the headings of its columns and its rows
// (each as many cells as headings, or fewer); `rightAligned[k]` for the
// columns of numbers.
struct ReportTable {
  QString title;
  QStringList headings;
  std::vector<QStringList> rows;
  std::vector<bool> rightAligned;
};

class ReportPager {
 public:
  // Pages of `area` (the printable area) on `device`, the text in `family`.
  ReportPager(QPaintDevice* device, QRectF area, const QString& family, const QString& fixedFamily);

  void Title(const QString& text);
  void Heading(const QString& text);
  void Paragraph(const QString& text);
  // A line kept as written, its blanks too, in a fixed-width font.
  void Preformatted(const QString& text);
  // "label: value" lines, the values in one column.
  void Figures(const std::vector<std::pair<QString, QString>>& figures);
  void Table(const ReportTable& table);
  void Space(double lines);

  std::vector<ReportPage>& Pages() { return pages_; }
  const QRectF& Area() const { return area_; }
  QFont BodyFont() const { return body_; }

 private:
  // Room for `height` more pixels on this page, a new page when there is not.
  void Need(double height);
  void NewPage();
  double Place(const QString& text, const QFont& font, double left, double width, int flags);
  double LineHeight(const QFont& font) const;
  void TableHead(const ReportTable& table, const std::vector<double>& widths, bool continued);

  QPaintDevice* device_;
  QRectF area_;
  QFont title_, heading_, body_, small_, fixed_;
  std::vector<ReportPage> pages_;
  double y_ = 0;  // where the next text goes on the last page
};

}  // namespace qv
