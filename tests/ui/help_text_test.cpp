// The help text built into the program, for the program's own model and for
// the official ones.
#include "ui/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/model_catalogue.h"
#include "model/model_file.h"
#include "model_places.h"
#include "official_help_model.h"
#include "platform/win1250.h"

namespace qv {
namespace {

// ---------------------------------------------------------------- the text

std::vector<std::string> Lines(const HelpModel& model = {}) {
  return HelpTextLines(model);
}

struct ModelText {
  std::string what;
  HelpModel model;
  std::vector<std::string> lines;
};

// The text for every model the program knows: the same rules hold for each.
const std::vector<ModelText>& EveryModelsText() {
  static const std::vector<ModelText> texts = [] {
    std::vector<ModelText> all;
    all.push_back({"quavelor_5021RM", {}, {}});
    for (const char* file : {test::kGeoid2021, test::kGeoid2011Evrf, test::kGeoid2011Kron}) {
      all.push_back({file, test::OfficialHelpModel(file), {}});
    }
    for (ModelText& text : all) text.lines = Lines(text.model);
    return all;
  }();
  return texts;
}

std::string Joined(const std::vector<std::string>& lines, int from = 0, int to = -1) {
  std::string text;
  for (int i = from; i < (to < 0 ? static_cast<int>(lines.size()) : to); ++i) {
    text += lines[i] + "\n";
  }
  return text;
}

std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Characters, not bytes: every UTF-8 byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string_view TrimLeft(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

bool MadeOf(std::string_view s, char c) {
  return !s.empty() && s.find_first_not_of(c) == std::string_view::npos;
}

// Index of the only line whose text, without its indentation, starts with the
// title; -1 when there is none, -2 when there are several.
int TitleLine(const std::vector<std::string>& lines, std::string_view title) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (TrimLeft(lines[i]).starts_with(title)) found = found == -1 ? i : -2;
  }
  return found;
}

constexpr std::string_view kGeneralTitle = "INFORMACJE OGÓLNE O PROGRAMIE";
constexpr std::string_view kFunctionalTitle = "OPIS FUNKCJONALNY PROGRAMU";
constexpr std::string_view kReferencesTitle = "PUBLIKACJE I MATERIAŁY ŹRÓDŁOWE";
constexpr std::string_view kModelsTitle = "15. Modele quasi-geoidy";
// Task 6, which names both height systems whatever the model's.
constexpr std::string_view kHeightSystemsTitle = "10. Zadanie 6:";
constexpr std::string_view kAfterHeightSystemsTitle = "11. Przebieg obliczeń";

// 372 lines, two more that say that UTF-8 files are accepted, two that point
// from the model file to the models' section, that section (46 lines after
// an empty one), 82 of task 5, the adjustment of the network, with its
// files and messages, 47 of task 6, its files and the height system of hn.rep, and 5 of
// the mean errors and the counts of hn.wyr; then three lines fewer on the model
// file and three on the references, and four more that name the model of the
// examples.
TEST(HelpText, Has555LinesAndStartsWithAnEmptyLine) {
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 555u);
  EXPECT_EQ(lines.front(), "");
}

// The rules of the text's layout hold for the text of every model.
class HelpTextOfEveryModel : public ::testing::TestWithParam<int> {
 protected:
  const std::vector<std::string>& TheLines() const { return EveryModelsText()[GetParam()].lines; }
};

std::string ModelTextName(const ::testing::TestParamInfo<int>& info) {
  const char* const names[] = {"Own", "Geoid2021", "Geoid2011Evrf2007", "Geoid2011Kron86"};
  return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(HelpTextOfModel, HelpTextOfEveryModel, ::testing::Range(0, 4),
                         ModelTextName);

TEST_P(HelpTextOfEveryModel, NoLineIsLongerThan81Characters) {
  const auto& lines = TheLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LE(CharacterCount(lines[i]), 81u) << "line " << i + 1 << ": " << lines[i];
  }
}

TEST_P(HelpTextOfEveryModel, EveryCharacterHasAWindows1250Byte) {
  const auto& lines = TheLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string bytes = Utf8ToWin1250(lines[i]);
    // One byte per character, and the same text back: nothing became '?'.
    EXPECT_EQ(bytes.size(), CharacterCount(lines[i])) << "line " << i + 1;
    EXPECT_EQ(Win1250ToUtf8(bytes), lines[i]) << "line " << i + 1;
  }
}

