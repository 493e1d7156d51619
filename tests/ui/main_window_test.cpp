// The main window: panels highlighted for the data files present at start,
// the frame choice, the compute command without a frame, panels opening
// editors, help windows, the choice of the model with the texts that follow
// it, the map of the model and a picture for review.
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

template <typename Window>
std::vector<Window*> OpenWindows() {
  std::vector<Window*> found;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* window = qobject_cast<Window*>(widget); window != nullptr && window->isVisible()) {
      found.push_back(window);
    }
  }
  return found;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureQtApp();
    SetApplicationTitle(QStringLiteral("Quavelor_5021RM"));
  }
  void TearDown() override {
    for (auto* editor : OpenWindows<EditorWindow>()) delete editor;
    for (auto* help : OpenWindows<HelpWindow>()) delete help;
  }

  std::set<int> Highlighted(const MainWindow& form) const {
    std::set<int> panels;
    for (int n = 1; n <= kDataFiles; ++n) {
      if (form.IsHighlighted(n)) panels.insert(n);
    }
    return panels;
  }

  test::PrivateModelPlaces places_;
  test::WorkFolder folder_;
};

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
  EXPECT_EQ(form.TaskEnabled(), (TaskSet{true, true, true, true, true}));
  EXPECT_EQ(form.StatusText()->text(),
            QString::fromStdString(" Folder roboczy = " + folder_.path()));
  EXPECT_TRUE(form.windowTitle().startsWith(" QUAVELOR_5021RM -  program  ( wersja  3.1 )   "));

  form.CheckBox(2)->setChecked(false);
  form.CheckBox(4)->setChecked(false);
  EXPECT_EQ(form.TaskEnabled(), (TaskSet{true, false, true, false, true}));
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
                                         "deltah1", "hn.rep",  "hn.wyr"};
  for (int n = 1; n <= kDataFiles; ++n) {
    SCOPED_TRACE(n);
    const auto before = OpenWindows<EditorWindow>();
    form.openDataFile(n);
    const auto after = OpenWindows<EditorWindow>();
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
  EXPECT_EQ(OpenWindows<EditorWindow>().size(), 12u);
}

TEST_F(MainWindowTest, InTheRootFolderPathsKeepASingleSeparator) {
  MainWindow form("/");
  EXPECT_EQ(form.StatusText()->text(), QStringLiteral(" Folder roboczy = /"));
  // The model is looked for in the work folder too, under the same path rule.
  const std::vector<std::string> places =
      ModelPlaces({kQuavelorBinFileName, "", "", form.WorkFolder(), {}});
  EXPECT_EQ(places.front(), "/quavelor_5021RM.bin");
  form.openDataFile(8);
  ASSERT_EQ(OpenWindows<EditorWindow>().size(), 1u);
  EXPECT_EQ(OpenWindows<EditorWindow>()[0]->windowTitle(), QStringLiteral("/Blh.grs"));
}

