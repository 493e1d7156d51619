// The map window's layer of the shift between the two height systems, on the
// official PL-geoid2011 pair: switched on, ΔH colours Poland in place of N
// and the sea and the land beyond stay blank; switched off, N comes back as
// it was; the legend names ΔH with its unit and range, the status line tells
// the cursor's ΔH, and the contour labels stand on lines of their own
// centimetre.  The pair is read only when the layer is first switched on,
// from the places of the model search; a file of it missing or not the model
// it must be is told in a message box that names it, and the layer stays off.
#include <gtest/gtest.h>

#include <QAction>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../compute/run_fixture.h"
#include "map_shift_pair.h"
#include "map_window_fixture.h"
#include "modal_helper.h"
#include "model/height_shift.h"
#include "qt_app.h"
#include "ui/anomaly_map.h"
#include "ui/map_drawing.h"
#include "ui/map_shift_layer.h"

namespace qv {
namespace {

using test::MapWindowTest;
using test::ModalHelper;
using test::WaitFor;

struct ShiftPlace {
  const char* name;
  double latitude, longitude;
  bool anomaly = true;  // whether PL-geoid2021 has N there
};

// Inland, away from the points of the fixture.
const ShiftPlace kPolishPlaces[] = {
    {"Warszawa", 52.23, 21.01}, {"Kraków", 50.06, 19.94}, {"Wrocław", 51.11, 17.03},
    {"Olsztyn", 53.78, 20.49},  {"Lublin", 51.25, 22.57}, {"Bydgoszcz", 53.12, 18.0},
};
// Where the pair has no value: the sea within the grid, and beyond the grid.
const ShiftPlace kPlacesWithoutShift[] = {
    {"Bałtyk", 54.7, 15.0},
    {"Niemcy", 50.5, 12.5, false},
    {"Białoruś", 52.8, 24.5},
};

std::optional<long double> ShiftAt(const HeightShift& pair, double latitude, double longitude) {
  return pair.At(static_cast<long double>(latitude) * 3600,
                 static_cast<long double>(longitude) * 3600);
}

class MapShiftTest : public MapWindowTest {
 protected:
  void SetUp() override {
    MapWindowTest::SetUp();
    folder_.Write("bl", test::Lines({"POZNAN 52 24 30 16 56 3", "GDANSK 54 21 0 18 38 0"}));
    test::CopyOfficialModel(test::kGeoid2021, folder_.path());
  }
  void CopyPair(const std::string& folder) {
    std::filesystem::create_directories(folder);
    test::CopyOfficialModel(test::kGeoid2011Kron, folder);
    test::CopyOfficialModel(test::kGeoid2011Evrf, folder);
  }
  HeightShift ReadPair() const {
    HeightShift pair;
    pair.Load({folder_ / test::kGeoid2011Kron, folder_ / test::kGeoid2011Evrf});
    return pair;
  }
  // The layer switched on, and read.
  static void SwitchOn(MapWindow& window) {
    ASSERT_FALSE(window.ShiftAction()->isChecked());
    window.ShiftAction()->trigger();
    ASSERT_TRUE(WaitFor([&] { return !window.Loading() && window.Map()->Content().shift; }));
    ASSERT_TRUE(window.ShiftAction()->isChecked());
  }
  // The text of the map's PDF, or nothing without pdftotext.
  std::optional<QString> PdfWords(const MapWindow& window) const {
    const QString pdf = QString::fromStdString(folder_ / "mapa-dh.pdf");
    window.SavePicture(pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(20000) || text.exitStatus() != QProcess::NormalExit) return {};
    return QString::fromUtf8(text.readAllStandardOutput());
  }
};

TEST_F(MapShiftTest, ShiftColoursPolandInPlaceOfNAndLeavesTheSeaBlank) {
  CopyPair(folder_.path());
  const HeightShift pair = ReadPair();
  auto window = Open(test::kGeoid2021);
  MapWidget* map = window->Map();
  map->fitModel();
  const QImage before = map->Picture().convertToFormat(QImage::Format_ARGB32);
  const ModelLayer anomalies = DrawMapLayer(map->Content(), map->View());
  SwitchOn(*window);
  const QImage after = map->Picture().convertToFormat(QImage::Format_ARGB32);
  const MapViewport& view = map->View();
  const MapContent& content = map->Content();
  const ModelLayer layer = DrawMapLayer(content, view);
  const QRect legend = LegendRect(content, map->size());

  // Over Poland: another colour than N's, the ramp's colour of the
  // conversion's own ΔH (or a contour line).
  const double span = content.shift->highest - content.shift->lowest;
  for (const ShiftPlace& place : kPolishPlaces) {
    SCOPED_TRACE(place.name);
    const QPoint at = view.ToPixel(place.latitude, place.longitude).toPoint();
    ASSERT_TRUE(map->rect().contains(at) && !legend.contains(at));
    // Most of the pixels around differ: a contour line of either may pass.
    int changed = 0;
    for (int dy = -3; dy <= 3; ++dy) {
      for (int dx = -3; dx <= 3; ++dx)
        changed += after.pixel(at + QPoint(dx, dy)) != before.pixel(at + QPoint(dx, dy));
    }
    EXPECT_GT(changed, 40);
    // ΔH at the pixel's centre.
    const GeoPoint centre = view.ToGeo(QPointF(at) + QPointF(0.5, 0.5));
    const std::optional<long double> shift = ShiftAt(pair, centre.latitude, centre.longitude);
    ASSERT_TRUE(shift.has_value());
    const QColor drawn = layer.image.pixelColor(at);
    if (drawn == kMapContourColour) continue;
    const QColor wanted =
        AnomalyRampColour((static_cast<double>(*shift) - content.shift->lowest) / span);
    EXPECT_NEAR(drawn.red(), wanted.red(), 3);
    EXPECT_NEAR(drawn.green(), wanted.green(), 3);
    EXPECT_NEAR(drawn.blue(), wanted.blue(), 3);
  }

  // Without ΔH: the map as if it had no layer at all.
  QImage bare(view.Size(), QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&bare);
  DrawMap(painter, content, view, DrawModelLayer(MapModel{}, view), map->Selected());
  painter.end();
  bare = bare.convertToFormat(QImage::Format_ARGB32);
  for (const ShiftPlace& place : kPlacesWithoutShift) {
    SCOPED_TRACE(place.name);
    const QPoint at = view.ToPixel(place.latitude, place.longitude).toPoint();
    ASSERT_TRUE(map->rect().contains(at) && !legend.contains(at));
    EXPECT_FALSE(ShiftAt(pair, place.latitude, place.longitude).has_value());
    EXPECT_EQ(qAlpha(layer.image.pixel(at)), 0);
    EXPECT_EQ(after.pixel(at), bare.pixel(at));
    EXPECT_EQ(before.pixel(at) != bare.pixel(at), place.anomaly);
  }

  // Off: N as it was, its colours, lines and labels; on again: the pair
  // kept, shown at once.  (Not the whole picture: once other glyphs have
  // been drawn, the toolkit's glyph cache may shade the same text a little
  // otherwise.)
  window->ShiftAction()->trigger();
  EXPECT_FALSE(map->Content().shift);
  const ModelLayer again = DrawMapLayer(map->Content(), map->View());
  EXPECT_EQ(again.image, anomalies.image);
  ASSERT_EQ(again.labels.size(), anomalies.labels.size());
  for (std::size_t k = 0; k < again.labels.size(); ++k) {
    EXPECT_EQ(again.labels[k].at, anomalies.labels[k].at);
    EXPECT_EQ(again.labels[k].level, anomalies.labels[k].level);
  }
  window->ShiftAction()->trigger();
  EXPECT_TRUE(map->Content().shift);
  EXPECT_FALSE(window->Loading());
  EXPECT_EQ(DrawMapLayer(map->Content(), map->View()).image, layer.image);
}

TEST_F(MapShiftTest, TheLegendAndTheStatusLineNameTheShiftItsUnitAndRange) {
  CopyPair(folder_.path());
  const HeightShift pair = ReadPair();
  auto window = Open(test::kGeoid2021);
  window->Map()->fitModel();
  const std::optional<QString> without = PdfWords(*window);
  const ShiftPlace& warsaw = kPolishPlaces[0];
  EXPECT_FALSE(window->CursorStatus({warsaw.latitude, warsaw.longitude}).contains("ΔH"));
  SwitchOn(*window);

  // The range of ΔH over the nodes with a value in both models.
  const ModelGrid& kron86 = pair.Grid(HeightSystem::Kron86);
  const ModelGrid& evrf2007 = pair.Grid(HeightSystem::Evrf2007);
  double lowest = std::numeric_limits<double>::infinity(), highest = -lowest;
  for (long k = 0; k < kron86.Geometry().Nodes(); ++k) {
    if (kron86.data()[k] == ModelGrid::kNoData || evrf2007.data()[k] == ModelGrid::kNoData)
      continue;
    const double shift = (kron86.data()[k] - evrf2007.data()[k]) * 1e-5;
    lowest = std::min(lowest, shift);
    highest = std::max(highest, shift);
  }
  ASSERT_GT(lowest, 0.1);
  ASSERT_LT(highest, 0.25);

  const std::optional<QString> words = PdfWords(*window);
  if (!words || !without) GTEST_SKIP() << "pdftotext (poppler-utils) is not at hand";
  EXPECT_FALSE(without->contains(QStringLiteral("ΔH")));
  EXPECT_TRUE(words->contains(QStringLiteral("Różnica układów wysokości ΔH")))
      << words->toStdString();
  EXPECT_TRUE(words->contains(QStringLiteral("PL-KRON86-NH − PL-EVRF2007-NH")));
  const QRegularExpressionMatch range =
      QRegularExpression(QStringLiteral("ΔH \\[m\\] od (\\d\\.\\d{3}) do (\\d\\.\\d{3})"))
          .match(*words);
  ASSERT_TRUE(range.hasMatch()) << words->toStdString();
  // The whole millimetres that hold every value.
  const double from = range.captured(1).toDouble(), to = range.captured(2).toDouble();
  EXPECT_LE(from, lowest + 1e-9);
  EXPECT_GT(from, lowest - 0.001);
  EXPECT_GE(to, highest - 1e-9);
  EXPECT_LT(to, highest + 0.001);

  // The status line: the conversion's own ΔH, or none over the sea.
  const std::optional<long double> shift = ShiftAt(pair, warsaw.latitude, warsaw.longitude);
  ASSERT_TRUE(shift.has_value());
  EXPECT_TRUE(window->CursorStatus({warsaw.latitude, warsaw.longitude})
                  .endsWith(QStringLiteral("m (PL-ETRF2000)   ΔH = %1 m")
                                .arg(QString::fromStdString(test::Fixed(*shift, 0, 4)))))
      << window->CursorStatus({warsaw.latitude, warsaw.longitude}).toStdString();
  const ShiftPlace& sea = kPlacesWithoutShift[0];
  EXPECT_TRUE(window->CursorStatus({sea.latitude, sea.longitude})
                  .endsWith(QStringLiteral("   ΔH: brak wartości")));
}

TEST_F(MapShiftTest, ContourLabelsStandOnTheLineOfTheirCentimetre) {
  CopyPair(folder_.path());
  const HeightShift pair = ReadPair();
  auto window = Open(test::kGeoid2021);
  window->Map()->fitModel();
  SwitchOn(*window);
  const MapContent& content = window->Map()->Content();
  const MapViewport& view = window->Map()->View();
  const ModelLayer layer = DrawMapLayer(content, view);
  std::set<int> levels;
  for (const ContourLabel& label : layer.labels) {
    const double value = label.level * kShiftContourStepMetres;
    SCOPED_TRACE(value);
    EXPECT_GT(value, content.shift->lowest);
    EXPECT_LT(value, content.shift->highest);
    const GeoPoint place = view.ToGeo(label.at);
    const std::optional<long double> shift = ShiftAt(pair, place.latitude, place.longitude);
    ASSERT_TRUE(shift.has_value());
    EXPECT_NEAR(static_cast<double>(*shift), value, 0.002);
    EXPECT_EQ(ContourText(layer.scale, label.level), QString::number(value, 'f', 2));
    levels.insert(label.level);
  }
  // ΔH spans eight centimetres over the country: most of them are labelled.
  const int whole = static_cast<int>(std::floor(content.shift->highest / kShiftContourStepMetres) -
                                     std::ceil(content.shift->lowest / kShiftContourStepMetres)) +
                    1;
  EXPECT_GE(static_cast<int>(levels.size()), whole - 2);
  EXPECT_LE(static_cast<int>(levels.size()), whole);
}

struct MissingPairCase {
  const char* what;
  bool kron86, evrf2007;  // which file of the pair is there
};

TEST_F(MapShiftTest, AMissingFileOfThePairIsNamedAndTheLayerStaysOff) {
  const MissingPairCase cases[] = {
      {"PL-KRON86-NH only", true, false},
      {"PL-EVRF2007-NH only", false, true},
      {"neither", false, false},
  };
  for (const MissingPairCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {test::kGeoid2011Kron, test::kGeoid2011Evrf}) {
      std::filesystem::remove(folder_ / name);
    }
    if (c.kron86) test::CopyOfficialModel(test::kGeoid2011Kron, folder_.path());
    if (c.evrf2007) test::CopyOfficialModel(test::kGeoid2011Evrf, folder_.path());
    auto window = Open(test::kGeoid2021);
    const QImage before = DrawMapLayer(window->Map()->Content(), window->Map()->View()).image;
    ModalHelper modal;
    modal.PressButton(QMessageBox::Ok);
    window->ShiftAction()->trigger();
    ASSERT_TRUE(WaitFor([&] { return !modal.Seen().empty(); }));
    ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
    const ModalHelper::Box& box = modal.Seen()[0];
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.caption, QStringLiteral("Quavelor_5021RM"));
    EXPECT_TRUE(
        box.text.startsWith(QStringLiteral("Nie można pokazać różnicy układów wysokości ΔH")))
        << box.text.toStdString();
    EXPECT_EQ(box.text.contains(QString::fromUtf8(test::kGeoid2011Kron)), !c.kron86);
    EXPECT_EQ(box.text.contains(QString::fromUtf8(test::kGeoid2011Evrf)), !c.evrf2007);
    // Where the files were looked for: the work folder among the places.
    EXPECT_TRUE(box.text.contains(QString::fromStdString(folder_.path())))
        << box.text.toStdString();
    EXPECT_FALSE(window->ShiftAction()->isChecked());
    EXPECT_FALSE(window->Map()->Content().shift);
    EXPECT_EQ(DrawMapLayer(window->Map()->Content(), window->Map()->View()).image, before);
  }
}

