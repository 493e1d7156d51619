// The dialog in which the map window's user names the picture to save: a
// file in the work folder, "mapa.png" offered, PNG or PDF chosen by the
// filter; a name without either ending gets the ending of the filter chosen.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QWidget;

namespace qv {

// The path chosen in the dialog, opened over `parent` on `workFolder` (a path
// of the system), ending in ".png" or ".pdf" (letter case as typed); nothing
// when the user cancels.
std::optional<QString> AskPicturePath(QWidget* parent, const std::string& workFolder);

}  // namespace qv
