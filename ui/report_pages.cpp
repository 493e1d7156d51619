/*
 * Lays out a report as page records of placed texts and rules before anything is painted,
 * measuring each text with font metrics taken on the paint device. Each public call checks for
 * room through Need, records its texts with Place on the last page and moves the shared cursor y_
 * down. NewPage appends a page and puts y_ back at the area's top. Tables are measured first to
 * fix their column widths, then laid out row by row, with the title and headings repeated on every
 * page the rows run onto.
 */
#include "ui/report_pages.h"

#include <QFontMetricsF>
#include <algorithm>

namespace qv {
namespace {

// Point sizes of the report's texts.
constexpr double kReportTitlePoints = 15, kReportHeadingPoints = 11.5, kReportBodyPoints = 9.5,
                 kReportTablePoints = 8.5;
// Blank between two columns of a table, in widths of an "M".
constexpr double kReportColumnGapEms = 1.2;
// The rows of a table that must stand under its title on the same page.
constexpr int kReportRowsWithTitle = 3;
// Appended to a table's title when its head is repeated on a following page.
constexpr QLatin1String kReportContinued(" (cd.)");

QFont ReportFont(const QString& family, double points, bool bold) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace

ReportPager::ReportPager(QPaintDevice* device, QRectF area, const QString& family,
                         const QString& fixedFamily)
    : device_(device),
      area_(area),
      title_(ReportFont(family, kReportTitlePoints, true)),
      heading_(ReportFont(family, kReportHeadingPoints, true)),
      body_(ReportFont(family, kReportBodyPoints, false)),
      small_(ReportFont(family, kReportTablePoints, false)),
      fixed_(ReportFont(fixedFamily, kReportTablePoints, false)) {
  // Opening a page here keeps pages_ non-empty, which Place, TableHead and Table rely on when they
  // write to pages_.back().
  NewPage();
}

double ReportPager::LineHeight(const QFont& font) const {
  return QFontMetricsF(font, device_).lineSpacing();
}

void ReportPager::NewPage() {
  pages_.emplace_back();
  y_ = area_.top();
}

void ReportPager::Need(double height) {
  // The y_ > area_.top() test stops a run of empty pages: a block taller than the whole area is
  // placed on a fresh page anyway and runs past its bottom.
  if (y_ + height > area_.bottom() && y_ > area_.top()) NewPage();
}

double ReportPager::Place(const QString& text, const QFont& font, double left, double width,
                          int flags) {
  // The room runs from the cursor to the area's bottom, but the recorded box keeps the given left
  // and width and takes only the measured height, which is also what the caller adds to y_.
  const QRectF room(left, y_, width, area_.bottom() - y_);
  const QRectF used = QFontMetricsF(font, device_).boundingRect(room, flags, text);
  pages_.back().texts.push_back({QRectF(left, y_, width, used.height()), text, font, flags});
  return used.height();
}

void ReportPager::Title(const QString& text) {
  Need(2 * LineHeight(title_));
  y_ += Place(text, title_, area_.left(), area_.width(), Qt::AlignLeft | Qt::TextWordWrap);
  Space(0.5);
}

void ReportPager::Heading(const QString& text) {
  // A heading keeps a few lines of what follows with it.
  Need(LineHeight(heading_) + 3 * LineHeight(body_));
  // The space comes after the page check, so a heading that opens a new page still starts 0.6 body
  // lines below the top.
  Space(0.6);
  y_ += Place(text, heading_, area_.left(), area_.width(), Qt::AlignLeft | Qt::TextWordWrap);
  Space(0.3);
}

void ReportPager::Paragraph(const QString& text) {
  // Measured with an unbounded height so the whole wrapped paragraph counts; a paragraph that does
  // not fit then moves whole to a new page rather than being split.
  const QRectF room(area_.left(), 0, area_.width(), 1e9);
  const double height =
      QFontMetricsF(body_, device_).boundingRect(room, Qt::TextWordWrap, text).height();
  Need(height);
  y_ += Place(text, body_, area_.left(), area_.width(), Qt::AlignLeft | Qt::TextWordWrap);
  Space(0.3);
}

void ReportPager::Preformatted(const QString& text) {
  // Only one line is asked for, and no space follows, so consecutive preformatted lines stand
  // directly under each other.
  Need(LineHeight(fixed_));
  y_ += Place(text, fixed_, area_.left(), area_.width(), Qt::AlignLeft | Qt::TextWordWrap);
}

void ReportPager::Figures(const std::vector<std::pair<QString, QString>>& figures) {
  const QFontMetricsF metrics(body_, device_);
  double labelWidth = 0;
  for (const auto& [label, value] : figures) {
    // The widest label with its ": " sets where the value column starts, so every value begins at
    // the same x.
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label + QStringLiteral(": ")));
  }
  // Capped at half the area so that long labels wrap instead of crowding the values; an area 600
  // wide caps the label column at 300.
  labelWidth = std::min(labelWidth, area_.width() / 2);
  for (const auto& [label, value] : figures) {
    Need(LineHeight(body_));
    const double a = Place(label + QStringLiteral(":"), body_, area_.left(), labelWidth,
                           Qt::AlignLeft | Qt::TextWordWrap);
    const double b = Place(value, body_, area_.left() + labelWidth, area_.width() - labelWidth,
                           Qt::AlignLeft | Qt::TextWordWrap);
    // Label and value may wrap to different numbers of lines; the taller of the two decides where
    // the next pair starts.
    y_ += std::max(a, b);
  }
  Space(0.3);
}

