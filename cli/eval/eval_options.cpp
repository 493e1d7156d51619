#include "cli/eval/eval_options.h"

#include <string_view>

#include "cli/model_option.h"
#include "platform/error.h"

namespace qv {
namespace {

constexpr const char* kHelp =
    R"(Użycie: quavelor-eval [--frame 2000|89] [--model PLIK | --model-name NAZWA]
         [--input geo|pl1992|pl2000] [--name] [--deflection]
         [--to-normal | --to-ellipsoidal] [--decimals D]
         [--input-file PLIK] [--output-file PLIK]
       quavelor-eval --export-geotiff PLIK.tif [--model PLIK | --model-name NAZWA]

Podaje anomalię wysokości N modelu quasi-geoidy (PL-geoid2021, PL-geoid2011
albo quavelor_5021RM.bin) dla punktów
czytanych wiersz po wierszu ze standardowego wejścia (albo z pliku --input-file)
i wypisuje po jednym wierszu wyniku na każdy wiersz wejścia, w tej samej
kolejności, na standardowe wyjście (albo do pliku --output-file). Wynik każdego
wiersza pojawia się od razu, gdy na wejściu nie czekają dalsze dane, więc
program może odpowiadać innemu programowi punkt po punkcie.

Wiersz wejścia: [NAZWA] POŁOŻENIE [WYSOKOŚĆ], pola oddzielone spacjami albo
tabulatorami; dalsza część wiersza jest pomijana. Wiersz pusty i wiersz
zaczynający się od # są przepisywane bez zmian.

Położenie (--input):
  geo      szerokość, potem długość geograficzna (domyślnie): stopnie
           dziesiętne (52.258333) albo stopnie, minuty i sekundy w jednym polu:
           52:15:30.12, 52d15'30.12", 52°15′30.12″; z literą półkuli N, S, E
           albo W lub bez
  pl1992   x, potem y w metrach w układzie PL-1992 (EPSG:2180)
  pl2000   x, potem y w metrach w układzie PL-2000; strefę (EPSG:2176-2179,
           południk osiowy 15°, 18°, 21°, 24°) wskazuje pierwsza cyfra y: 5 do 8
Współrzędne płaskie są przeliczane na B i L na elipsoidzie GRS80 bez zmiany
układu odniesienia.

Wiersz wyniku: [NAZWA] [WYSOKOŚĆ] N [KSI ETA], pola oddzielone spacją:
  N        anomalia wysokości w metrach (--decimals miejsc po przecinku)
  KSI ETA  składowe odchylenia pionu w sekundach łuku (2 miejsca), tam gdzie
           zadanie 1 (bl -> bln) je podaje; gdzie indziej *** w miejscu każdej
Dla położenia w stopniach, minutach i sekundach liczby są takie same jak
w plikach wynikowych zadań 1, 2 i 3. Wiersz, którego nie da się odczytać albo
którego punkt leży poza obszarem modelu, daje wiersz "# " z przyczyną,
a obliczenia trwają dalej.

Opcje:
  --frame 2000|89       układ wysokości elipsoidalnych i N: 2000 = PL-ETRF2000
                        (domyślnie), 89 = PL-ETRF89
  --model PLIK          plik modelu (tylko ten plik): quavelor_5021RM.bin,
                        siatka GeoTIFF modelu geoidy w ETRF2000-PL albo plik
                        tekstowy "B L N" GUGiK
  --model-name NAZWA    model znany z nazwy (lista na końcu); bez obu opcji
                        pliki modeli (wielkość liter bez znaczenia) są
                        szukane kolejno: plik ze zmiennej środowiska
                        QUAVELOR_MODEL (wtedy tylko on), folder programu,
                        $XDG_DATA_HOME/quavelor (domyślnie
                        ~/.local/share/quavelor), każdy folder z
                        $XDG_DATA_DIRS z dopisanym /quavelor (domyślnie
                        /usr/local/share/quavelor i /usr/share/quavelor)
  --input FORMA         geo, pl1992 albo pl2000 (jak wyżej)
  --name                na początku wiersza nazwa punktu, powtarzana w wyniku
  --deflection          także KSI i ETA
  --to-normal           po położeniu wysokość elipsoidalna; wynik: wysokość
                        normalna (w układzie wysokości modelu: PL-EVRF2007-NH
                        albo PL-KRON86-NH) i N
  --to-ellipsoidal      po położeniu wysokość normalna; wynik: wysokość
                        elipsoidalna i N
  --decimals D          liczba miejsc po przecinku N i wysokości, 0 do 16
                        (domyślnie 4)
  --input-file PLIK     dane z pliku zamiast ze standardowego wejścia
  --output-file PLIK    wyniki do pliku zamiast na standardowe wyjście
  --export-geotiff PLIK.tif
                        zapisuje model jako siatkę GeoTIFF (profil Geodetic
                        TIFF Grid: N w metrach, Float32, z układem wysokości
                        modelu), której używają PROJ
                        (+proj=vgridshift +grids=PLIK.tif), GDAL i QGIS
  --help                ten opis

Kod wyjścia:
  0  wszystkie wiersze obliczone
  1  co najmniej jeden wiersz z błędem ("# ...")
  2  błędne wywołanie
  3  brak pliku modelu albo błędny plik modelu
  5  pliku nie można odczytać albo zapisać
)";

enum class Option {
  Frame,
  Model,
  ModelName,
  Input,
  Name,
  Deflection,
  ToNormal,
  ToEllipsoidal,
  Decimals,
  InputFile,
  OutputFile,
  ExportGeoTiff,
  Count
};

struct OptionName {
  std::string_view text;
  Option option;
  bool takesValue;
};

constexpr OptionName kOptions[] = {
    {"--frame", Option::Frame, true},
    {kModelFileOption, Option::Model, true},
    {kModelNameOption, Option::ModelName, true},
    {"--input", Option::Input, true},
    {"--name", Option::Name, false},
    {"--deflection", Option::Deflection, false},
    {"--to-normal", Option::ToNormal, false},
    {"--to-ellipsoidal", Option::ToEllipsoidal, false},
    {"--decimals", Option::Decimals, true},
    {"--input-file", Option::InputFile, true},
    {"--output-file", Option::OutputFile, true},
    {"--export-geotiff", Option::ExportGeoTiff, true},
};

constexpr std::string_view kHelpOption = "--help";

Frame ParseFrame(const std::string& value) {
  if (value == "89") return Frame::ETRF89;
  if (value == "2000") return Frame::ETRF2000;
  throw Error("--frame przyjmuje 2000 albo 89, nie \"" + value + "\"");
}

InputForm ParseInputForm(const std::string& value) {
  if (value == "geo") return InputForm::Geo;
  if (value == "pl1992") return InputForm::PL1992;
  if (value == "pl2000") return InputForm::PL2000;
  throw Error("--input przyjmuje geo, pl1992 albo pl2000, nie \"" + value + "\"");
}

int ParseDecimals(const std::string& value) {
  int decimals = 0;
  bool ok = !value.empty() && value.size() <= 2;
  for (char c : value) {
    ok = ok && c >= '0' && c <= '9';
    decimals = decimals * 10 + (c - '0');
  }
  if (!ok || decimals > kMaxDecimals) {
    throw Error("--decimals przyjmuje liczbę od 0 do " + std::to_string(kMaxDecimals) + ", nie \"" +
                value + "\"");
  }
  return decimals;
}

std::string NonEmpty(const std::string& name, const std::string& value) {
  if (value.empty()) throw Error(name + " wymaga nazwy pliku");
  return value;
}

}  // namespace