// No line ends with a word of one letter, which Polish typesetting keeps with
// the next word; the lines the program lays out itself keep to it too.
TEST_P(HelpTextOfEveryModel, NoLineEndsWithAOneLetterWord) {
  const std::regex hanging(R"( [aiouwzAIOUWZ]$)");
  const auto& lines = TheLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_FALSE(std::regex_search(lines[i], hanging)) << "line " << i + 1 << ": " << lines[i];
  }
}

TEST_P(HelpTextOfEveryModel, HeaderNamesTheProgramAndItsVersionAboveALineOfUnderscores) {
  const auto& lines = TheLines();
  const int general = TitleLine(lines, kGeneralTitle);
  ASSERT_GT(general, 0);
  const std::vector<std::string> header(lines.begin(), lines.begin() + general);
  const auto has = [&](std::string_view word) {
    return std::any_of(header.begin(), header.end(),
                       [&](const std::string& l) { return l.find(word) != std::string::npos; });
  };
  EXPECT_TRUE(has("Quavelor_5021RM"));
  EXPECT_TRUE(has("3.1"));
  const auto underscores = std::find_if(header.begin(), header.end(),
                                        [](const std::string& l) { return MadeOf(l, '_'); });
  ASSERT_NE(underscores, header.end());
  EXPECT_TRUE(std::all_of(underscores + 1, header.end(), [](const std::string& l) {
    return TrimLeft(l).empty();
  })) << "only empty lines between the header's underscores and the first section";
}

TEST_P(HelpTextOfEveryModel, SectionsComeInOrderEachUnderlinedWithEqualSignsOfItsLength) {
  const auto& lines = TheLines();
  int previous = 0;
  for (std::string_view title : {kGeneralTitle, kFunctionalTitle, kReferencesTitle}) {
    const int at = TitleLine(lines, title);
    ASSERT_GT(at, previous) << title;
    previous = at;
    const std::string_view heading = lines[at];
    const std::string_view underline = lines[at + 1];
    const std::size_t indent = heading.size() - TrimLeft(heading).size();
    EXPECT_EQ(underline.substr(0, indent), std::string(indent, ' ')) << title;
    EXPECT_TRUE(MadeOf(underline.substr(indent), '=')) << title;
    EXPECT_EQ(CharacterCount(underline.substr(indent)), CharacterCount(TrimLeft(heading))) << title;
  }
  EXPECT_NE(lines[TitleLine(lines, kFunctionalTitle)].find("Quavelor_5021RM"), std::string::npos)
      << "the functional section names the program's file";
}

TEST_P(HelpTextOfEveryModel, FunctionalSectionNamesEveryFileOfTheTasks) {
  const auto& lines = TheLines();
  const int from = TitleLine(lines, kFunctionalTitle);
  const int to = TitleLine(lines, kReferencesTitle);
  ASSERT_GT(from, 0);
  ASSERT_GT(to, from);
  std::string section;
  for (int i = from; i < to; ++i) section += lines[i] + "\n";
  for (std::string_view name :
       {"quavelor_5021RM.bin", "BL ", "BLN", "BLH_e ", "BLH_n.1", "BLH_n ", "BLH_e.1", "DELTAH.gps",
        "BLH.grs", "DELTAH1", "HN.rep", "HN.wyr", "100000", "PL-ETRF89", "PL-ETRF2000"}) {
    EXPECT_NE(section.find(name), std::string::npos) << name;
  }
}

TEST_P(HelpTextOfEveryModel, FourteenReferencesListedOnceEachAndCitedBeforeTheList) {
  const auto& lines = TheLines();
  const int list = TitleLine(lines, kReferencesTitle);
  ASSERT_GT(list, 0);
  const std::regex citation(R"(\[(\d+)\])");

  std::set<int> cited;
  for (int i = 0; i < list; ++i) {
    for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), citation), end; it != end;
         ++it) {
      cited.insert(std::stoi((*it)[1]));
    }
  }
  std::set<int> expected;
  for (int n = 1; n <= 14; ++n) expected.insert(n);
  EXPECT_EQ(cited, expected) << "every reference cited, and only those that exist";

  std::vector<int> listed;
  const std::regex entry(R"(^\s*\[(\d+)\])");
  for (std::size_t i = list + 2; i < lines.size(); ++i) {
    std::smatch m;
    if (std::regex_search(lines[i], m, entry)) listed.push_back(std::stoi(m[1]));
  }
  std::vector<int> oneToFourteen;
  for (int n = 1; n <= 14; ++n) oneToFourteen.push_back(n);
  EXPECT_EQ(listed, oneToFourteen);
}

