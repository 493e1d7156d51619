// The work folder at program start: the folder given on the command line;
// otherwise the program's own folder while the program may write there (a
// program copied into a folder with its data); otherwise the folder the user
// picks in the folder dialog, which starts in the folder used last time or in
// the home folder.  The system's program folders (/usr/..., /bin, /sbin) are
// never work folders, even for the superuser, who may write there.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qv {

struct WorkFolderStart {
  std::optional<std::string> argument;  // FOLDER from the command line, as given
  std::string programFolder;            // the program's own folder
  bool programFolderWritable = false;
  std::string lastFolder;  // the work folder of the last start, or empty
  std::string homeFolder;  // the user's home folder
};

// Asks the user for a folder with the dialog starting in `startFolder`;
// nullopt when the user cancels.
using AskForFolder = std::function<std::optional<std::string>(const std::string& startFolder)>;

// The work folder as a full path without a trailing separator (the root keeps
// its "/"), or nullopt when the user cancelled the dialog.  `ask` is called
// only when neither an argument nor a writable program folder decides.  Throws
// Error when the folder given or picked is not an existing folder.
std::optional<std::string> ChooseWorkFolder(const WorkFolderStart& start, const AskForFolder& ask);

// Whether `folder` is one of the system's program folders: /bin, /sbin or any
// folder below /usr.
bool IsSystemProgramFolder(const std::string& folder);

// The folder the dialog starts in: the last folder while it still exists,
// otherwise the home folder.
std::string DialogStartFolder(const WorkFolderStart& start);

}  // namespace qv
