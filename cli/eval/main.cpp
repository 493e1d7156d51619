// quavelor-eval: the model for scripts, spreadsheets and GIS.  Reads points
// line by line from standard input (or a file) and writes one line for each,
// N and what else is asked, on the same numerical core as the tasks, or the
// normal height carried between PL-KRON86-NH and PL-EVRF2007-NH; or writes
// the model as a GeoTIFF grid for PROJ, GDAL and QGIS.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/common/command_messages.h"
#include "cli/common/exit_status.h"
#include "cli/common/model_option.h"
#include "cli/common/model_report.h"
#include "cli/common/version_text.h"
#include "cli/eval/eval_help.h"
#include "cli/eval/eval_options.h"
#include "cli/eval/file_safety.h"
#include "cli/eval/geotiff_export.h"
#include "cli/eval/input_crs.h"
#include "cli/eval/line_layout.h"
#include "cli/eval/point_evaluator.h"
#include "cli/eval/stream_lines.h"
#include "model/height_shift.h"
#include "model/model_catalogue.h"
#include "model/model_file.h"
#include "model/model_grid.h"
#include "platform/error.h"
#include "platform/model_location.h"

namespace {

constexpr const char* kProgram = "quavelor-eval";

void Complain(const std::string& text) {
  qv::Complain(kProgram, text);
}

std::string Describe(const qv::Error& e) {
  std::string text = e.File().empty() ? std::string() : e.File() + ": ";
  if (e.Line() > 0) text += "wiersz " + std::to_string(e.Line()) + ": ";
  return text + e.what();
}

// The lines of the input through `evaluator` to the output.
qv::ExitStatus Evaluate(const qv::EvalOptions& options, qv::PointEvaluator& evaluator) {
  bool sameFile = false;
  qv::LineStreams streams(options.inputFile, options.outputFile, sameFile);
  if (sameFile) {
    Complain("plik wyników jest plikiem danych (" + streams.InName() +
             "); zapis zniszczyłby dane, nic nie zapisano");
    return qv::ExitStatus::Usage;
  }
  qv::OutputBuffer output(streams.Out(), streams.OutName());
  qv::InputLines input(streams.In(), streams.InName(), [&output] { output.Flush(); });
  bool failed = false;
  long lineNumber = 0;
  qv::InputLine line;
  while (input.Next(line)) {
    ++lineNumber;
    failed |=
        evaluator.Evaluate(line, lineNumber, output.Text()) == qv::PointEvaluator::Outcome::Failed;
    output.Written();
  }
  output.Flush();
  streams.CloseOutput();
  return failed ? qv::ExitStatus::DataFailed : qv::ExitStatus::Completed;
}

// Reads the model of N that the command line or the search gives into `grid`
// and its path into `modelPath`, telling which model it is; a model missing
// or unreadable is reported, with the status to end with.
std::optional<qv::ExitStatus> LoadModel(const qv::EvalOptions& options, qv::ModelGrid& grid,
                                        std::string& modelPath) {
  try {
    const qv::CommandModel model =
        qv::ResolveCommandModel(options.model, qv::CommandModelSearch({}));
    modelPath = model.choice.path;
    if (!model.choice.found) {
      std::error_code error;
      if (std::filesystem::is_directory(modelPath, error)) {
        qv::ReportBadModel(kProgram, modelPath + ": to jest folder, nie plik modelu");
        return qv::ExitStatus::ModelMissing;
      }
      qv::ReportMissingModel(kProgram, model);
      return qv::ExitStatus::ModelMissing;
    }
    qv::LoadModelGrid(modelPath, grid, [] {});
    // The model is told however it was chosen, so that nobody computes with
    // another model or height system than they think: a file named says
    // neither by its name alone.
    qv::ReportModelInUse(kProgram, grid.Description(), modelPath);
  } catch (const qv::Error& e) {
    qv::ReportBadModel(kProgram, Describe(e));
    return qv::ExitStatus::ModelMissing;
  }
  return std::nullopt;
}

// Reads the PL-geoid2011 pair of a change of height system from the places of
// the model search and tells which files they are; a file missing or no
// model of the pair is reported, with the status to end with.
std::optional<qv::ExitStatus> LoadHeightShift(qv::HeightShift& shift) {
  const qv::ModelSearch search = qv::CommandModelSearch({});
  const qv::HeightShiftFiles files = qv::FindHeightShiftFiles(search);
  bool missing = false;
  for (const auto& [path, name] : {std::pair{&files.kron86, qv::kKron86ShiftFile},
                                   std::pair{&files.evrf2007, qv::kEvrf2007ShiftFile}}) {
    if (!path->empty()) continue;
    // The places FindHeightShiftFiles() looks in: a model named for N
    // (QUAVELOR_MODEL) is not one of the pair.
    qv::ModelSearch own = search;
    own.givenFile.clear();
    own.environment.quavelorModel.clear();
    own.fileName = std::string(name);
    qv::CommandModel sought;
    sought.soughtFileName = own.fileName;
    sought.places = qv::ModelPlaces(own);
    qv::ReportMissingModel(kProgram, sought);
    missing = true;
  }
  if (missing) return qv::ExitStatus::ModelMissing;
  try {
    shift.Load(files);
  } catch (const qv::Error& e) {
    qv::ReportBadModel(kProgram, Describe(e));
    return qv::ExitStatus::ModelMissing;
  }
  for (const qv::HeightSystem system : {qv::HeightSystem::Kron86, qv::HeightSystem::Evrf2007}) {
    qv::ReportModelInUse(kProgram, shift.Grid(system).Description(),
                         system == qv::HeightSystem::Kron86 ? files.kron86 : files.evrf2007);
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  qv::EvalOptions options;
  try {
    options = qv::ParseEvalOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const qv::Error& e) {
    return qv::ExitCode(qv::UsageError(kProgram, e.what()));
  }
  if (options.help) {
    std::fputs(qv::EvalHelpText().c_str(), stdout);
    std::fputs(("\n" + qv::ModelsHelpText(qv::CommandModelSearch({}))).c_str(), stdout);
    return qv::ExitCode(qv::ExitStatus::Completed);
  }
  if (options.version) {
    qv::PrintVersion(kProgram);
    return qv::ExitCode(qv::ExitStatus::Completed);
  }
  // The grid is binary: a terminal would show a megabyte of it.
  if (qv::IsStandardStream(options.exportGeoTiff) && isatty(STDOUT_FILENO) == 1) {
    return qv::ExitCode(qv::UsageError(
        kProgram,
        "--export-geotiff -: standardowe wyjście jest terminalem, a siatka GeoTIFF to dane "
        "binarne; nic nie zapisano (podaj nazwę pliku albo skieruj wyjście do pliku)"));
  }
  qv::TreatFileSizeLimitAsWriteError();

  // The CRS of the positions and the layout of the lines are part of the
  // command line: a code PROJ cannot use is a wrong command line.
  std::unique_ptr<qv::InputCrs> crs;
  if (options.exportGeoTiff.empty()) {
    try {
      crs = std::make_unique<qv::InputCrs>(options.input, options.inputEpsg, options.lonlat);
      qv::CheckColumns(qv::LayoutRuleOf(options, *crs));
    } catch (const qv::Error& e) {
      return qv::ExitCode(qv::UsageError(kProgram, e.what()));
    }
  }

  // N from the model of the command line or of the search, or, for a change
  // of height system, ΔH from the PL-geoid2011 pair instead.
  qv::ModelGrid grid;
  std::string modelPath;
  qv::HeightShift shift;
  if (const std::optional<qv::ExitStatus> failed =
          options.fromHeights ? LoadHeightShift(shift) : LoadModel(options, grid, modelPath)) {
    return qv::ExitCode(*failed);
  }

  try {
    if (!options.exportGeoTiff.empty()) {
      if (!qv::IsStandardStream(options.exportGeoTiff) &&
          qv::SameFile(qv::FinalPath(options.exportGeoTiff), modelPath)) {
        Complain("plik siatki " + options.exportGeoTiff + " jest plikiem modelu; nic nie zapisano");
        return qv::ExitCode(qv::ExitStatus::Usage);
      }
      qv::ExportGeoTiff(grid, modelPath, options.frame, options.exportGeoTiff);
      return qv::ExitCode(qv::ExitStatus::Completed);
    }
    // A way to ETRF2000-PL that is not exact is told, with its accuracy.
    if (!crs->Exact()) Complain("położenia: " + crs->OperationText());
    qv::PointEvaluator evaluator = options.fromHeights ? qv::PointEvaluator(shift, options, *crs)
                                                       : qv::PointEvaluator(grid, options, *crs);
    return qv::ExitCode(Evaluate(options, evaluator));
  } catch (const qv::Error& e) {
    Complain("*** Błąd pliku: " + Describe(e));
    return qv::ExitCode(qv::ExitStatus::FileError);
  }
}
