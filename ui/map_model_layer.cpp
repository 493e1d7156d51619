/*
 * Paints a model grid into a transparent image the size of the view. SampleView interpolates the
 * grid bilinearly to get a value in metres at each pixel centre. DrawGridLayer then colours each
 * pixel from a precomputed ramp by where its value lies between the scale's lowest and highest, or
 * paints it as contour where its level differs from the pixel to its right or below. Contour
 * pixels on every second row, away from the edges, are offered as label places and kept apart by
 * OfferLabel. DrawModelLayer supplies the model's range and the fixed contour step.
 */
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
// NaN marks pixels with no value: they stay transparent and never start a contour.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

// Where a row or column of pixel centres falls in the grid: the node before
// it and the fraction of a step beyond; no node outside the grid.
struct GridPlace {
  int node = -1;
  double fraction = 0;
};

GridPlace Place(double steps, int nodes) {
  // The test !(steps >= 0) also rejects NaN. The node is clamped to nodes − 2, so a place exactly
  // on the last node interpolates from the pair before it with fraction 1: 9.0 steps with 10 nodes
  // gives node 8 and fraction 1.0.
  if (!(steps >= 0) || steps > nodes - 1) return {};
  const int node = std::min(static_cast<int>(steps), nodes - 2);
  return {node, steps - node};
}

// The ramp's colours are computed once into kRampEntries entries, so the pixel loop only indexes a
// table.
std::array<QRgb, kRampEntries> RampTable() {
  std::array<QRgb, kRampEntries> table{};
  for (int k = 0; k < kRampEntries; ++k) {
    table[k] = AnomalyRampColour(static_cast<double>(k) / (kRampEntries - 1)).rgba();
  }
  return table;
}

// The grid's values in metres at every pixel centre of `view`, NaN where it has none.
std::vector<float> SampleView(const ModelGrid& grid, const MapViewport& view) {
  const int width = view.Size().width();
  const int height = view.Size().height();
  const GridGeometry& geometry = grid.Geometry();
  const double south = static_cast<double>(geometry.southDegrees);
  const double west = static_cast<double>(geometry.westDegrees);
  const double rowsPerDegree = static_cast<double>(geometry.rowStepsPerDegree);
  const double colsPerDegree = static_cast<double>(geometry.colStepsPerDegree);
  // A column's place depends only on x, so it is worked out once per column rather than once per
  // pixel.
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
      // If any corner has no data, the pixel is left without a value rather than having the marker
      // blended in.
      if (noData && (sw == ModelGrid::kNoData || se == ModelGrid::kNoData ||
                     nw == ModelGrid::kNoData || ne == ModelGrid::kNoData)) {
        continue;
      }
      // Interpolates along each of the two grid rows first, then between the rows, and converts
      // grid units to metres.
      const double southN = sw + (se - sw) * col.fraction;
      const double northN = nw + (ne - nw) * col.fraction;
      out[x] = static_cast<float>((southN + (northN - southN) * row.fraction) *
                                  static_cast<double>(kMetresPerGridUnit));
    }
  }
  return values;
}

// The level is the index of the contour interval, found with floor rather than truncation: with a
// 0.5 m step, 31.2 m is level 62 and -0.1 m is level -1.
int Level(float metres, double step) {
  return static_cast<int>(std::floor(metres / step));
}

// Adds a label at (x, y) for the line at `level` unless another is too near.
void OfferLabel(std::vector<ContourLabel>& labels, QPointF at, int level) {
  // A new place is refused if it is near any label (kContourLabelClearance), or within the wider
  // kContourLabelSpacing of a label at the same level. The first place offered is kept, so rows
  // scanned earlier win.
  for (const ContourLabel& label : labels) {
    const QPointF d = label.at - at;
    const double distance = std::hypot(d.x(), d.y());
    if (distance < kContourLabelClearance) return;
    if (label.level == level && distance < kContourLabelSpacing) return;
  }
  labels.push_back({at, level});
}

ModelLayer EmptyLayer(QSize size, const LayerScale& scale) {
  ModelLayer layer;
  layer.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // The image starts fully transparent, so pixels that are never written show nothing.
  layer.image.fill(Qt::transparent);
  layer.scale = scale;
  return layer;
}

}  // namespace

std::optional<int> ContourBetween(float here, float next, double step) {
  // A contour lies between neighbours whose levels differ, and it takes the higher level, which is
  // the boundary crossed. With a 1 m step, 3.7 and 4.2 give levels 3 and 4, so the line is the 4 m
  // one. A NaN neighbour gives no contour.
  if (std::isnan(next) || Level(here, step) == Level(next, step)) return std::nullopt;
  return std::max(Level(here, step), Level(next, step));
}

QString ContourText(const LayerScale& scale, int level) {
  // The label's value is level × contour step: level 4 with a 0.5 step and 1 decimal gives "2.0".
  return QString::number(level * scale.contourStep, 'f', scale.decimals);
}

ModelLayer DrawGridLayer(const ModelGrid& grid, const LayerScale& scale, const MapViewport& view) {
  const QSize size = view.Size();
  ModelLayer layer = EmptyLayer(size, scale);
  if (size.isEmpty()) return layer;
  const int width = size.width();
  const int height = size.height();
  const std::vector<float> values = SampleView(grid, view);
  // The static table is built on the first call only.
  static const std::array<QRgb, kRampEntries> ramp = RampTable();
  const QRgb contour = kMapContourColour.rgba();
  const double step = scale.contourStep;
  // The span is at least one step, so a flat model where lowest equals highest does not divide by
  // zero.
  const double span = std::max(scale.highest - scale.lowest, step);
  auto at = [&](int x, int y) { return values[static_cast<std::size_t>(y) * width + x]; };

  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(layer.image.scanLine(y));
    const bool labelRow = y % kLabelRowStep == 0 && y >= kLabelEdge && y < height - kLabelEdge;
    for (int x = 0; x < width; ++x) {
      const float here = at(x, y);
      if (std::isnan(here)) continue;
      std::optional<int> level;
      // Only the right and lower neighbours are compared, so each boundary is marked once, on the
      // pixel before it. When both neighbours cross, the right neighbour's level is used.
      if (x + 1 < width) level = ContourBetween(here, at(x + 1, y), step);
      if (!level && y + 1 < height) level = ContourBetween(here, at(x, y + 1), step);
      if (level) {
        line[x] = contour;
        if (labelRow && x >= kLabelEdge && x < width - kLabelEdge) {
          OfferLabel(layer.labels, QPointF(x + 0.5, y + 0.5), *level);
        }
        continue;
      }
      // The value's place in the scale is clamped to 0..1, so values outside the range keep the
      // ramp's end colours, and the +0.5 rounds to the nearest entry. With lowest 20, highest 40
      // and a value of 30, t is 0.5 and the entry is 512.
      const double t = std::clamp((here - scale.lowest) / span, 0.0, 1.0);
      line[x] = ramp[static_cast<int>(t * (kRampEntries - 1) + 0.5)];
    }
  }
  return layer;
}

ModelLayer DrawModelLayer(const MapModel& model, const MapViewport& view) {
  // Model layers use the model's own range, the fixed contour step and no decimals.
  const LayerScale scale{model.lowest, model.highest, kContourStepMetres, 0};
  // Without a grid, the layer is transparent but still carries the scale.
  if (!model.grid) return EmptyLayer(view.Size(), scale);
  return DrawGridLayer(*model.grid, scale, view);
}

}  // namespace qv
