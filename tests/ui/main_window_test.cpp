// The main window: panels highlighted for the data files present at start,
// the frame choice, the compute command without a frame, panels opening
// editors, help windows, the map of the model, a picture for review, the
// smallest size of the window and the work folder in the status bar.
#include "ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../compute/work_folder.h"
#include "main_window_fixture.h"
#include "modal_helper.h"
#include "model/model_catalogue.h"
#include "model/model_file.h"
#include "model/quavelor_bin_file.h"
#include "model_places.h"
#include "platform/folder_names.h"
#include "platform/model_location.h"
#include "platform/program_folder.h"
#include "qt_app.h"
#include "ui/anomaly_map.h"
#include "ui/app_title.h"
#include "ui/editor_window.h"
#include "ui/help_window.h"
#include "ui/model_dialog.h"
#include "ui/program_model.h"

namespace qv {
namespace {

using test::MainWindowTest;
using test::TopLevelWindows;

struct StartCase {
  const char* what;
  std::vector<std::string> files;
  std::vector<std::string> folders;
  std::set<int> highlighted;
};

TEST_F(MainWindowTest, HighlightsThePanelsOfTheFilesPresentAtStart) {
  const StartCase cases[] = {
      {"none", {}, {}, {}},
      {"only bl and deltah1", {"bl", "deltah1"}, {}, {1, 9}},
      {"a folder named bl is not the file", {"deltah1"}, {"bl"}, {9}},
      {"names in other letter cases",
       {"BL", "Blh_E", "BLH_n.1", "DELTAH.GPS", "Blh.Grs"},
       {},
       {1, 2, 5, 7, 8}},
      {"all eleven",
       {"bl", "blh_e", "blh_n", "bln", "blh_n.1", "blh_e.1", "deltah.gps", "blh.grs", "deltah1",
        "hn.rep", "hn.wyr"},
       {},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"the adjustment's files", {"HN.rep", "Hn.Wyr"}, {}, {10, 11}},
      {"other files do not count", {"bl.txt", "xbln", "deltah"}, {}, {}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::WorkFolder folder;
    for (const auto& name : c.files) folder.Write(name, "x\r\n");
    for (const auto& name : c.folders) std::filesystem::create_directory(folder / name);
    MainWindow form(folder.path());
    EXPECT_EQ(Highlighted(form), c.highlighted);
    // The others keep the window's button face.
    for (int n = 1; n <= kDataFiles; ++n) {
      if (!c.highlighted.count(n)) {
        EXPECT_EQ(form.Panel(n)->palette().color(QPalette::Window),
                  QGuiApplication::palette().color(QPalette::Button));
      }
    }
  }
}

TEST_F(MainWindowTest, TheHighlightIsTheTooltipBackgroundAndDiffersFromTheButtonFace) {
  EXPECT_EQ(MainWindow::HighlightColour(), QGuiApplication::palette().color(QPalette::ToolTipBase));
  EXPECT_NE(MainWindow::HighlightColour(), QGuiApplication::palette().color(QPalette::Button));
}

TEST_F(MainWindowTest, FilesAreTestedOnlyAtStart) {
  folder_.Write("bln", "old\r\n");
  MainWindow form(folder_.path());
  folder_.Write("bl", " \r\n");              // created later, as by an editor
  std::filesystem::remove(folder_ / "bln");  // removed later
  EXPECT_FALSE(form.IsHighlighted(1));
  EXPECT_TRUE(form.IsHighlighted(4));
  form.MarkFilePresent(DataFileId::BlhE1);
  EXPECT_EQ(Highlighted(form), (std::set<int>{4, 6}));
}

TEST_F(MainWindowTest, StartsWithNoFrameAllTasksAndTheWorkFolderInTheStatusBar) {
  MainWindow form(folder_.path());
  EXPECT_EQ(form.ChosenFrame(), std::nullopt);
  EXPECT_FALSE(form.Etrf89Button()->isChecked());
  EXPECT_FALSE(form.Etrf2000Button()->isChecked());
  EXPECT_EQ(form.TaskEnabled(), (TaskSet{true, true, true, true, true, true}));
  EXPECT_EQ(form.StatusText()->text(),
            QString::fromStdString(" Folder roboczy = " + folder_.path()));
  EXPECT_TRUE(form.windowTitle().startsWith(" QUAVELOR_5021RM -  program  ( wersja  3.1 )   "));

  form.CheckBox(2)->setChecked(false);
  form.CheckBox(4)->setChecked(false);
  EXPECT_EQ(form.TaskEnabled(), (TaskSet{true, false, true, false, true, true}));
}

TEST_F(MainWindowTest, TheRadioButtonsChooseTheFrameOneAtATime) {
  MainWindow form(folder_.path());
  form.Etrf2000Button()->click();
  EXPECT_EQ(form.ChosenFrame(), Frame::ETRF2000);
  form.Etrf89Button()->click();
  EXPECT_EQ(form.ChosenFrame(), Frame::ETRF89);
  EXPECT_FALSE(form.Etrf2000Button()->isChecked());
  form.Etrf2000Button()->click();
  EXPECT_EQ(form.ChosenFrame(), Frame::ETRF2000);
  EXPECT_FALSE(form.Etrf89Button()->isChecked());
}

TEST_F(MainWindowTest, ComputeWithoutAFrameAsksForOneAndOpensNoDialog) {
  MainWindow form(folder_.path());
  form.show();
  test::ModalHelper answerer;
  answerer.PressButton(QMessageBox::Ok);
  form.ComputeButton()->click();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Quavelor_5021RM"));
  EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral(" * ALE WYBIERZ NAJPIERW UKLAD ODNIESIENIA "));
  EXPECT_EQ(answerer.Seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::NoIcon);
  EXPECT_TRUE(form.findChildren<ModelLoadDialog*>().isEmpty());
  EXPECT_EQ(ApplicationTitle(), QStringLiteral("Quavelor_5021RM"));
}

TEST_F(MainWindowTest, EachPanelOpensANewEditorOnItsNameInTheWorkFolder) {
  folder_.Write("blh.grs", "P1 52 0 0 21 0 0 100\r\n");
  MainWindow form(folder_.path());
  const char* const names[kDataFiles] = {"bl",      "blh_e",   "blh_n",      "bln",
                                         "BLH_n.1", "BLH_e.1", "deltah.gps", "Blh.grs",
                                         "deltah1", "hn.rep",  "hn.wyr",
                                         "hn_kron86", "hn_evrf2007", "hn_evrf2007.1", "hn_kron86.1"};
  for (int n = 1; n <= kDataFiles; ++n) {
    SCOPED_TRACE(n);
    const auto before = TopLevelWindows<EditorWindow>();
    form.openDataFile(n);
    const auto after = TopLevelWindows<EditorWindow>();
    ASSERT_EQ(after.size(), before.size() + 1);
    EditorWindow* opened = nullptr;
    for (auto* editor : after) {
      if (std::find(before.begin(), before.end(), editor) == before.end()) opened = editor;
    }
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->windowTitle(), QString::fromStdString(folder_.path() + "/" + names[n - 1]));
  }
  // A click does not change the panel's colour.
  EXPECT_EQ(Highlighted(form), (std::set<int>{8}));
  // Clicking again opens one more window.
  form.openDataFile(8);
  EXPECT_EQ(TopLevelWindows<EditorWindow>().size(), static_cast<std::size_t>(kDataFiles) + 1);
}

TEST_F(MainWindowTest, InTheRootFolderPathsKeepASingleSeparator) {
  MainWindow form("/");
  EXPECT_EQ(form.StatusText()->text(), QStringLiteral(" Folder roboczy = /"));
  // The model is looked for in the work folder too, under the same path rule.
  const std::vector<std::string> places =
      ModelPlaces({kQuavelorBinFileName, "", "", form.WorkFolder(), {}});
  EXPECT_EQ(places.front(), "/quavelor_5021RM.bin");
  form.openDataFile(8);
  ASSERT_EQ(TopLevelWindows<EditorWindow>().size(), 1u);
  EXPECT_EQ(TopLevelWindows<EditorWindow>()[0]->windowTitle(), QStringLiteral("/Blh.grs"));
}

TEST_F(MainWindowTest, InfoOpensOneMoreHelpWindowEachClick) {
  MainWindow form(folder_.path());
  EXPECT_TRUE(TopLevelWindows<HelpWindow>().empty());
  form.openHelp();
  form.openHelp();
  EXPECT_EQ(TopLevelWindows<HelpWindow>().size(), 2u);
}

TEST_F(MainWindowTest, TheMapShowsContoursEveryMetreAndADegreeGrid) {
  // N = 0.0071 m per column: whole metres at 140.8, 281.7, ... columns, none of
  // them on a whole degree, 8 of them across the area.
  constexpr int32_t kUnitsPerColumn = 710;
  ModelGrid grid;
  for (int r = 0; r < kQuavelorBinGeometry.rows; ++r) {
    for (int c = 0; c < kQuavelorBinGeometry.cols; ++c)
      grid.data()[r * kQuavelorBinGeometry.cols + c] = kUnitsPerColumn * c;
  }
  const QImage map = DrawAnomalyMap(grid);
  ASSERT_EQ(map.size(), QSize(346, 350));
  const int y = 100;  // between the grid lines of 53° and 54°
  int contours = 0;
  int gridLines = 0;
  for (int x = 0; x < map.width(); ++x) {
    const QColor colour = map.pixelColor(x, y);
    if (colour == QColor(40, 40, 40)) ++contours;
    if (colour == Qt::white) ++gridLines;
  }
  EXPECT_EQ(contours, 8);
  EXPECT_EQ(gridLines, 11);  // 14° to 24°
  // Low N in the west is drawn cold, high N in the east warm.
  EXPECT_GT(map.pixelColor(2, y).blue(), map.pixelColor(2, y).red());
  EXPECT_GT(map.pixelColor(343, y).red(), map.pixelColor(343, y).blue());
}

TEST_F(MainWindowTest, TheMapIsAPlaceholderWithoutAModelFile) {
  {
    MainWindow form(folder_.path());
    EXPECT_EQ(form.Map()->pixmap().toImage(),
              MapPlaceholder().convertToFormat(form.Map()->pixmap().toImage().format()));
  }
  folder_.Write("quavelor_5021RM.bin", "too short");
  EXPECT_EQ(AnomalyMapOfFile(folder_ / "quavelor_5021RM.bin"), MapPlaceholder());
  std::filesystem::remove(folder_ / "quavelor_5021RM.bin");
  folder_.WriteModel([](int r, int c) { return 3000000 + 100 * r + 50 * c; },
                     "QUAVELOR_5021RM.BIN");
  MainWindow form(folder_.path());
  EXPECT_EQ(form.Map()->size(), QSize(113, 113));
  EXPECT_EQ(form.Map()->pixmap().size(), QSize(346, 350));
  EXPECT_NE(form.Map()->pixmap().toImage().pixelColor(170, 175),
            MapPlaceholder().pixelColor(170, 175));
}

TEST_F(MainWindowTest, WritesAPictureOfTheWindowForReview) {
  folder_.WriteModel([](int r, int c) {
    // A surface like the real one: about 42 m in the south-west falling to
    // 28 m in the north-east, with a gentle undulation.
    const double metres =
        42.0 - 0.012 * r - 0.006 * c + 0.8 * std::sin(r / 90.0) * std::cos(c / 130.0);
    return static_cast<int32_t>(std::lround(metres * 1e5));
  });
  folder_.Write("bl", "x\r\n");
  folder_.Write("deltah1", "x\r\n");
  MainWindow form(folder_.path());
  form.Etrf2000Button()->setChecked(true);
  form.show();
  const QString path = QStringLiteral(QV_BINARY_DIR "/main_window.png");
  ASSERT_TRUE(form.grab().save(path));
  EXPECT_EQ(QImage(path).size(), form.size());
}

// ------------------------------------------------- size and the status bar

// Where `widget` lies in the coordinates of `form`.
QRect PlaceIn(const MainWindow& form, const QWidget* widget) {
  return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

TEST_F(MainWindowTest, CannotBeMadeSmallerThanItsControls) {
  MainWindow form(folder_.path());
  form.show();
  QCoreApplication::processEvents();
  // The window opens at its own size, not at a smaller one.
  const QSize opened = form.size();
  EXPECT_GE(opened.width(), form.minimumWidth());
  EXPECT_GE(opened.height(), form.minimumHeight());
  const QSize asked[] = {{200, 150}, {300, opened.height()}, {opened.width(), 200}, {1, 1}};
  for (const QSize& size : asked) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    form.resize(size);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.width(), std::max(size.width(), form.minimumWidth()));
    EXPECT_EQ(form.height(), std::max(size.height(), form.minimumHeight()));
    // Above the status bar and inside the window: every control, and so both
    // buttons of the bottom row.
    const QRect inSight = QRect(0, 0, form.width(), form.statusBar()->y());
    for (const QPushButton* button : {form.ComputeButton(), form.ExitButton()}) {
      EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
      EXPECT_TRUE(inSight.contains(PlaceIn(form, button))) << button->text().toStdString();
    }
    for (const QWidget* control :
         form.centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      EXPECT_TRUE(inSight.contains(PlaceIn(form, control))) << control->objectName().toStdString();
    }
  }
  // Made larger again, it takes the size asked.
  form.resize(opened);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.size(), opened);
}

