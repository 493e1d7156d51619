// Printing from the editor window, to a PDF file read back with pdftotext.
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "modal_helper.h"
#include "ui/print_layout.h"

namespace qv::test {
namespace {

using EditorPrintTest = EditorTest;

// The output of a poppler tool run on `pdf`.
QString Poppler(const QString& tool, const QStringList& arguments) {
  // Waits with no time limit and returns standard output read as UTF-8. A failed start or a
  // nonzero exit records a failure with the tool's error output, but still returns whatever was
  // read.
  QProcess process;
  process.start(tool, arguments);
  EXPECT_TRUE(process.waitForFinished(-1)) << tool.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The left edge, in points, of the first word of the first page.
double FirstWordLeft(const QString& pdf) {
  // -bbox lists each word with its box as a word element, -f 1 -l 1 keep to the first page, and
  // "-" writes to standard output. The expression takes xMin of the first word. With no match a
  // failure is recorded and the empty capture converts to 0.
  const QString boxes = Poppler("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"")).match(boxes);
  EXPECT_TRUE(match.hasMatch()) << boxes.toStdString();
  return match.captured(1).toDouble();
}

// The printer writes a PDF file instead of going to a device, so the result can be read back.
void PrintTo(QPrinter* printer, const QString& pdf) {
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdf);
}

TEST_F(EditorPrintTest, PrintsTheLinesAsAJobNamedAfterTheFile) {
  WriteBytes("deltah1", QByteArray("Wyniki niwelacji satelitarnej\r\n"
                                   "P1 P2 12.345 \xB3\xF3\xBF\r\n"
                                   "koniec\r\n"));
  EditorWindow* w = Open(Path("deltah1"));
  const QString pdf = Path("wydruk.pdf");
  PrintTo(w->Printer(), pdf);
  // The command must open exactly one print dialog; confirming it writes the PDF.
  RunAnswering({Answer("QPrintDialog", true)}, [w] { w->print(); });
  ASSERT_TRUE(QFile::exists(pdf)) << w->Printer()->outputFormat() << " "
                                  << w->Printer()->outputFileName().toStdString();

  // -layout keeps each printed line on one output line. Blank lines and surrounding spaces are
  // dropped before comparing.
  const QStringList lines =
      Poppler("pdftotext", {"-layout", pdf, "-"}).split('\n', Qt::SkipEmptyParts);
  QStringList trimmed;
  for (const QString& line : lines) {
    if (!line.trimmed().isEmpty()) trimmed << line.trimmed();
  }
  EXPECT_EQ(trimmed, (QStringList{"Wyniki niwelacji satelitarnej", "P1 P2 12.345 łóż", "koniec"}));
  // The PDF's Title must be the file name alone, without its folder.
  const QString info = Poppler("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+deltah1\\n"))))
      << info.toStdString();
  // The shown document is untouched: no change, no undo step, no indent.
  EXPECT_FALSE(w->Modified());
  // No undo step shows that printing did not go through the edited document.
  EXPECT_FALSE(test::TextOf(w)->document()->isUndoAvailable());
  EXPECT_EQ(test::TextOf(w)->document()->firstBlock().blockFormat().leftMargin(), 0.0);
}

TEST_F(EditorPrintTest, LongTextGoesOnOverPagesWithEveryLineOnce) {
  constexpr int kLines = 200;
  QStringList expected;
  for (int i = 1; i <= kLines; ++i)
    expected << QStringLiteral("Linia %1").arg(i, 3, 10, QChar('0'));
  EditorWindow* w = Open(Path("bl"));
  test::TextOf(w)->setPlainText(expected.join('\n'));
  const QString pdf = Path("dlugi.pdf");
  PrintTo(w->Printer(), pdf);
  RunAnswering({Answer("QPrintDialog", true)}, [w] { w->print(); });

  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Poppler("pdfinfo", {pdf}));
  ASSERT_TRUE(pages.hasMatch());
  EXPECT_GE(pages.captured(1).toInt(), 2);
  QStringList printed;
  for (const QString& line : Poppler("pdftotext", {"-layout", pdf, "-"}).split('\n')) {
    // pdftotext marks page breaks with form feeds. Removing them lets lines compare equal, and the
    // list equality proves every line printed once and in order.
    const QString text = line.trimmed().remove(QChar('\f'));
    if (!text.isEmpty()) printed << text;
  }
  EXPECT_EQ(printed, expected);
}

TEST_F(EditorPrintTest, CancelledPrintDialogPrintsNothing) {
  EditorWindow* w = Open(Path("bl"));
  const QString pdf = Path("wydruk.pdf");
  PrintTo(w->Printer(), pdf);
  RunAnswering({Answer("QPrintDialog", false)}, [w] { w->print(); });
  // A cancelled dialog must not create the file.
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(EditorPrintTest, EveryLineIsIndented35Points) {
  // The same text printed with and without the indent: the whole text moves by
  // 35 points, whatever the printer's resolution.
  constexpr double kIndent = 35.0;
  constexpr double kTolerance = 0.5;
  EnsureQtApp();
  // Both modes give different device resolutions, yet the shift in points must stay 35.
  for (QPrinter::PrinterMode mode : {QPrinter::HighResolution, QPrinter::ScreenResolution}) {
    SCOPED_TRACE(mode);
    QTextEdit sheet;
    QPrinter plain(mode);
    PrintTo(&plain, Path("plain.pdf"));
    // The unindented print is the baseline. Subtracting its first-word xMin cancels the page
    // margin, leaving only the indent.
    PrintIndented(&sheet, "abc\ndef", QFont("Courier New", 8), Qt::black, 0.0, &plain);
    QPrinter indented(mode);
    PrintTo(&indented, Path("indented.pdf"));
    PrintIndented(&sheet, "abc\ndef", QFont("Courier New", 8), Qt::black, kIndent, &indented);
    EXPECT_NEAR(FirstWordLeft(Path("indented.pdf")) - FirstWordLeft(Path("plain.pdf")), kIndent,
                kTolerance);
  }
}

TEST(PrintLayout, PointsBecomePrinterUnits) {
  // Points times dpi over 72: at 72 dpi 35 stays 35, at 600 dpi 72 points give 600 units.
  EXPECT_DOUBLE_EQ(PointsToDeviceUnits(35.0, 72), 35.0);
  EXPECT_DOUBLE_EQ(PointsToDeviceUnits(35.0, 1200), 35.0 * 1200 / 72);
  EXPECT_DOUBLE_EQ(PointsToDeviceUnits(72.0, 600), 600.0);
}

}  // namespace
}  // namespace qv::test
