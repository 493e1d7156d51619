// quavelor-eval: the model for scripts, spreadsheets and GIS.  Reads points
// line by line from standard input (or a file) and writes one line for each,
// N and what else is asked, on the same numerical core as the tasks; or
// writes the model as a GeoTIFF grid for PROJ, GDAL and QGIS.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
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
#include "model/model_file.h"
#include "model/model_grid.h"
#include "platform/error.h"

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

// The lines of the input through the evaluator to the output.
qv::ExitStatus Evaluate(const qv::EvalOptions& options, const qv::ModelGrid& grid,
                        const qv::InputCrs& crs) {
  bool sameFile = false;
  qv::LineStreams streams(options.inputFile, options.outputFile, sameFile);
  if (sameFile) {
    Complain("plik wyników jest plikiem danych (" + streams.InName() +
             "); zapis zniszczyłby dane, nic nie zapisano");
    return qv::ExitStatus::Usage;
  }
  qv::PointEvaluator evaluator(grid, options, crs);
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
    std::fputs((qv::VersionText(kProgram) + "\n").c_str(), stdout);
    return qv::ExitCode(qv::ExitStatus::Completed);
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

  qv::ModelGrid grid;
  std::string modelPath;
  try {
    const qv::CommandModel model =
        qv::ResolveCommandModel(options.model, qv::CommandModelSearch({}));
    modelPath = model.choice.path;
    if (!model.choice.found) {
      std::error_code error;
      if (std::filesystem::is_directory(modelPath, error)) {
        qv::ReportBadModel(kProgram, modelPath + ": to jest folder, nie plik modelu");
        return qv::ExitCode(qv::ExitStatus::ModelMissing);
      }
      qv::ReportMissingModel(kProgram, model);
      return qv::ExitCode(qv::ExitStatus::ModelMissing);
    }
    qv::LoadModelGrid(modelPath, grid, [] {});
    // A model the user did not name is told, so that nobody computes with
    // another model than they think.
    if (!model.fileGiven) qv::ReportModelInUse(kProgram, grid.Description(), modelPath);
  } catch (const qv::Error& e) {
    qv::ReportBadModel(kProgram, Describe(e));
    return qv::ExitCode(qv::ExitStatus::ModelMissing);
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
    return qv::ExitCode(Evaluate(options, grid, *crs));
  } catch (const qv::Error& e) {
    Complain("*** Błąd pliku: " + Describe(e));
    return qv::ExitCode(qv::ExitStatus::FileError);
  }
}
