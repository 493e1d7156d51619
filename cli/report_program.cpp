/*
 * Starts quavelor-report as a child process with posix_spawn and waits for it, and compares a data
 * file's modification time with a moment. The program is located through /proc/self/exe, so it is
 * found beside the running binary wherever that lies. The child gets the work folder and the PDF
 * path as its two arguments, and this process's environment.
 */
#include "cli/report_program.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/error.h"
#include "platform/folder_names.h"

// The process environment, handed to the child as it is.
extern char** environ;

namespace qv {
namespace {

constexpr const char* kReportProgram = "quavelor-report";

// quavelor-report beside this program.
std::string ReportProgramPath() {
  std::error_code error;
  // On Linux this link names the running executable; a failure to read it becomes an Error.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw Error("nie można ustalić folderu programu (" + error.message() + ")");
  return (self.parent_path() / kReportProgram).string();
}

}  // namespace

void WriteReportOfFolder(const std::string& workFolder, const std::string& pdfPath) {
  const std::string program = ReportProgramPath();
  std::vector<std::string> args = {program, workFolder, pdfPath};
  std::vector<char*> argv;
  // argv points into the strings of args, which must outlive the spawn call.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int started = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number instead of setting errno.
  if (started != 0) throw SystemError(program, started);
  int status = 0;
  // A wait interrupted by a signal is retried; any other failure is thrown.
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw SystemError(program, errno);
  }
  // A child killed by a signal or exiting with a nonzero status counts as a failure.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw Error("raport nie został zapisany", pdfPath);
  }
}

bool WrittenSince(const std::string& workFolder, DataFileId file,
                  std::filesystem::file_time_type since) {
  const char* name = DataFileName(file);
  if (!FileExistsInFolder(workFolder, name)) return false;
  std::error_code error;
  const auto written = std::filesystem::last_write_time(ResolveInFolder(workFolder, name), error);
  // A time that cannot be read counts as not written.
  return !error && written >= since;
}

}  // namespace qv
