// Program start: the application with the title "Quavelor_5021RM", the main
// window on the work folder (the folder given, the program's own folder, or the
// one picked in the folder dialog), and the event loop until the program ends.
#include <cstdio>
#include <cstring>
#include <exception>

#include "ui/app_title.h"
#include "ui/application.h"
#include "ui/icon_theme.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/work_folder_dialog.h"
#include "ui/qt_translation.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(
        "Użycie: Quavelor_5021RM [FOLDER]\n"
        "FOLDER: folder roboczy z plikami danych i wyników; bez niego folder programu,\n"
        "a gdy w nim nie można pisać, folder wybrany w oknie wyboru folderu.\n",
        stdout);
    return 0;
  }
  // The windows follow the desktop's scale factor (the toolkit's own high-DPI
  // scaling): their fixed positions and sizes are in logical pixels.
  qv::Application app(argc, argv);
  qv::SetUpIconTheme();
  qv::InstallQtTranslation();
  qv::SetApplicationTitle(QStringLiteral("Quavelor_5021RM"));
  try {
    std::optional<std::string> folder = qv::ChooseWorkFolder(
        qv::WorkFolderStartOfProcess(app.arguments()), qv::AskWithFolderDialog);
    if (!folder) return 0;
    qv::RememberWorkFolder(*folder);
    qv::MainWindow form(*folder);
    form.show();
    return app.exec();
  } catch (const std::exception& error) {
    qv::ShowError(nullptr, QString::fromUtf8(error.what()));
    return 1;
  }
}