// What `shown` has after the status bar's beginning, split at the
// ellipsis: what is kept of the folder's start and of its end.
std::pair<QString, QString> KeptEnds(const QString& shown) {
  const QString folder = shown.mid(QStringLiteral(" Folder roboczy = ").size());
  const qsizetype dots = folder.indexOf(QChar(0x2026));
  if (dots < 0) return {folder, QString()};
  return {folder.left(dots), folder.mid(dots + 1)};
}

TEST_F(MainWindowTest, ALongWorkFolderIsShortenedInItsMiddleToTheRoomItHas) {
  std::string longFolder = folder_.path();
  for (char letter : std::string("abcde")) {
    longFolder += "/" + std::string(50, letter) + "_katalog";
  }
  std::filesystem::create_directories(longFolder);
  struct Case {
    const char* what;
    std::string folder;
    bool shortened;  // at the window's own width
  };
  const Case cases[] = {{"short", folder_.path(), false}, {"long", longFolder, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainWindow form(c.folder);
    form.show();
    QCoreApplication::processEvents();
    ElidedLabel* status = form.StatusText();
    const QString folder = QString::fromStdString(c.folder);
    const QString whole = QStringLiteral(" Folder roboczy = ") + folder;
    EXPECT_EQ(status->FullText(), whole);
    EXPECT_EQ(status->toolTip(), folder);
    const auto fits = [status] {
      return status->fontMetrics().horizontalAdvance(status->text()) <=
             status->contentsRect().width();
    };
    if (!c.shortened) {
      EXPECT_EQ(status->text(), whole);
      continue;
    }
    // The widths tried: the window's own, its smallest, and a wide one; the
    // text follows each, always starting and ending as the folder does.
    std::vector<int> keptLengths;
    for (int width : {form.width(), 1, 1600}) {
      SCOPED_TRACE(width);
      form.resize(width, form.height());
      QCoreApplication::processEvents();
      const QString shown = status->text();
      EXPECT_TRUE(shown.startsWith(QStringLiteral(" Folder roboczy = "))) << shown.toStdString();
      EXPECT_TRUE(fits()) << shown.toStdString();
      const auto [head, tail] = KeptEnds(shown);
      ASSERT_FALSE(tail.isEmpty()) << shown.toStdString();
      EXPECT_TRUE(folder.startsWith(head));
      EXPECT_TRUE(folder.endsWith(tail));
      // Shortened in its middle: both ends kept, alike in width.
      const QFontMetrics metrics = status->fontMetrics();
      EXPECT_GE(head.size(), 10);
      EXPECT_LE(std::abs(metrics.horizontalAdvance(head) - metrics.horizontalAdvance(tail)),
                metrics.horizontalAdvance(QStringLiteral("WW")))
          << shown.toStdString();
      keptLengths.push_back(static_cast<int>(head.size() + tail.size()));
    }
    // Less room at the smallest width, more in the wide window.
    EXPECT_LT(keptLengths[1], keptLengths[0]);
    EXPECT_GT(keptLengths[2], keptLengths[0]);
  }
}

}  // namespace
}  // namespace qv
