/*
 * Finds names that stand for more than one entry of task 4's point table, and writes one hn.wyr
 * line for each. Only when some names repeat does WrittenNames read blh.grs again, to collect the
 * distinct full names that the name rule cuts to each one. Several full names mean long names
 * equal in their first 16 characters; a single one means a name given more than once.
 */
#include "compute/adjustment/doubtful_points.h"

#include <map>
#include <string_view>
#include <unordered_map>

#include "compute/survey_io/levelling_layout.h"
#include "compute/survey_io/line_reader.h"
#include "compute/survey_io/record.h"
#include "compute/survey_io/result_file.h"
#include "compute/survey_io/text_conversion.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

constexpr const char* kPointFile = DataFileName(DataFileId::BlhGrs);
constexpr int kNameWidth = static_cast<int>(kNameLength);

// Texts of hn.wyr, UTF-8.
constexpr std::string_view kGivenTimes = " *** punkt podany w BLH.grs ";
constexpr std::string_view kTimes = " razy - jego wektory pominięte";
constexpr std::string_view kEqualNames = " *** nazwy równe w pierwszych 16 znakach: ";
constexpr std::string_view kEqualNamesEnd = " - ich wektory pominięte";
constexpr std::string_view kNameSeparator = ", ";

// The names of blh.grs as written, whole, for each doubtful name: the
// records whose name the rule cuts to it, in file order, each name once.
std::map<std::string, std::vector<std::string>, std::less<>> WrittenNames(
    const TaskContext& context, const DoubtfulPoints& doubtful, TextEncoding vectors) {
  // std::less<> lets FindDoubtfulPoints search the map with a string_view.
  std::map<std::string, std::vector<std::string>, std::less<>> written;
  LineReader input(ResolveInFolder(context.workFolder, kPointFile));
  const TextEncoding from = input.Encoding().encoding;
  FieldList fields;
  std::string_view line;
  // Two buffers are needed because cut may point into its buffer and is still used after the whole
  // name is converted.
  std::string cutBuffer, wholeBuffer;
  while (input.Next(line)) {
    if (!IsDataRecord(fields, SplitRecord(line, fields), kLevellingPointMinimumFields)) continue;
    bool whole = true;
    const std::string_view cut =
        TextInEncoding(NameField(fields[1], from), from, vectors, cutBuffer, whole);
    if (!whole || !doubtful.names.contains(cut)) continue;
    const std::string name(TextInEncoding(fields[1], from, vectors, wholeBuffer, whole));
    std::vector<std::string>& names = written[std::string(cut)];
    // An identical written name is kept once, so a point given twice under one name leaves a
    // single entry.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  input.Close();
  return written;
}

}  // namespace

DoubtfulPoints FindDoubtfulPoints(const TaskContext& context, const LevellingTables& tables,
                                  const ReportText& say) {
  DoubtfulPoints doubtful;
  const PointTable& table = *tables.table;
  std::unordered_map<std::string_view, int> entries;
  std::vector<std::string_view> order;
  for (int32_t k = 1; k <= table.Count(); ++k) {
    const std::string_view name = table.Name(k);
    if (name.empty()) continue;  // a name the vectors' encoding cannot hold
    // A name enters order when its second entry is counted, so each repeat is listed once, in the
    // order of its second entry. For example, A, B, A, B, B gives order A, B with counts 2 and 3.
    if (++entries[name] == 2) order.push_back(name);
  }
  if (order.empty()) return doubtful;
  for (const std::string_view name : order) doubtful.names.emplace(name);

  const TextEncoding encoding = say.encoding;
  const auto written = WrittenNames(context, doubtful, encoding);
  for (const std::string_view name : order) {
    std::string text;
    ResultLine line(text);
    line.Text(name, kNameWidth, encoding);
    const auto found = written.find(name);
    // Two or more distinct written names mean the rule merged different points. Otherwise the
    // entry count is written, for example 3 for B above.
    if (found != written.end() && found->second.size() > 1) {
      line.Text(say(kEqualNames));
      for (std::size_t k = 0; k < found->second.size(); ++k) {
        if (k > 0) line.Text(kNameSeparator);
        line.Text(found->second[k]);
      }
      line.Text(say(kEqualNamesEnd));
    } else {
      line.Text(say(kGivenTimes)).Text(std::to_string(entries[name])).Text(say(kTimes));
    }
    doubtful.lines.push_back(text);
  }
  return doubtful;
}

}  // namespace qv