TEST_F(MainWindowTest, InfoOpensOneMoreHelpWindowEachClick) {
  MainWindow form(folder_.path());
  EXPECT_TRUE(OpenWindows<HelpWindow>().empty());
  form.openHelp();
  form.openHelp();
  EXPECT_EQ(OpenWindows<HelpWindow>().size(), 2u);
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

// ------------------------------------------------------------ the models

// The files of the known models, in the order of kKnownModels.
const char* const kModelFiles[] = {"quavelor_5021RM.bin", test::kGeoid2021, test::kGeoid2011Evrf,
                                   test::kGeoid2011Kron};

// Puts the model file `name` into `folder`: the demo model for
// quavelor_5021RM.bin, a copy of the official grid otherwise.
void PutModel(const std::string& name, const std::string& folder) {
  if (name == kModelFiles[0]) {
    test::WriteDemoModel(folder);
  } else {
    test::CopyOfficialModel(name, folder);
  }
}

QString Title(const KnownModel& model) {
  return QString::fromStdString(ModelTitle(model));
}

QString LabelText(const MainWindow& form, const char* name) {
  const auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
  return label == nullptr ? QStringLiteral("(no label %1)").arg(name) : label->text();
}

TEST_F(MainWindowTest, TheModelChoiceListsEveryModelFoundWithItsPath) {
  for (const char* file : kModelFiles) PutModel(file, folder_.path());
  MainWindow form(folder_.path());
  QComboBox* box = form.ModelBox();
  ASSERT_EQ(box->count(), 4);
  EXPECT_TRUE(box->isEnabled());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kModelFiles[i]);
    EXPECT_EQ(box->itemText(i), Title(kKnownModels[i]));
    EXPECT_EQ(box->itemData(i, Qt::ToolTipRole).toString(),
              QString::fromStdString(ResolvePath(folder_ / kModelFiles[i])));
  }
  EXPECT_EQ(box->itemText(1), QStringLiteral("PL-geoid2021 (2021), PL-EVRF2007-NH"));
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->toolTip(), QString::fromStdString(form.ModelPath()));
  EXPECT_EQ(form.ModelCaption()->text(), QStringLiteral("Model quasi-geoidy:"));
  EXPECT_EQ(form.ModelCaption()->buddy(), box);

  // A model is found in the first place that holds its file: here the
  // user's data folder, the others being absent from the work folder.
  test::WorkFolder other;
  const std::string data = places_.DataHome() / "quavelor";
  std::filesystem::create_directory(data);
  test::CopyOfficialModel(test::kGeoid2011Kron, data);
  MainWindow second(other.path());
  ASSERT_EQ(second.ModelBox()->count(), 1);
  EXPECT_EQ(second.ModelBox()->itemText(0), Title(kKnownModels[3]));
  EXPECT_EQ(second.ModelPath(), ResolvePath(data + "/" + test::kGeoid2011Kron));
}

// The choice fills the free space left of "OBLICZAJ", under the tasks' frame.
TEST_F(MainWindowTest, TheModelChoiceStandsLeftOfTheComputeButton) {
  MainWindow form(folder_.path());
  const QRect space(24, 528, 367, 42);  // x 24-390, y 528-569
  for (QWidget* widget :
       {static_cast<QWidget*>(form.ModelCaption()), static_cast<QWidget*>(form.ModelBox())}) {
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_TRUE(space.contains(widget->geometry()))
        << widget->geometry().x() << "," << widget->geometry().y();
    EXPECT_FALSE(widget->geometry().intersects(form.ComputeButton()->geometry()));
    EXPECT_FALSE(widget->geometry().intersects(
        form.findChild<QFrame*>(QStringLiteral("Bevel1"))->geometry()));
  }
  EXPECT_FALSE(form.ModelCaption()->geometry().intersects(form.ModelBox()->geometry()));
  // The longest title fits.
  EXPECT_GE(form.ModelBox()->width(),
            form.ModelBox()->fontMetrics().horizontalAdvance(Title(kKnownModels[2])) + 30);
}

// Without a choice remembered: quavelor_5021RM.bin when present, otherwise
// PL-geoid2021, then PL-geoid2011 in PL-EVRF2007-NH, then in PL-KRON86-NH.  A
// remembered choice wins when its model is found.
TEST_F(MainWindowTest, TheModelInUseAtStartIsTheRememberedOneOrTheFirstFound) {
  struct Case {
    std::vector<int> files;  // indexes into kModelFiles
    const char* remembered;  // nullptr: none
    const char* used;        // the key of the model in use
  };
  const Case cases[] = {
      {{1, 2, 3, 0}, nullptr, "5021rm"},
      {{3, 2, 1}, nullptr, "pl-geoid2021"},
      {{3, 2}, nullptr, "pl-geoid2011-evrf2007"},
      {{3}, nullptr, "pl-geoid2011-kron86"},
      {{0, 1, 2, 3}, "pl-geoid2011-kron86", "pl-geoid2011-kron86"},
      {{0, 1, 2, 3}, "PL-GEOID2021", "pl-geoid2021"},
      {{0, 1}, "pl-geoid2011-evrf2007", "5021rm"},
      {{1, 3}, "no-such-model", "pl-geoid2021"},
  };
  for (const Case& c : cases) {
    test::PrivateModelPlaces places;
    test::WorkFolder folder;
    std::string what;
    for (int file : c.files) {
      PutModel(kModelFiles[file], folder.path());
      what += std::string(kModelFiles[file]) + " ";
    }
    if (c.remembered != nullptr) RememberModelKey(c.remembered);
    SCOPED_TRACE(what + "remembered " + (c.remembered ? c.remembered : "none"));
    MainWindow form(folder.path());
    ASSERT_NE(form.ModelInUse(), nullptr);
    EXPECT_EQ(form.ModelInUse()->key, c.used);
    EXPECT_EQ(form.ModelBox()->count(), static_cast<int>(c.files.size()));
    EXPECT_EQ(form.ModelBox()->currentText(), Title(*form.ModelInUse()));
    EXPECT_EQ(form.ModelPath(), ResolvePath(folder / std::string(form.ModelInUse()->fileName)));
    // Nothing is remembered before the user chooses.
    EXPECT_EQ(RememberedModelKey(), c.remembered ? c.remembered : "");
  }
}

