// The main window's choice of the quasi-geoid model: every model found with
// its path, the model in use at start and remembered for the next, the texts
// and the help that follow it, and the map of each model.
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
#include "ui/main_window.h"
#include "ui/model_dialog.h"
#include "ui/program_model.h"

namespace qv {
namespace {

using test::MainWindowTest;
using test::TopLevelWindows;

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
  const QRect space(24, 616, 367, 42);  // x 24-390, y 616-657
  for (QWidget* widget :
       {static_cast<QWidget*>(form.ModelCaption()), static_cast<QWidget*>(form.ModelBox())}) {
    SCOPED_TRACE(widget->objectName().toStdString());
    EXPECT_TRUE(space.contains(widget->geometry()))
        << widget->geometry().x() << "," << widget->geometry().y();
    EXPECT_FALSE(widget->geometry().intersects(form.ComputeButton()->geometry()));
    EXPECT_FALSE(widget->geometry().intersects(
        form.findChild<QFrame*>(QStringLiteral("TasksFrame"))->geometry()));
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
      {"NormalHeightsText", "  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  Kronstadt ' 86  "},
      {"Task2Text", "      H elipsoidalne =>  H normalne [ Kronstadt '86 ]"},
      {"Task3Text", "  H normalne [ Kronstadt '86 ]  =>  H elipsoidalne"},
      {"ModelLine1Text", "oparta na modelu globalnym EGM2008  "},
      {"ModelLine2Text", "https://earth-info.nga.mil/index.php?dir=wgs84&action=wgs84"},
      {"ModelLine3Text",
       "i polskich osnowach satelitarno - niwelacyjnych stacje ASG-EUPOS + EUVN + POLREF"},
      {"TitleText", "QUASI-GEOIDA  QUAVELOR_5021RM "},
      {"FrameChoiceText", "  OKREŚL UKŁAD ODNIESIENIA DLA WYSOKOŚCI ELIPSOIDALNYCH:  "},
      {"Task1Text", "  =>  Obliczenie odstępów quasi-geoidy od elipsoidy  N  =>"},
  };
  const std::vector<std::pair<const char*, const char*>> evrfHeights = {
      {"NormalHeightsText", "  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  PL-EVRF2007-NH  "},
      {"Task2Text", "      H elipsoidalne =>  H normalne [ PL-EVRF2007-NH ]"},
      {"Task3Text", "  H normalne [ PL-EVRF2007-NH ]  =>  H elipsoidalne"},
  };
  const auto official = [](const char* name, const char* heights) {
    return std::vector<std::pair<const char*, std::string>>{
        {"ModelLine1Text", std::string("model ") + name + " Głównego Urzędu Geodezji i Kartografii"},
        {"ModelLine2Text", std::string("wysokości normalne ") + heights + ", układ PL-ETRF2000"},
        {"ModelLine3Text", "© Główny Urząd Geodezji i Kartografii, CC BY 4.0"},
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
  EXPECT_EQ(LabelText(form, "NormalHeightsText"),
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
  EXPECT_EQ(LabelText(form, "NormalHeightsText"),
            QStringLiteral("  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  Kronstadt ' 86  "));
  EXPECT_EQ(LabelText(form, "ModelLine1Text"), QStringLiteral("oparta na modelu globalnym EGM2008  "));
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
  ASSERT_EQ(TopLevelWindows<HelpWindow>().size(), 1u);
  HelpWindow* first = TopLevelWindows<HelpWindow>()[0];
  EXPECT_EQ(first->Text()->toPlainText(), text({}));

  form.ModelBox()->setCurrentIndex(1);
  form.openHelp();
  ASSERT_EQ(TopLevelWindows<HelpWindow>().size(), 2u);
  HelpWindow* second = TopLevelWindows<HelpWindow>()[0] == first ? TopLevelWindows<HelpWindow>()[1]
                                                                 : TopLevelWindows<HelpWindow>()[0];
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
