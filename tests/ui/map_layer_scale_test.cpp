// The map's layers of colours on a scale of their own: contour lines at the
// multiples of the layer's step and what their labels say, the round steps
// of the values under the legend's colours, and the shift between the height
// systems drawn from a small pair (map_shift_pair.h): a line at every whole
// centimetre where ΔH crosses it, the ramp's colour of ΔH between them,
// nothing where either model has no value, and the range the legend names.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../compute/work_folder.h"
#include "map_shift_pair.h"
#include "model/height_shift.h"
#include "platform/error.h"
#include "qt_app.h"
#include "ui/anomaly_map.h"
#include "ui/map_legend_scale.h"
#include "ui/map_model_layer.h"
#include "ui/map_shift_layer.h"

namespace qv {
namespace {

using MapLayerScale = test::QtAppTest;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

struct ContourCase {
  float here, next;
  double step;
  std::optional<int> level;  // of the line, in steps
};

TEST_F(MapLayerScale, ALineLiesAtEachMultipleOfTheStepBetweenTwoValues) {
  const ContourCase cases[] = {
      {30.9f, 31.1f, 1.0, 31},       // N: the whole metre between
      {31.1f, 30.9f, 1.0, 31},       // either way
      {31.1f, 31.9f, 1.0, {}},       // none between
      {-0.2f, 0.3f, 1.0, 0},         // through zero
      {-1.2f, -0.7f, 1.0, -1},       // below zero
      {0.1295f, 0.1305f, 0.01, 13},  // ΔH: 0.13 m between
      {0.1305f, 0.1295f, 0.01, 13},
      {0.131f, 0.139f, 0.01, {}},
      {0.1249f, 0.1251f, 0.01, {}},  // 0.125 m is no whole centimetre
      {0.139f, 0.141f, 0.01, 14},
      {0.1295f, kNone, 0.01, {}},  // no value beyond: the blank's edge is no line
  };
  for (const ContourCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.here << " " << c.next << " " << c.step);
    EXPECT_EQ(ContourBetween(c.here, c.next, c.step), c.level);
  }
}

TEST_F(MapLayerScale, LabelsSayTheLinesValueInMetres) {
  const LayerScale metres{25, 45, 1.0, 0};
  const LayerScale centimetres{0.128, 0.207, 0.01, 2};
  EXPECT_EQ(ContourText(metres, 31), QStringLiteral("31"));
  EXPECT_EQ(ContourText(metres, -3), QStringLiteral("-3"));
  EXPECT_EQ(ContourText(metres, 0), QStringLiteral("0"));
  EXPECT_EQ(ContourText(centimetres, 13), QStringLiteral("0.13"));
  EXPECT_EQ(ContourText(centimetres, 20), QStringLiteral("0.20"));
  EXPECT_EQ(ContourText(centimetres, -1), QStringLiteral("-0.01"));
}

struct TickCase {
  LayerScale scale;
  double step;  // metres
};

TEST_F(MapLayerScale, TheLegendsValuesGoInRoundStepsOfAtMostSix) {
  const TickCase cases[] = {
      {{30, 30, 1.0, 0}, 1},            // a flat model: a metre all the same
      {{28, 34, 1.0, 0}, 1},            // six steps of a metre
      {{28, 35, 1.0, 0}, 2},            // seven would be too many
      {{25, 45, 1.0, 0}, 5},            // N over Poland
      {{-40, 70, 1.0, 0}, 20},          // N over Europe
      {{-150, 150, 1.0, 0}, 50},        // exactly six
      {{-160, 160, 1.0, 0}, 100},       // one more
      {{-600, 600, 1.0, 0}, 200},       // the largest step
      {{-1000, 1000, 1.0, 0}, 200},     // and no larger, however many
      {{0.128, 0.207, 0.01, 2}, 0.02},  // ΔH over Poland: 7.9 cm
      {{0.128, 0.17, 0.01, 2}, 0.01},   // 4.2 cm
      {{0.1, 0.38, 0.01, 2}, 0.05},     // 28 cm
      {{0.0, 2.0, 0.01, 2}, 0.5},       // 2 m in centimetre lines
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale.lowest << " … " << c.scale.highest);
    const double step = RampTickStep(c.scale);
    EXPECT_NEAR(step, c.step, 1e-12);
  }
}

// The small pair's layer, the pair's whole grid fitted into a view.
class MapSmallPair : public test::QtAppTest {
 protected:
  void Read(const test::PairForm& form) {
    test::WritePair(folder_, form);
    layer_ = ReadShiftLayer(Files());
  }
  HeightShiftFiles Files() const {
    return {folder_ / std::string(kKron86ShiftFile), folder_ / std::string(kEvrf2007ShiftFile)};
  }
  static MapViewport View() {
    MapViewport view(QSize(520, 420), {52, 19}, 1, 52);
    GeoBox box;
    box.Extend(test::kPairSouth, test::kPairWest);
    box.Extend(test::kPairNorth, test::kPairEast);
    view.Fit(box, QMargins(10, 10, 10, 10));
    return view;
  }

  test::WorkFolder folder_;
  ShiftLayer layer_;
};

