// The map's layers of colours on a scale of their own: contour lines at the
// multiples of the layer's step and what their labels say, and the round
// steps of the values under the legend's colours.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "qt_app.h"
#include "ui/map_legend_scale.h"
#include "ui/map_model_layer.h"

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

}  // namespace
}  // namespace qv
