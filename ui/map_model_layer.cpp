#include "ui/map_model_layer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ui/anomaly_map.h"

namespace qv {
namespace {

constexpr int kRampEntries = 1024;
// Labels keep this far from the map's edges, pixels.
constexpr int kLabelEdge = 40;
// Every second row is searched for label places: enough to find every line.
constexpr int kLabelRowStep = 2;
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

// Where a row or column of pixel centres falls in the grid: the node before
// it and the fraction of a step beyond; no node outside the grid.
struct GridPlace {
  int node = -1;
  double fraction = 0;
};

GridPlace Place(double steps, int nodes) {
  if (!(steps >= 0) || steps > nodes - 1) return {};
  const int node = std::min(static_cast<int>(steps), nodes - 2);
  return {node, steps - node};
}

std::array<QRgb, kRampEntries> RampTable() {
  std::array<QRgb, kRampEntries> table{};
  for (int k = 0; k < kRampEntries; ++k) {
    table[k] = AnomalyRampColour(static_cast<double>(k) / (kRampEntries - 1)).rgba();
  }
  return table;
}

// N in metres at every pixel centre of `view`, NaN where the model has none.
std::vector<float> SampleView(const ModelGrid& grid, const MapViewport& view) {
  const int width = view.Size().width();
  const int height = view.Size().height();
  const GridGeometry& geometry = grid.Geometry();
  const double south = static_cast<double>(geometry.southDegrees);
  const double west = static_cast<double>(geometry.westDegrees);
  const double rowsPerDegree = static_cast<double>(geometry.rowStepsPerDegree);
  const double colsPerDegree = static_cast<double>(geometry.colStepsPerDegree);
  std::vector<GridPlace> cols(width);
  for (int x = 0; x < width; ++x) {
    const double longitude = view.ToGeo(QPointF(x + 0.5, 0)).longitude;
    cols[x] = Place((longitude - west) * colsPerDegree, grid.Cols());
  }
  std::vector<float> values(static_cast<std::size_t>(width) * height, kNoValue);
  const bool noData = grid.HasNoData();
  for (int y = 0; y < height; ++y) {
    const double latitude = view.ToGeo(QPointF(0, y + 0.5)).latitude;
    const GridPlace row = Place((latitude - south) * rowsPerDegree, grid.Rows());
    if (row.node < 0) continue;
    const int32_t* southRow = grid.data() + static_cast<long>(row.node) * grid.Cols();
    const int32_t* northRow = southRow + grid.Cols();
    float* out = values.data() + static_cast<std::size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const GridPlace col = cols[x];
      if (col.node < 0) continue;
      const int32_t sw = southRow[col.node], se = southRow[col.node + 1];
      const int32_t nw = northRow[col.node], ne = northRow[col.node + 1];
      if (noData && (sw == ModelGrid::kNoData || se == ModelGrid::kNoData ||
                     nw == ModelGrid::kNoData || ne == ModelGrid::kNoData)) {
        continue;
      }
      const double southN = sw + (se - sw) * col.fraction;
      const double northN = nw + (ne - nw) * col.fraction;
      out[x] = static_cast<float>((southN + (northN - southN) * row.fraction) *
                                  static_cast<double>(kMetresPerGridUnit));
    }
  }
  return values;
}

int Level(float metres) {
  return static_cast<int>(std::floor(metres / kContourStepMetres));
}

// The whole metres of the line between two values, or nothing.
std::optional<int> LineBetween(float here, float next) {
  if (std::isnan(next) || Level(here) == Level(next)) return std::nullopt;
  return std::max(Level(here), Level(next)) * static_cast<int>(kContourStepMetres);
}

// Adds a label at (x, y) for the line of `metres` unless another is too near.
void OfferLabel(std::vector<ContourLabel>& labels, QPointF at, int metres) {
  for (const ContourLabel& label : labels) {
    const QPointF d = label.at - at;
    const double distance = std::hypot(d.x(), d.y());
    if (distance < kContourLabelClearance) return;
    if (label.metres == metres && distance < kContourLabelSpacing) return;
  }
  labels.push_back({at, metres});
}

}  // namespace

ModelLayer DrawModelLayer(const MapModel& model, const MapViewport& view) {
  const QSize size = view.Size();
  ModelLayer layer;
  layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  layer.image.fill(Qt::transparent);
  if (!model.grid || size.isEmpty()) return layer;
  const int width = size.width();
  const int height = size.height();
  const std::vector<float> values = SampleView(*model.grid, view);
  static const std::array<QRgb, kRampEntries> ramp = RampTable();
  const QRgb contour = kMapContourColour.rgba();
  const double span = std::max(model.highest - model.lowest, kContourStepMetres);
  auto at = [&](int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; };

  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(layer.image.scanLine(y));
    const bool labelRow = y % kLabelRowStep == 0 && y >= kLabelEdge && y < height - kLabelEdge;
    for (int x = 0; x < width; ++x) {
      const float here = at(x, y);
      if (std::isnan(here)) continue;
      std::optional<int> metres;
      if (x + 1 < width) metres = LineBetween(here, at(x + 1, y));
      if (!metres && y + 1 < height) metres = LineBetween(here, at(x, y + 1));
      if (metres) {
        line[x] = contour;
        if (labelRow && x >= kLabelEdge && x < width - kLabelEdge) {
          OfferLabel(layer.labels, QPointF(x + 0.5, y + 0.5), *metres);
        }
        continue;
      }
      const double t = std::clamp((here - model.lowest) / span, 0.0, 1.0);
      line[x] = ramp[static_cast<int>(t * (kRampEntries - 1) + 0.5)];
    }
  }
  return layer;
}

}  // namespace qv