TEST_P(HelpTextOfEveryModel, EndsWithTheAuthorshipBetweenUnderscoresAndEmptyLines) {
  const auto& lines = TheLines();
  std::size_t last = lines.size();
  while (last > 0 && lines[last - 1].empty()) --last;
  ASSERT_LT(last, lines.size()) << "empty lines after the footer";
  ASSERT_GE(last, 3u);
  EXPECT_TRUE(MadeOf(lines[last - 1], '_'));
  EXPECT_NE(lines[last - 2].find("Opracowanie"), std::string::npos);
  EXPECT_TRUE(MadeOf(lines[last - 3], '_'));
  EXPECT_GT(last - 3, static_cast<std::size_t>(TitleLine(lines, kReferencesTitle)));
}

// The result lines of tasks 1 and 2 are wider than the help window and are shown
// in two parts; the text promises that the second part, starting with " KSI =",
// follows the height column directly.  The first part is then name (16), B and L
// (2 + 2 + 8 each) and the height (9), with their single blanks: 56 characters.
TEST_P(HelpTextOfEveryModel, SplitResultLinesBreakRightAfterTheHeightColumn) {
  const auto& lines = TheLines();
  const std::regex firstPart(R"(^ *\S{1,16} [ \d]\d [ \d]\d [ \d.]{8} [ \d]\d [ \d]\d [ \d.]{8} )"
                             R"( *-?\d+\.\d{4}$)");
  int parts = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].starts_with(" KSI =")) continue;
    ++parts;
    EXPECT_EQ(lines[i - 1].size(), 56u) << "line " << i;
    EXPECT_TRUE(std::regex_match(lines[i - 1], firstPart)) << "line " << i << ": " << lines[i - 1];
  }
  EXPECT_GE(parts, 4) << "examples of tasks 1 and 2";
}

// ---------------------------------------------------------- the model in use

