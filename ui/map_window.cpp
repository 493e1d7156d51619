/*
 * Builds the map window around a MapWidget, a sortable table of points and vectors, two lists and
 * a status line. A MapLoader reads the work folder's files and the model in the background, and
 * its filesRead and modelRead signals land in ShowFiles and ShowModel. Both of those update
 * content_ and pass it through ShowContent to the map, the table and the notes. A
 * QFileSystemWatcher feeds NoteChange, whose settle timer turns a burst of changes into one
 * reload; program runs suspend reading until runEnded. Selections flow both ways between map and
 * table, and a progress bar appears only for reads that outlast kProgressAfterMilliseconds.
 */
#include "ui/map_window.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/folder_names.h"
#include "ui/command_guard.h"
#include "ui/job_report_command.h"
#include "ui/map_cursor_status.h"
#include "ui/map_drawing.h"
#include "ui/map_export.h"
#include "ui/map_item_table.h"
#include "ui/map_loader.h"
#include "ui/map_notes.h"
#include "ui/map_picture_dialog.h"
#include "ui/map_shift_switch.h"
#include "ui/map_widget.h"
#include "ui/qt_text.h"
#include "ui/run_notice.h"
#include "ui/window_stacking.h"

namespace qv {
namespace {

const QSize kWindowSize(1200, 780);
constexpr int kPanelWidth = 330;
constexpr int kProgressPollMilliseconds = 100;
// The bar's resolution: a fraction done of 0.437 shows as 437 of 1000.
constexpr int kProgressSteps = 1000;

const char* const kTitle = "Mapa";
const char* const kTableCaption = "Punkty i wektory (wyniki ostatniego obliczenia):";
const char* const kMissingCaption = "Wektory bez punktów w blh.grs:";
const char* const kNotesCaption = "Uwagi:";
const char* const kLoading = "Wczytywanie plików…";

QLabel* Caption(const char* text, QWidget* parent) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

// A change of only the time or only the size always changes the stamp; a missing file gives 0, so
// a model that vanishes differs from its former stamp.
long long StampOf(const std::string& path) {
  const QFileInfo file(QString::fromStdString(path));
  return file.exists() ? file.lastModified().toMSecsSinceEpoch() ^ file.size() : 0;
}

}  // namespace

MapWindow::MapWindow(std::string workFolder, std::function<std::string()> modelPath,
                     QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      workFolder_(std::move(workFolder)),
      modelPath_(std::move(modelPath)),
      loader_(new MapLoader(this)),
      map_(new MapWidget(this)),
      rows_(new MapItemTable(this)),
      sorted_(new QSortFilterProxyModel(this)),
      watcher_(new QFileSystemWatcher(this)),
      settle_(new QTimer(this)),
      progressTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("MapWindow"));
  setWindowTitle(QString::fromUtf8(kTitle));
  resize(kWindowSize);
  BuildPanels();
  BuildActions();

  connect(loader_, &MapLoader::filesRead, this, &MapWindow::ShowFiles);
  connect(loader_, &MapLoader::modelRead, this, &MapWindow::ShowModel);
  connect(map_, &MapWidget::itemClicked, this, &MapWindow::SelectFromMap);
  connect(map_, &MapWidget::cursorMoved, this,
          [this](const GeoPoint& place) { cursorText_->setText(CursorStatus(place)); });
  connect(map_, &MapWidget::cursorLeft, this, [this] { cursorText_->clear(); });

  settle_->setSingleShot(true);
  settle_->setInterval(kSettleMilliseconds);
  // Clearing modelShown_ defeats followModel's same-path check, so a model file rewritten in place
  // is read again.
  connect(settle_, &QTimer::timeout, this, [this] {
    reload();
    if (StampOf(modelShown_) != modelStamp_) {
      modelShown_.clear();
      followModel();
    }
  });
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &MapWindow::NoteChange);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &MapWindow::NoteChange);
  connect(&ProgramRunNotice(), &RunNotice::runStarted, this,
          [this] { runs_.RunStarting(workFolder_, Chosen()); });
  connect(&ProgramRunNotice(), &RunNotice::runEnded, this, [this] {
    runs_.RunEnded(workFolder_);
    // NoteChange skipped every change during the run, so one reload after its end covers them all;
    // any pending settle is dropped.
    settle_->stop();
    reload();
  });
  progressTimer_->setInterval(kProgressPollMilliseconds);
  connect(progressTimer_, &QTimer::timeout, this, &MapWindow::ShowProgress);

  // A click anywhere in the window raises what the program asks again.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  WatchFiles();
  followModel();
  // Unless a run is under way, the window is not yet visible here, so reload only sets stale_ and
  // showEvent does the first read; the model is read at once.
  reload();
}

