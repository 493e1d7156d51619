// The main window's fixed layout: where each control sits, in pixels of the
// client area (logical pixels: the desktop's scale factor enlarges them all
// alike), with its text and its look.  Font sizes are in pixels too.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <iterator>

#include "compute/run.h"
#include "compute/survey_io/data_file.h"

class QWidget;

namespace qv {

// The window's place on the screen and its size with the window frame.
inline constexpr QPoint kWindowPosition(281, 125);
inline constexpr QSize kOuterSize(810, 737);
inline constexpr int kStatusBarHeight = 37;
// Free space right of and below the controls when the window is at its
// smallest, as left of and above the map.
inline constexpr int kClientMargin = 8;

inline constexpr QRect kTasksFrameGeometry(24, 232, 753, 377);  // around the tasks
inline constexpr QRect kLevellingDataFrameGeometry(32, 424, 105, 89);   // around task 4's data
inline constexpr QRect kMapGeometry(8, 8, 113, 113);
inline constexpr QRect kMapButtonGeometry(8, 162, 114, 28);
inline constexpr QRect kReportButtonGeometry(8, 196, 114, 28);
inline constexpr QRect kInfoGeometry(8, 128, 114, 26);
inline constexpr QRect kEtrf89Geometry(144, 168, 377, 17);
inline constexpr QRect kEtrf2000Geometry(144, 192, 385, 17);
// Below the tasks, task 6's rows included.
inline constexpr QRect kModelCaptionGeometry(24, 616, 366, 16);
inline constexpr QRect kModelBoxGeometry(24, 634, 366, 23);
inline constexpr QRect kComputeGeometry(400, 616, 193, 41);
inline constexpr QRect kExitGeometry(672, 616, 105, 41);

enum class Look {
  Title,        // aqua background; Arial Black, 19 px bold
  Navy,         // 13 px regular, navy
  Highlighted,  // background in the highlight colour
  White,        // white background
  Task,         // 12 px bold, black
};

// The texts are those of quavelor_5021RM, whose heights are Kronstadt '86.
struct TextControl {
  const char* name;
  QRect geometry;
  const char* text;
  Look look;
  const char* heights = nullptr;  // the part of the text that names the normal heights
  int modelLine = -1;             // which of OfficialModelLines an official model shows here
};

inline constexpr TextControl kTexts[] = {
    {"TitleText", {144, 8, 413, 31}, "QUASI-GEOIDA  QUAVELOR_5021RM ", Look::Title},
    {"ModelLine1Text",
     {144, 40, 237, 20},
     "oparta na modelu globalnym EGM2008  ",
     Look::Navy,
     nullptr,
     0},
    {"ModelLine2Text",
     {144, 56, 458, 16},
     "https://earth-info.nga.mil/index.php?dir=wgs84&action=wgs84",
     Look::Navy,
     nullptr,
     1},
    {"ModelLine3Text",
     {144, 72, 515, 16},
     "i polskich osnowach satelitarno - niwelacyjnych stacje ASG-EUPOS + EUVN + POLREF",
     Look::Navy,
     nullptr,
     2},
    {"NormalHeightsText",
     {136, 120, 424, 16},
     "  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  Kronstadt ' 86  ",
     Look::Highlighted,
     "Kronstadt ' 86"},
    {"FrameChoiceText",
     {136, 144, 440, 16},
     "  OKREŚL UKŁAD ODNIESIENIA DLA WYSOKOŚCI ELIPSOIDALNYCH:  ",
     Look::Highlighted},
    {"InputsCaption", {40, 248, 91, 20}, "  DANE:          ", Look::White},
    {"ResultsCaption", {672, 248, 91, 20}, "    WYNIKI:     ", Look::White},
    {"Task1Text",
     {224, 288, 327, 19},
     "  =>  Obliczenie odstępów quasi-geoidy od elipsoidy  N  =>",
     Look::Task},
    {"Task2Text",
     {248, 328, 282, 19},
     "      H elipsoidalne =>  H normalne [ Kronstadt '86 ]",
     Look::Task,
     "Kronstadt '86"},
    {"Task3Text",
     {256, 368, 273, 19},
     "  H normalne [ Kronstadt '86 ]  =>  H elipsoidalne",
     Look::Task,
     "Kronstadt '86"},
    {"Task4Text",
     {200, 432, 410, 15},
     "  różnice wysokosci elipsoidalnych   =>   różnice wysokosci normalnych  ",
     Look::Task},
    {"Task4Note", {312, 448, 132, 15}, "( niwelacja satelitarna )", Look::Task},
    // Task 5, in the free row under task 4.
    {"Task5Text", {392, 480, 260, 15}, "=>   H normalne z reperów   =>", Look::Task},
    // Task 6, in two rows under task 5: the systems are named, whatever the
    // model's.
    {"Task6Text1", {352, 536, 300, 15}, "H normalne  Kronstadt '86  =>  EVRF2007", Look::Task},
    {"Task6Text2", {352, 576, 300, 15}, "H normalne  EVRF2007  =>  Kronstadt '86", Look::Task},
};

// The panel of each data file: row n is the panel of DataFileId n.
struct DataFilePanel {
  const char* caption;     // the panel's caption
  const char* editorName;  // the name under which the panel opens the editor
  QRect geometry;
  bool result;  // a result panel: 13 px bold, navy
  bool hand;    // hand cursor (task 4's panels keep the arrow)
};

inline constexpr DataFilePanel kDataFileTable[] = {
    {"BL ", "bl", {40, 280, 89, 33}, false, true},
    {"BLH_e", "blh_e", {40, 320, 89, 33}, false, true},
    {"BLH_n", "blh_n", {40, 360, 89, 33}, false, true},
    {"BLN", "bln", {672, 280, 89, 33}, true, true},
    {"BLH_n.1", "BLH_n.1", {672, 320, 89, 33}, true, true},
    {"BLH_e.1", "BLH_e.1", {672, 360, 89, 33}, true, true},
    {"DELTAH.gps", "deltah.gps", {40, 432, 89, 33}, false, false},
    {"BLH.grs", "Blh.grs", {40, 472, 89, 33}, false, false},
    {"DELTAH1", "deltah1", {672, 424, 89, 33}, true, false},
    {"HN.rep", "hn.rep", {288, 472, 89, 33}, false, true},
    {"HN.wyr", "hn.wyr", {672, 472, 89, 33}, true, true},
    {"HN_KRON86", "hn_kron86", {40, 528, 97, 33}, false, true},
    {"HN_EVRF2007", "hn_evrf2007", {40, 568, 97, 33}, false, true},
    {"HN_EVRF2007.1", "hn_evrf2007.1", {672, 528, 105, 33}, true, true},
    {"HN_KRON86.1", "hn_kron86.1", {672, 568, 105, 33}, true, true},
};
static_assert(std::size(kDataFileTable) == kDataFileCount, "a panel for every data file");

// The check box of each task.  Tasks 5 and 6 carry their names.
struct TaskCheckBox {
  int task;
  QRect geometry;
  const char* text;
};

inline constexpr TaskCheckBox kTaskCheckBoxes[] = {
    {1, {144, 288, 25, 17}, ""},
    {2, {144, 328, 25, 17}, ""},
    {3, {144, 368, 33, 17}, ""},
    {4, {144, 432, 25, 17}, ""},
    {5, {144, 480, 137, 17}, "wyrównanie sieci"},
    {6, {144, 556, 201, 17}, "zamiana układu wysokości"},
};

// Entry k − 1 is the check box of task k, and every task has one.
constexpr bool CheckBoxPerTask() {
  if (std::size(kTaskCheckBoxes) != static_cast<std::size_t>(kTaskCount)) return false;
  for (int k = 0; k < kTaskCount; ++k) {
    if (kTaskCheckBoxes[k].task != k + 1) return false;
  }
  return true;
}
static_assert(CheckBoxPerTask());

// The aqua of the title and of "INFO", the navy of the notes and results.
QColor AquaColour();
QColor NavyColour();
// The desktop's button face, the window's background.
QColor ButtonFace();

// A font of the Arial family (`face` first) of `pixels` pixels.
QFont ArialFont(int pixels, bool bold, const QString& face = QStringLiteral("Arial"));
void SetBackground(QWidget* widget, const QColor& colour);
void SetTextColour(QWidget* widget, const QColor& colour);
// Our fonts may set a text a few pixels wider than the box laid out for it:
// the box grows to the right rather than cut the text.
void GrowToText(QWidget* widget);
// Gives a text control its look.  highlight: the colour of Look::Highlighted.
void ApplyLook(QWidget* widget, Look look, const QColor& highlight);

}  // namespace qv