TEST_F(MainWindowTest, TheModelChosenIsRememberedForTheNextStart) {
  for (const char* file : kModelFiles) PutModel(file, folder_.path());
  {
    MainWindow form(folder_.path());
    EXPECT_EQ(form.ModelInUse()->key, "5021rm");
    form.ModelBox()->setCurrentIndex(3);
    EXPECT_EQ(form.ModelInUse()->key, "pl-geoid2011-kron86");
    EXPECT_EQ(form.ModelPath(), ResolvePath(folder_ / test::kGeoid2011Kron));
  }
  // In the user's settings, which the test keeps in a folder of its own.
  const std::string config = std::getenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(std::filesystem::exists(config + "/Quavelor/Quavelor_5021RM.conf"));
  EXPECT_EQ(RememberedModelKey(), "pl-geoid2011-kron86");
  {
    MainWindow again(folder_.path());
    ASSERT_NE(again.ModelInUse(), nullptr);
    EXPECT_EQ(again.ModelInUse()->key, "pl-geoid2011-kron86");
    EXPECT_EQ(again.ModelBox()->currentIndex(), 3);
    again.ModelBox()->setCurrentIndex(1);
  }
  MainWindow third(folder_.path());
  EXPECT_EQ(third.ModelInUse()->key, "pl-geoid2021");
  // Without its file the remembered model gives way to the first found, and
  // stays remembered for when the file is back.
  std::filesystem::remove(folder_ / test::kGeoid2021);
  MainWindow fourth(folder_.path());
  EXPECT_EQ(fourth.ModelInUse()->key, "5021rm");
  EXPECT_EQ(RememberedModelKey(), "pl-geoid2021");
}

