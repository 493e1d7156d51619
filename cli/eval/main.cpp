// quavelor-eval: the model for scripts, spreadsheets and GIS.  Reads points
// line by line from standard input (or a file) and writes one line for each,
// N and what else is asked, on the same numerical core as the tasks; or
// writes the model as a GeoTIFF grid for PROJ, GDAL and QGIS.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/eval/eval_model_path.h"
#include "cli/eval/eval_options.h"
#include "cli/eval/geotiff_export.h"
#include "cli/eval/point_evaluator.h"
#include "cli/eval/stream_lines.h"
#include "cli/model_option.h"
#include "compute/run.h"
#include "model/model_file.h"
#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"

namespace {

enum ExitStatus {
  kAllComputed = 0,
  kSomeLinesFailed = 1,
  kUsage = 2,
  kModelMissing = 3,
  kFileError = 5,
};

void Complain(const std::string& text) {
  std::fprintf(stderr, "quavelor-eval: %s\n", text.c_str());
}

std::string Describe(const qv::Error& e) {
  std::string text = e.file().empty() ? std::string() : e.file() + ": ";
  if (e.line() > 0) text += "wiersz " + std::to_string(e.line()) + ": ";
  return text + e.what();
}

// A file descriptor opened by the program, closed at the end.
struct OwnedFd {
  int fd = -1;
  ~OwnedFd() {
    if (fd >= 0) close(fd);
  }
};

int Evaluate(const qv::EvalOptions& options, const qv::ModelGrid& grid) {
  OwnedFd inputFile, outputFile;
  int in = STDIN_FILENO, out = STDOUT_FILENO;
  std::string inName = "standardowe wejście", outName = "standardowe wyjście";
  if (!options.InputFile.empty()) {
    inputFile.fd = open(options.InputFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (inputFile.fd < 0) throw qv::SystemError(options.InputFile, errno);
    in = inputFile.fd;
    inName = options.InputFile;
  }
  if (!options.OutputFile.empty()) {
    constexpr mode_t kNewFileMode = 0666;  // less the process's umask
    outputFile.fd =
        open(options.OutputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    if (outputFile.fd < 0) throw qv::SystemError(options.OutputFile, errno);
    out = outputFile.fd;
    outName = options.OutputFile;
  }

  qv::PointEvaluator evaluator(grid, options);
  qv::OutputBuffer output(out, outName);
  qv::InputLines input(in, inName, [&output] { output.Flush(); });
  bool failed = false;
  long lineNumber = 0;
  std::string_view line;
  while (input.Next(line)) {
    ++lineNumber;
    failed |=
        evaluator.Evaluate(line, lineNumber, output.text()) == qv::PointEvaluator::Outcome::Failed;
    output.Written();
  }
  output.Flush();
  if (outputFile.fd >= 0) {
    const int fd = outputFile.fd;
    outputFile.fd = -1;
    if (close(fd) != 0) throw qv::SystemError(options.OutputFile, errno);
  }
  return failed ? kSomeLinesFailed : kAllComputed;
}

}  // namespace

int main(int argc, char** argv) {
  qv::EvalOptions options;
  try {
    options = qv::ParseEvalOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const qv::Error& e) {
    Complain(e.what());
    Complain("opis wywołania: quavelor-eval --help");
    return kUsage;
  }
  if (options.help) {
    std::fputs(qv::EvalHelpText(), stdout);
    std::fputs(("\n" + qv::ModelsHelpText(qv::EvalModelSearch())).c_str(), stdout);
    return kAllComputed;
  }

  qv::ModelGrid grid;
  std::string modelPath;
  try {
    const qv::CommandModel model =
        qv::ResolveCommandModel({options.ModelPath, options.ModelName}, qv::EvalModelSearch());
    modelPath = model.Choice.Path;
    if (!model.Choice.Found) {
      const std::vector<std::string> lines = qv::MissingModelLines(model, "quavelor-eval");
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
      qv::ExportGeoTiff(grid, modelPath, options.ExportGeoTiff);
      return kAllComputed;
    }
    return Evaluate(options, grid);
  } catch (const qv::Error& e) {
    Complain("*** Błąd pliku: " + Describe(e));
    return kFileError;
  }
}
