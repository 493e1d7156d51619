/*
 * Decides the work folder from the start facts in a fixed order: the command-line argument, then a
 * writable program folder outside the system folders, then the user's pick through the ask
 * callback. A given or picked folder is checked and made absolute; the program folder is returned
 * as it stands.
 */
#include "ui/work_folder_choice.h"

#include <filesystem>

#include "platform/error.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The status bar and the run's messages name files by full paths.
std::string FullFolder(const std::string& folder) {
  std::error_code ec;
  // The error_code keeps is_directory from throwing, so a missing path and a failed check both end
  // in Error.
  if (!fs::is_directory(folder, ec)) throw Error("to nie jest folder: " + folder, folder);
  std::string full = fs::absolute(folder).lexically_normal().string();
  while (full.size() > 1 && full.back() == '/') full.pop_back();
  return full;
}

}  // namespace

bool IsSystemProgramFolder(const std::string& folder) {
  return folder == "/bin" || folder == "/sbin" || folder.starts_with("/usr/");
}

std::string DialogStartFolder(const WorkFolderStart& start) {
  std::error_code ec;
  if (!start.lastFolder.empty() && fs::is_directory(start.lastFolder, ec)) return start.lastFolder;
  return start.homeFolder;
}

std::optional<std::string> ChooseWorkFolder(const WorkFolderStart& start, const AskForFolder& ask) {
  if (start.argument) return FullFolder(*start.argument);
  if (start.programFolderWritable && !IsSystemProgramFolder(start.programFolder)) {
    return start.programFolder;
  }
  std::optional<std::string> picked = ask(DialogStartFolder(start));
  // An empty pick counts as a cancel, the same as no value.
  if (!picked || picked->empty()) return std::nullopt;
  return FullFolder(*picked);
}

}  // namespace qv
