/*
 * Builds the job's PDF report in two passes. LayOutReport feeds the title block, method,
 * adjustment results, sections, tables and file list into a ReportPager, which turns them into
 * pages of placed texts and rules. PaintReport then paints those pages on a QPdfWriter, numbers
 * each page in a footer, and appends a sketch page when the folder holds the point file.
 * WriteJobReport fixes the order: open a QSaveFile, configure the writer, begin the painter, lay
 * out, paint, end the painter, and commit last. Any failed step throws Error carrying the path.
 */
#include "ui/job_report.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "compute/survey_io/adjustment_layout.h"
#include "compute/survey_io/data_file.h"
#include "model/model_catalogue.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/program_version.h"
#include "ui/job_sketch.h"
#include "ui/qt_text.h"
#include "ui/report_pages.h"

namespace qv {
namespace {

// With 300 dots per inch, the 18 mm margin is 18 / 25.4 × 300 ≈ 213 dots.
constexpr int kReportResolution = 300;  // dots per inch of the page's coordinates
constexpr double kReportMarginMillimetres = 18;
constexpr const char* kReportFontFamily = "Liberation Sans";
constexpr const char* kReportFixedFontFamily = "Liberation Mono";
constexpr double kReportFooterPoints = 8;

constexpr const char* kReportTitle = "Raport wyrównania sieci niwelacji satelitarnej";
constexpr const char* kReportCredit = "© Główny Urząd Geodezji i Kartografii, CC BY 4.0";
constexpr const char* kReportPageOf = "strona %1 z %2";

// How the normal heights come from the vectors and how they are adjusted.
constexpr const char* kMethodVectors =
    "Przewyższenia normalne dH(norm) wektorów GNSS obliczono (zadanie 4) z przewyższeń "
    "elipsoidalnych pliku DELTAH.gps i odstępów N quasi-geoidy od elipsoidy z modelu w punktach "
    "pliku BLH.grs: dH(norm) = dh − (N(NrJ) − N(NrI)).";
constexpr const char* kMethodAdjustment =
    "Wysokości normalne wyrównano metodą najmniejszych kwadratów (zadanie 5). Obserwacją jest "
    "dH(norm) = H(NrJ) − H(NrI) z wagą p = 1/(1/w); reper bez błędu średniego jest stały, reper "
    "z błędem średnim m wchodzi jako obserwacja wysokości z 1/w = m². Błąd średni typowej "
    "obserwacji a priori m0 = 1. Wariancję resztową sprawdza dwustronny test chi2 na poziomie "
    "95 %: gdy test ją przyjmuje, błędy średnie wysokości mH = sqrt(Qii), gdy odrzuca, "
    "mH = m0 a posteriori · sqrt(Qii). Poprawki znormalizowane w = v / sqrt(Qvv) o wartości "
    "|w| > 3 oznaczono ***, obserwacje niekontrolowane przez inne ---.";
constexpr const char* kMethodConversion =
    "Wysokości reperów podane w drugim układzie wysokości zamieniono na układ modelu różnicą "
    "dH modeli PL-geoid2011 (tabela zamiany poniżej).";
constexpr const char* kReportFilesHeading = "Pliki zadania";
constexpr const char* kSketchHeading = "Szkic sieci";
constexpr double kSketchHeadingPoints = 11.5;
constexpr double kSketchAspect = 1.3;  // height to width of the sketch, at most
constexpr const char* kReportRemarks = "uwagi";

// Whether the heading names one of the agency's official models.
bool ReportNamesOfficialModel(const JobRecord& record) {
  for (const std::string& line : record.heading) {
    for (const KnownModel& model : kKnownModels) {
      if (model.year > 0 && line.find(ModelTitle(model)) != std::string::npos) return true;
    }
  }
  return false;
}

// The section title is compared as it stands, while the constant is trimmed of surrounding white
// space. A match adds the conversion paragraph to the method.
bool ReportNamesConversion(const JobRecord& record) {
  for (const JobSection& section : record.sections) {
    if (Utf8(section.title) == Utf8(std::string(kConversionTitle)).trimmed()) return true;
  }
  return false;
}

// A table of hn.wyr as the report shows it: the remark as a last column
// when a row has one.
ReportTable ReportTableOf(const JobTable& table) {
  ReportTable shown;
  shown.title = Utf8(table.title);
  for (const std::string& heading : table.headings) shown.headings << Utf8(heading);
  // A remark column appears only when at least one row has a remark. Every row then gets that
  // column, empty where its remark is empty.
  bool remarks = false;
  for (const JobTable::Row& row : table.rows) remarks = remarks || !row.remark.empty();
  if (remarks) shown.headings << QString::fromUtf8(kReportRemarks);
  for (const JobTable::Row& row : table.rows) {
    QStringList cells;
    for (const std::string& cell : row.cells) cells << Utf8(cell);
    if (remarks) {
      while (cells.size() < static_cast<qsizetype>(table.headings.size())) cells << QString();
      cells << Utf8(row.remark);
    }
    shown.rows.push_back(cells);
  }
  // Names are the first column, and both ends of a vector the first two.
  const std::size_t names = table.headings.size() > 1 && table.headings[1] == kToHeading ? 2 : 1;
  for (qsizetype k = 0; k < shown.headings.size(); ++k) {
    const auto column = static_cast<std::size_t>(k);
    // The remark column is last whenever it exists, so it is excluded from right alignment.
    shown.rightAligned.push_back(column >= names && !(remarks && k == shown.headings.size() - 1));
  }
  return shown;
}

// The order of the pager calls is the order on paper: title block, heading lines, credit, method,
// adjustment, sections, tables, then files.
void LayOutReport(const JobFacts& facts, ReportPager& pager) {
  const JobRecord& record = facts.record;
  pager.Title(QString::fromUtf8(kReportTitle));
  std::vector<std::pair<QString, QString>> block = {
      {QStringLiteral("Folder roboczy"), Utf8(facts.workFolder)},
      {QStringLiteral("Obliczenie (zapis HN.wyr)"), Utf8(facts.report.written)},
      {QStringLiteral("Program"), QStringLiteral("Quavelor_5021RM " QV_PROGRAM_VERSION)}};
  pager.Figures(block);
  for (const std::string& line : record.heading) pager.Paragraph(Utf8(line).trimmed());
  if (ReportNamesOfficialModel(record)) pager.Paragraph(QString::fromUtf8(kReportCredit));

  pager.Heading(QStringLiteral("Metoda"));
  pager.Paragraph(QString::fromUtf8(kMethodVectors));
  pager.Paragraph(QString::fromUtf8(kMethodAdjustment));
  if (ReportNamesConversion(record)) pager.Paragraph(QString::fromUtf8(kMethodConversion));

  pager.Heading(QStringLiteral("Wyrównanie"));
  // A failure is printed after the trimmed kFailed prefix. The summary, sections and tables still
  // follow from whatever the record holds.
  if (record.failure) pager.Paragraph(Utf8(std::string(kFailed)).trimmed() + Utf8(*record.failure));
  std::vector<std::pair<QString, QString>> summary;
  for (const JobFigure& figure : record.summary)
    summary.emplace_back(Utf8(figure.label), Utf8(figure.value));
  // An empty summary is skipped, so a record without figures prints no empty block.
  if (!summary.empty()) pager.Figures(summary);
  for (const JobSection& section : record.sections) {
    pager.Heading(Utf8(section.title));
    for (const std::string& line : section.lines) pager.Preformatted(Utf8(line));
    // A gap of 0.3, in the pager's own units, separates each section from what follows.
    pager.Space(0.3);
  }
  for (const JobTable& table : record.tables) pager.Table(ReportTableOf(table));

  pager.Heading(QString::fromUtf8(kReportFilesHeading));
  std::vector<std::pair<QString, QString>> files;
  for (const JobFile& file : facts.inputs) files.emplace_back(Utf8(file.name), Utf8(file.written));
  // hn.wyr's own entry closes the list, after every input file.
  files.emplace_back(Utf8(facts.report.name), Utf8(facts.report.written));
  pager.Figures(files);
}

// Paints the pages in order, calling newPage before each page but the first, and then the optional
// sketch page.
void PaintReport(QPainter& painter, const std::vector<ReportPage>& pages, const QRectF& area,
                 QPdfWriter& writer, const JobFacts& facts, const MapModel* model) {
  QFont footer(QString::fromLatin1(kReportFontFamily));
  footer.setPointSizeF(kReportFooterPoints);
  // The sketch page is counted from the point file's presence alone. The total in every footer
  // therefore includes it: for example, 3 text pages plus the sketch give "strona k z 4".
  const bool sketch = FileExistsInFolder(facts.workFolder, DataFileName(DataFileId::BlhGrs));
  const int count = static_cast<int>(pages.size()) + (sketch ? 1 : 0);
  const auto pageFooter = [&](int k) {
    painter.setFont(footer);
    painter.setPen(Qt::black);
    // The footer box spans from the bottom of the text area to the bottom of the viewport, which
    // is the strip WriteJobReport keeps free. The page number sits at its bottom right.
    const QRectF foot(area.left(), area.bottom(), area.width(),
                      painter.viewport().height() - area.bottom());
    painter.drawText(foot, Qt::AlignRight | Qt::AlignBottom,
                     QString::fromUtf8(kReportPageOf).arg(k + 1).arg(count));
  };
  for (int k = 0; k < static_cast<int>(pages.size()); ++k) {
    if (k > 0) writer.newPage();
    const ReportPage& page = pages[static_cast<std::size_t>(k)];
    for (const PlacedText& text : page.texts) {
      // Each placed text carries its own font, box and flags from the pager, so painting needs no
      // measuring.
      painter.setFont(text.font);
      painter.drawText(text.box, text.flags, text.text);
    }
    painter.setPen(QPen(Qt::black, 1));
    for (const QLineF& rule : page.rules) painter.drawLine(rule);
    pageFooter(k);
  }
  if (!sketch) return;
  // The sketch of the network on a page of its own, the last.
  writer.newPage();
  QFont heading(QString::fromLatin1(kReportFontFamily));
  heading.setPointSizeF(kSketchHeadingPoints);
  heading.setBold(true);
  painter.setFont(heading);
  // The heading takes 1.5 line spacings measured on the writer's device, and the sketch's room
  // starts below that.
  const double headingHeight = QFontMetricsF(heading, &writer).lineSpacing() * 1.5;
  painter.drawText(QRectF(area.left(), area.top(), area.width(), headingHeight),
                   Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(kSketchHeading));
  const QRectF room(area.left(), area.top() + headingHeight, area.width(),
                    area.height() - headingHeight);
  // The sketch is at most 1.3 times as high as it is wide. For example, a room 2800 wide and 2900
  // high gives a height of 2900, because the aspect limit of 3640 is larger.
  const double height = std::min(room.height(), room.width() * kSketchAspect);
  DrawJobSketch(painter, QRectF(room.left(), room.top(), room.width(), height), facts, model);
  // The sketch page is the last, so its footer reads count of count.
  pageFooter(count - 1);
}

}  // namespace

void WriteJobReport(const JobFacts& facts, const std::string& path, const MapModel* model) {
  const QString target = Utf8(path);
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) {
    throw Error("Nie można zapisać pliku (" + file.errorString().toStdString() + ")", path);
  }
  {
    // The writer and painter live in this block, so both are destroyed before the file is
    // committed.
    QPdfWriter writer(&file);
    writer.setTitle(QString::fromUtf8(kReportTitle));
    writer.setCreator(QStringLiteral("Quavelor_5021RM " QV_PROGRAM_VERSION));
    writer.setResolution(kReportResolution);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(kReportMarginMillimetres, kReportMarginMillimetres,
                                    kReportMarginMillimetres, kReportMarginMillimetres),
                          QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer)) throw Error("Nie można utworzyć dokumentu PDF", path);
    // The footer's line below the text.
    const QRect page = painter.viewport();
    // The text area is the top 96 % of the page. On A4 with 18 mm margins the viewport is about
    // 3083 dots high, giving an area about 2959 high and about 123 dots for the footer.
    const QRectF area(0, 0, page.width(), page.height() * 0.96);
    ReportPager pager(&writer, area, QString::fromLatin1(kReportFontFamily),
                      QString::fromLatin1(kReportFixedFontFamily));
    // Layout comes first because PaintReport needs the final page count for every footer.
    LayOutReport(facts, pager);
    PaintReport(painter, pager.Pages(), area, writer, facts, model);
    // Throwing here skips commit. The QSaveFile then discards its temporary file, and any existing
    // file at path stays as it was.
    if (!painter.end()) throw Error("Nie można zapisać dokumentu PDF", path);
  }
  if (!file.commit()) {
    throw Error("Nie można zapisać pliku (" + file.errorString().toStdString() + ")", path);
  }
}

}  // namespace qv