// The words of lines [from, to) as one flowing text, so that a phrase is found
// wherever the lines break.
std::string Flow(const std::vector<std::string>& lines, int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) {
    std::istringstream words(lines[i]);
    for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

// The text before the functional section: the general description.
std::string GeneralPart(const std::vector<std::string>& lines) {
  return Flow(lines, 0, TitleLine(lines, kFunctionalTitle));
}

// The text before the models' section, everything that speaks of the model
// in use, without what speaks of both height systems on purpose: task 6's
// chapter, its files, and the system hn.rep may name; and without the lines
// of the examples' result files that begin with one blank (the second parts
// of split lines, the adjustment's report), which name the heights of the
// model the examples were computed with.
std::string PartOfTheModelsHeights(const std::vector<std::string>& lines) {
  std::vector<std::string> kept = lines;
  const int from = TitleLine(lines, kHeightSystemsTitle);
  const int to = TitleLine(lines, kAfterHeightSystemsTitle);
  EXPECT_GT(from, 0);
  EXPECT_GT(to, from);
  for (int k = from; k < to; ++k) kept[static_cast<std::size_t>(k)].clear();
  for (std::string& line : kept) {
    const bool both = line.find("KRON86") != std::string::npos &&
                      line.find("EVRF2007") != std::string::npos;
    const bool exampleResult = line.size() > 1 && line[0] == ' ' && line[1] != ' ';
    if (both || exampleResult || line.find("zadania 6") != std::string::npos) line.clear();
  }
  return Flow(kept, 0, TitleLine(lines, kModelsTitle));
}

TEST(HelpText, TheGeneralPartDescribesTheModelInUseAndItsGrid) {
  struct Case {
    int text;  // in EveryModelsText
    std::vector<std::string> says;
    std::vector<std::string> saysNot;
  };
  const Case cases[] = {
      {0,
       {"Model wyprowadzono z globalnego modelu geopotencjału EGM2008 [4]",
        "B od 48° do 56° oraz pas długości geodezyjnej L od 13° do 25°, co daje 801 x 1201 = "
        "962001 węzłów."},
       {"Obecnie program stosuje model", "Głównego Urzędu", "nie mają wartości N"}},
      {1,
       {"Obecnie program stosuje model PL-geoid2021 (2021), opracowany i udostępniany przez "
        "Główny Urząd Geodezji i Kartografii.",
        "oczko 0.01° x 0.01°", "B od 48° do 56°", "L od 13° do 25°", "801 x 1201 = 962001 węzłów",
        "wysokości normalnych w układzie PL-EVRF2007-NH (EPSG:9651)"},
       {"EGM2008", "nie mają wartości N", "PL-geoid2011"}},
      // PL-geoid2011 covers the land only: 589 rows from 49° N, 1016 columns
      // from 14.05° E, and nodes without values.
      {2,
       {"Obecnie program stosuje model PL-geoid2011 (2011)", "B od 49° do 54.88°",
        "L od 14.05° do 24.2°", "589 x 1016 = 598424 węzłów",
        "Węzły poza obszarem opracowania modelu nie mają wartości N",
        "w układzie PL-EVRF2007-NH (EPSG:9651)"},
       {"EGM2008", "PL-geoid2021", "962001"}},
      {3,
       {"Obecnie program stosuje model PL-geoid2011 (2011)", "589 x 1016 = 598424 węzłów",
        "nie mają wartości N", "w układzie PL-KRON86-NH (EPSG:9650)",
        "obowiązującego w Polsce do końca 2023 r."},
       {"EGM2008", "zgodnie z rozporządzeniem [5]"}},
  };
  for (const Case& c : cases) {
    const ModelText& text = EveryModelsText()[c.text];
    SCOPED_TRACE(text.what);
    const std::string general = GeneralPart(text.lines);
    for (const std::string& phrase : c.says)
      EXPECT_NE(general.find(phrase), std::string::npos) << phrase;
    for (const std::string& phrase : c.saysNot) {
      EXPECT_EQ(general.find(phrase), std::string::npos) << phrase;
    }
  }
}

// Wherever the text names the normal heights, it names those of the model in
// use: Kronstadt '86 as the text always did, or PL-EVRF2007-NH.
TEST(HelpText, NamesTheNormalHeightsOfTheModelInUse) {
  struct Case {
    int text;
    bool evrf2007;
  };
  for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, false}}) {
    const ModelText& text = EveryModelsText()[c.text];
    SCOPED_TRACE(text.what);
    const std::string before = PartOfTheModelsHeights(text.lines);
    // The frame choice, task 2 and task 3 name the heights; the general part
    // names the system.
    const std::string name = c.evrf2007 ? "PL-EVRF2007-NH" : "Kronstadt '86";
    EXPECT_NE(before.find("Wysokości normalne zawsze odnoszą się do układu " + name + "."),
              std::string::npos);
    EXPECT_NE(before.find("Hn = He - N [m] w układzie " + name + " oraz z odchyleniami"),
              std::string::npos);
    EXPECT_NE(before.find("wysokość normalna Hn [m] w układzie " + name + ". Wynik"),
              std::string::npos);
    // The result lines of task 2 name the heights of the examples' model,
    // PL-geoid2021, whatever the model in use.
    EXPECT_EQ(Count(Joined(text.lines), "  PL-EVRF2007-NH z  PL-ETRF2000\n"), 2u);
    EXPECT_EQ(Count(Joined(text.lines), "  PL-KRON86-NH z  PL-ETRF2000\n"), 0u);
    if (c.evrf2007) {
      EXPECT_NE(before.find("Wysokości normalne odnoszą się do układu PL-EVRF2007-NH "
                            "(EPSG:9651), od 1 stycznia 2024 r."),
                std::string::npos);
      EXPECT_EQ(before.find("Kronstadt"), std::string::npos);
      EXPECT_EQ(before.find("KRON86"), std::string::npos);
    } else if (c.text == 0) {
      // quavelor_5021RM.bin: the text as it always was.
      EXPECT_NE(before.find("Wysokości normalne odnoszą się do układu Kronstadt '86 "
                            "(PL-KRON86-NH), obowiązującego w Polsce zgodnie z rozporządzeniem "
                            "[5]."),
                std::string::npos);
      EXPECT_EQ(before.find("EVRF2007"), std::string::npos);
    } else {
      // An official model in PL-KRON86-NH: the system of older work, and the
      // one in force today named once.
      EXPECT_NE(before.find("Wysokości normalne odnoszą się do układu PL-KRON86-NH (EPSG:9650), "
                            "obowiązującego w Polsce do końca 2023 r."),
                std::string::npos);
      EXPECT_EQ(Count(before, "EVRF2007"), 1u);
    }
  }
  // The two models in PL-KRON86-NH differ in the general description only.
  const auto& own = EveryModelsText()[0].lines;
  const auto& kron86 = EveryModelsText()[3].lines;
  const int ownFunctional = TitleLine(own, kFunctionalTitle);
  const int kronFunctional = TitleLine(kron86, kFunctionalTitle);
  EXPECT_EQ(std::vector<std::string>(own.begin() + ownFunctional, own.end()),
            std::vector<std::string>(kron86.begin() + kronFunctional, kron86.end()));
}

