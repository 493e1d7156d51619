// The change of height system against PROJ's cct with the same two grids:
// ΔH = ζ_KRON86 − ζ_EVRF2007 as a pipeline of two vertical grid shifts, run
// forward for PL-KRON86-NH → PL-EVRF2007-NH and inverted for the way back.
// Random points over the grids (land, sea and the neighbours' land, where the
// grids hold no values), points beyond them, on their lines and nodes, and
// points a hair either side of the edge of the grids' values, found by
// bisection with cct itself.
//
// cct interpolates a cell with some nodes without a value from the others;
// the command gives no height there.  Which points those are is read from the
// grids with libtiff, apart from the program's reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "eval_process.h"
#include "frames/cct_tool.h"
#include "height_pair_folder.h"
#include "tiff_raster.h"

namespace qv::test {
namespace {

// The nodes of both PL-geoid2011 grids, degrees, and their step.
constexpr double kPairSouth = 49.0, kPairNorth = 54.88, kPairWest = 14.05, kPairEast = 24.20;
constexpr double kPairStep = 0.01;
const int kPairLastRow = static_cast<int>(std::lround((kPairNorth - kPairSouth) / kPairStep));
const int kPairLastCol = static_cast<int>(std::lround((kPairEast - kPairWest) / kPairStep));
// The value of the grids' nodes without one.
constexpr float kPairNoData = -32768;
// A point this close to a line of the grid, in steps, may lie in the cells of
// either side; the points of the bisection come closer than that.
constexpr double kOnLine = 1e-7;
// A point this far beyond the outer nodes, in steps, lies outside the grids:
// far above the rounding of the test's own arithmetic, below the points of
// the bisection.
constexpr double kBeyondEdge = 1e-9;
// How far apart cct and the command may be, metres.
constexpr double kCctTolerance = 5e-6;
// Bisection steps from a pair of points up to 0.6° apart: 2^-24 of it is
// about 0.004 m on the ground, far above rounding and far below a cell.
constexpr int kBisections = 24;

struct ShiftPoint {
  double B = 0, L = 0, H = 0;  // degrees, metres
};

// A coordinate as both programs read it: the value is the one written.
double Written(double degrees) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10f", degrees);
  return std::strtod(text, nullptr);
}

std::string CctLine(const ShiftPoint& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%.10f %.10f %.4f", p.L, p.B, p.H);
  return text;
}

std::string EvalLine(const ShiftPoint& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%.10f %.10f %.4f\n", p.B, p.L, p.H);
  return text;
}

// cct's answers, none where it gives no height (an error line, or HUGE_VAL).
std::vector<std::optional<long double>> CctHeights(const std::string& flags,
                                                   const std::vector<ShiftPoint>& points) {
  std::vector<std::string> lines;
  for (const ShiftPoint& p : points) lines.push_back(CctLine(p));
  std::vector<std::optional<long double>> heights =
      RunCctHeights(flags + "-d 8 " + HeightShiftPipeline(), lines);
  for (std::optional<long double>& h : heights) {
    if (h && !(std::isfinite(*h) && std::fabs(*h) < 1e10L)) h.reset();
  }
  return heights;
}

// What a point's nodes tell of it: the nodes of every cell the point may lie
// in (two rows and two columns; three of them for a point on a line of the
// grid).
struct PairNodes {
  bool inside = false;     // within the grids' nodes
  bool onLine = false;     // on a line of the grid (or a node)
  bool allValues = false;  // every node has a value in both grids
};

class PairGrids {
 public:
  PairGrids()
      : kron86_(ReadRaster(OfficialGrid(kKron86ShiftFile))),
        evrf2007_(ReadRaster(OfficialGrid(kEvrf2007ShiftFile))) {}
  uint32_t Rows() const { return kron86_.height; }
  uint32_t Cols() const { return kron86_.width; }
  bool SameShape() const {
    return kron86_.width == evrf2007_.width && kron86_.height == evrf2007_.height;
  }

