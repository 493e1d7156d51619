// quavelor-batch: the run of the desktop program without windows, for scripts
// and large jobs.  Same RunComputation, same result files; messages go to
// standard error and the outcome becomes the exit status.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch_options.h"
#include "cli/console_host.h"
#include "cli/model_option.h"
#include "compute/run.h"
#include "model/model_grid.h"
#include "model/quavelor_bin_file.h"
#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/model_location.h"
#include "platform/program_folder.h"

namespace {

enum ExitStatus {
  kCompleted = 0,
  kFatalData = 1,
  kUsage = 2,
  kModelMissing = 3,
  kNoData = 4,
  kFileError = 5,
  kAdjustmentFailed = 6,
};

int StatusOf(qv::RunOutcome outcome) {
  switch (outcome) {
    case qv::RunOutcome::Completed:
      return kCompleted;
    case qv::RunOutcome::FatalData:
      return kFatalData;
    case qv::RunOutcome::ModelMissing:
      return kModelMissing;
    case qv::RunOutcome::NoData:
      return kNoData;
    case qv::RunOutcome::FileError:
      return kFileError;
    case qv::RunOutcome::AdjustmentFailed:
      return kAdjustmentFailed;
  }
  return kFileError;
}

// The folder as a full path without a trailing separator, so that the
// messages name files by their full paths as the desktop program does.
std::string FullFolderPath(const std::string& folder) {
  std::string full = std::filesystem::absolute(folder).lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

qv::ModelSearch ModelSearchFor(const std::string& folder) {
  return {
      qv::kQuavelorBinFileName, {}, qv::ProgramFolder(), folder, qv::ModelEnvironmentOfProcess()};
}

void Complain(const std::string& text) {
  std::fprintf(stderr, "quavelor-batch: %s\n", text.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  qv::BatchOptions options;
  try {
    options = qv::ParseBatchOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const qv::Error& e) {
    Complain(e.what());
    Complain("opis wywołania: quavelor-batch --help");
    return kUsage;
  }
  if (options.help) {
    std::fputs(qv::BatchHelpText(), stdout);
    std::fputs(("\n" + qv::ModelsHelpText(ModelSearchFor(FullFolderPath(options.Folder)))).c_str(),
               stdout);
    return kCompleted;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.Folder, ec)) {
    Complain("to nie jest folder: " + options.Folder);
    return kUsage;
  }

  try {
    qv::RunRequest request;
    request.WorkFolder = FullFolderPath(options.Folder);
    request.frame = options.frame;
    request.TaskEnabled = options.TaskEnabled;
    const qv::CommandModel model = qv::ResolveCommandModel({options.ModelPath, options.ModelName},
                                                           ModelSearchFor(request.WorkFolder));
    // Without a model the run is given the first place, and reports the
    // missing file as the desktop program does.
    request.ModelPath = model.Choice.path;
    request.Threads = options.Threads;

    qv::ConsoleHost host(stderr, isatty(STDERR_FILENO) == 1);
    // A model the user did not name is told, so that nobody computes with
    // another model than they think.
    host.TellModel(!model.Explicit);
    qv::ModelGrid grid;
    qv::RunOutcome outcome = qv::RunComputation(request, host, grid);
    if (outcome == qv::RunOutcome::ModelMissing && !model.Choice.found) {
      const std::vector<std::string> lines = qv::MissingModelLines(model, "quavelor-batch");
      for (size_t k = 1; k < lines.size(); ++k) std::fprintf(stderr, "%s\n", lines[k].c_str());
    }
    return StatusOf(outcome);
  } catch (const qv::Error& e) {
    Complain(e.File().empty() ? std::string(e.what()) : e.File() + ": " + e.what());
    return kFileError;
  }
}