// Whatever the model in use, the text lists the models the program knows, the
// heights each leads to, where their files are looked for, and the licence
// and credit of the official ones.
TEST(HelpText, EveryTextListsTheKnownModelsWithTheirHeightsPlacesAndLicence) {
  const auto& own = EveryModelsText()[0].lines;
  const int at = TitleLine(own, kModelsTitle);
  const int functional = TitleLine(own, kFunctionalTitle);
  const int references = TitleLine(own, kReferencesTitle);
  ASSERT_GT(at, functional) << "a section of the functional description";
  ASSERT_LT(at, references);
  EXPECT_EQ(own[at + 1], "  " + std::string(CharacterCount(kModelsTitle), '-'));
  const std::vector<std::string> section(own.begin() + at, own.begin() + references);

  for (const ModelText& text : EveryModelsText()) {
    SCOPED_TRACE(text.what);
    const int from = TitleLine(text.lines, kModelsTitle);
    ASSERT_GT(from, 0);
    EXPECT_EQ(
        std::vector<std::string>(text.lines.begin() + from,
                                 text.lines.begin() + TitleLine(text.lines, kReferencesTitle)),
        section);
  }

  const std::string joined = Joined(section);
  for (const KnownModel& model : kKnownModels) {
    EXPECT_NE(joined.find("     " + ModelTitle(model) + "\n        plik " +
                          std::string(model.fileName) + "\n"),
              std::string::npos)
        << model.key;
  }
  const std::string flow = Flow(section, 0, static_cast<int>(section.size()));
  for (const char* phrase :
       {"Od 1 stycznia 2024 r. jedynym państwowym układem wysokości normalnych w Polsce jest "
        "PL-EVRF2007-NH (EPSG:9651); do bieżących prac służy model PL-geoid2021.",
        "Układ PL-KRON86-NH (EPSG:9650, Kronstadt '86) obowiązywał do końca 2023 r.",
        "w swoim folderze, w folderze roboczym, w folderze quavelor danych użytkownika "
        "($XDG_DATA_HOME/quavelor",
        "($XDG_DATA_DIRS, zwykle /usr/local/share/quavelor i /usr/share/quavelor)",
        "QUAVELOR_MODEL", "\"Model quasi-geoidy:\"",
        "Creative Commons Uznanie autorstwa 4.0 (https://creativecommons.org/licenses/by/4.0/)",
        "do formatu GeoTIFF przekształcił je projekt danych biblioteki PROJ (PROJ-data)"}) {
    EXPECT_NE(flow.find(phrase), std::string::npos) << phrase;
  }
  // The credit as the licence asks for it, on a line of its own.
  EXPECT_EQ(std::count(section.begin(), section.end(),
                       "        © Główny Urząd Geodezji i Kartografii, CC BY 4.0"),
            1);
  // Section 1, on the model file, points to it.
  const std::string functionalPart = Flow(own, functional, at);
  EXPECT_NE(functionalPart.find("opisuje rozdział 15."), std::string::npos);
}

}  // namespace
}  // namespace qv