  PairNodes At(const ShiftPoint& p) const {
    PairNodes nodes;
    const double y = (kPairNorth - p.B) / kPairStep, x = (p.L - kPairWest) / kPairStep;
    const double lastRow = Rows() - 1, lastCol = Cols() - 1;
    nodes.inside = y >= -kBeyondEdge && y <= lastRow + kBeyondEdge && x >= -kBeyondEdge &&
                   x <= lastCol + kBeyondEdge;
    if (!nodes.inside) return nodes;
    int rows[3], cols[3];
    const int rowCount = Around(y, rows), colCount = Around(x, cols);
    nodes.onLine = rowCount == 3 || colCount == 3;
    nodes.allValues = true;
    for (int i = 0; i < rowCount; ++i) {
      for (int j = 0; j < colCount; ++j) {
        if (rows[i] < 0 || rows[i] > lastRow || cols[j] < 0 || cols[j] > lastCol) continue;
        const size_t k = size_t(rows[i]) * Cols() + size_t(cols[j]);
        if (kron86_.samples[k] == kPairNoData || evrf2007_.samples[k] == kPairNoData) {
          nodes.allValues = false;
        }
      }
    }
    return nodes;
  }

 private:
  // The rows (or columns) around grid coordinate `v`: its two, or three
  // when it lies on one.
  static int Around(double v, int out[3]) {
    const double whole = std::round(v);
    if (std::fabs(v - whole) < kOnLine) {
      out[0] = int(whole) - 1, out[1] = int(whole), out[2] = int(whole) + 1;
      return 3;
    }
    out[0] = int(std::floor(v)), out[1] = out[0] + 1;
    return 2;
  }

