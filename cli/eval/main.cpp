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

#include "cli/eval/eval_help.h"
#include "cli/eval/eval_model_path.h"
#include "cli/eval/eval_options.h"
#include "cli/eval/file_safety.h"
#include "cli/eval/geotiff_export.h"
#include "cli/eval/input_crs.h"
#include "cli/eval/line_layout.h"
#include "cli/eval/point_evaluator.h"
#include "cli/eval/stream_lines.h"
#include "cli/model_option.h"
#include "cli/version_text.h"
#include "model/model_file.h"
#include "model/model_grid.h"
#include "platform/error.h"

namespace {

enum ExitStatus {
  kAllComputed = 0,
  kSomeLinesFailed = 1,
  kUsage = 2,
  kModelMissing = 3,
  kFileError = 5,
};

constexpr const char* kProgram = "quavelor-eval";

void Complain(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
}

int UsageError(const std::string& text) {
  Complain(text);
  Complain("opis wywołania: quavelor-eval --help");
  return kUsage;
}

std::string Describe(const qv::Error& e) {
  std::string text = e.File().empty() ? std::string() : e.File() + ": ";
  if (e.Line() > 0) text += "wiersz " + std::to_string(e.Line()) + ": ";
  return text + e.what();
}

// The lines of the input through the evaluator to the output.
int Evaluate(const qv::EvalOptions& options, const qv::ModelGrid& grid, const qv::InputCrs& crs) {
  bool sameFile = false;
  qv::LineStreams streams(options.InputFile, options.OutputFile, sameFile);
  if (sameFile) {
    Complain("plik wyników jest plikiem danych (" + streams.inName() +
             "); zapis zniszczyłby dane, nic nie zapisano");
    return kUsage;
  }
  qv::PointEvaluator evaluator(grid, options, crs);
  qv::OutputBuffer output(streams.out(), streams.outName());
  qv::InputLines input(streams.in(), streams.inName(), [&output] { output.Flush(); });
  bool failed = false;
  long lineNumber = 0;
  qv::InputLine line;
  while (input.Next(line)) {
    ++lineNumber;
    failed |=
        evaluator.Evaluate(line, lineNumber, output.text()) == qv::PointEvaluator::Outcome::Failed;
    output.Written();
  }
  output.Flush();
  streams.CloseOutput();
  return failed ? kSomeLinesFailed : kAllComputed;
}

}  // namespace

int main(int argc, char** argv) {
  qv::EvalOptions options;
  try {
    options = qv::ParseEvalOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const qv::Error& e) {
    return UsageError(e.what());
  }
  if (options.help) {
    std::fputs(qv::EvalHelpText().c_str(), stdout);
    std::fputs(("\n" + qv::ModelsHelpText(qv::EvalModelSearch())).c_str(), stdout);
    return kAllComputed;
  }
  if (options.version) {
    std::fputs((qv::VersionText(kProgram) + "\n").c_str(), stdout);
    return kAllComputed;
  }
  qv::TreatFileSizeLimitAsWriteError();

  // The CRS of the positions and the layout of the lines are part of the
  // command line: a code PROJ cannot use is a wrong command line.
  std::unique_ptr<qv::InputCrs> crs;
  if (options.ExportGeoTiff.empty()) {
    try {
      crs = std::make_unique<qv::InputCrs>(options.input, options.InputEpsg, options.lonlat);
      qv::CheckColumns(qv::LayoutRuleOf(options, *crs));
    } catch (const qv::Error& e) {
      return UsageError(e.what());
    }
  }

  qv::ModelGrid grid;
  std::string modelPath;
  try {
    const qv::CommandModel model =
        qv::ResolveCommandModel({options.ModelPath, options.ModelName}, qv::EvalModelSearch());
    modelPath = model.Choice.path;
    if (!model.Choice.found) {
      std::error_code error;
      if (std::filesystem::is_directory(modelPath, error)) {
        Complain("*** Błędny plik modelu: " + modelPath + ": to jest folder, nie plik modelu");
        return kModelMissing;
      }
      const std::vector<std::string> lines = qv::MissingModelLines(model, kProgram);
      Complain(lines.front());
      for (size_t k = 1; k < lines.size(); ++k) std::fprintf(stderr, "%s\n", lines[k].c_str());
      return kModelMissing;
    }
    qv::LoadModelGrid(modelPath, grid, [] {});
    // A model the user did not name is told, so that nobody computes with
    // another model than they think.
    if (!model.Explicit) Complain(qv::ModelInUseLine(grid.Description(), modelPath));
  } catch (const qv::Error& e) {
    Complain("*** Błędny plik modelu: " + Describe(e));
    return kModelMissing;
  }

  try {
    if (!options.ExportGeoTiff.empty()) {
      if (!qv::IsStandardStream(options.ExportGeoTiff) &&
          qv::SameFile(qv::FinalPath(options.ExportGeoTiff), modelPath)) {
        Complain("plik siatki " + options.ExportGeoTiff + " jest plikiem modelu; nic nie zapisano");
        return kUsage;
      }
      qv::ExportGeoTiff(grid, modelPath, options.frame, options.ExportGeoTiff);
      return kAllComputed;
    }
    // A way to ETRF2000-PL that is not exact is told, with its accuracy.
    if (!crs->Exact()) Complain("położenia: " + crs->OperationText());
    return Evaluate(options, grid, *crs);
  } catch (const qv::Error& e) {
    Complain("*** Błąd pliku: " + Describe(e));
    return kFileError;
  }
}
