// quavelor-batch: the run of the desktop program without windows, for scripts
// and large jobs.  Same RunComputation, same result files; messages go to
// standard error and the outcome becomes the exit status.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch_options.h"
#include "cli/report_program.h"
#include "cli/common/command_messages.h"
#include "cli/common/exit_status.h"
#include "cli/common/model_option.h"
#include "cli/common/model_report.h"
#include "cli/common/version_text.h"
#include "cli/console_host.h"
#include "compute/run.h"
#include "model/model_catalogue.h"
#include "model/model_grid.h"
#include "platform/error.h"

namespace {

constexpr const char* kProgram = "quavelor-batch";

// The folder as a full path without a trailing separator, so that the
// messages name files by their full paths as the desktop program does.
std::string FullFolderPath(const std::string& folder) {
  std::string full = std::filesystem::absolute(folder).lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

}  // namespace

int main(int argc, char** argv) {
  qv::BatchOptions options;
  try {
    options = qv::ParseBatchOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const qv::Error& e) {
    return qv::ExitCode(qv::UsageError(kProgram, e.what()));
  }
  if (options.help) {
    std::fputs(qv::BatchHelpText(), stdout);
    std::fputs(
        ("\n" + qv::ModelsHelpText(qv::CommandModelSearch(FullFolderPath(options.folder)))).c_str(),
        stdout);
    return qv::ExitCode(qv::ExitStatus::Completed);
  }
  if (options.version) {
    qv::PrintVersion(kProgram);
    return qv::ExitCode(qv::ExitStatus::Completed);
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(options.folder, ec)) {
    qv::Complain(kProgram, "to nie jest folder: " + options.folder);
    return qv::ExitCode(qv::ExitStatus::Usage);
  }

  try {
    qv::RunRequest request;
    request.workFolder = FullFolderPath(options.folder);
    request.frame = options.frame;
    request.taskEnabled = options.taskEnabled;
    const qv::CommandModel model =
        qv::ResolveCommandModel(options.model, qv::CommandModelSearch(request.workFolder));
    // Without a model the run is given the first place, and reports the
    // missing file as the desktop program does.
    request.modelPath = model.choice.path;
    request.heightShift = qv::FindHeightShiftFiles(qv::CommandModelSearch(request.workFolder));
    request.threads = options.threads;

    qv::ConsoleHost host(stderr, isatty(STDERR_FILENO) == 1);
    // A model the user did not name is told, so that nobody computes with
    // another model than they think.
    if (!model.fileGiven) host.TellModel(kProgram);
    qv::ModelGrid grid;
    // Less the step of the file system's clock, which stamps a file written
    // just after this with a time a few milliseconds earlier.
    const auto runStart =
        std::filesystem::file_time_type::clock::now() - std::chrono::milliseconds(100);
    qv::RunOutcome outcome = qv::RunComputation(request, host, grid);
    // The run has told "*** Brak pliku: " as the desktop program does; the
    // places it was sought in follow.
    if (outcome == qv::RunOutcome::ModelMissing && !model.choice.found) {
      qv::ReportModelPlaces(kProgram, model);
    }
    // The report of the job, of the hn.wyr this run wrote and of no other.
    if (!options.report.empty() && (outcome == qv::RunOutcome::Completed ||
                                    outcome == qv::RunOutcome::AdjustmentFailed)) {
      if (!qv::WrittenSince(request.workFolder, qv::DataFileId::HnWyr, runStart)) {
        qv::Complain(kProgram, "raport nie został zapisany: to obliczenie nie zapisało hn.wyr "
                               "(brak pliku hn.rep?)");
        return qv::ExitCode(qv::ExitStatus::NoData);
      }
      qv::WriteReportOfFolder(request.workFolder, options.report);
    }
    return qv::ExitCode(qv::StatusOf(outcome));
  } catch (const qv::Error& e) {
    qv::Complain(kProgram, e.File().empty() ? std::string(e.what()) : e.File() + ": " + e.what());
    return qv::ExitCode(qv::ExitStatus::FileError);
  }
}
