/*
 * Builds and drives the program's main window. The constructor places fixed-position controls from
 * the layout tables, then finds the models in the work folder and shows the chosen one on the
 * picture, the texts and the status line. It also highlights the panels of data files that exist.
 * The frame buttons set frame_, without which RequestShown yields nothing. The model box sets
 * model_, which ShowModel turns into modelShown_ for the texts and the help window. The map, help,
 * editor and report commands pass workFolder_ and model_.path to their own windows. The report
 * button's state is refreshed each time the window is activated.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QWindow>

#include "platform/error.h"
#include "platform/folder_names.h"
#include "platform/program_version.h"
#include "ui/anomaly_map.h"
#include "ui/app_title.h"
#include "ui/editor_window.h"
#include "ui/elided_label.h"
#include "ui/help_window.h"
#include "ui/icon_theme.h"
#include "ui/main_window_layout.h"
#include "ui/job_report_command.h"
#include "ui/map_window.h"
#include "ui/message_boxes.h"
#include "ui/model_dialog.h"
#include "ui/model_texts.h"
#include "ui/program_exit.h"
#include "ui/program_icon.h"
#include "ui/program_model.h"

namespace qv {

namespace {

const char* const kCaption = " QUAVELOR_5021RM -  program  ( wersja  " QV_PROGRAM_VERSION " )";
const char* const kCaptionNotice = "          model quasi-geoidy dla obszaru Polski";
const char* const kNoFrameMessage = " * ALE WYBIERZ NAJPIERW UKLAD ODNIESIENIA ";
const char* const kStatusPrefix = " Folder roboczy = ";
const char* const kModelCaption = "Model quasi-geoidy:";
const char* const kNoModel = "brak pliku modelu";
const char* const kMapText = "Mapa";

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
  // BuildControls must come first: FindModels and ShowModel fill modelBox_, map_, texts_ and
  // modelStatus_, which it creates.
  BuildControls();
  FindModels();
  ShowModel();
  ShowDataFiles();
}

void MainWindow::BuildControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);
  // In this order: a control made later lies above those made before it, and
  // the keyboard focus passes from control to control in the order made.
  BuildFrames(client);
  BuildMapAndInfo(client);
  BuildTexts(client);
  BuildFrameChoice(client);
  BuildFilePanels(client);
  BuildTaskChoice(client);
  BuildCommands(client);
  BuildStatusLine();
}

void MainWindow::BuildFrames(QWidget* client) {
  // The frames lie under the controls they surround.
  auto* tasksFrame = new QFrame(client);
  tasksFrame->setObjectName(QStringLiteral("TasksFrame"));
  tasksFrame->setFrameStyle(QFrame::Box | QFrame::Raised);
  tasksFrame->setGeometry(kTasksFrameGeometry);
  auto* levellingDataFrame = new QFrame(client);
  levellingDataFrame->setObjectName(QStringLiteral("LevellingDataFrame"));
  levellingDataFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  levellingDataFrame->setGeometry(kLevellingDataFrameGeometry);
}

void MainWindow::BuildMapAndInfo(QWidget* client) {
  auto* picture = new ClickableLabel(QString(), client);
  map_ = picture;
  map_->setObjectName(QStringLiteral("ModelPicture"));
  map_->setGeometry(kMapGeometry);
  // The model picture is stretched to the label's fixed geometry, whatever the image's size.
  map_->setScaledContents(true);
  // The picture and the button under "INFO" open the map window.
  picture->setCursor(Qt::PointingHandCursor);
  picture->setToolTip(QString::fromUtf8(kMapText));
  connect(picture, &ClickableLabel::clicked, this, &MainWindow::openMap);
  mapButton_ = new QPushButton(QString::fromUtf8(kMapText), client);
  mapButton_->setObjectName(QStringLiteral("MapButton"));
  mapButton_->setGeometry(kMapButtonGeometry);
  connect(mapButton_, &QPushButton::clicked, this, &MainWindow::openMap);
  reportButton_ = new QPushButton(QString::fromUtf8(kJobReportCommand), client);
  reportButton_->setObjectName(QStringLiteral("ReportButton"));
  reportButton_->setGeometry(kReportButtonGeometry);
  // Greyed while disabled: the window's colours would keep its text black.
  QPalette greyed = reportButton_->palette();
  greyed.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(Qt::gray));
  reportButton_->setPalette(greyed);
  connect(reportButton_, &QPushButton::clicked, this, &MainWindow::makeReport);
  // The button's state is set here, once it exists. event() refreshes it on each activation, after
  // files may have changed.
  ShowReportState();

  infoLabel_ = new ClickableLabel(QStringLiteral("       INFO      "), client);
  infoLabel_->setObjectName(QStringLiteral("InfoLabel"));
  infoLabel_->setGeometry(kInfoGeometry);
  infoLabel_->setFont(ArialFont(19, true));
  SetBackground(infoLabel_, AquaColour());
  infoLabel_->setCursor(Qt::WhatsThisCursor);
  connect(infoLabel_, &ClickableLabel::clicked, this, &MainWindow::openHelp);
}

void MainWindow::BuildTexts(QWidget* client) {
  // texts_ gets one label per kTexts entry, in the same order. ShowModel relies on this when it
  // indexes texts_ by position in kTexts.
  for (const TextControl& control : kTexts) {
    auto* label = new QLabel(QString::fromUtf8(control.text), client);
    label->setObjectName(QString::fromLatin1(control.name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(control.geometry);
    ApplyLook(label, control.look, HighlightColour());
    GrowToText(label);
    texts_.push_back(label);
  }
}

void MainWindow::BuildFrameChoice(QWidget* client) {
  etrf89Button_ =
      new QRadioButton(QStringLiteral("PL-ETRF89   [ EUVN + EUREF-POL + POLREF ]"), client);
  etrf89Button_->setObjectName(QStringLiteral("Etrf89Button"));
  etrf89Button_->setGeometry(kEtrf89Geometry);
  // Both buttons go to chooseFrame, which reads their checked state rather than the toggle's
  // value.
  connect(etrf89Button_, &QRadioButton::toggled, this, &MainWindow::chooseFrame);
  etrf2000Button_ = new QRadioButton(
      QStringLiteral("PL-ETRF2000  epoka 2011.00  [ ASG-EUPOS - aktualny ]  "), client);
  etrf2000Button_->setObjectName(QStringLiteral("Etrf2000Button"));
  etrf2000Button_->setGeometry(kEtrf2000Geometry);
  GrowToText(etrf89Button_);
  GrowToText(etrf2000Button_);
  connect(etrf2000Button_, &QRadioButton::toggled, this, &MainWindow::chooseFrame);
}

void MainWindow::BuildFilePanels(QWidget* client) {
  // Panel n is panels_[n - 1], and n is also a DataFileId value. ShowDataFiles and MarkFilePresent
  // cast between the two.
  for (int n = 1; n <= kDataFiles; ++n) {
    const DataFilePanel& row = kDataFileTable[n - 1];
    auto* panel = new ClickableLabel(QString::fromLatin1(row.caption), client);
    panel->setObjectName(QStringLiteral("DataFilePanel%1").arg(n));
    panel->setTextFormat(Qt::PlainText);
    panel->setGeometry(row.geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setAlignment(Qt::AlignCenter);
    SetBackground(panel, ButtonFace());
    if (row.result) {
      panel->setFont(ArialFont(13, true));
      SetTextColour(panel, NavyColour());
    }
    panel->setCursor(row.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // n is captured by value, so each panel opens its own file.
    connect(panel, &ClickableLabel::clicked, this, [this, n] { openDataFile(n); });
    panels_[n - 1] = panel;
  }
}

void MainWindow::BuildTaskChoice(QWidget* client) {
  for (int n = 1; n <= kTasks; ++n) {
    auto* box = new QCheckBox(QString::fromUtf8(kTaskCheckBoxes[n - 1].text), client);
    box->setObjectName(QStringLiteral("TaskCheckBox%1").arg(n));
    box->setGeometry(kTaskCheckBoxes[n - 1].geometry);
    GrowToText(box);
    // Every task starts checked.
    box->setChecked(true);
    checkBoxes_[n - 1] = box;
  }
}

void MainWindow::BuildCommands(QWidget* client) {
  computeButton_ =
      new QPushButton(ThemeIcon(QStringLiteral("accessories-calculator"), QStyle::SP_ComputerIcon),
                      QStringLiteral("OBLICZAJ"), client);
  computeButton_->setObjectName(QStringLiteral("ComputeButton"));
  computeButton_->setGeometry(kComputeGeometry);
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
  // This is connected before FindModels fills the box. FindModels blocks signals while doing so,
  // and chooseModel ignores indices outside models_.
  connect(modelBox_, &QComboBox::currentIndexChanged, this, &MainWindow::chooseModel);

  exitButton_ = new QPushButton(QStringLiteral("   Wyjście =>"), client);
  exitButton_->setObjectName(QStringLiteral("ExitButton"));
  exitButton_->setGeometry(kExitGeometry);
  // Closing goes through closeEvent, which may refuse.
  connect(exitButton_, &QPushButton::clicked, this, &QWidget::close);
}

void MainWindow::BuildStatusLine() {
  statusText_ = new ElidedLabel(statusBar());
  statusText_->setObjectName(QStringLiteral("StatusText"));
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setFixedHeight(kStatusBarHeight);
  // The folder text takes the stretch, and the model title stays at the right end as a permanent
  // widget.
  statusBar()->addWidget(statusText_, 1);
  modelStatus_ = new QLabel(statusBar());
  modelStatus_->setObjectName(QStringLiteral("ModelStatus"));
  modelStatus_->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(modelStatus_);
}

void MainWindow::ShowDataFiles() {
  statusText_->SetText(QString::fromUtf8(kStatusPrefix), QString::fromStdString(workFolder_));
  for (int n = 1; n <= kDataFiles; ++n) {
    const auto file = static_cast<DataFileId>(n);
    // Only existing files are marked here. A panel already highlighted is not cleared when its
    // file is missing.
    if (FileExistsInFolder(workFolder_, DataFileName(file))) MarkFilePresent(file);
  }
}

void MainWindow::FindModels() {
  models_ = ProgramModels(workFolder_);
  model_ = ProgramModelChoice(workFolder_, RememberedModelKey());
  // The blocker keeps clear, addItem and setCurrentIndex from calling chooseModel, which would
  // remember a key and redraw while the list is half built.
  const QSignalBlocker quiet(modelBox_);
  modelBox_->clear();
  for (const FoundModel& found : models_) {
    modelBox_->addItem(QString::fromStdString(ModelTitle(*found.model)));
    modelBox_->setItemData(modelBox_->count() - 1, QString::fromStdString(found.path),
                           Qt::ToolTipRole);
    // The item whose catalogue entry is model_.model becomes current. If none matches, the box
    // stays on the first item, which a combo box selects when it is added.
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
    modelShown_.description = {std::string(model_.model->name), model_.model->year,
                               model_.model->heights};
  }
  map_->setPixmap(QPixmap::fromImage(grid ? DrawAnomalyMap(*grid) : MapPlaceholder()));

  // The title comes from the first source available: catalogue entry, the grid's description, the
  // name derived from the path, else the text for no model file.
  QString title = QString::fromUtf8(kNoModel);
  if (model_.model != nullptr) {
    title = QString::fromStdString(ModelTitle(*model_.model));
  } else if (grid) {
    title = QString::fromStdString(ModelTitle(grid->Description()));
  } else if (model_.found) {
    title = QString::fromStdString(ModelDescriptionFor(model_.path, "").name);
  }
  // With no models found, the box's single item is named here, after the file has been read.
  if (models_.empty()) modelBox_->setItemText(0, title);
  modelBox_->setToolTip(QString::fromStdString(model_.path));
  modelStatus_->setText(QLatin1Char(' ') + title + QLatin1Char(' '));

  for (size_t i = 0; i < std::size(kTexts); ++i) {
    QLabel* label = texts_[i];
    label->setText(ControlText(kTexts[i], modelShown_.description));
    // The geometry is reset before growing, so a label can shrink back when its text gets shorter.
    label->setGeometry(kTexts[i].geometry);
    GrowToText(label);
  }
  KeepControlsInSight();
}

void MainWindow::KeepControlsInSight() {
  QWidget* client = centralWidget();
  QRect used;
  // The union of every direct child's geometry gives the extent the controls use.
  for (const QWidget* control : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    used |= control->geometry();
  }
  // The window's layout adds the status bar and the frame to this.
  client->setMinimumSize(used.right() + 1 + kClientMargin, used.bottom() + 1 + kClientMargin);
}

ClickableLabel* MainWindow::Panel(int n) const {
  // Out-of-range numbers throw, so callers such as openDataFile use this as their check.
  if (n < 1 || n > kDataFiles) throw Error("no data-file panel " + std::to_string(n));
  return panels_[n - 1];
}

QCheckBox* MainWindow::CheckBox(int n) const {
  if (n < 1 || n > kTasks) throw Error("no task check box " + std::to_string(n));
  return checkBoxes_[n - 1];
}

QColor MainWindow::HighlightColour() {
  // IsHighlighted compares against this same value, so marking and checking use one colour.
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
  // A run needs a chosen frame. Without one there is no request.
  if (!frame_) return std::nullopt;
  RunRequest request;
  request.workFolder = workFolder_;
  request.frame = *frame_;
  request.taskEnabled = TaskEnabled();
  request.modelPath = model_.path;
  // The height-shift files are searched afresh on each call, so files added since start-up are
  // found.
  request.heightShift = FindHeightShiftFiles(ProgramModelSearch(workFolder_));
  return request;
}

void MainWindow::MarkFilePresent(DataFileId file) {
  SetBackground(Panel(static_cast<int>(file)), HighlightColour());
}

void MainWindow::chooseFrame() {
  // This runs on every toggle, including a button being turned off. Only a checked button sets
  // frame_, so once set it is never cleared.
  if (etrf89Button_->isChecked()) frame_ = Frame::ETRF89;
  if (etrf2000Button_->isChecked()) frame_ = Frame::ETRF2000;
}

void MainWindow::compute() {
  // The buttons are checked rather than frame_, giving the same answer while one of them is
  // checked.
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
  // dialog_ keeps the dialog so the check above can find it while it is open.
  dialog_ = ShowModelDialog(*this, this);
}

void MainWindow::chooseModel(int index) {
  // This ignores -1 from clear() and the single unnamed item shown when models_ is empty.
  if (index < 0 || index >= static_cast<int>(models_.size())) return;
  const FoundModel& found = models_[index];
  model_ = {found.path, found.model, true};
  // The key is remembered before ShowModel, so a failure while showing still keeps the choice.
  RememberModelKey(found.model->key);
  ShowModel();
}

void MainWindow::openHelp() {
  OpenHelpWindow(modelShown_);
}

void MainWindow::openMap() {
  // There is one map window per main window, found among its direct children. Later calls only
  // show it and bring it forward.
  auto* map = findChild<MapWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (map == nullptr) {
    map = new MapWindow(
        workFolder_, [this] { return model_.path; }, this);
    // These connections are made only when the window is created, so they are never doubled.
    connect(modelBox_, &QComboBox::currentIndexChanged, map, &MapWindow::followModel);
    map->FollowFrame([this] { return frame_; });
    for (QRadioButton* button : {etrf89Button_, etrf2000Button_}) {
      connect(button, &QRadioButton::toggled, map, &MapWindow::followChoice);
    }
  }
  map->show();
  map->raise();
  map->activateWindow();
}

void MainWindow::openDataFile(int n) {
  Panel(n);  // checks n
  OpenInEditor(QString::fromStdString(JoinPath(workFolder_, kDataFileTable[n - 1].editorName)));
}

void MainWindow::makeReport() {
  MakeJobReport(this, workFolder_, model_.path);
}

void MainWindow::ShowReportState() {
  const QString why = JobReportUnavailable(workFolder_);
  reportButton_->setEnabled(why.isEmpty());
  reportButton_->setToolTip(why);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // LeaveProgram decides. Ignoring the event keeps the window open.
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
  // reportButton_ is null for events that arrive before BuildMapAndInfo has run.
  if (type == QEvent::WindowActivate && reportButton_ != nullptr) ShowReportState();
  if (!outerSizeSet_ && (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
      windowHandle() != nullptr) {
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull()) {
      outerSizeSet_ = true;
      // The client is sized so that client plus frame equals kOuterSize. With an 800 × 600 outer
      // size and margins of 8, 31, 8 and 8, the client becomes 784 × 561. The window is then moved
      // back to kWindowPosition.
      resize(kOuterSize.width() - frame.left() - frame.right(),
             kOuterSize.height() - frame.top() - frame.bottom());
      move(kWindowPosition);
    }
  }
  // Every event still goes to QMainWindow, whatever was done above.
  return QMainWindow::event(event);
}

}  // namespace qv
