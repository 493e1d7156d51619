#include "ui/anomaly_map.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "ui/program_model.h"

namespace qv {

namespace {

constexpr double kMetresPerUnit = 1e-5;

const QColor kGridColour(255, 255, 255);

// What the picture says when there is no model to draw.
const char* const kPlaceholderText = "BRAK\nMODELU";
constexpr int kPlaceholderTextPixels = 64;
const QColor kPlaceholderTextColour(90, 90, 90);

struct RampStop {
  double at;  // 0 at the lowest N, 1 at the highest
  QColor colour;
};

const std::array<RampStop, 6> kRamp{{
    {0.0, QColor(40, 60, 160)},
    {0.2, QColor(40, 150, 220)},
    {0.4, QColor(80, 200, 160)},
    {0.6, QColor(200, 220, 90)},
    {0.8, QColor(240, 160, 60)},
    {1.0, QColor(200, 50, 40)},
}};

}  // namespace

QColor AnomalyRampColour(double t) {
  t = std::clamp(t, 0.0, 1.0);
  for (size_t i = 1; i < kRamp.size(); ++i) {
    if (t <= kRamp[i].at) {
      const RampStop& a = kRamp[i - 1];
      const RampStop& b = kRamp[i];
      const double f = (t - a.at) / (b.at - a.at);
      auto mix = [f](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * f)); };
      return QColor(mix(a.colour.red(), b.colour.red()), mix(a.colour.green(), b.colour.green()),
                    mix(a.colour.blue(), b.colour.blue()));
    }
  }
  return kRamp.back().colour;
}

namespace {

// N in metres at grid position (row, col), bilinear between the nodes; NaN
// when one of the four nodes around has no value.
double SampleMetres(const ModelGrid& grid, double row, double col) {
  const int r = std::clamp(static_cast<int>(row), 0, grid.Rows() - 2);
  const int c = std::clamp(static_cast<int>(col), 0, grid.Cols() - 2);
  const double sw = grid.G(r, c);
  const double se = grid.G(r, c + 1);
  const double nw = grid.G(r + 1, c);
  const double ne = grid.G(r + 1, c + 1);
  if (grid.HasNoData()) {
    for (double node : {sw, se, nw, ne}) {
      if (node == ModelGrid::kNoData) return std::numeric_limits<double>::quiet_NaN();
    }
  }
  const double fr = row - r;
  const double fc = col - c;
  const double south = sw + (se - sw) * fc;
  const double north = nw + (ne - nw) * fc;
  return (south + (north - south) * fr) * kMetresPerUnit;
}

// Where the pixels lie: the centre of each pixel in degrees, the picture
// spanning the grid from its south-west to its north-east node.
class MapFrame {
 public:
  explicit MapFrame(const GridGeometry& geometry)
      : south_(static_cast<double>(geometry.southDegrees)),
        west_(static_cast<double>(geometry.westDegrees)),
        latSpan_(static_cast<double>(geometry.NorthDegrees() - geometry.southDegrees)),
        lonSpan_(static_cast<double>(geometry.EastDegrees() - geometry.westDegrees)),
        rowsPerDegree_(static_cast<double>(geometry.rowStepsPerDegree)),
        colsPerDegree_(static_cast<double>(geometry.colStepsPerDegree)) {}

  double Longitude(int x) const { return west_ + (x + 0.5) * lonSpan_ / kMapWidth; }
  double Latitude(int y) const { return south_ + latSpan_ - (y + 0.5) * latSpan_ / kMapHeight; }
  double Row(int y) const { return (Latitude(y) - south_) * rowsPerDegree_; }
  double Col(int x) const { return (Longitude(x) - west_) * colsPerDegree_; }

 private:
  double south_, west_, latSpan_, lonSpan_, rowsPerDegree_, colsPerDegree_;
};

}  // namespace

QImage DrawAnomalyMap(const ModelGrid& grid) {
  const MapFrame frame(grid.Geometry());
  std::vector<double> n(static_cast<size_t>(kMapWidth) * kMapHeight);
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (int y = 0; y < kMapHeight; ++y) {
    const double row = frame.Row(y);
    for (int x = 0; x < kMapWidth; ++x) {
      const double here = SampleMetres(grid, row, frame.Col(x));
      n[static_cast<size_t>(y) * kMapWidth + x] = here;
      if (!std::isnan(here)) {
        low = std::min(low, here);
        high = std::max(high, here);
      }
    }
  }
  const double span = std::max(high - low, kContourStepMetres);
  auto at = [&n](int x, int y) { return n[static_cast<size_t>(y) * kMapWidth + x]; };
  auto level = [](double metres) { return std::floor(metres / kContourStepMetres); };
  // A neighbour without a value draws no contour: the outline is the blank's edge.
  auto crosses = [&level](double here, double next) {
    return !std::isnan(next) && level(next) != level(here);
  };

  QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
  for (int y = 0; y < kMapHeight; ++y) {
    for (int x = 0; x < kMapWidth; ++x) {
      const double here = at(x, y);
      if (std::isnan(here)) {
        image.setPixelColor(x, y, kMapBlankColour);
        continue;
      }
      // A contour passes where a whole metre lies between a pixel and its
      // neighbour to the east or to the south.
      const bool contour = (x + 1 < kMapWidth && crosses(here, at(x + 1, y))) ||
                           (y + 1 < kMapHeight && crosses(here, at(x, y + 1)));
      const bool gridLine = (x + 1 < kMapWidth && std::floor(frame.Longitude(x + 1)) !=
                                                      std::floor(frame.Longitude(x))) ||
                            (y + 1 < kMapHeight &&
                             std::floor(frame.Latitude(y + 1)) != std::floor(frame.Latitude(y)));
      QColor colour = AnomalyRampColour((here - low) / span);
      if (gridLine) colour = kGridColour;
      if (contour) colour = kMapContourColour;
      image.setPixelColor(x, y, colour);
    }
  }
  return image;
}

QImage MapPlaceholder() {
  QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
  image.fill(QColor(220, 220, 220));
  QPainter painter(&image);
  painter.setPen(QPen(QColor(150, 150, 150), 6));
  painter.drawRect(image.rect().adjusted(3, 3, -3, -3));
  // Large enough to read when the picture is shown at a third of its size.
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(kPlaceholderTextPixels);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(kPlaceholderTextColour);
  painter.drawText(image.rect(), Qt::AlignCenter, QString::fromUtf8(kPlaceholderText));
  return image;
}

QImage AnomalyMapOfFile(const std::string& modelPath) {
  const std::optional<ModelGrid> grid = ReadModelToShow(modelPath);
  return grid ? DrawAnomalyMap(*grid) : MapPlaceholder();
}

}  // namespace qv