TEST_F(MapSmallPair, ALineAtEveryWholeCentimetreTheRampsColourBetween) {
  Read({});
  EXPECT_NEAR(layer_.lowest, test::PairShift(test::kPairSouth), 1e-9);
  EXPECT_NEAR(layer_.highest, test::PairShift(test::kPairNorth), 1e-9);
  const MapViewport view = View();
  const ModelLayer drawn = DrawShiftLayer(layer_, view);
  const QRgb contour = kMapContourColour.rgba();

  // Down the middle meridian: one line where ΔH crosses each centimetre,
  // and none else; ΔH only changes north to south.
  const int x = static_cast<int>(view.ToPixel(52, 19).x());
  std::vector<int> lines;
  for (int y = 0; y < drawn.image.height(); ++y) {
    const bool on = drawn.image.pixel(x, y) == contour;
    const bool before = y > 0 && drawn.image.pixel(x, y - 1) == contour;
    if (on && !before) lines.push_back(y);
  }
  std::vector<double> crossings;  // the latitudes of whole centimetres, north first
  for (int cm = 18; cm >= 13; --cm)
    crossings.push_back(test::kPairSouth + (cm * 0.01 - 0.125) / 0.01);
  ASSERT_EQ(lines.size(), crossings.size());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(crossings[k]);
    // The pixel north of the crossing carries the line.
    EXPECT_NEAR(lines[k] + 1, view.ToPixel(crossings[k], 19).y(), 1.0);
  }

  // Between the lines, the ramp's colour of ΔH from the lowest to the highest.
  const double span = test::PairShift(test::kPairNorth) - test::PairShift(test::kPairSouth);
  for (double B : {49.2, 50.0, 51.25, 52.9, 54.0, 54.8}) {
    SCOPED_TRACE(B);
    const QPointF at = view.ToPixel(B, 19);
    const QColor drawnColour = drawn.image.pixelColor(at.toPoint());
    const QColor wanted = AnomalyRampColour((test::PairShift(B) - test::PairShift(49)) / span);
    EXPECT_NEAR(drawnColour.red(), wanted.red(), 2);
    EXPECT_NEAR(drawnColour.green(), wanted.green(), 2);
    EXPECT_NEAR(drawnColour.blue(), wanted.blue(), 2);
  }

  // The labels name the lines they stand on: whole centimetres in the range.
  ASSERT_FALSE(drawn.labels.empty());
  std::set<int> named;
  for (const ContourLabel& label : drawn.labels) {
    const double value = label.level * 0.01;
    const GeoPoint place = view.ToGeo(label.at);
    EXPECT_NEAR(value, test::PairShift(place.latitude), 0.0005) << label.level;
    EXPECT_GT(value, layer_.lowest);
    EXPECT_LT(value, layer_.highest);
    named.insert(label.level);
  }
  EXPECT_GE(named.size(), 4u);
  EXPECT_EQ(ContourText(drawn.scale, 15), QStringLiteral("0.15"));
}

TEST_F(MapSmallPair, NoColourWhereEitherModelHasNoValue) {
  Read({.hole = true});
  HeightShift pair;
  pair.Load(Files());
  const MapViewport view = View();
  const QImage drawn = DrawShiftLayer(layer_, view).image;
  // Every pixel: coloured exactly where the conversion has a ΔH.
  int coloured = 0, blank = 0;
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const GeoPoint place = view.ToGeo(QPointF(x + 0.5, y + 0.5));
      const bool shift = pair.At(static_cast<long double>(place.latitude) * 3600,
                                 static_cast<long double>(place.longitude) * 3600)
                             .has_value();
      const bool colour = qAlpha(drawn.pixel(x, y)) != 0;
      if (shift != colour) ADD_FAILURE() << x << " " << y << " " << shift;
      (colour ? coloured : blank)++;
    }
  }
  EXPECT_GT(coloured, blank);
  // The corner without values and beyond the grid are blank.
  EXPECT_EQ(qAlpha(drawn.pixel(view.ToPixel(54.5, 23).toPoint())), 0);
  EXPECT_EQ(qAlpha(drawn.pixel(view.ToPixel(52, 13.9).toPoint())), 0);
  EXPECT_NE(qAlpha(drawn.pixel(view.ToPixel(52.5, 23).toPoint())), 0);
}

TEST_F(MapSmallPair, TheLegendNamesTheShiftItsUnitAndItsRange) {
  Read({});
  const LegendScale legend = ShiftLegend(layer_);
  EXPECT_TRUE(legend.title.contains(QStringLiteral("ΔH"))) << legend.title.toStdString();
  EXPECT_TRUE(legend.rows.join('\n').contains(QStringLiteral("PL-KRON86-NH − PL-EVRF2007-NH")));
  EXPECT_TRUE(legend.rows.join('\n').contains(QStringLiteral("ΔH [m] od 0.125 do 0.185")))
      << legend.rows.join('\n').toStdString();
  EXPECT_EQ(legend.scale.contourStep, 0.01);
}

struct RefusedPair {
  const char* what;
  test::PairForm form;
  bool kron86Present;
  const char* named;  // the file the refusal names
  const char* says;   // part of what it says
};

TEST_F(MapSmallPair, APairThatCannotBeShownIsRefusedNamingItsFile) {
  const RefusedPair cases[] = {
      {"other grids",
       {.evrfStep = 0.2},
       true,
       "pl_gugik_geoid2011-PL-EVRF2007-NH.tif",
       "różnych siatkach"},
      {"no PL-KRON86-NH", {}, false, "pl_gugik_geoid2011-PL-KRON86-NH.tif", "brak pliku"},
  };
  for (const RefusedPair& c : cases) {
    SCOPED_TRACE(c.what);
    test::WritePair(folder_, c.form);
    HeightShiftFiles files = Files();
    if (!c.kron86Present) files.kron86.clear();
    try {
      ReadShiftLayer(files);
      ADD_FAILURE() << "read";
    } catch (const Error& e) {
      EXPECT_TRUE(e.File().ends_with(c.named)) << e.File();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace qv