void ReportPager::TableHead(const ReportTable& table, const std::vector<double>& widths,
                            bool continued) {
  // The title is not wrapped; on a continuation page it carries the suffix.
  y_ += Place(continued ? table.title + kReportContinued : table.title, heading_, area_.left(),
              area_.width(), Qt::AlignLeft);
  const double gap =
      QFontMetricsF(small_, device_).horizontalAdvance(QLatin1Char('M')) * kReportColumnGapEms;
  double x = area_.left();
  QFont bold = small_;
  bold.setBold(true);
  double height = 0;
  // Headings step across by width plus gap, the same steps Table uses for cells, so each heading
  // stands over its column. widths and rightAligned need an entry for every heading.
  for (qsizetype k = 0; k < table.headings.size(); ++k) {
    const int align =
        table.rightAligned[static_cast<std::size_t>(k)] ? Qt::AlignRight : Qt::AlignLeft;
    height = std::max(
        height, Place(table.headings[k], bold, x, widths[static_cast<std::size_t>(k)], align));
    x += widths[static_cast<std::size_t>(k)] + gap;
  }
  y_ += height;
  // The rule ends at the last column's right edge, x minus the one gap added after it.
  pages_.back().rules.push_back(QLineF(area_.left(), y_, x - gap, y_));
}

void ReportPager::Table(const ReportTable& table) {
  const QFontMetricsF metrics(small_, device_);
  QFont bold = small_;
  bold.setBold(true);
  const QFontMetricsF boldMetrics(bold, device_);
  // Each column starts at its bold heading's width and widens to its widest cell. Cells beyond the
  // heading count are ignored, and no column is narrowed to fit the area.
  std::vector<double> widths(static_cast<std::size_t>(table.headings.size()), 0.0);
  for (qsizetype k = 0; k < table.headings.size(); ++k) {
    widths[static_cast<std::size_t>(k)] = boldMetrics.horizontalAdvance(table.headings[k]);
  }
  for (const QStringList& row : table.rows) {
    for (qsizetype k = 0; k < row.size() && k < table.headings.size(); ++k) {
      widths[static_cast<std::size_t>(k)] =
          std::max(widths[static_cast<std::size_t>(k)], metrics.horizontalAdvance(row[k]));
    }
  }
  const double gap = metrics.horizontalAdvance(QLatin1Char('M')) * kReportColumnGapEms;
  const double row = LineHeight(small_);
  // Matches what TableHead uses: one title line in the heading font and one line of bold headings.
  const double head = LineHeight(heading_) + LineHeight(bold);
  Space(0.6);
  // The head and the first rows must fit together, otherwise the whole table starts on a new page;
  // with head 30 and rows 12, 30 + 3 × 12 = 66 pixels must remain.
  Need(head + kReportRowsWithTitle * row);
  TableHead(table, widths, false);
  for (const QStringList& cells : table.rows) {
    // Rows are one line high and never wrapped; a row that does not fit opens a page whose head is
    // repeated with the continued title.
    if (y_ + row > area_.bottom()) {
      NewPage();
      TableHead(table, widths, true);
    }
    double x = area_.left();
    for (qsizetype k = 0; k < cells.size() && k < table.headings.size(); ++k) {
      const std::size_t c = static_cast<std::size_t>(k);
      // Placed directly rather than through Place, since a cell's height is fixed at one row.
      pages_.back().texts.push_back({QRectF(x, y_, widths[c], row), cells[k], small_,
                                     table.rightAligned[c] ? Qt::AlignRight : Qt::AlignLeft});
      x += widths[c] + gap;
    }
    y_ += row;
  }
  Space(0.3);
}

void ReportPager::Space(double lines) {
  // Always measured in body lines, whatever font came before; Space(0.3) adds three tenths of a
  // body line.
  y_ += lines * LineHeight(body_);
}

}  // namespace qv
