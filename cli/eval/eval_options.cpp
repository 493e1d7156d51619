/*
 * Turns quavelor-eval's arguments into EvalOptions, failing with Error (a Polish message). Each
 * argument is first checked for a help or version request, which is recorded and skipped.
 * Otherwise it is split into name and value, looked up in the kOptions table, marked in the
 * `given` array, given its value or refused one, and stored by TakeOption. Checks that involve
 * more than one option run only after the whole command line is read, and they rely on `given`
 * rather than on the stored fields. The height systems wait in a HeightChange until
 * CheckHeightChange accepts them.
 */
#include "cli/eval/eval_options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/common/frame_option.h"
#include "cli/common/model_option.h"
#include "cli/common/option_argument.h"
#include "cli/common/standard_options.h"
#include "model/height_system.h"
#include "platform/ascii_case.h"
#include "platform/error.h"

namespace qv {
namespace {

// One entry per option. Count is no option but the size of GivenOptions, so a new option goes
// before it and needs a row in kOptions.
enum class Option {
  Frame,
  Model,
  ModelName,
  Input,
  LonLat,
  Name,
  Deflection,
  ToNormal,
  ToEllipsoidal,
  Decimals,
  Header,
  Columns,
  Echo,
  InputFile,
  OutputFile,
  ExportGeoTiff,
  FromHeights,
  ToHeights,
  Count
};

// A row of the option table: the spelling, matched exactly against the name SplitOption yields,
// and whether a value must follow (takesValue) or must not.
struct OptionName {
  std::string_view text;
  Option option;
  bool takesValue;
};

// FindOption searches this table linearly, and the checks walk it in this order, so when several
// options conflict the error names the first of them in this order.
constexpr OptionName kOptions[] = {
    {kFrameOption, Option::Frame, true},
    {kModelFileOption, Option::Model, true},
    {kModelNameOption, Option::ModelName, true},
    {"--input", Option::Input, true},
    {"--lonlat", Option::LonLat, false},
    {"--name", Option::Name, false},
    {"--deflection", Option::Deflection, false},
    {"--to-normal", Option::ToNormal, false},
    {"--to-ellipsoidal", Option::ToEllipsoidal, false},
    {"--decimals", Option::Decimals, true},
    {"--header", Option::Header, false},
    {"--columns", Option::Columns, true},
    {"--echo", Option::Echo, false},
    {"--input-file", Option::InputFile, true},
    {"--output-file", Option::OutputFile, true},
    {"--export-geotiff", Option::ExportGeoTiff, true},
    {"--from-heights", Option::FromHeights, true},
    {"--to-heights", Option::ToHeights, true},
};

// What --export-geotiff may be given with: the model and the frame of N.
constexpr Option kExportOptions[] = {Option::ExportGeoTiff, Option::Model, Option::ModelName,
                                     Option::Frame};

// What a change of height system cannot be given with: it writes a height
// only, no N nor deflection, from the PL-geoid2011 pair and no other model.
constexpr Option kNotWithHeightChange[] = {Option::ToNormal,   Option::ToEllipsoidal,
                                           Option::Deflection, Option::ExportGeoTiff,
                                           Option::Model,      Option::ModelName};

// The names of the height systems that --from-heights and --to-heights take.
constexpr const char* kHeightSystemNames =
    "kron86, evrf2007, PL-KRON86-NH albo PL-EVRF2007-NH (wielkość liter bez znaczenia)";

// Compared with the lowered argument, so EPSG:2180 is accepted as well as epsg:2180.
constexpr std::string_view kEpsgPrefix = "epsg:";
// EPSG codes are positive and below this.
constexpr long kEpsgCodeLimit = 1'000'000;

// A positive decimal number below `limit`; no value for anything else.
std::optional<long> PositiveNumber(std::string_view text, long limit) {
  // Text longer than 7 characters is refused before the loop, so the value stays at most 9,999,999
  // and fits a long; every limit passed here is at most 1,000,000. Leading zeros count toward the
  // 7: "0002180" passes, "00002180" does not.
  if (text.empty() || text.size() > 7) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  // Zero is refused here, so "0" and "000" give no value; ParseDecimals admits a lone "0" itself.
  // Example: "2180" with limit 1,000,000 gives 2180, "1000000" gives none.
  if (value <= 0 || value >= limit) return std::nullopt;
  return value;
}

// Only the three named forms must be written exactly in lower case; the epsg: prefix is matched
// without regard to case. Example: epsg:2180 gives InputForm::Epsg with inputEpsg 2180, while
// epsg:, epsg:0 and epsg:-5 all reach the error.
void ParseInputForm(const std::string& value, EvalOptions& options) {
  if (value == "geo") {
    options.input = InputForm::Geo;
    return;
  }
  if (value == "pl1992") {
    options.input = InputForm::PL1992;
    return;
  }
  if (value == "pl2000") {
    options.input = InputForm::PL2000;
    return;
  }
  const std::string lower = AsciiLowered(value);
  if (lower.starts_with(kEpsgPrefix)) {
    if (std::optional<long> code =
            PositiveNumber(std::string_view(value).substr(kEpsgPrefix.size()), kEpsgCodeLimit)) {
      options.input = InputForm::Epsg;
      // The code is below 1,000,000, so it fits an int.
      options.inputEpsg = static_cast<int>(*code);
      return;
    }
  }
  throw Error("--input przyjmuje geo, pl1992, pl2000 albo epsg:KOD (np. epsg:2180), nie \"" +
              value + "\"");
}

// PositiveNumber refuses zero, so "0" is taken on its own; the limit kMaxDecimals + 1 admits 1 to
// 16. "00" and "+3" are refused.
int ParseDecimals(const std::string& value) {
  std::optional<long> decimals =
      value == "0" ? std::optional<long>(0) : PositiveNumber(value, kMaxDecimals + 1);
  if (!decimals) {
    throw Error("--decimals przyjmuje liczbę od 0 do " + std::to_string(kMaxDecimals) + ", nie \"" +
                value + "\"");
  }
  return static_cast<int>(*decimals);
}

// Splits at commas and keeps the written order. Example: "3,1,4" gives {3, 1, 4}. An empty item,
// as in "1,,3", a trailing comma or an empty value, is refused because PositiveNumber refuses
// empty text. A number written twice is refused as well.
std::vector<int> ParseColumns(const std::string& value) {
  std::vector<int> columns;
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    const std::string_view item =
        std::string_view(value).substr(start, comma == std::string::npos ? comma : comma - start);
    std::optional<long> column = PositiveNumber(item, kMostColumn + 1);
    if (!column) {
      throw Error("--columns przyjmuje numery pól od 1 do " + std::to_string(kMostColumn) +
                  " oddzielone przecinkami (np. --columns 1,3,4), nie \"" + value + "\"");
    }
    if (std::find(columns.begin(), columns.end(), *column) != columns.end()) {
      throw Error("--columns: pole " + std::to_string(*column) + " podane więcej niż raz");
    }
    columns.push_back(static_cast<int>(*column));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return columns;
}

// `name` is the option as written, so the message names --from-heights or --to-heights.
HeightSystem ParseHeightSystem(const std::string& name, const std::string& value) {
  const std::optional<HeightSystem> system = HeightSystemOfName(value);
  if (!system) {
    throw Error(name + " przyjmuje " + kHeightSystemNames + ", nie \"" + value + "\"");
  }
  return *system;
}

// An empty file name is refused because, in EvalOptions, empty means standard input or output and
// not a file.
std::string NonEmpty(const std::string& name, const std::string& value) {
  if (value.empty()) throw Error(name + " wymaga nazwy pliku");
  return value;
}

// Which options the command line gave.
using GivenOptions = std::array<bool, static_cast<size_t>(Option::Count)>;

// The entry of the option `name` of argument `arg`; throws Error for an
// argument that is no known option.
const OptionName& FindOption(const std::string& arg, const std::string& name) {
  // Exact match on the name. An argument that does not start with '-' is reported as a stray word;
  // one that does is handed to RefuseUnknownOption.
  const OptionName* found = nullptr;
  for (const OptionName& o : kOptions) {
    if (o.text == name) found = &o;
  }
  if (found == nullptr) {
    if (!arg.starts_with("-")) throw Error("nieoczekiwany argument: \"" + arg + "\"");
    RefuseUnknownOption(arg);
  }
  return *found;
}

// The height systems --from-heights and --to-heights name.
struct HeightChange {
  // Both default to the same system. These fields matter only when the options were given, and
  // CheckHeightChange learns that from `given`, not from here.
  HeightSystem from = HeightSystem::Kron86, to = HeightSystem::Kron86;
};

// Takes the option `option` (`name` as written) with its `value` into
// `options` (the height systems into `change`).
void TakeOption(Option option, const std::string& name, const std::string& value,
                EvalOptions& options, HeightChange& change) {
  // Only fields are set here; combinations of options are checked after all arguments are read.
  switch (option) {
    case Option::Frame:
      options.frame = ParseFrame(value);
      break;
    case Option::Model:
      ReadModelOption(name, value, options.model);
      // Standard input carries the points.
      if (value == kStandardStream) {
        throw Error("--model - : modelu nie można czytać ze standardowego wejścia");
      }
      break;
    case Option::ModelName:
      ReadModelOption(name, value, options.model);
      break;
    case Option::Input:
      ParseInputForm(value, options);
      break;
    case Option::LonLat:
      options.lonlat = true;
      break;
    case Option::Name:
      options.name = true;
      break;
    case Option::Deflection:
      options.deflection = true;
      break;
    case Option::ToNormal:
      // --to-normal and --to-ellipsoidal write the same field, so the refusal of both together in
      // ParseEvalOptions is based on `given`.
      options.heights = HeightDirection::EllipsoidalToNormal;
      break;
    case Option::ToEllipsoidal:
      options.heights = HeightDirection::NormalToEllipsoidal;
      break;
    case Option::Decimals:
      options.decimals = ParseDecimals(value);
      break;
    case Option::Header:
      options.header = true;
      break;
    case Option::Columns:
      options.columns = ParseColumns(value);
      break;
    case Option::Echo:
      options.echo = true;
      break;
    case Option::InputFile:
      options.inputFile = NonEmpty(name, value);
      break;
    case Option::OutputFile:
      options.outputFile = NonEmpty(name, value);
      break;
    case Option::ExportGeoTiff:
      options.exportGeoTiff = NonEmpty(name, value);
      break;
    case Option::FromHeights:
      change.from = ParseHeightSystem(name, value);
      break;
    case Option::ToHeights:
      change.to = ParseHeightSystem(name, value);
      break;
    // Never found in kOptions; listed so the switch covers every enumerator.
    case Option::Count:
      break;
  }
}

// A change of height system: both systems, different, and none of the
// options it cannot be given with.  Sets options.fromHeights.
void CheckHeightChange(const GivenOptions& given, const HeightChange& change,
                       EvalOptions& options) {
  // Example: --from-heights kron86 alone throws, as does naming kron86 in both options.
  // --from-heights kron86 --to-heights evrf2007 sets fromHeights to Kron86; the target is not
  // stored, since it is the other system.
  auto has = [&](Option o) { return given[static_cast<size_t>(o)]; };
  if (has(Option::FromHeights) != has(Option::ToHeights)) {
    throw Error(has(Option::FromHeights) ? "--from-heights wymaga --to-heights"
                                         : "--to-heights wymaga --from-heights");
  }
  if (!has(Option::FromHeights)) return;
  if (change.from == change.to) {
    throw Error("--from-heights i --to-heights podają ten sam układ wysokości (" +
                std::string(HeightSystemName(change.from)) + ")");
  }
  // Walks kOptions rather than kNotWithHeightChange, so the option's written spelling is at hand
  // for the message.
  for (const OptionName& o : kOptions) {
    const bool excluded =
        std::find(std::begin(kNotWithHeightChange), std::end(kNotWithHeightChange), o.option) !=
        std::end(kNotWithHeightChange);
    if (excluded && has(o.option)) {
      throw Error("zamiana układu wysokości (--from-heights, --to-heights) nie łączy się z " +
                  std::string(o.text) +
                  ": podaje tylko wysokość w drugim układzie, z pary modeli PL-geoid2011");
    }
  }
  // Recorded only after every check has passed; when neither option was given, fromHeights stays
  // empty.
  options.fromHeights = change.from;
}

// --export-geotiff with nothing but the model and the frame.
void CheckExport(const GivenOptions& given) {
  // An allow-list: any given option outside kExportOptions is refused, e.g. --export-geotiff g.tif
  // --decimals 3 names --decimals. --help and --version never enter `given`, so they pass.
  auto has = [&](Option o) { return given[static_cast<size_t>(o)]; };
  if (!has(Option::ExportGeoTiff)) return;
  for (const OptionName& o : kOptions) {
    const bool allowed = std::find(std::begin(kExportOptions), std::end(kExportOptions),
                                   o.option) != std::end(kExportOptions);
    if (!allowed && has(o.option)) {
      throw Error("--export-geotiff przyjmuje tylko --frame, --model albo --model-name, nie " +
                  std::string(o.text));
    }
  }
}

}  // namespace

// A help or version request does not stop parsing, so a wrong later argument and the checks after
// the loop still throw.
EvalOptions ParseEvalOptions(const std::vector<std::string>& args) {
  EvalOptions options;
  GivenOptions given{};
  HeightChange change;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (const StandardRequest request = StandardRequestOf(arg); request != StandardRequest::None) {
      (request == StandardRequest::Help ? options.help : options.version) = true;
      continue;
    }
    OptionArgument option = SplitOption(arg);
    const OptionName& found = FindOption(arg, option.name);
    // The option is recorded before its value is read; all later checks look only at `given`.
    MarkGiven(option, given[static_cast<size_t>(found.option)]);
    if (found.takesValue) {
      TakeValue(option, args, i);
    } else {
      RefuseValue(option);
    }
    TakeOption(found.option, option.name, option.value, options, change);
  }
  // The checks run in this order, so the first conflict found decides the message: model options,
  // the two height directions, the height change, then the export.
  CheckModelOptions(options.model);
  if (given[static_cast<size_t>(Option::ToNormal)] &&
      given[static_cast<size_t>(Option::ToEllipsoidal)]) {
    throw Error("--to-normal i --to-ellipsoidal wykluczają się");
  }
  CheckHeightChange(given, change, options);
  CheckExport(given);
  return options;
}

}  // namespace qv
