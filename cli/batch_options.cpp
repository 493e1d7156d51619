/*
 * Parses the quavelor-batch command line into BatchOptions and holds the Polish text of its
 * --help. ParseBatchOptions walks the arguments once. A word that is not an option becomes the
 * single folder, and help and version requests set their flags. Every other option is matched to
 * its flag and given its value, then converted by ParseFrame, ParseTasks, ParseThreads or
 * ReadModelOption, or stored as the report name. Checks that involve several options run after the
 * loop: the model options, --report needing task 5, and --frame being required. Every refusal is
 * an Error thrown with a message for the user.
 */
#include "cli/batch_options.h"

#include <string_view>

#include "cli/common/frame_option.h"
#include "cli/common/model_option.h"
#include "cli/common/option_argument.h"
#include "cli/common/standard_options.h"
#include "compute/run.h"
#include "platform/error.h"

namespace qv {
namespace {

// The raw string ends with a line break just before its closing delimiter, which keeps the
// header's promise that the text ends with one; the text is returned as it stands by
// BatchHelpText.
constexpr const char* kHelp =
    R"(Użycie: quavelor-batch --frame 89|2000 [--tasks 123456]
                      [--model PLIK | --model-name NAZWA] [--threads N]
                      [--report PLIK.pdf] [FOLDER]
       quavelor-batch --help | -h | --version

Wykonuje obliczenia Quavelor_5021RM bez okien, na plikach danych w folderze
FOLDER (domyślnie w folderze bieżącym), tak samo jak przycisk OBLICZAJ:
  zadanie 1: bl -> bln                  anomalia wysokości N oraz składowe
                                        odchylenia pionu KSI i ETA
  zadanie 2: blh_e -> blh_n.1           wysokości elipsoidalne na normalne
                                        w układzie wysokości modelu
                                        (PL-EVRF2007-NH albo PL-KRON86-NH),
                                        z KSI i ETA
  zadanie 3: blh_n -> blh_e.1           wysokości normalne na elipsoidalne
  zadanie 4: deltah.gps + blh.grs -> deltah1
                                        niwelacja satelitarna
  zadanie 5: hn.rep + wektory zadania 4 -> hn.wyr
                                        wyrównanie sieci: wysokości normalne
                                        punktów z reperów, z błędami średnimi;
                                        wykonywane razem z zadaniem 4;
                                        hn.rep może podać układ swoich wysokości
                                        (wiersz PL-KRON86-NH albo PL-EVRF2007-NH),
                                        wtedy repery są przeliczane do układu
                                        modelu
  zadanie 6: hn_kron86 -> hn_evrf2007.1, hn_evrf2007 -> hn_kron86.1
                                        zamiana układu wysokości normalnych:
                                        H(EVRF2007) = H(KRON86) + dH, dH z pary
                                        modeli PL-geoid2011 (PL-KRON86-NH
                                        i PL-EVRF2007-NH), szukanych jak każdy
                                        model, także przy --model; nigdy
                                        z PL-geoid2021
Wielkość liter w nazwach plików nie ma znaczenia. Zadanie, którego plik danych
istnieje, zapisuje swój plik wynikowy od nowa; pozostałe pliki wynikowe zostają
bez zmian. Pliki wynikowe są takie same jak z programu z oknami. Pliki danych
mogą być zapisane w Windows-1250 albo w UTF-8; wynik ma kodowanie swoich danych.

Opcje:
  --frame 89|2000   układ wysokości elipsoidalnych (obowiązkowo):
                    89 = PL-ETRF89, 2000 = PL-ETRF2000
  --tasks LISTA     zadania do wykonania, cyfry od 1 do 6, np. --tasks 13;
                    domyślnie wszystkie
  --report PLIK.pdf po obliczeniu zapisuje raport zadania (PDF, A4): model,
                    metoda, wyniki wyrównania z hn.wyr, pliki zadania;
                    wymaga zadania 5 w --tasks
  --model PLIK      plik modelu quasi-geoidy (tylko ten plik; patrz niżej):
                    quavelor_5021RM.bin, siatka GeoTIFF modelu geoidy
                    w ETRF2000-PL albo plik tekstowy "B L N" GUGiK
  --model-name NAZWA
                    model znany z nazwy (lista na końcu), szukany jak niżej
  --threads N       liczba wątków liczących rekordy, od 1 do 64; domyślnie
                    tyle, ile rdzeni ma komputer; 1: obliczenia w jednym
                    wątku.  Wyniki są zawsze takie same
  --help, -h        ten opis
  --version         wersja programu

Każdy plik modelu (wielkość liter bez znaczenia) jest szukany kolejno w tych
miejscach, do pierwszego, w którym jest:
  1. plik podany opcją --model (wtedy tylko on),
  2. plik podany zmienną środowiska QUAVELOR_MODEL (wtedy tylko on),
  3. folder programu,
  4. folder FOLDER,
  5. $XDG_DATA_HOME/quavelor (domyślnie ~/.local/share/quavelor),
  6. każdy folder z $XDG_DATA_DIRS z dopisanym /quavelor (domyślnie
     /usr/local/share/quavelor i /usr/share/quavelor).
Gdy pliku nie ma nigdzie, program wypisuje listę miejsc, w których szukał.

Komunikaty obliczeń są wypisywane na standardowe wyjście błędów, po jednym
w wierszu; program nie czeka na odpowiedź. Gdy standardowe wyjście błędów jest
terminalem, widać też postęp: liczbę przeczytanych rekordów zadania.

Kod wyjścia:
  0  obliczenia zakończone komunikatem " koniec obliczeń "
  1  błąd danych, który przerywa program (zadanie 4: błędny rekord w blh.grs
     albo więcej niż 100000 punktów)
  2  błędne wywołanie
  3  brak pliku modelu albo błędny plik modelu
  4  brak danych ("*** Brak zbioru danych ")
  5  pliku nie można odczytać albo zapisać ("*** Błąd pliku: ...")
  6  wyrównania sieci nie wykonano ("*** Wyrównanie sieci niewykonane: ...",
     przyczyna także w hn.wyr)
)";

constexpr std::string_view kTasksOption = "--tasks";
// These two take their spelling from the shared model option names, so this command accepts the
// same words as the others that use those names.
constexpr std::string_view kModelOption = kModelFileOption;
constexpr std::string_view kModelNameOptionText = kModelNameOption;
constexpr std::string_view kThreadsOption = "--threads";
constexpr std::string_view kReportOption = "--report";
// This matches the range of 1 to 64 given in the help text and in the ParseThreads message.
constexpr int kMostThreads = 64;
constexpr std::string_view kEndOfOptions = "--";

// Only decimal digits are accepted. Once the running value passes 64, the next character sets it
// to 65 and stops the loop, so a long number cannot overflow int: "99999" goes 9, 99, then 65 and
// is refused. "0007" gives 7 and is accepted, and "-3" fails at the '-'.
int ParseThreads(const std::string& value) {
  int threads = 0;
  for (char c : value) {
    if (c < '0' || c > '9' || threads > kMostThreads) {
      threads = kMostThreads + 1;
      break;
    }
    threads = threads * 10 + (c - '0');
  }
  // An empty value leaves threads at 0, and "0" also gives 0; both fail the lower bound together
  // with every out-of-range value.
  if (value.empty() || threads < 1 || threads > kMostThreads) {
    throw Error("--threads przyjmuje liczbę od 1 do 64, nie \"" + value + "\"");
  }
  return threads;
}

// Digit c sets slot c - '1', so '1' is index 0. A repeat only sets the same slot again and order
// does not matter: "31", "13" and "113" give the same set, while '0' or any non-digit is refused.
TaskSet ParseTasks(const std::string& value) {
  TaskSet enabled{};
  // An empty list would otherwise yield a set with no task at all, so it is refused outright.
  if (value.empty()) throw Error("--tasks wymaga co najmniej jednego zadania, np. --tasks 13");
  for (char c : value) {
    if (c < '1' || c > '0' + kTaskCount) {
      throw Error("--tasks przyjmuje cyfry od 1 do " + std::to_string(kTaskCount) + ", nie \"" +
                  value + "\"");
    }
    enabled[c - '1'] = true;
  }
  return enabled;
}

}  // namespace

