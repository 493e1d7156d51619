/*
 * Prepares what the map window draws and says. ReadMapModel reads a model grid once into a
 * MapModel with its range of values, title and official flag, and shares the grid behind a pointer
 * to const. MapContent joins that model to the survey, the results and their origins: it finds an
 * item's result entry and origin and the boxes of the data and of the model. ItemDescription
 * builds an item's text from these lookups.
 */
#include "ui/map_content.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>

#include "model/model_catalogue.h"
#include "ui/program_model.h"
#include "ui/qt_text.h"

namespace qv {
namespace {

// What each file's result is, by the place of the file in kSurveyPointFiles:
// N of bln, the normal heights of blh_n.1, the ellipsoidal ones of blh_e.1;
// blh.grs has no value of its own.
const char* const kPointValueNames[] = {"N", "Hn", "He", ""};
const char* const kVectorValueName = "dH";

const char* const kOutOfAreaText = "poza obszarem modelu";
const char* const kNoPositionText = "brak współrzędnych B,L";
const char* const kNotComputedText = "nie obliczono (błąd w pliku BLH.grs)";
const char* const kLineText = "wiersz";
const char* const kMetres = "m";
// The official models' files begin so in the catalogue.
constexpr std::string_view kOfficialFilePrefix = "pl_gugik_";

}  // namespace

// When the grid cannot be read, or none of its nodes has a value, only path is set and grid stays
// empty, so a caller tests grid to know whether there is anything to draw.
MapModel ReadMapModel(const std::string& path) {
  MapModel model;
  model.path = path;
  std::optional<ModelGrid> grid = ReadModelToShow(path);
  if (!grid) return model;
  // The bounds start at the opposite extremes, so the first node with a value sets both. If every
  // node is kNoData they stay crossed, which the test below catches.
  int32_t lowest = std::numeric_limits<int32_t>::max();
  int32_t highest = std::numeric_limits<int32_t>::min();
  const int32_t* values = grid->data();
  for (long k = 0; k < grid->Geometry().Nodes(); ++k) {
    if (values[k] == ModelGrid::kNoData) continue;
    lowest = std::min(lowest, values[k]);
    highest = std::max(highest, values[k]);
  }
  if (lowest > highest) return model;  // no node with a value: nothing to draw
  model.lowest = static_cast<double>(GridValueToMetres(lowest));
  model.highest = static_cast<double>(GridValueToMetres(highest));
  model.title = ModelTitle(grid->Description());
  model.official = OfficialModel(grid->Description());
  model.grid = std::make_shared<const ModelGrid>(std::move(*grid));
  return model;
}

// True when some catalogue model whose file name begins with pl_gugik_ bears the description's
// name; a name shared only with other catalogue models gives false.
bool OfficialModel(const ModelDescription& description) {
  return std::any_of(std::begin(kKnownModels), std::end(kKnownModels), [&](const KnownModel& m) {
    return m.fileName.starts_with(kOfficialFilePrefix) && m.name == description.name;
  });
}

// Null when there are no results, when the item is None, when its index falls outside the list, or
// when its entry is of kind None. Points look in their file's own list, and all vectors share one.
const ResultEntry* MapContent::ResultOf(const MapItem& item) const {
  if (!results) return nullptr;
  const std::vector<ResultEntry>* entries = nullptr;
  switch (item.kind) {
    case MapItem::Kind::Point:
      entries = &results->points[item.file].entries;
      break;
    case MapItem::Kind::Vector:
      entries = &results->vectors;
      break;
    case MapItem::Kind::None:
      return nullptr;
  }
  if (item.index < 0 || static_cast<std::size_t>(item.index) >= entries->size()) return nullptr;
  const ResultEntry& entry = (*entries)[item.index];
  return entry.kind == ResultKind::None ? nullptr : &entry;
}

// A vector has no file of its own, so it takes the origin kept at BLH.grs's place in
// kSurveyPointFiles.
const ResultOrigin& MapContent::OriginOf(const MapItem& item) const {
  const int place =
      item.kind == MapItem::Kind::Point ? item.file : SurveyPointFileIndex(DataFileId::BlhGrs);
  return origins[place];
}

// A point with no result entry counts as inside the area.
bool MapContent::OutOfArea(int file, int32_t index) const {
  const ResultEntry* entry = ResultOf({MapItem::Kind::Point, file, index});
  return entry != nullptr && entry->kind == ResultKind::OutOfArea;
}

// Only the points extend the box; with no survey it stays as GeoBox makes it.
GeoBox MapContent::DataBox() const {
  GeoBox box;
  if (!survey) return box;
  for (const PointFile& file : survey->points) {
    for (const SurveyPoint& point : file.points) box.Extend(point.latitude, point.longitude);
  }
  return box;
}

// Spans the grid from its south-west corner to its north-east corner.
GeoBox MapContent::ModelBox() const {
  GeoBox box;
  if (!model.grid) return box;
  const GridGeometry& geometry = model.grid->Geometry();
  box.Extend(static_cast<double>(geometry.southDegrees), static_cast<double>(geometry.westDegrees));
  box.Extend(static_cast<double>(geometry.NorthDegrees()),
             static_cast<double>(geometry.EastDegrees()));
  return box;
}

// There is no check here: survey must be loaded, and file and index must be valid.
const SurveyPoint& MapContent::Point(int file, int32_t index) const {
  return survey->points[file].points[index];
}

// Picks the noun by the number's last digits: 1 takes one; 2, 3, 4, 22 and 104 take few; 0, 5, 12,
// 13, 14, 25 and 112 take many, since 12 to 14 end in 2 to 4 but fall outside few.
QString CountText(std::size_t count, const char* one, const char* few, const char* many) {
  const std::size_t lastTwo = count % 100;
  const std::size_t last = count % 10;
  const char* noun = many;
  if (count == 1) {
    noun = one;
  } else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
    noun = few;
  }
  return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(noun));
}

