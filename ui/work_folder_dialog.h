// The toolkit's side of the work-folder choice: the start facts of this
// process (command line, program folder, the folder remembered in the user's
// settings, home), the system's folder dialog, and remembering the folder
// used for the next start.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

#include "ui/work_folder_choice.h"

namespace qv {

// The title of the folder dialog.
inline constexpr const char* kWorkFolderDialogTitle = "Wybierz folder roboczy";

// args: the program's arguments without the toolkit's own (QApplication::arguments()),
// the program's name first.  Throws Error for more than one folder.
WorkFolderStart WorkFolderStartOfProcess(const QStringList& args);

// The system's folder dialog, starting in `startFolder`; nullopt on cancel.
std::optional<std::string> AskWithFolderDialog(const std::string& startFolder);

// Remembers `folder` as the last work folder (QSettings).
void RememberWorkFolder(const std::string& folder);
std::string RememberedWorkFolder();

}  // namespace qv