// The texts of the window that name the normal heights or describe the model,
// for each model, as the user switches between them in one window.  With
// quavelor_5021RM.bin they are the window's texts as they always were.
TEST_F(MainWindowTest, TheTextsFollowTheModelInUse) {
  const std::vector<std::pair<const char*, const char*>> ownTexts = {
      {"Label3", "  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  Kronstadt ' 86  "},
      {"StaticText6", "      H elipsoidalne =>  H normalne [ Kronstadt '86 ]"},
      {"StaticText7", "  H normalne [ Kronstadt '86 ]  =>  H elipsoidalne"},
      {"StaticText4", "oparta na modelu globalnym EGM2008  "},
      {"Label2", "https://earth-info.nga.mil/index.php?dir=wgs84&action=wgs84"},
      {"Label1",
       "i polskich osnowach satelitarno - niwelacyjnych stacje ASG-EUPOS + EUVN + POLREF"},
      {"StaticText5", "QUASI-GEOIDA  QUAVELOR_5021RM "},
      {"Label4", "  OKREŚL UKŁAD ODNIESIENIA DLA WYSOKOŚCI ELIPSOIDALNYCH:  "},
      {"StaticText3", "  =>  Obliczenie odstępów quasi-geoidy od elipsoidy  N  =>"},
  };
  const std::vector<std::pair<const char*, const char*>> evrfHeights = {
      {"Label3", "  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  PL-EVRF2007-NH  "},
      {"StaticText6", "      H elipsoidalne =>  H normalne [ PL-EVRF2007-NH ]"},
      {"StaticText7", "  H normalne [ PL-EVRF2007-NH ]  =>  H elipsoidalne"},
  };
  const auto official = [](const char* name, const char* heights) {
    return std::vector<std::pair<const char*, std::string>>{
        {"StaticText4", std::string("model ") + name + " Głównego Urzędu Geodezji i Kartografii"},
        {"Label2", std::string("wysokości normalne ") + heights + ", układ PL-ETRF2000"},
        {"Label1", "© Główny Urząd Geodezji i Kartografii, CC BY 4.0"},
    };
  };
  struct Case {
    int item;  // in the model choice
    std::vector<std::pair<const char*, std::string>> texts;
  };
  std::vector<Case> cases;
  auto with = [](auto base, const auto& over) {
    std::vector<std::pair<const char*, std::string>> texts;
    for (const auto& [name, text] : base) texts.emplace_back(name, text);
    for (const auto& [name, text] : over) {
      for (auto& entry : texts) {
        if (std::string(entry.first) == name) entry.second = text;
      }
    }
    return texts;
  };
  const auto own = with(ownTexts, std::vector<std::pair<const char*, std::string>>{});
  cases.push_back({1, with(with(ownTexts, evrfHeights),
                           official("PL-geoid2021", "PL-EVRF2007-NH (EPSG:9651)"))});
  cases.push_back({2, with(with(ownTexts, evrfHeights),
                           official("PL-geoid2011", "PL-EVRF2007-NH (EPSG:9651)"))});
  cases.push_back({3, with(ownTexts, official("PL-geoid2011", "PL-KRON86-NH (EPSG:9650)"))});
  cases.push_back({0, own});

  for (const char* file : kModelFiles) PutModel(file, folder_.path());
  MainWindow form(folder_.path());
  const QString status = form.StatusText()->text();
  const auto expect = [&form](const std::vector<std::pair<const char*, std::string>>& texts) {
    for (const auto& [name, text] : texts) {
      EXPECT_EQ(LabelText(form, name), QString::fromStdString(text)) << name;
      // The label is as wide as its text needs.
      const auto* label = form.findChild<QLabel*>(QString::fromLatin1(name));
      EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
  };
  {
    SCOPED_TRACE("quavelor_5021RM.bin at start");
    expect(own);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    form.ModelBox()->setCurrentIndex(c.item);
    expect(c.texts);
    EXPECT_EQ(form.ModelStatusText()->text().trimmed(), Title(kKnownModels[c.item]));
    EXPECT_EQ(form.StatusText()->text(), status);
  }
  EXPECT_EQ(status, QString::fromStdString(" Folder roboczy = " + folder_.path()));
  // The model's section is a section of the status bar of its own.
  EXPECT_EQ(form.ModelStatusText()->parentWidget(), form.statusBar());
  EXPECT_NE(form.ModelStatusText(), form.StatusText());
}

TEST_F(MainWindowTest, AFileNamedByQuavelorModelIsTheOnlyModel) {
  for (const char* file : kModelFiles) PutModel(file, folder_.path());
  test::WorkFolder elsewhere;
  std::filesystem::copy_file(std::string(test::kOfficialModelFolder) + "/" + test::kGeoid2021,
                             elsewhere / "national.tif");
  setenv("QUAVELOR_MODEL", (elsewhere / "national.tif").c_str(), 1);
  MainWindow form(folder_.path());
  QComboBox* box = form.ModelBox();
  ASSERT_EQ(box->count(), 1);
  EXPECT_FALSE(box->isEnabled());
  // The file's own description names the model.
  EXPECT_EQ(box->itemText(0), QStringLiteral("PL-geoid2021 (2021), PL-EVRF2007-NH"));
  EXPECT_EQ(box->toolTip(), QString::fromStdString(elsewhere / "national.tif"));
  EXPECT_EQ(form.ModelPath(), ResolvePath(elsewhere / "national.tif"));
  EXPECT_EQ(form.ModelInUse(), nullptr);
  EXPECT_EQ(LabelText(form, "Label3"),
            QStringLiteral("  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  PL-EVRF2007-NH  "));
  EXPECT_EQ(form.ModelStatusText()->text().trimmed(), box->itemText(0));
}

TEST_F(MainWindowTest, WithoutAModelTheChoiceSaysSoAndTheTextsStay) {
  MainWindow form(folder_.path());
  QComboBox* box = form.ModelBox();
  ASSERT_EQ(box->count(), 1);
  EXPECT_FALSE(box->isEnabled());
  EXPECT_EQ(box->itemText(0), QStringLiteral("brak pliku modelu"));
  EXPECT_EQ(form.ModelStatusText()->text().trimmed(), QStringLiteral("brak pliku modelu"));
  EXPECT_EQ(form.ModelInUse(), nullptr);
  // The run is given the place in the program's folder and reports
  // "*** Brak pliku: quavelor_5021RM.bin".
  EXPECT_EQ(form.ModelPath(), ProgramFolder() + "/quavelor_5021RM.bin");
  EXPECT_EQ(LabelText(form, "Label3"),
            QStringLiteral("  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  Kronstadt ' 86  "));
  EXPECT_EQ(LabelText(form, "StaticText4"), QStringLiteral("oparta na modelu globalnym EGM2008  "));
}

// "INFO" opens the help on the model in use at that moment; a window opened
// earlier keeps its text.
TEST_F(MainWindowTest, InfoOpensTheHelpOfTheModelInUse) {
  PutModel(kModelFiles[0], folder_.path());
  PutModel(test::kGeoid2021, folder_.path());
  MainWindow form(folder_.path());
  const auto text = [](const HelpModel& model) {
    QStringList lines;
    for (const std::string& line : HelpTextLines(model)) lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
  };
  form.openHelp();
  ASSERT_EQ(OpenWindows<HelpWindow>().size(), 1u);
  HelpWindow* first = OpenWindows<HelpWindow>()[0];
  EXPECT_EQ(first->Text()->toPlainText(), text({}));

  form.ModelBox()->setCurrentIndex(1);
  form.openHelp();
  ASSERT_EQ(OpenWindows<HelpWindow>().size(), 2u);
  HelpWindow* second = OpenWindows<HelpWindow>()[0] == first ? OpenWindows<HelpWindow>()[1]
                                                             : OpenWindows<HelpWindow>()[0];
  EXPECT_EQ(second->Text()->toPlainText(), text(form.ModelShown()));
  EXPECT_TRUE(second->Text()->toPlainText().contains(
      QStringLiteral("Obecnie program stosuje model PL-geoid2021 (2021)")));
  EXPECT_TRUE(second->Text()->toPlainText().contains(QStringLiteral("801 x 1201 = 962001")));
  EXPECT_EQ(first->Text()->toPlainText(), text({}));
}

// A grid of its own extent: 2° x 3° from 50° N, 15° E at 0.05°, N rising
// 0.04 m per column; the picture spans that extent, not the program's model.
TEST_F(MainWindowTest, TheMapSpansTheModelsOwnExtent) {
  const GridGeometry geometry{50.0L, 15.0L, 20.0L, 20.0L, 41, 61};
  ModelGrid grid(geometry, {"test", 0, HeightSystem::Kron86, ModelFileKind::TextGrid});
  for (int r = 0; r < geometry.rows; ++r) {
    for (int c = 0; c < geometry.cols; ++c) grid.data()[r * geometry.cols + c] = 4000 * c + 10;
  }
  const QImage map = DrawAnomalyMap(grid);
  ASSERT_EQ(map.size(), QSize(346, 350));
  auto count = [&map](bool across, int at, const QColor& colour) {
    int found = 0;
    const int length = across ? map.width() : map.height();
    for (int i = 0; i < length; ++i) {
      if (map.pixelColor(across ? i : at, across ? at : i) == colour) ++found;
    }
    return found;
  };
  const int y = 80;                                  // between 51° and 52°
  const int x = 50;                                  // between 15° and 16°
  EXPECT_EQ(count(true, y, Qt::white), 2);           // 16° and 17°
  EXPECT_EQ(count(false, x, Qt::white), 1);          // 51°
  EXPECT_EQ(count(true, y, QColor(40, 40, 40)), 2);  // 1 m and 2 m, at 16.25° and 17.5°
  EXPECT_EQ(count(true, 2, QColor(40, 40, 40)), 2);
  EXPECT_EQ(count(false, x, QColor(40, 40, 40)), 0);  // N does not change along a column
}

TEST_F(MainWindowTest, TheMapLeavesNodesWithoutValuesBlank) {
  // A disc of values in a square grid, N rising northwards with its only
  // whole metre (31 m) at 51.43° N; NoData around it.
  const GridGeometry geometry{50.0L, 18.0L, 100.0L, 100.0L, 201, 201};
  ModelGrid grid(geometry, {"test", 0, HeightSystem::Kron86, ModelFileKind::TextGrid});
  for (int r = 0; r < geometry.rows; ++r) {
    for (int c = 0; c < geometry.cols; ++c) {
      const bool inside = (r - 100) * (r - 100) + (c - 100) * (c - 100) <= 80 * 80;
      grid.data()[r * geometry.cols + c] = inside ? 3000000 + 700 * r : ModelGrid::kNoData;
    }
  }
  grid.NoteNoData();
  const QImage map = DrawAnomalyMap(grid);
  for (const QPoint corner : {QPoint(0, 0), QPoint(345, 0), QPoint(0, 349), QPoint(345, 349),
                              QPoint(172, 2), QPoint(2, 175)}) {
    EXPECT_EQ(map.pixelColor(corner), kMapBlankColour) << corner.x() << "," << corner.y();
  }
  // Inside the disc nothing is blank, and the degree lines of 51° and 19°
  // are drawn there as ever.
  int blankInside = 0;
  int white = 0;
  for (int y = 120; y < 230; ++y) {
    for (int x = 120; x < 226; ++x) {
      blankInside += map.pixelColor(x, y) == kMapBlankColour;
      white += map.pixelColor(x, y) == Qt::white;
    }
  }
  EXPECT_EQ(blankInside, 0);
  EXPECT_EQ(white, 110 + 106 - 1);
  // The ramp spans the values present: the lowest and the highest N inside
  // the disc are drawn cold and warm, not squeezed by NoData.
  EXPECT_GT(map.pixelColor(160, 300).blue(), map.pixelColor(160, 300).red());
  EXPECT_GT(map.pixelColor(160, 50).red(), map.pixelColor(160, 50).blue());
}

// PL-geoid2011 covers the country's land only: its map shows the outline,
// while PL-geoid2021 fills its rectangle; the window's picture follows the
// model chosen.
TEST_F(MainWindowTest, TheMapOfTheOfficialModelsAndOfTheModelChosen) {
  auto blankShare = [](const QImage& map) {
    int blank = 0;
    for (int y = 0; y < map.height(); ++y) {
      for (int x = 0; x < map.width(); ++x) blank += map.pixelColor(x, y) == kMapBlankColour;
    }
    return static_cast<double>(blank) / (map.width() * map.height());
  };
  PutModel(test::kGeoid2021, folder_.path());
  PutModel(test::kGeoid2011Evrf, folder_.path());
  MainWindow form(folder_.path());
  ASSERT_EQ(form.ModelInUse()->key, "pl-geoid2021");
  const QImage whole = form.Map()->pixmap().toImage();
  EXPECT_EQ(blankShare(whole), 0.0);

  form.ModelBox()->setCurrentIndex(1);
  ASSERT_EQ(form.ModelInUse()->key, "pl-geoid2011-evrf2007");
  const QImage land = form.Map()->pixmap().toImage();
  ASSERT_EQ(land.size(), QSize(346, 350));
  // The land of Poland fills about two thirds of 49°-54.88° N, 14.05°-24.2° E.
  EXPECT_GT(blankShare(land), 0.2);
  EXPECT_LT(blankShare(land), 0.5);
  // The Baltic in the north-west corner, Ukraine in the south-east, Slovakia
  // in the south-west, Russia's Kaliningrad region in the north-east: blank.
  // Warsaw (52.23° N, 21.01° E) and Poznań (52.41° N, 16.93° E): drawn.
  auto pixel = [&land](double lat, double lon) {
    return land.pixelColor(static_cast<int>((lon - 14.05) / 10.15 * 346),
                           static_cast<int>((54.88 - lat) / 5.88 * 350));
  };
  EXPECT_EQ(land.pixelColor(1, 1), kMapBlankColour);
  EXPECT_EQ(land.pixelColor(344, 348), kMapBlankColour);
  EXPECT_EQ(pixel(49.1, 14.3), kMapBlankColour);
  EXPECT_EQ(pixel(54.8, 22.5), kMapBlankColour);
  EXPECT_NE(pixel(52.23, 21.01), kMapBlankColour);
  EXPECT_NE(pixel(52.41, 16.93), kMapBlankColour);
}

}  // namespace
}  // namespace qv