QString PointFileName(int file) {
  return QString::fromLatin1(DataFileName(kSurveyPointFiles[file]));
}

QString VectorName(const SurveyVector& vector) {
  return Utf8(vector.from) + QStringLiteral(" – ") + Utf8(vector.to);
}

// Empty when the item has no result; a value is shown as the text stored in the entry, without its
// unit.
QString ResultText(const MapContent& content, const MapItem& item) {
  const ResultEntry* entry = content.ResultOf(item);
  if (entry == nullptr) return {};
  switch (entry->kind) {
    case ResultKind::Value:
      return Utf8(entry->value);
    case ResultKind::OutOfArea:
      return QString::fromUtf8(kOutOfAreaText);
    case ResultKind::NoPosition:
      return QString::fromUtf8(kNoPositionText);
    case ResultKind::NotComputed:
      return QString::fromUtf8(kNotComputedText);
    case ResultKind::None:
      break;
  }
  return {};
}

QString ItemDescription(const MapContent& content, const MapItem& item) {
  if (!content.survey || item.kind == MapItem::Kind::None) return {};
  QString name;
  QString file;
  long line = 0;
  // Vectors keep "dH"; a point takes the name of its file's value, empty for BLH.grs.
  const char* valueName = kVectorValueName;
  if (item.kind == MapItem::Kind::Point) {
    const SurveyPoint& point = content.Point(item.file, item.index);
    name = Utf8(point.name);
    file = PointFileName(item.file);
    line = point.line;
    valueName = kPointValueNames[item.file];
  } else {
    const SurveyVector& vector = content.survey->vectors.vectors[item.index];
    name = VectorName(vector);
    file = QString::fromLatin1(DataFileName(DataFileId::DeltahGps));
    line = vector.line;
  }
  // The first arg fills %1 to %3 and the second fills %4 with the line number.
  QString text =
      QStringLiteral("%1 (%2, %3 %4)").arg(name, file, QString::fromUtf8(kLineText)).arg(line);
  const ResultEntry* entry = content.ResultOf(item);
  if (entry == nullptr) return text;
  text += QLatin1Char('\n');
  if (entry->kind == ResultKind::Value) {
    text +=
        QStringLiteral("%1 = %2 %3")
            .arg(QString::fromLatin1(valueName), Utf8(entry->value), QString::fromLatin1(kMetres));
  } else {
    text += ResultText(content, item);
  }
  const ResultOrigin& origin = content.OriginOf(item);
  if (!origin.run || !origin.matching)
    text += QLatin1Char('\n') + OriginText(origin, content.chosen);
  return text;
}

}  // namespace qv