TEST_F(MapShiftTest, ThePairIsReadWhenFirstShownFromThePlacesOfTheModelSearch) {
  // In the work folder, a file of the pair that is no model of 2011: nothing
  // is said until the layer is switched on.
  test::CopyOfficialModel(test::kGeoid2011Kron, folder_.path());
  std::filesystem::copy_file(folder_ / test::kGeoid2021, folder_ / test::kGeoid2011Evrf);
  ModalHelper modal;
  auto window = Open(test::kGeoid2021);
  EXPECT_TRUE(modal.Seen().empty()) << modal.Describe();
  EXPECT_FALSE(window->Map()->Content().shift);

  modal.PressButton(QMessageBox::Ok);
  window->ShiftAction()->trigger();
  ASSERT_TRUE(WaitFor([&] { return !modal.Seen().empty() && !window->Loading(); }));
  ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
  const QString text = modal.Seen()[0].text;
  EXPECT_TRUE(text.contains(QString::fromStdString(folder_ / test::kGeoid2011Evrf)))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("PL-geoid2011"))) << text.toStdString();
  EXPECT_FALSE(window->ShiftAction()->isChecked());
  EXPECT_FALSE(window->Map()->Content().shift);

  // The right pair in the user's data folder, the wrong file gone: found there.
  std::filesystem::remove(folder_ / test::kGeoid2011Evrf);
  std::filesystem::remove(folder_ / test::kGeoid2011Kron);
  CopyPair(places_.DataHome() / "quavelor");
  SwitchOn(*window);
  EXPECT_EQ(modal.Seen().size(), 1u) << modal.Describe();
  EXPECT_NE(window->Map()->Content().shift->pair.Files().kron86.find(places_.DataHome().path()),
            std::string::npos);
}

// The map window with ΔH shown over the whole model, for review.
TEST_F(MapShiftTest, WritesAPictureOfTheShiftForReview) {
  CopyPair(folder_.path());
  auto window = Open(test::kGeoid2021);
  SwitchOn(*window);
  window->WholeModelAction()->trigger();
  QCoreApplication::processEvents();
  const QString path = QStringLiteral(QV_BINARY_DIR "/map_window_shift.png");
  ASSERT_TRUE(window->grab().save(path));
  EXPECT_EQ(QImage(path).size(), window->size());
}

}  // namespace
}  // namespace qv
