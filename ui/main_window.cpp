#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QWindow>

#include "platform/error.h"
#include "platform/folder_names.h"
#include "ui/anomaly_map.h"
#include "ui/app_title.h"
#include "ui/editor_window.h"
#include "ui/help_window.h"
#include "ui/icon_theme.h"
#include "ui/map_window.h"
#include "ui/message_boxes.h"
#include "ui/model_dialog.h"
#include "ui/model_texts.h"
#include "ui/program_exit.h"
#include "ui/program_icon.h"
#include "ui/program_model.h"

namespace qv {

namespace {

const QPoint kWindowPosition(281, 125);
const QSize kOuterSize(810, 649);
constexpr int kStatusBarHeight = 37;

const QColor kAqua(0, 255, 255);
const QColor kNavy(0, 0, 128);

const char* const kCaption = " QUAVELOR_5021RM -  program  ( wersja  3.1 )";
const char* const kCaptionNotice = "          model quasi-geoidy dla obszaru Polski";
const char* const kNoFrameMessage = " * ALE WYBIERZ NAJPIERW UKLAD ODNIESIENIA ";
const char* const kStatusPrefix = " Folder roboczy = ";
const char* const kModelCaption = "Model quasi-geoidy:";
const char* const kNoModel = "brak pliku modelu";
const QRect kModelCaptionGeometry(24, 528, 366, 16);
const QRect kModelBoxGeometry(24, 546, 366, 23);
const char* const kMapText = "Mapa";
const QRect kMapButtonGeometry(8, 162, 114, 28);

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

const TextControl kTexts[] = {
    {"StaticText5", {144, 8, 413, 31}, "QUASI-GEOIDA  QUAVELOR_5021RM ", Look::Title},
    {"StaticText4",
     {144, 40, 237, 20},
     "oparta na modelu globalnym EGM2008  ",
     Look::Navy,
     nullptr,
     0},
    {"Label2",
     {144, 56, 458, 16},
     "https://earth-info.nga.mil/index.php?dir=wgs84&action=wgs84",
     Look::Navy,
     nullptr,
     1},
    {"Label1",
     {144, 72, 515, 16},
     "i polskich osnowach satelitarno - niwelacyjnych stacje ASG-EUPOS + EUVN + POLREF",
     Look::Navy,
     nullptr,
     2},
    {"Label3",
     {136, 120, 424, 16},
     "  UKŁAD ODNIESIENIA WYSOKOŚCI NORMALNYCH:  Kronstadt ' 86  ",
     Look::Highlighted,
     "Kronstadt ' 86"},
    {"Label4",
     {136, 144, 440, 16},
     "  OKREŚL UKŁAD ODNIESIENIA DLA WYSOKOŚCI ELIPSOIDALNYCH:  ",
     Look::Highlighted},
    {"StaticText1", {40, 248, 91, 20}, "  DANE:          ", Look::White},
    {"StaticText2", {672, 248, 91, 20}, "    WYNIKI:     ", Look::White},
    {"StaticText3",
     {224, 288, 327, 19},
     "  =>  Obliczenie odstępów quasi-geoidy od elipsoidy  N  =>",
     Look::Task},
    {"StaticText6",
     {248, 328, 282, 19},
     "      H elipsoidalne =>  H normalne [ Kronstadt '86 ]",
     Look::Task,
     "Kronstadt '86"},
    {"StaticText7",
     {256, 368, 273, 19},
     "  H normalne [ Kronstadt '86 ]  =>  H elipsoidalne",
     Look::Task,
     "Kronstadt '86"},
    {"Label5",
     {200, 432, 410, 15},
     "  różnice wysokosci elipsoidalnych   =>   różnice wysokosci normalnych  ",
     Look::Task},
    {"Label6", {312, 448, 132, 15}, "( niwelacja satelitarna )", Look::Task},
    // Task 5, in the free row under task 4.
    {"Label7", {392, 480, 260, 15}, "=>   H normalne z reperów   =>", Look::Task},
};

// The panel of each data file: row n is the panel of DataFileId n.
struct DataFilePanel {
  const char* caption;     // the panel's caption
  const char* editorName;  // the name under which the panel opens the editor
  QRect geometry;
  bool result;  // a result panel: 13 px bold, navy
  bool hand;    // hand cursor (task 4's panels keep the arrow)
};

const DataFilePanel kDataFileTable[kDataFiles] = {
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
};

const QRect kCheckBoxGeometry[kTasks] = {{144, 288, 25, 17},
                                         {144, 328, 25, 17},
                                         {144, 368, 33, 17},
                                         {144, 432, 25, 17},
                                         {144, 480, 137, 17}};
// Task 5's check box carries its own name.
const char* const kCheckBoxText[kTasks] = {"", "", "", "", "wyrównanie sieci"};

QFont ArialFont(int pixels, bool bold, const QString& face = QStringLiteral("Arial")) {
  QFont font;
  font.setFamilies({face, QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void SetBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  widget->setPalette(palette);
}

// Our fonts may set a text a few pixels wider than the box laid out for it:
// the box grows to the right rather than cut the text.
void GrowToText(QWidget* widget) {
  const int needed = widget->sizeHint().width();
  if (needed > widget->width()) widget->resize(needed, widget->height());
}

QColor ButtonFace() {
  return QGuiApplication::palette().color(QPalette::Button);
}

// The text of `control` for a model described by `model`.
QString ControlText(const TextControl& control, const ModelDescription& model) {
  std::string text = control.text;
  if (control.modelLine >= 0 && IsOfficialModel(model)) {
    text = OfficialModelLines(model)[control.modelLine];
  }
  if (control.heights != nullptr && model.heights != HeightSystem::Kron86) {
    text.replace(text.find(control.heights), std::string_view(control.heights).size(),
                 HeightSystemName(model.heights));
  }
  return QString::fromStdString(text);
}

}  // namespace

MainWindow::MainWindow(const std::string& workFolder, QWidget* parent)
    : QMainWindow(parent), workFolder_(workFolder) {
  setWindowTitle(QString::fromUtf8(kCaption) + QString::fromUtf8(kCaptionNotice));
  setWindowIcon(ProgramIcon());
  move(kWindowPosition);
  resize(kOuterSize);
  SetBackground(this, ButtonFace());
  setFont(ArialFont(13, true));
  SetTextColour(this, Qt::black);
  BuildControls();
  FindModels();
  ShowModel();
  ShowDataFiles();
}

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  // The frames lie under the controls they surround.
  auto* bevel1 = new QFrame(client);
  bevel1->setObjectName(QStringLiteral("Bevel1"));
  bevel1->setFrameStyle(QFrame::Box | QFrame::Raised);
  bevel1->setGeometry(24, 232, 753, 289);
  auto* bevel2 = new QFrame(client);
  bevel2->setObjectName(QStringLiteral("Bevel2"));
  bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
  bevel2->setGeometry(32, 424, 105, 89);

  auto* picture = new ClickableLabel(QString(), client);
  map_ = picture;
  map_->setObjectName(QStringLiteral("Image2"));
  map_->setGeometry(8, 8, 113, 113);
  map_->setScaledContents(true);
  // The picture and the button under "INFO" open the map window.
  picture->setCursor(Qt::PointingHandCursor);
  picture->setToolTip(QString::fromUtf8(kMapText));
  connect(picture, &ClickableLabel::clicked, this, &MainWindow::openMap);
  mapButton_ = new QPushButton(QString::fromUtf8(kMapText), client);
  mapButton_->setObjectName(QStringLiteral("MapButton"));
  mapButton_->setGeometry(kMapButtonGeometry);
  connect(mapButton_, &QPushButton::clicked, this, &MainWindow::openMap);

  infoLabel_ = new ClickableLabel(QStringLiteral("       INFO      "), client);
  infoLabel_->setObjectName(QStringLiteral("StaticText8"));
  infoLabel_->setGeometry(8, 128, 114, 26);
  infoLabel_->setFont(ArialFont(19, true));
  SetBackground(infoLabel_, kAqua);
  infoLabel_->setCursor(Qt::WhatsThisCursor);
  connect(infoLabel_, &ClickableLabel::clicked, this, &MainWindow::openHelp);

  for (const TextControl& control : kTexts) {
    auto* label = new QLabel(QString::fromUtf8(control.text), client);
    label->setObjectName(QString::fromLatin1(control.name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(control.geometry);
    switch (control.look) {
      case Look::Title:
        label->setFont(ArialFont(19, true, QStringLiteral("Arial Black")));
        SetBackground(label, kAqua);
        break;
      case Look::Navy:
        label->setFont(ArialFont(13, false));
        SetTextColour(label, kNavy);
        break;
      case Look::Highlighted:
        SetBackground(label, HighlightColour());
        break;
      case Look::White:
        SetBackground(label, Qt::white);
        break;
      case Look::Task:
        label->setFont(ArialFont(12, true));
        break;
    }
    GrowToText(label);
    texts_.push_back(label);
  }

  etrf89Button_ =
      new QRadioButton(QStringLiteral("PL-ETRF89   [ EUVN + EUREF-POL + POLREF ]"), client);
  etrf89Button_->setObjectName(QStringLiteral("RadioButton1"));
  etrf89Button_->setGeometry(144, 168, 377, 17);
  connect(etrf89Button_, &QRadioButton::toggled, this, &MainWindow::chooseFrame);
  etrf2000Button_ = new QRadioButton(
      QStringLiteral("PL-ETRF2000  epoka 2011.00  [ ASG-EUPOS - aktualny ]  "), client);
  etrf2000Button_->setObjectName(QStringLiteral("RadioButton3"));
  etrf2000Button_->setGeometry(144, 192, 385, 17);
  GrowToText(etrf89Button_);
  GrowToText(etrf2000Button_);
  connect(etrf2000Button_, &QRadioButton::toggled, this, &MainWindow::chooseFrame);

  for (int n = 1; n <= kDataFiles; ++n) {
    const DataFilePanel& row = kDataFileTable[n - 1];
    auto* panel = new ClickableLabel(QString::fromLatin1(row.caption), client);
    panel->setObjectName(QStringLiteral("Panel%1").arg(n));
    panel->setTextFormat(Qt::PlainText);
    panel->setGeometry(row.geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    SetBackground(panel, ButtonFace());
    if (row.result) {
      panel->setFont(ArialFont(13, true));
      SetTextColour(panel, kNavy);
    }
    panel->setCursor(row.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(panel, &ClickableLabel::clicked, this, [this, n] { openDataFile(n); });
    panels_[n - 1] = panel;
  }

  for (int n = 1; n <= kTasks; ++n) {
    auto* box = new QCheckBox(QString::fromUtf8(kCheckBoxText[n - 1]), client);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
    box->setGeometry(kCheckBoxGeometry[n - 1]);
    GrowToText(box);
    box->setChecked(true);
    checkBoxes_[n - 1] = box;
  }

  computeButton_ =
      new QPushButton(ThemeIcon(QStringLiteral("accessories-calculator"), QStyle::SP_ComputerIcon),
                      QStringLiteral("OBLICZAJ"), client);
  computeButton_->setObjectName(QStringLiteral("BitBtn1"));
  computeButton_->setGeometry(400, 528, 193, 41);
  computeButton_->setIconSize(QSize(24, 24));
  connect(computeButton_, &QPushButton::clicked, this, &MainWindow::compute);

  // The model choice fills the free space left of "OBLICZAJ".
  modelCaption_ = new QLabel(QString::fromUtf8(kModelCaption), client);
  modelCaption_->setObjectName(QStringLiteral("ModelCaption"));
  modelCaption_->setGeometry(kModelCaptionGeometry);
  modelBox_ = new QComboBox(client);
  modelBox_->setObjectName(QStringLiteral("ModelBox"));
  modelBox_->setGeometry(kModelBoxGeometry);
  modelCaption_->setBuddy(modelBox_);
  connect(modelBox_, &QComboBox::currentIndexChanged, this, &MainWindow::chooseModel);

  exitButton_ = new QPushButton(QStringLiteral("   Wyjście =>"), client);
  exitButton_->setObjectName(QStringLiteral("BitBtn2"));
  exitButton_->setGeometry(672, 528, 105, 41);
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);

  statusText_ = new QLabel(statusBar());
  statusText_->setObjectName(QStringLiteral("StatusBar1"));
  statusText_->setTextFormat(Qt::PlainText);
  statusBar()->setObjectName(QStringLiteral("StatusBar1Bar"));
  statusBar()->setFixedHeight(kStatusBarHeight);
  statusBar()->addWidget(statusText_, 1);
  modelStatus_ = new QLabel(statusBar());
  modelStatus_->setObjectName(QStringLiteral("ModelStatus"));
  modelStatus_->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(modelStatus_);
}

void MainWindow::ShowDataFiles() {
  statusText_->setText(QString::fromUtf8(kStatusPrefix) + QString::fromStdString(workFolder_));
  for (int n = 1; n <= kDataFiles; ++n) {
    const auto file = static_cast<DataFileId>(n);
    if (FileExistsInFolder(workFolder_, DataFileName(file))) MarkFilePresent(file);
  }
}

void MainWindow::FindModels() {
  models_ = ProgramModels(workFolder_);
  model_ = ProgramModelChoice(workFolder_, RememberedModelKey());
  const QSignalBlocker quiet(modelBox_);
  modelBox_->clear();
  for (const FoundModel& found : models_) {
    modelBox_->addItem(QString::fromStdString(ModelTitle(*found.model)));
    modelBox_->setItemData(modelBox_->count() - 1, QString::fromStdString(found.path),
                           Qt::ToolTipRole);
    if (found.model == model_.model) modelBox_->setCurrentIndex(modelBox_->count() - 1);
  }
  // A file named by QUAVELOR_MODEL is the only model, and so is none: one
  // item, named once the file is read, and nothing to choose.
  if (models_.empty()) modelBox_->addItem(QString());
  modelBox_->setEnabled(!models_.empty());
}

void MainWindow::ShowModel() {
  const std::optional<ModelGrid> grid =
      model_.found ? ReadModelToShow(model_.path) : std::optional<ModelGrid>();
  modelShown_ = HelpModel{};
  if (grid) {
    modelShown_ = {grid->Description(), grid->Geometry(), grid->HasNoData()};
  } else if (model_.model != nullptr) {
    modelShown_.Description = {std::string(model_.model->name), model_.model->year,
                               model_.model->heights};
  }
  map_->setPixmap(QPixmap::fromImage(grid ? DrawAnomalyMap(*grid) : MapPlaceholder()));

  QString title = QString::fromUtf8(kNoModel);
  if (model_.model != nullptr) {
    title = QString::fromStdString(ModelTitle(*model_.model));
  } else if (grid) {
    title = QString::fromStdString(ModelTitle(grid->Description()));
  } else if (model_.found) {
    title = QString::fromStdString(ModelDescriptionFor(model_.path, "").name);
  }
  if (models_.empty()) modelBox_->setItemText(0, title);
  modelBox_->setToolTip(QString::fromStdString(model_.path));
  modelStatus_->setText(QLatin1Char(' ') + title + QLatin1Char(' '));

  for (size_t i = 0; i < std::size(kTexts); ++i) {
    QLabel* label = texts_[i];
    label->setText(ControlText(kTexts[i], modelShown_.Description));
    label->setGeometry(kTexts[i].geometry);
    GrowToText(label);
  }
}

ClickableLabel* MainWindow::Panel(int n) const {
  if (n < 1 || n > kDataFiles) throw Error("no data-file panel " + std::to_string(n));
  return panels_[n - 1];
}

QCheckBox* MainWindow::CheckBox(int n) const {
  if (n < 1 || n > kTasks) throw Error("no task check box " + std::to_string(n));
  return checkBoxes_[n - 1];
}

QColor MainWindow::HighlightColour() {
  return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

bool MainWindow::IsHighlighted(int panel) const {
  return Panel(panel)->palette().color(QPalette::Window) == HighlightColour();
}

TaskSet MainWindow::TaskEnabled() const {
  TaskSet enabled{};
  for (int n = 1; n <= kTasks; ++n) enabled[n - 1] = CheckBox(n)->isChecked();
  return enabled;
}

std::optional<RunRequest> MainWindow::RequestShown() const {
  if (!frame_) return std::nullopt;
  RunRequest request;
  request.WorkFolder = workFolder_;
  request.frame = *frame_;
  request.TaskEnabled = TaskEnabled();
  request.ModelPath = model_.path;
  return request;
}

void MainWindow::MarkFilePresent(DataFileId file) {
  SetBackground(Panel(static_cast<int>(file)), HighlightColour());
}

void MainWindow::chooseFrame() {
  if (etrf89Button_->isChecked()) frame_ = Frame::ETRF89;
  if (etrf2000Button_->isChecked()) frame_ = Frame::ETRF2000;
}

void MainWindow::compute() {
  if (!etrf89Button_->isChecked() && !etrf2000Button_->isChecked()) {
    ShowMessage(this, QString::fromUtf8(kNoFrameMessage));
    return;
  }
  // One dialog in sight: a second OK would run everything again.
  if (dialog_ != nullptr && dialog_->isVisible()) {
    dialog_->raise();
    dialog_->activateWindow();
    return;
  }
  dialog_ = ShowModelDialog(*this, this);
}

void MainWindow::chooseModel(int index) {
  if (index < 0 || index >= static_cast<int>(models_.size())) return;
  const FoundModel& found = models_[index];
  model_ = {found.path, found.model, true};
  RememberModelKey(found.model->key);
  ShowModel();
}

void MainWindow::openHelp() {
  OpenHelpWindow(modelShown_);
}

void MainWindow::openMap() {
  auto* map = findChild<MapWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (map == nullptr) {
    map = new MapWindow(
        workFolder_, [this] { return model_.path; }, this);
    connect(modelBox_, &QComboBox::currentIndexChanged, map, &MapWindow::followModel);
  }
  map->show();
  map->raise();
  map->activateWindow();
}

void MainWindow::openDataFile(int n) {
  Panel(n);  // checks n
  OpenInEditor(QString::fromStdString(JoinPath(workFolder_, kDataFileTable[n - 1].editorName)));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (LeaveProgram(ExitCause::UserClosed)) {
    event->accept();
  } else {
    event->ignore();
  }
}

bool MainWindow::event(QEvent* event) {
  // The outer size includes the frame, which the window system makes known
  // only once the window is shown; without a frame the client is the window.
  const auto type = event->type();
  if (!outerSizeSet_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
      windowHandle() != nullptr) {
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull()) {
      outerSizeSet_ = true;
      resize(kOuterSize.width() - frame.left() - frame.right(),
             kOuterSize.height() - frame.top() - frame.bottom());
      move(kWindowPosition);
    }
  }
  return QMainWindow::event(event);
}

}  // namespace qv