MapWindow::~MapWindow() = default;

void MapWindow::BuildPanels() {
  map_->setObjectName(QStringLiteral("Map"));

  auto* panel = new QWidget(this);
  panel->setMinimumWidth(kPanelWidth);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 4, 4, 4);

  // The table shows the proxy; SelectFromTable and SelectFromMap map its rows to and from rows_.
  sorted_->setSourceModel(rows_);
  sorted_->setSortRole(MapItemTable::kSortRole);
  table_ = new QTableView(panel);
  table_->setObjectName(QStringLiteral("ResultTable"));
  table_->setModel(sorted_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Fixed rows one text line plus 4 pixels high, so rows are not measured one by one.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  // The file and the result as wide as they need, the name the rest.
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setSectionResizeMode(MapItemTable::NameColumn, QHeaderView::Stretch);
  table_->setSortingEnabled(true);
  // The files' own order until a column is chosen.
  table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Mouse and keyboard moves of the current row reach SelectFromTable, and so does SelectFromMap's
  // own setCurrentIndex.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &MapWindow::SelectFromTable);

  missing_ = new QListWidget(panel);
  missing_->setObjectName(QStringLiteral("MissingVectors"));
  notes_ = new QListWidget(panel);
  notes_->setObjectName(QStringLiteral("Notes"));
  notes_->setWordWrap(true);

  layout->addWidget(Caption(kTableCaption, panel));
  layout->addWidget(table_, 3);
  layout->addWidget(Caption(kMissingCaption, panel));
  layout->addWidget(missing_, 1);
  layout->addWidget(Caption(kNotesCaption, panel));
  layout->addWidget(notes_, 1);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(map_);
  splitter->addWidget(panel);
  // Extra width goes to the map while the panel keeps its size, and the map cannot be collapsed
  // away.
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 0);
  splitter->setCollapsible(0, false);
  setCentralWidget(splitter);

  cursorText_ = new QLabel(this);
  cursorText_->setObjectName(QStringLiteral("CursorText"));
  statusBar()->addWidget(cursorText_, 1);
  loadingText_ = new QLabel(QString::fromUtf8(kLoading), this);
  loadingText_->hide();
  statusBar()->addPermanentWidget(loadingText_);
  progress_ = new QProgressBar(this);
  progress_->setObjectName(QStringLiteral("ReadProgress"));
  progress_->setRange(0, kProgressSteps);
  progress_->hide();
  statusBar()->addPermanentWidget(progress_);
}

void MapWindow::BuildActions() {
  // One row per fit action: where its pointer is kept for the accessors, its text, its shortcut
  // and the MapWidget slot it triggers.
  struct Entry {
    QAction** action;
    const char* text;
    QKeySequence key;
    void (MapWidget::*slot)();
  };
  const Entry entries[] = {
      {&fitData_, "Dopasuj do danych", QKeySequence(Qt::Key_Home), &MapWidget::fitData},
      {&wholeModel_, "Cały model", QKeySequence(Qt::CTRL | Qt::Key_0), &MapWidget::fitModel},
  };
  QToolBar* tools = addToolBar(QStringLiteral("Mapa"));
  tools->setObjectName(QStringLiteral("MapTools"));
  tools->setMovable(false);
  tools->setFloatable(false);
  tools->setContextMenuPolicy(Qt::PreventContextMenu);
  QMenu* menu = menuBar()->addMenu(QStringLiteral("Mapa"));
  for (const Entry& entry : entries) {
    *entry.action = new QAction(QString::fromUtf8(entry.text), this);
    (*entry.action)->setShortcut(entry.key);
    connect(*entry.action, &QAction::triggered, map_, entry.slot);
    tools->addAction(*entry.action);
    menu->addAction(*entry.action);
  }
  auto* zoomIn = new QAction(QStringLiteral("Powiększ"), this);
  zoomIn->setShortcuts(QKeySequence::ZoomIn);
  connect(zoomIn, &QAction::triggered, map_, &MapWidget::zoomIn);
  auto* zoomOut = new QAction(QStringLiteral("Pomniejsz"), this);
  zoomOut->setShortcuts(QKeySequence::ZoomOut);
  connect(zoomOut, &QAction::triggered, map_, &MapWidget::zoomOut);
  save_ = new QAction(QStringLiteral("Zapisz obraz…"), this);
  save_->setShortcuts(QKeySequence::Save);
  connect(save_, &QAction::triggered, this, &MapWindow::savePicture);
  auto* close = new QAction(QStringLiteral("Zamknij"), this);
  connect(close, &QAction::triggered, this, &QWidget::close);
  shift_ = new MapShiftSwitch(workFolder_, loader_, this);
  connect(shift_, &MapShiftSwitch::readStarted, this, &MapWindow::StartLoading);
  connect(shift_, &MapShiftSwitch::layerChanged, this,
          [this](std::shared_ptr<const ShiftLayer> layer) {
            // Only the shift layer is replaced; the files and the model stay as read.
            content_.shift = std::move(layer);
            ShowContent();
            // Hides the bar once no read is busy any more.
            ShowProgress();
          });
  for (QAction* action : {zoomIn, zoomOut}) {
    tools->addAction(action);
    menu->addAction(action);
  }
  tools->addAction(shift_->Action());
  menu->addSeparator();
  menu->addAction(shift_->Action());
  auto* report = new QAction(QString::fromUtf8(kJobReportCommand), this);
  report->setObjectName(QStringLiteral("ReportAction"));
  // The model path is asked at the moment of the click, so the report follows the current model.
  connect(report, &QAction::triggered, this, [this] { MakeJobReport(this, workFolder_, modelPath_()); });
  tools->addSeparator();
  tools->addAction(save_);
  tools->addAction(report);
  menu->addSeparator();
  menu->addAction(save_);
  menu->addAction(report);
  menu->addAction(close);
}