  Raster kron86_, evrf2007_;
};

// Points a hair inside and outside the grids' values: pairs of nearby points
// of which cct answers one, each pair halved until its points lie about
// 2^-kBisections of their first distance apart.
std::vector<ShiftPoint> PointsAtTheEdgeOfValues(std::mt19937& random, int candidates) {
  std::uniform_real_distribution<double> lat(kPairSouth - 0.1, kPairNorth + 0.1),
      lon(kPairWest - 0.1, kPairEast + 0.1), step(-0.3, 0.3);
  std::vector<ShiftPoint> ends;
  for (int k = 0; k < candidates; ++k) {
    const ShiftPoint a{Written(lat(random)), Written(lon(random)), 0};
    ends.push_back(a);
    ends.push_back({Written(a.B + step(random)), Written(a.L + step(random)), 0});
  }
  const auto answered = CctHeights("", ends);
  std::vector<std::pair<ShiftPoint, ShiftPoint>> pairs;  // in, out
  for (size_t k = 0; k < ends.size(); k += 2) {
    if (answered[k].has_value() != answered[k + 1].has_value()) {
      pairs.emplace_back(answered[k] ? ends[k] : ends[k + 1], answered[k] ? ends[k + 1] : ends[k]);
    }
  }
  for (int halving = 0; halving < kBisections && !pairs.empty(); ++halving) {
    std::vector<ShiftPoint> middles;
    for (const auto& [in, out] : pairs) {
      middles.push_back({Written((in.B + out.B) / 2), Written((in.L + out.L) / 2), 0});
    }
    const auto inside = CctHeights("", middles);
    for (size_t k = 0; k < pairs.size(); ++k) {
      (inside[k] ? pairs[k].first : pairs[k].second) = middles[k];
    }
  }
  std::vector<ShiftPoint> points;
  for (const auto& [in, out] : pairs) {
    points.push_back(in);
    points.push_back(out);
  }
  return points;
}

TEST(HeightChangeAgainstCct, SameHeightsAndSamePointsWithoutOne) {
  // cct comes with the project's setup (proj-bin): without it this test fails.
  ASSERT_TRUE(CctInstalled()) << "cct (proj-bin) is not installed";

  std::mt19937 random(20240101);
  std::uniform_real_distribution<double> lat(kPairSouth, kPairNorth), lon(kPairWest, kPairEast),
      latBeyond(48.3, 55.6), lonBeyond(13.3, 24.9), height(-10, 1600);
  std::vector<ShiftPoint> points;
  for (int k = 0; k < 3000; ++k) points.push_back({Written(lat(random)), Written(lon(random)), 0});
  for (int k = 0; k < 300; ++k) {
    points.push_back({Written(latBeyond(random)), Written(lonBeyond(random)), 0});
  }
  // On the lines and nodes of the grids, where a cell ends.
  std::uniform_int_distribution<int> row(0, kPairLastRow), col(0, kPairLastCol);
  for (int k = 0; k < 200; ++k) {
    const double B = Written(kPairSouth + row(random) * kPairStep);
    const double L = Written(kPairWest + col(random) * kPairStep);
    points.push_back({B, k % 2 == 0 ? L : Written(lon(random)), 0});
  }
  const std::vector<ShiftPoint> edge = PointsAtTheEdgeOfValues(random, 2000);
  ASSERT_GE(edge.size(), 200u) << "too few points at the edge of the grids' values";
  points.insert(points.end(), edge.begin(), edge.end());
  for (ShiftPoint& p : points) p.H = height(random);

  const PairGrids grids;
  ASSERT_TRUE(grids.SameShape());
  ASSERT_EQ(grids.Rows(), static_cast<uint32_t>(kPairLastRow) + 1);
  ASSERT_EQ(grids.Cols(), static_cast<uint32_t>(kPairLastCol) + 1);

  HeightPairFolder pair;
  std::string input;
  for (const ShiftPoint& p : points) input += EvalLine(p);

  struct Direction {
    const char* from;
    const char* to;
    const char* cctFlags;  // cct runs the pipeline forward: PL-KRON86-NH → PL-EVRF2007-NH
  };
  for (const Direction d :
       {Direction{"kron86", "evrf2007", ""}, Direction{"evrf2007", "kron86", "-I "}}) {
    SCOPED_TRACE(std::string(d.from) + " -> " + d.to);
    const auto reference = CctHeights(d.cctFlags, points);
    const ProgramRun r = RunEval(
        std::string("--from-heights ") + d.from + " --to-heights " + d.to + " --decimals 10", input,
        pair.Environment());
    // Some points have no ΔH, so some lines fail.
    EXPECT_EQ(r.status, 1) << r.err;
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_EQ(lines.size(), points.size()) << r.err;
    size_t computed = 0, refused = 0, partial = 0;
    double largest = 0;
    for (size_t k = 0; k < points.size(); ++k) {
      const std::string& line = lines[k];
      const std::string where = CctLine(points[k]) + " -> " + line;
      const PairNodes nodes = grids.At(points[k]);
      if (line.starts_with("#")) {
        ++refused;
        EXPECT_TRUE(line.starts_with("# wiersz " + std::to_string(k + 1) +
                                     ": punkt poza obszarem dopuszczalnym ("))
            << where;
        // No height only where a node around lacks a value, or outside.
        EXPECT_FALSE(nodes.inside && nodes.allValues) << where;
        if (reference[k]) ++partial;
        continue;
      }
      ++computed;
      // Never from a node without a value: cct would have answered from the
      // others, the command must not.
      EXPECT_TRUE(nodes.inside && (nodes.allValues || nodes.onLine)) << where;
      // Where cct gives nothing, the command gives nothing either.
      ASSERT_TRUE(reference[k].has_value()) << where;
      const double got = std::strtod(line.c_str(), nullptr);
      const double difference = std::fabs(got - static_cast<double>(*reference[k]));
      largest = std::max(largest, difference);
      EXPECT_LE(difference, kCctTolerance)
          << where << " cct " << static_cast<double>(*reference[k]);
    }
    // Both kinds of point are there in numbers.
    EXPECT_GE(computed, points.size() / 3);
    EXPECT_GE(refused, points.size() / 10);
    // Cells with a node without a value: cct answers, the command does not.
    EXPECT_GE(partial, 10u);
    std::printf(
        "%s -> %s: %zu heights, %zu points without one (%zu of them in cells cct interpolates "
        "from fewer nodes), largest difference %.2e m\n",
        d.from, d.to, computed, refused, partial, largest);
  }
}

}  // namespace
}  // namespace qv::test
