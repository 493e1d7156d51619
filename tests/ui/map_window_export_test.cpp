// The map's picture saved with its caption: the model's name on every
// picture of a model, the credit of an official model beside it, on the PNG
// beneath the map as shown and in the text of the PDF; the PDF's map centred
// on its page.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <optional>
#include <string>

#include "../compute/run_fixture.h"
#include "../compute/work_folder.h"
#include "map_window_fixture.h"

namespace qv {
namespace {

using test::Lines;
using test::MapWindowTest;

const char* const kCreditWords = "© Główny Urząd Geodezji i Kartografii";

// What a poppler tool writes, or nothing when it cannot be run.
std::optional<QByteArray> PopplerRun(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    return std::nullopt;
  }
  return process.readAllStandardOutput();
}

bool Inked(QRgb pixel) {
  return qRed(pixel) < 250 || qGreen(pixel) < 250 || qBlue(pixel) < 250;
}

// The rows of `image` from `top` down that hold a pixel that is not white.
int LowestInkedRow(const QImage& image, int top) {
  int lowest = -1;
  for (int y = top; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (Inked(image.pixel(x, y))) {
        lowest = y;
        break;
      }
    }
  }
  return lowest;
}

// The map on the page: the rows and columns with a long unbroken run of
// pixels not white (the caption's letters and words leave gaps, and its
// strip is short).
QRect MapBoxOnPage(const QImage& image) {
  constexpr int kLongRun = 100;  // pixels
  auto longRun = [&](int count, auto inked) {
    int run = 0;
    for (int k = 0; k < count; ++k) {
      run = inked(k) ? run + 1 : 0;
      if (run > kLongRun) return true;
    }
    return false;
  };
  int left = image.width(), right = -1, top = image.height(), bottom = -1;
  for (int y = 0; y < image.height(); ++y) {
    if (!longRun(image.width(), [&](int x) { return Inked(image.pixel(x, y)); })) continue;
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  for (int x = 0; x < image.width(); ++x) {
    if (!longRun(image.height(), [&](int y) { return Inked(image.pixel(x, y)); })) continue;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST_F(MapWindowTest, SavedPicturesNameTheModelAndCreditAnOfficialOne) {
  folder_.WriteModel(test::Plane);
  test::CopyOfficialModel(test::kGeoid2021, folder_.path());
  folder_.Write("bl", Lines({"WARSZAWA 52 13 47 21 0 42", "POZNAN 52 24 30 16 56 3"}));
  struct ExportCase {
    std::string model;
    const char* name;  // the start of the model's name
    bool credit;
  };
  const ExportCase cases[] = {
      {test::kGeoid2021, "PL-geoid2021", true},
      {"quavelor_5021RM.bin", "quavelor_5021RM", false},
  };
  int stripOfficial = 0;
  QImage official;
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(c.model);
    auto window = Open(c.model);
    const QImage map = window->Map()->Picture().convertToFormat(QImage::Format_ARGB32);
    const QString png = QString::fromStdString(folder_ / "mapa.png");
    window->SavePicture(png);
    const QImage saved = QImage(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(saved.width(), map.width());
    ASSERT_GT(saved.height(), map.height());
    // The map as shown, the caption beneath it, drawn.
    EXPECT_EQ(saved.copy(0, 0, map.width(), map.height()), map);
    EXPECT_GT(LowestInkedRow(saved, map.height()), map.height());
    const int strip = saved.height() - map.height();
    if (c.credit) {
      stripOfficial = strip;
      official = saved;
    } else {
      // The official model's caption has the credit's line besides the name:
      // a taller strip, inked below where this one ends.
      ASSERT_GT(stripOfficial, strip);
      EXPECT_GT(LowestInkedRow(official, official.height() - stripOfficial + strip),
                official.height() - stripOfficial + strip);
    }

    const QString pdf = QString::fromStdString(folder_ / "mapa.pdf");
    window->SavePicture(pdf);
    const std::optional<QByteArray> text = PopplerRun(QStringLiteral("pdftotext"), {pdf, "-"});
    if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is not at hand";
    const QString words = QString::fromUtf8(*text);
    EXPECT_TRUE(words.contains(QStringLiteral("Model: ") + QString::fromUtf8(c.name)))
        << words.toStdString();
    EXPECT_EQ(words.contains(QString::fromUtf8(kCreditWords)), c.credit) << words.toStdString();

    // At 72 dots per inch a pixel is a point: the map in the middle of the
    // page, as large as the page's 10 mm margins allow, its caption beneath.
    const QString page = QString::fromStdString(folder_ / "strona");
    if (!PopplerRun(QStringLiteral("pdftoppm"), {"-r", "72", "-png", "-singlefile", pdf, page})) {
      GTEST_SKIP() << "pdftoppm (poppler-utils) is not at hand";
    }
    const QImage drawn =
        QImage(page + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(drawn.isNull());
    const QRect box = MapBoxOnPage(drawn);
    ASSERT_TRUE(box.isValid());
    EXPECT_GT(LowestInkedRow(drawn, box.bottom() + 1), box.bottom());
    const int left = box.left(), right = drawn.width() - 1 - box.right();
    const int top = box.top(), bottom = drawn.height() - 1 - box.bottom();
    EXPECT_NEAR(left, right, 3) << left << " " << right;
    EXPECT_NEAR(top, bottom, 3) << top << " " << bottom;
    EXPECT_LE(std::min(left, top), 10 / 25.4 * 72 + 30) << left << " " << top;
  }
}

}  // namespace
}  // namespace qv