bool MapWindow::Loading() const {
  return loader_->Busy();
}

void MapWindow::reload() {
  // The run's end reads everything it wrote.
  if (ProgramRunNotice().Running()) return;
  // A closed window reads the files when it is shown again.
  if (!isVisible()) {
    stale_ = true;
    return;
  }
  // Cleared before the read, so a later showEvent does not read again.
  stale_ = false;
  // Adds files created since the last read, such as new results, to the watched paths.
  WatchFiles();
  loader_->LoadFiles(workFolder_);
  StartLoading();
}

void MapWindow::FollowFrame(std::function<std::optional<Frame>()> frame) {
  frame_ = std::move(frame);
  followChoice();
}

RunChoice MapWindow::Chosen() const {
  const std::string path = modelPath_();
  return {path, ModelTitleAt(path, content_.model), frame_ ? frame_() : std::optional<Frame>()};
}

void MapWindow::followChoice() {
  // Recomputes the chosen model, frame and result origins inside ShowContent; nothing is read from
  // disk.
  ShowContent();
}

void MapWindow::followModel() {
  const std::string path = modelPath_();
  // The same non-empty path is not read twice; an empty path goes to the loader on each call.
  if (path == modelShown_ && !path.empty()) return;
  modelShown_ = path;
  // Taken before the read, so a write during it shows as a mismatch at the next settle.
  modelStamp_ = StampOf(path);
  loader_->LoadModel(path);
  // Now that modelShown_ names the new file, that file and its folder join the watched paths.
  WatchFiles();
  StartLoading();
}

void MapWindow::StartLoading() {
  // The bar shows only for a read that lasts.
  QTimer::singleShot(kProgressAfterMilliseconds, this, [this] {
    // A read that finishes within the delay never shows the bar; a second call while polling does
    // not start the timer twice.
    if (loader_->Busy() && !progressTimer_->isActive()) {
      progressTimer_->start();
      ShowProgress();
    }
  });
}

// Polled by progressTimer_ and also called after each finished read; its not-busy branch stops the
// polling.
void MapWindow::ShowProgress() {
  if (!loader_->Busy()) {
    progressTimer_->stop();
    progress_->hide();
    loadingText_->hide();
    return;
  }
  const std::optional<double> done = loader_->Progress();
  if (done) {
    progress_->setRange(0, kProgressSteps);
    progress_->setValue(static_cast<int>(*done * kProgressSteps));
  } else {
    progress_->setRange(0, 0);  // busy, how far untold
  }
  progress_->show();
  loadingText_->show();
}

void MapWindow::WatchFiles() {
  QStringList wanted;
  const QString folder = QString::fromStdString(workFolder_);
  // The folder itself is watched so that newly appearing files are noticed too.
  if (QFileInfo(folder).isDir()) wanted << folder;
  for (const DataFile& file : kAllDataFiles) {
    if (FileExistsInFolder(workFolder_, std::string(file.name))) {
      wanted << QString::fromStdString(ResolveInFolder(workFolder_, std::string(file.name)));
    }
  }
  if (!modelShown_.empty() && FileExists(modelShown_)) {
    const QString model = QString::fromStdString(ResolvePath(modelShown_));
    wanted << model << QFileInfo(model).absolutePath();
  }
  const QStringList watched = watcher_->files() + watcher_->directories();
  for (const QString& path : wanted) {
    // Only unwatched paths are added; nothing is ever removed from the watcher here.
    if (!watched.contains(path)) watcher_->addPath(path);
  }
}

