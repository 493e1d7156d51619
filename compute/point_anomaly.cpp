#include "compute/point_anomaly.h"

#include "compute/run_memory.h"
#include "frames/etrf89.h"
#include "model/deflection.h"
#include "model/interpolation.h"

namespace qv {
namespace {

constexpr int kDegreeWidth = 2;
constexpr int kMinuteWidth = 2;
constexpr int kSecondWidth = 8;
constexpr int kSecondDecimals = 5;
constexpr int kNameWidth = static_cast<int>(kNameLength);

constexpr int kValueWidth = 9, kValueDecimals = 4;
constexpr int kDeflectionWidth = 6, kDeflectionDecimals = 2;
constexpr std::string_view kNoDeflection = " ***  ";

// Text between a height system's name and the frame's name.
constexpr std::string_view kBeforeHeights = "  ";
constexpr std::string_view kAfterHeights = " z ";

constexpr double kSecondsPerDegree = 3600;
constexpr double kSecondsPerMinute = 60;

// The whole value of a field of plain decimal digits (at most nine, so that
// it fits), stopping at a decimal point; none for any other text.  Only for the
// look-ahead, which needs the position of a record to a second or so.
std::optional<double> RoughNumber(std::string_view field) {
  constexpr std::size_t kMostDigits = 9;
  int32_t value = 0;
  std::size_t k = 0;
  for (; k < field.size() && k < kMostDigits && field[k] >= '0' && field[k] <= '9'; ++k) {
    value = value * 10 + (field[k] - '0');
  }
  if (k == 0 || (k < field.size() && field[k] != '.')) return std::nullopt;
  return value;
}

// Fields 2 to 7 of a point record roughly as B and L, seconds of arc: asks
// the memory for the grid values around the point (NeighbourhoodPrefetch).
void PrefetchPointRecord(const NeighbourhoodPrefetch& prefetch, const FieldList& fields) {
  constexpr int kFirstPositionField = 2;
  double seconds[2];
  for (int k = 0; k < 2; ++k) {
    const int first = kFirstPositionField + 3 * k;
    const std::optional<double> d = RoughNumber(fields[first]);
    const std::optional<double> m = RoughNumber(fields[first + 1]);
    const std::optional<double> s = RoughNumber(fields[first + 2]);
    if (!d || !m || !s) return;
    seconds[k] = *d * kSecondsPerDegree + *m * kSecondsPerMinute + *s;
  }
  prefetch(seconds[0], seconds[1]);
}

}  // namespace

long double AnomalyInFrame(const ModelGrid& grid, const GridCell& cell, long double B,
                           long double L, Frame frame) {
  return AnomalyInFrame(FetchNeighbourhood(grid, cell), cell, B, L, frame);
}

long double AnomalyInFrame(const GridNeighbourhood& around, const GridCell& cell, long double B,
                           long double L, Frame frame) {
  const long double N = InterpolateAnomaly(around, cell);
  return frame == Frame::ETRF89 ? AnomalyToETRF89(B, L, N) : N;
}

std::optional<PointAnomaly> AnomalyAtPoint(const PointRecord& record, const ModelGrid& grid,
                                           Frame frame) {
  const long double B = ArcSeconds(record.BDeg, record.BMin, record.BSec);
  const long double L = ArcSeconds(record.LDeg, record.LMin, record.LSec);
  std::optional<GridCell> cell = LocateCell(grid, B, L, EdgeClamp::On);
  if (!cell) return std::nullopt;
  const GridNeighbourhood around = FetchNeighbourhood(grid, *cell);
  return PointAnomaly{*cell, around, AnomalyInFrame(around, *cell, B, L, frame)};
}

void WritePosition(LineInPlace& out, const PointRecord& record, TextEncoding encoding) {
  out.Text(record.Name, kNameWidth, encoding).Text(" ");
  out.Integer(record.BDeg, kDegreeWidth).Text(" ");
  out.Integer(record.BMin, kMinuteWidth).Text(" ");
  out.RealAsRead(record.BSec, record.BSecText, kSecondWidth, kSecondDecimals).Text(" ");
  out.Integer(record.LDeg, kDegreeWidth).Text(" ");
  out.Integer(record.LMin, kMinuteWidth).Text(" ");
  out.RealAsRead(record.LSec, record.LSecText, kSecondWidth, kSecondDecimals).Text(" ");
}

void WriteValueToLineEnd(LineInPlace& out, long double value, const PointAnomaly& point,
                         const TaskContext& context, const PointTaskTexts& texts) {
  out.Real(value, kValueWidth, kValueDecimals);
  if (texts.deflection) {
    out.Text(" KSI = ");
    const GridGeometry& geometry = context.grid.Geometry();
    if (HasDeflection(geometry, point.around, point.cell, texts.cells)) {
      // From the grid in PL-ETRF2000 whatever the frame of N.
      const Deflection d = ComputeDeflection(geometry, point.around, point.cell);
      out.Real(d.ksi, kDeflectionWidth, kDeflectionDecimals).Text(kArcSecondMark);
      out.Text(texts.etaAfterValue).Real(d.eta, kDeflectionWidth, kDeflectionDecimals);
    } else {
      out.Text(kNoDeflection).Text(kArcSecondMark);
      out.Text(texts.etaAfterNoValue).Text(kNoDeflection);
    }
    out.Text(kArcSecondMark);
  }
  if (texts.namesHeights) {
    out.Text(kBeforeHeights)
        .Text(HeightSystemName(context.grid.Description().heights))
        .Text(kAfterHeights);
  } else {
    out.Text(texts.beforeFrameTag);
  }
  out.Text(context.FrameTag).EndLine();
}

void WriteOutOfArea(LineInPlace& out, std::string_view name, const PointTaskTexts& texts) {
  out.Text(name).Text(texts.outOfArea).EndLine();
}

void WriteBadRecord(LineInPlace& out, std::string_view line, const PointTaskTexts& texts) {
  out.Text(texts.badRecord).Text(line).EndLine();
}

RunOutcome RunPointTask(const TaskContext& context, int task, LineReader& input, ResultFile& output,
                        const PointResult& result) {
  context.host.ShowMessage(input.path() + "->" + output.path());
  const FileEncoding encoding = input.Encoding();
  if (encoding.byteOrderMark) output.Text(kUtf8ByteOrderMark);
  const PointTaskTexts& texts = PointTaskTextsOf(task, encoding.encoding);
  RecordCounter counter(context.host, texts.task);
  RecordBlocks own;
  const NeighbourhoodPrefetch prefetch(context.grid);
  RunRecordBlocks(
      input, texts.minimumFields, counter, context.threads,
      [&result, &encoding](std::string_view line, const FieldList& fields, std::string& out) {
        result(encoding.encoding, line, fields, out);
      },
      [&prefetch](const FieldList& fields) { PrefetchPointRecord(prefetch, fields); }, output,
      context.memory != nullptr ? context.memory->records : own);
  counter.Finish();
  input.Close();
  output.Close();
  return RunOutcome::Completed;
}

}  // namespace qv
