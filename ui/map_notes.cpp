/*
 * Builds the text lines the map window lists beside its table. MissingVectorLines gives one line
 * for each vector without a position, with its line number and a reason chosen from the files
 * read. MapNotes appends notes to one list in a fixed order: each point file, the vector file,
 * each result file's state and origin (only once results exist), then a missing model. NoteFile
 * and NoteResults each add at most one line per file. Nothing at all is listed until the survey
 * has been read.
 */
#include "ui/map_notes.h"

#include "ui/map_drawing.h"
#include "ui/qt_text.h"

namespace qv {
namespace {

// How many lines of a file's bad records the notes name.
constexpr std::size_t kListedBadLines = 10;

QString FileName(DataFileId file) {
  return QString::fromLatin1(DataFileName(file));
}

// "wiersze 3, 7, 12" with at most kListedBadLines lines named.
QString LineList(const std::vector<long>& lines) {
  QStringList named;
  for (std::size_t k = 0; k < lines.size() && k < kListedBadLines; ++k) {
    named << QString::number(lines[k]);
  }
  // The singular form is used only when the whole list holds exactly one line. The count is of all
  // the lines, not just the named ones.
  QString text = (lines.size() == 1 ? QStringLiteral("wiersz ") : QStringLiteral("wiersze ")) +
                 named.join(QStringLiteral(", "));
  if (lines.size() > kListedBadLines) text += QStringLiteral(", …");
  return text;
}

// The nouns of what a file holds, for CountText.
struct Nouns {
  const char* one;
  const char* few;
  const char* many;
};
// The three forms are given to CountText in the order one, few, many.
constexpr Nouns kPointNouns{"punkt", "punkty", "punktów"};
constexpr Nouns kVectorNouns{"wektor", "wektory", "wektorów"};

// What the notes say of a file that was read.
void NoteFile(QStringList& notes, const SurveyFile& file, std::size_t items, const Nouns& nouns) {
  // A file that was not present gives no note. A file that could not be read gives only the error
  // note, with no count.
  if (!file.present) return;
  const QString name = FileName(file.file);
  if (!file.error.empty()) {
    notes << QStringLiteral("%1: nie można odczytać pliku (%2)").arg(name, Utf8(file.error));
    return;
  }
  QString text =
      QStringLiteral("%1: %2").arg(name, CountText(items, nouns.one, nouns.few, nouns.many));
  // The number is the full count of bad lines, while LineList names at most ten of them. So 12 bad
  // lines give "12 (wiersze 1, …, 10, …)".
  if (!file.badLines.empty()) {
    text += QStringLiteral(", błędne rekordy pominięte: %1 (%2)")
                .arg(file.badLines.size())
                .arg(LineList(file.badLines));
  }
  notes << text;
}

// What became of the results in `file`, answering `input`, and which run
// wrote them.
void NoteResults(QStringList& notes, const FileResults& file, const QString& input,
                 const ResultOrigin& origin, const RunChoice& chosen) {
  const QString name = FileName(file.result);
  // Every case returns. Absent adds nothing, and only Current depends on which run wrote the file.
  switch (file.state) {
    case ResultFileState::Absent:
      return;
    case ResultFileState::Current:
      notes << QStringLiteral("%1: %2").arg(name, OriginText(origin, chosen));
      return;
    case ResultFileState::Older:
      notes << QStringLiteral("%1: starszy niż %2 – wyniki pominięte").arg(name, input);
      return;
    case ResultFileState::Different:
      notes << QStringLiteral("%1: nie odpowiada plikowi %2 – wyniki pominięte").arg(name, input);
      return;
    case ResultFileState::Unreadable:
      notes << QStringLiteral("%1: nie można odczytać pliku (%2)").arg(name, Utf8(file.error));
      return;
  }
}

}  // namespace

QStringList MissingVectorLines(const SurveyData& survey) {
  QStringList lines;
  // Looked up once, because the reason it gives applies to every vector.
  const bool grsPresent = survey.Of(DataFileId::BlhGrs).present;
  for (const SurveyVector& vector : survey.vectors.vectors) {
    // Only vectors without a position give a line.
    if (vector.HasPosition()) continue;
    QStringList lacking;
    if (vector.fromPoint == kNoEntry) lacking << Utf8(vector.from);
    // A vector whose two ends have the same name lists that name only once.
    if (vector.toPoint == kNoEntry && vector.to != vector.from) lacking << Utf8(vector.to);
    // The reasons are tried in order. First comes a missing blh.grs. Next comes ends that were
    // never sought, told as the point limit. Otherwise the message names the lacking ends.
    QString why = !grsPresent ? QStringLiteral("brak pliku blh.grs")
                  : !survey.vectors.endsSought
                      ? QStringLiteral("blh.grs ma więcej niż 100000 punktów")
                      : QStringLiteral("brak punktu %1").arg(lacking.join(QStringLiteral(", ")));
    lines << QStringLiteral("%1 (wiersz %2): %3").arg(VectorName(vector)).arg(vector.line).arg(why);
  }
  return lines;
}

QStringList MapNotes(const MapContent& content) {
  QStringList notes;
  // Without a survey the list stays empty, and this also leaves out the note on a missing model.
  if (!content.survey) return notes;
  const SurveyData& survey = *content.survey;
  for (const PointFile& file : survey.points) {
    NoteFile(notes, file, file.points.size(), kPointNouns);
  }
  NoteFile(notes, survey.vectors, survey.vectors.vectors.size(), kVectorNouns);
  if (content.results) {
    for (std::size_t k = 0; k < kSurveyPointFiles.size(); ++k) {
      // The blh.grs slot's results answer both deltah.gps and blh.grs, so it names both. Every
      // other slot names its own file.
      const QString input = k == static_cast<std::size_t>(SurveyPointFileIndex(DataFileId::BlhGrs))
                                ? QStringLiteral("deltah.gps i blh.grs")
                                : FileName(kSurveyPointFiles[k]);
      // results->points, origins and kSurveyPointFiles share the same index.
      NoteResults(notes, content.results->points[k], input, content.origins[k], content.chosen);
    }
  }
  // The note shows the model's path, or a dash when no path was given.
  if (!content.model.grid) {
    notes << QStringLiteral("%1: %2")
                 .arg(QString::fromUtf8(kNoModelText))
                 .arg(content.model.path.empty() ? QStringLiteral("—") : Utf8(content.model.path));
  }
  return notes;
}

}  // namespace qv