BatchOptions ParseBatchOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  bool frameGiven = false, tasksGiven = false, modelGiven = false, threadsGiven = false;
  bool reportGiven = false;
  bool modelNameGiven = false;
  bool folderGiven = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An argument is positional when it comes after "--", is empty, does not start with '-', or is
    // exactly "-". Only one is allowed, so "-- --frame" makes "--frame" the folder, and a second
    // such word throws.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (folderGiven) throw Error("podano więcej niż jeden folder: \"" + arg + "\"");
      options.folder = arg;
      folderGiven = true;
      continue;
    }
    // The "--" itself is consumed here and is never taken as the folder.
    if (arg == kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    // A help or version request only sets its flag and parsing goes on. Later bad arguments and
    // the checks after the loop still throw; only the --frame requirement is waived for them.
    if (const StandardRequest request = StandardRequestOf(arg); request != StandardRequest::None) {
      (request == StandardRequest::Help ? options.help : options.version) = true;
      continue;
    }
    OptionArgument option = SplitOption(arg);
    const std::string& name = option.name;
    // Each known name maps to its own "given" flag, and any other name leaves nullptr.
    bool* given = name == kFrameOption           ? &frameGiven
                  : name == kTasksOption         ? &tasksGiven
                  : name == kModelOption         ? &modelGiven
                  : name == kModelNameOptionText ? &modelNameGiven
                  : name == kThreadsOption       ? &threadsGiven
                  : name == kReportOption        ? &reportGiven
                                                 : nullptr;
    // given is dereferenced on the next line, so this call is relied upon not to return for an
    // unknown name.
    if (given == nullptr) RefuseUnknownOption(arg);
    MarkGiven(option, *given);
    TakeValue(option, args, i);
    const std::string& value = option.value;
    if (name == kFrameOption) options.frame = ParseFrame(value);
    if (name == kTasksOption) options.taskEnabled = ParseTasks(value);
    // Each name matches exactly one of these branches, so every option converts only its own
    // value.
    if (name == kThreadsOption) options.threads = ParseThreads(value);
    if (name == kReportOption) {
      // An empty value is refused here because an empty report means that no report is written.
      if (value.empty()) throw Error("--report wymaga nazwy pliku PDF");
      options.report = value;
    }
    if (name == kModelOption || name == kModelNameOptionText) {
      // Both model options go through one call with their name, so the choice between them is
      // settled in ModelOptions and checked as a whole after the loop.
      ReadModelOption(name, value, options.model);
    }
  }
  // This runs only after the loop, once every model option has been seen.
  CheckModelOptions(options.model);
  // With no --tasks the default set is kept, so --report alone passes this check. "--tasks 13
  // --report r.pdf" throws because task 5 is not in the set.
  if (!options.report.empty() && !Ticked(options.taskEnabled, kAdjustmentTask)) {
    throw Error("--report wymaga zadania 5 (wyrównania sieci) w --tasks");
  }
  // Only --frame is required, and only when neither --help nor --version was asked for.
  if (!options.help && !options.version && !frameGiven) {
    throw Error("brak opcji --frame 89|2000 (układ wysokości elipsoidalnych)");
  }
  return options;
}

// The text is a constant with static storage, so the pointer stays valid for the whole run.
const char* BatchHelpText() {
  return kHelp;
}

}  // namespace qv