void MapWindow::NoteChange() {
  // Each change restarts the single-shot timer, so a burst of writes gives one reload 250 ms after
  // the last.
  if (!ProgramRunNotice().Running()) settle_->start();
}

void MapWindow::ShowFiles(std::shared_ptr<const SurveyData> survey,
                          std::shared_ptr<const RunResults> results) {
  content_.survey = std::move(survey);
  content_.results = std::move(results);
  ShowContent();
  ShowProgress();
}

void MapWindow::ShowModel(std::shared_ptr<const MapModel> model) {
  // The model is copied by value; the shared pointer is not kept.
  content_.model = *model;
  ShowContent();
  ShowProgress();
}

void MapWindow::ShowContent() {
  content_.chosen = Chosen();
  content_.origins = runs_.Now(workFolder_, content_.chosen);
  // Taken before SetContent, which drops the map's selection when the survey object changes.
  const MapItem selected = map_->Selected();
  // Indexes are valid only against the same survey, so with new files the old selection is not
  // restored.
  const bool sameFiles = map_->Content().survey == content_.survey;
  map_->SetContent(content_);
  // The table takes the map's copy, so both index the same content.
  rows_->SetContent(map_->Content());
  // Re-selecting brings the item back into view if the new content or a refit left it outside.
  if (sameFiles) map_->Select(selected);
  ListNotes();
}

void MapWindow::ListNotes() {
  missing_->clear();
  notes_->clear();
  if (!content_.survey) return;
  missing_->addItems(MissingVectorLines(*content_.survey));
  notes_->addItems(MapNotes(content_));
}

void MapWindow::SelectFromTable() {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  if (!current.isValid()) return;
  const MapItem item = rows_->ItemAt(sorted_->mapToSource(current).row());
  // Breaks the loop that SelectFromMap starts: its setCurrentIndex fires currentRowChanged with
  // the item already selected.
  if (item == map_->Selected()) return;
  map_->Select(item);
}

void MapWindow::SelectFromMap(const MapItem& item) {
  const int row = rows_->RowOf(item);
  // A click on empty map, or on an item the table lacks, clears the table's highlight.
  if (row < 0) {
    table_->clearSelection();
    return;
  }
  const QModelIndex index = sorted_->mapFromSource(rows_->index(row, 0));
  table_->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table_->scrollTo(index);
}

QString MapWindow::CursorStatus(const GeoPoint& place) const {
  return CursorStatusText(content_, place);
}

void MapWindow::SavePicture(const QString& path) const {
  // Any name not ending in .pdf is written as a PNG of the widget's current picture, at the
  // widget's size.
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
    WriteMapPng(path, map_->Picture(), map_->Content());
    return;
  }
  const QString title =
      QString::fromUtf8(kTitle) + QStringLiteral(" – ") +
      (content_.model.grid ? Utf8(content_.model.title) : QString::fromUtf8(kNoModelText));
  // The PDF is drawn again from content, view and selection rather than taken from the screen
  // picture.
  WriteMapPdf(path, title, map_->Content(), map_->View(), map_->Selected());
}

void MapWindow::savePicture() {
  const std::optional<QString> path = AskPicturePath(this, workFolder_);
  // Nothing is written when no path is given; SavePicture can throw Error, and it runs inside
  // RunCommand.
  if (path) RunCommand(this, [&] { SavePicture(*path); });
}

bool MapWindow::event(QEvent* event) {
  // Like an editor window: the window system raises the map when it is
  // activated or moved; what the program asks rises again above it.
  switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::Move:
      RaiseAboveEditorsSoon();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void MapWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (stale_) reload();
  // Centred only on the first show; later shows keep the place where the user left the window.
  if (placed_) return;
  placed_ = true;
  if (const QScreen* shownOn = screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(shownOn->availableGeometry().center());
    move(frame.topLeft());
  }
}

bool MapWindow::eventFilter(QObject* watched, QEvent* event) {
  // The press is not consumed, so the child still gets its click.
  if (event->type() == QEvent::MouseButtonPress) RaiseAboveEditorsSoon();
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace qv