EvalOptions ParseEvalOptions(const std::vector<std::string>& args) {
  EvalOptions options;
  bool given[static_cast<int>(Option::Count)] = {};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == kHelpOption) {
      options.help = true;
      continue;
    }
    // "--name value" or "--name=value".
    std::string name = arg, value;
    const size_t equals = arg.find('=');
    if (arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const OptionName* found = nullptr;
    for (const OptionName& o : kOptions) {
      if (o.text == name) found = &o;
    }
    if (found == nullptr) {
      if (!arg.starts_with("-")) throw Error("nieoczekiwany argument: \"" + arg + "\"");
      throw Error("nieznana opcja: " + arg);
    }
    bool& seen = given[static_cast<int>(found->option)];
    if (seen) throw Error("opcja " + name + " podana więcej niż raz");
    seen = true;
    if (!found->takesValue) {
      if (equals != std::string::npos) throw Error("opcja " + name + " nie przyjmuje wartości");
    } else if (equals == std::string::npos) {
      if (i + 1 >= args.size()) throw Error("po " + name + " brakuje wartości");
      value = args[++i];
    }
    switch (found->option) {
      case Option::Frame:
        options.frame = ParseFrame(value);
        break;
      case Option::Model:
        options.ModelPath = NonEmpty(name, value);
        break;
      case Option::ModelName:
        CheckModelName(value);
        options.ModelName = value;
        break;
      case Option::Input:
        options.input = ParseInputForm(value);
        break;
      case Option::Name:
        options.name = true;
        break;
      case Option::Deflection:
        options.deflection = true;
        break;
      case Option::ToNormal:
        options.heights = HeightConversion::ToNormal;
        break;
      case Option::ToEllipsoidal:
        options.heights = HeightConversion::ToEllipsoidal;
        break;
      case Option::Decimals:
        options.decimals = ParseDecimals(value);
        break;
      case Option::InputFile:
        options.InputFile = NonEmpty(name, value);
        break;
      case Option::OutputFile:
        options.OutputFile = NonEmpty(name, value);
        break;
      case Option::ExportGeoTiff:
        options.ExportGeoTiff = NonEmpty(name, value);
        break;
      case Option::Count:
        break;
    }
  }
  auto has = [&](Option o) { return given[static_cast<int>(o)]; };
  if (has(Option::Model) && has(Option::ModelName)) {
    throw Error("--model i --model-name wykluczają się");
  }
  if (has(Option::ToNormal) && has(Option::ToEllipsoidal)) {
    throw Error("--to-normal i --to-ellipsoidal wykluczają się");
  }
  if (has(Option::ExportGeoTiff)) {
    for (const OptionName& o : kOptions) {
      const bool model = o.option == Option::Model || o.option == Option::ModelName;
      if (o.option != Option::ExportGeoTiff && !model && has(o.option)) {
        throw Error("--export-geotiff przyjmuje tylko --model albo --model-name, nie " +
                    std::string(o.text));
      }
    }
  }
  return options;
}

const char* EvalHelpText() {
  return kHelp;
}

}  // namespace qv
