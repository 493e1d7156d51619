/*
 * Builds the parts of the help text that depend on the model. AppendModelDescription chooses
 * between a fixed paragraph for unofficial models and paragraphs composed from an official model's
 * grid and name. AppendHeightsDescription picks one of three texts by height system and by whether
 * the model is official. AppendKnownModels writes the section that lists the catalogue's models.
 * Composed text goes through AppendParagraph for wrapping, while the fixed arrays are already laid
 * out with their two-blank indent.
 */
#include "ui/help_model_text.h"

#include <cstdio>
#include <iterator>

#include "model/model_catalogue.h"
#include "ui/help_paragraph.h"
#include "ui/model_texts.h"

namespace qv {
namespace {

// The paragraph that describes the program's own model, quavelor_5021RM.
constexpr std::string_view kOwnModelParagraph[] = {
    "  Program Quavelor_5021RM stosuje numeryczny model quasi-geoidy obejmujący",
    "  obszar Polski do obliczeń na danych pomiarowych. Model jest regularną siatką",
    "  anomalii wysokości N, czyli odstępów quasi-geoidy od elipsoidy GRS80 [1],",
    "  liczonych wzdłuż normalnej do elipsoidy. Siatka ma oczko 0.01° x 0.01°",
    "  i pokrywa pas szerokości geodezyjnej B od 48° do 56° oraz pas długości",
    "  geodezyjnej L od 13° do 25°, co daje 801 x 1201 = 962001 węzłów.",
    "",
    "  Model wyprowadzono z globalnego modelu geopotencjału EGM2008 [4], który",
    "  opisuje pole siły ciężkości Ziemi w rozwinięciu na funkcje sferyczne do",
    "  stopnia i rzędu 2159. Anomalie wysokości obliczone z modelu globalnego",
    "  skalibrowano na polskich osnowach satelitarno-niwelacyjnych: na stacjach",
    "  referencyjnych systemu ASG-EUPOS oraz na punktach sieci EUVN i POLREF [14].",
    "  Na punktach tych znane są zarówno wysokości elipsoidalne z pomiarów GNSS",
    "  [12], jak i wysokości normalne z niwelacji precyzyjnej, a więc także",
    "  \"obserwowane\" anomalie wysokości. Różnice między nimi a modelem globalnym",
    "  posłużyły do dopasowania (kalibracji) modelu, dzięki czemu model odtwarza",
    "  przebieg quasi-geoidy w krajowych układach odniesienia.",
};

// What the text says of normal heights in PL-KRON86-NH.
constexpr std::string_view kKron86Heights[] = {
    "  Wysokości normalne odnoszą się do układu Kronstadt '86 (PL-KRON86-NH),",
    "  obowiązującego w Polsce zgodnie z rozporządzeniem [5].",
};

// Degrees as the text writes them: "48°", "54.88°", "0.01°".
std::string Degrees(long double degrees) {
  // Because snprintf is given sizeof digits, it truncates rather than writes past the buffer.
  char digits[32];
  // Prints six decimals, then trims trailing zeros; e.g. 48 prints "48.000000", which is trimmed
  // to "48." and then "48", and a value printed as "0.010000" becomes "0.01".
  std::snprintf(digits, sizeof digits, "%.6Lf", degrees);
  std::string text(digits);
  while (text.back() == '0') text.pop_back();
  // The point goes only when all the decimals were zeros, so whole degrees show no point.
  if (text.back() == '.') text.pop_back();
  // The degree sign is UTF-8 like the rest of the help text, so Utf8Length counts it as one
  // character when the paragraph is wrapped.
  return text + "°";
}

// "PL-geoid2021 (2021)".
std::string NameAndYear(const ModelDescription& model) {
  // With year 0 the year is left out and the name stands alone.
  return model.year == 0 ? model.name : model.name + " (" + std::to_string(model.year) + ")";
}

// The paragraphs that describe an official model: what the grid is, where it
// lies and whose model it is.
void AppendOfficialModel(std::vector<std::string>& lines, const HelpModel& model) {
  const GridGeometry& grid = model.geometry;
  // Mirrors the fixed paragraph but takes the mesh, bounds and node counts from the grid. The mesh
  // is the reciprocal of steps per degree, using the rows' step for latitude and the columns' step
  // for longitude.
  std::string text =
      "Program Quavelor_5021RM stosuje numeryczny model quasi-geoidy obejmujący obszar Polski "
      "do obliczeń na danych pomiarowych. Model jest regularną siatką anomalii wysokości N, "
      "czyli odstępów quasi-geoidy od elipsoidy GRS80 [1], liczonych wzdłuż normalnej do "
      "elipsoidy. Siatka ma oczko " +
      Degrees(1 / grid.rowStepsPerDegree) + " x " + Degrees(1 / grid.colStepsPerDegree) +
      " i pokrywa pas szerokości geodezyjnej B od " + Degrees(grid.southDegrees) + " do " +
      Degrees(grid.NorthDegrees()) + " oraz pas długości geodezyjnej L od " +
      Degrees(grid.westDegrees) + " do " + Degrees(grid.EastDegrees()) + ", co daje " +
      std::to_string(grid.rows) + " x " + std::to_string(grid.cols) + " = " +
      std::to_string(grid.Nodes()) + " węzłów.";
  // Only grids that have nodes without values get the sentence saying a point lies outside the
  // model wherever any of its four surrounding nodes has none.
  if (model.hasNoData) {
    text +=
        " Węzły poza obszarem opracowania modelu nie mają wartości N; punkt, przy którym "
        "brakuje wartości w którymś z czterech otaczających go węzłów, leży poza obszarem "
        "modelu.";
  }
  // AppendParagraph wraps to 79 characters with a two-blank indent, matching the layout of the
  // fixed paragraphs.
  AppendParagraph(lines, text);
  // An empty line between paragraphs, as in the fixed text.
  lines.emplace_back();
  // The height system named here comes from the model's own description, so the same sentence
  // serves both official height systems.
  AppendParagraph(lines, "Obecnie program stosuje model " + NameAndYear(model.description) +
                             ", opracowany i udostępniany przez Główny Urząd Geodezji "
                             "i Kartografii. Model prowadzi od wysokości elipsoidalnych "
                             "w układzie PL-ETRF2000, na przykład z pomiarów GNSS [12], "
                             "wprost do wysokości normalnych w układzie " +
                             HeightSystemWithEpsg(model.description.heights) +
                             ". Modele znane programowi, ich pliki i licencję modeli "
                             "urzędowych opisuje rozdział 15.");
}

// What the text says of normal heights in PL-EVRF2007-NH.
void AppendEvrf2007Heights(std::vector<std::string>& lines) {
  // Reached from AppendHeightsDescription for any height system other than Kron86, so every such
  // system gets this text, which always names Evrf2007.
  AppendParagraph(lines, "Wysokości normalne odnoszą się do układu " +
                             HeightSystemWithEpsg(HeightSystem::Evrf2007) +
                             ", od 1 stycznia 2024 r. jedynego państwowego układu wysokości "
                             "normalnych w Polsce (rozporządzenie [5] ze zmianami).");
}

// What the text says of normal heights in PL-KRON86-NH with an official
// model: the system of older work since 2024.
void AppendKron86HeightsOfOldWork(std::vector<std::string>& lines) {
  // The system is named explicitly rather than taken from the model, since only Kron86 models with
  // an official description reach this text.
  AppendParagraph(lines, "Wysokości normalne odnoszą się do układu " +
                             HeightSystemWithEpsg(HeightSystem::Kron86) +
                             ", obowiązującego w Polsce do końca 2023 r.; służy on do "
                             "kontynuacji starszych prac. Od 1 stycznia 2024 r. jedynym "
                             "państwowym układem wysokości normalnych jest PL-EVRF2007-NH.");
}

}  // namespace

void AppendModelDescription(std::vector<std::string>& lines, const HelpModel& model) {
  // IsOfficialModel alone decides. Any unofficial model, not only the program's own, gets the
  // fixed paragraph, whose numbers are not taken from model.geometry.
  if (IsOfficialModel(model.description)) {
    AppendOfficialModel(lines, model);
  } else {
    // The fixed lines are copied as they are, already indented and wrapped.
    lines.insert(lines.end(), std::begin(kOwnModelParagraph), std::end(kOwnModelParagraph));
  }
}

void AppendHeightsDescription(std::vector<std::string>& lines, const ModelDescription& model) {
  // Three cases: Kron86 with an unofficial model gets the fixed two lines, Kron86 with an official
  // model gets the text for older work, and every other system gets the Evrf2007 text.
  if (model.heights == HeightSystem::Kron86 && !IsOfficialModel(model)) {
    lines.insert(lines.end(), std::begin(kKron86Heights), std::end(kKron86Heights));
  } else if (model.heights == HeightSystem::Kron86) {
    AppendKron86HeightsOfOldWork(lines);
  } else {
    AppendEvrf2007Heights(lines);
  }
}

void AppendKnownModels(std::vector<std::string>& lines) {
  // The heading and its underline are pushed as ready lines and are not wrapped.
  lines.emplace_back("  15. Modele quasi-geoidy");
  lines.emplace_back("  -----------------------");
  AppendParagraph(lines,
                  "Program zna cztery modele quasi-geoidy, każdy w pliku o ustalonej nazwie "
                  "(wielkość liter nie ma znaczenia):");
  // One title line and one file line per catalogue entry, in catalogue order, indented deeper than
  // the paragraphs.
  for (const KnownModel& known : kKnownModels) {
    lines.push_back("     " + ModelTitle(known));
    lines.push_back("        plik " + std::string(known.fileName));
  }
  // An empty line closes the list before the wrapped paragraphs.
  lines.emplace_back();
  AppendParagraph(lines,
                  "Model quavelor_5021RM jest modelem programu, wyprowadzonym z modelu EGM2008 "
                  "[4] i skalibrowanym na polskich osnowach satelitarno-niwelacyjnych; "
                  "pozostałe są modelami urzędowymi Głównego Urzędu Geodezji i Kartografii.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Model określa układ wysokości normalnych: wysokości normalne danych i wyników "
                  "odnoszą się do układu modelu w użyciu. Od 1 stycznia 2024 r. jedynym "
                  "państwowym układem wysokości normalnych w Polsce jest PL-EVRF2007-NH "
                  "(EPSG:9651); do bieżących prac służy model PL-geoid2021. Układ PL-KRON86-NH "
                  "(EPSG:9650, Kronstadt '86) obowiązywał do końca 2023 r.; modele PL-geoid2011 "
                  "w tym układzie i quavelor_5021RM służą do prac w dawnym układzie, na "
                  "przykład do uzupełnienia lub sprawdzenia wcześniejszych opracowań.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Pliki modeli program szuka kolejno: w swoim folderze, w folderze roboczym, "
                  "w folderze quavelor danych użytkownika ($XDG_DATA_HOME/quavelor, zwykle "
                  "~/.local/share/quavelor) i w folderach quavelor danych systemu "
                  "($XDG_DATA_DIRS, zwykle /usr/local/share/quavelor i /usr/share/quavelor). "
                  "Każdy model pochodzi z pierwszego z tych miejsc, w którym leży jego plik. "
                  "Gdy zmienna środowiskowa QUAVELOR_MODEL wskazuje plik modelu, program "
                  "używa wyłącznie tego pliku.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Na liście \"Model quasi-geoidy:\" w oknie głównym są modele znalezione "
                  "przy uruchomieniu programu. Obliczenia używają modelu wybranego na liście, "
                  "a program pamięta wybór do następnego uruchomienia; bez wyboru bierze "
                  "pierwszy znaleziony model w kolejności powyższego wykazu. Model w użyciu "
                  "widać też na pasku stanu, a napisy okna głównego i tego okna pomocy podają "
                  "jego układ wysokości.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Modele PL-geoid2021 i PL-geoid2011 opracował i udostępnia Główny Urząd "
                  "Geodezji i Kartografii na licencji Creative Commons Uznanie autorstwa 4.0 "
                  "(https://creativecommons.org/licenses/by/4.0/); do formatu GeoTIFF "
                  "przekształcił je projekt danych biblioteki PROJ (PROJ-data). Przy "
                  "korzystaniu z nich należy podać:");
  // The credit goes out as a single line after eight blanks and is not wrapped, whatever its
  // length.
  lines.push_back("        " + std::string(kOfficialModelCredit));
}

}  // namespace qv
