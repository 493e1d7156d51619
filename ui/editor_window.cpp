#include "ui/editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "platform/error.h"
#include "ui/app_title.h"
#include "ui/command_guard.h"
#include "ui/file_text.h"
#include "ui/find_dialog.h"
#include "ui/icon_theme.h"
#include "ui/message_boxes.h"
#include "ui/print_layout.h"
#include "ui/text_file.h"
#include "ui/window_stacking.h"

namespace qv {

namespace {

constexpr int kWindowWidth = 642;
constexpr int kWindowHeight = 531;
constexpr int kToolBarHeight = 29;
constexpr int kButtonSize = 23;
constexpr int kFontButtonWidth = 25;
constexpr int kCloseButtonWidth = 106;
constexpr int kGap = 8;
constexpr int kWideGap = 18;
constexpr int kCloseFontPixels = 11;
constexpr int kSliderWidth = 150;
constexpr int kSizeBoxWidth = 22;
constexpr int kSmallestSize = 5;
constexpr int kLargestSize = 20;
constexpr int kSizeTick = 3;
// Typed sizes from here up to kLargestSize move the slider (which then holds
// to its own range); others put the slider's position back into the box.
constexpr int kSmallestTypedSize = 3;
constexpr int kStartSize = 8;
constexpr double kPrintIndentPoints = 35.0;

const QString kNewDocumentName = QStringLiteral("Nowy dokument");
const QString kReloadedNotice =
    QStringLiteral("Plik został zmieniony na dysku i wczytany ponownie.");
const QString kKeptNotice =
    QStringLiteral("Plik został zmieniony na dysku; w oknie pozostały Twoje zmiany.");
const QString kReloadQuestion = QStringLiteral(
    "Plik \"%1\" został zmieniony na dysku.\n\n"
    "Wczytać go ponownie? Zmiany w tym oknie zostaną utracone.\n"
    "Nie: zachowaj zmiany w oknie.");

QString FileNamePart(const QString& path) {
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder part of a path with its trailing separator, or nothing.
QString FolderPart(const QString& path) {
  return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QFileDialog* MakeFileDialog(QWidget* parent, QFileDialog::AcceptMode mode) {
  auto* dialog = new QFileDialog(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  // One filter that shows every file: "*.*" would hide the names without a
  // dot, such as "bl" and "deltah1".
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setNameFilter(QStringLiteral("Wszystkie pliki (*)"));
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
  return dialog;
}

// One toolbar button: its layout name, tooltip and picture.
struct ToolButtonLook {
  EditorCommand command;
  const char* name;
  const char* tip;
  const char* icon;
  QStyle::StandardPixmap fallback;
};

const ToolButtonLook kToolButtons[] = {
    {EditorCommand::New, "SpeedButton4", "Nowy plik", "document-new", QStyle::SP_FileIcon},
    {EditorCommand::Open, "SpeedButton3", "Otwórz zbiór", "document-open",
     QStyle::SP_DialogOpenButton},
    {EditorCommand::Save, "SpeedButton1", "Zapisz plik", "document-save",
     QStyle::SP_DialogSaveButton},
    {EditorCommand::Print, "SpeedButton2", "Drukuj plik", "document-print",
     QStyle::SP_ComputerIcon},
    {EditorCommand::Find, "SpeedButton5", "Szukaj ciągu znaków", "edit-find",
     QStyle::SP_FileDialogContentsView},
    {EditorCommand::Cut, "SpeedButton8", "Wytnij zaznaczony tekst", "edit-cut",
     QStyle::SP_DialogDiscardButton},
    {EditorCommand::Copy, "SpeedButton9", "Kopiuj do schowka", "edit-copy",
     QStyle::SP_FileDialogNewFolder},
    {EditorCommand::Paste, "SpeedButton10", "Wklej ze schowka", "edit-paste",
     QStyle::SP_DialogApplyButton},
    {EditorCommand::Undo, "SpeedButton7", "Cofanie o 1 krok", "edit-undo", QStyle::SP_ArrowBack},
    {EditorCommand::Bold, "SpeedButton6", "font = [ Bold ]", "format-text-bold",
     QStyle::SP_TitleBarShadeButton},
    {EditorCommand::Font, "SpeedButton11", "font [do druku]", "preferences-desktop-font",
     QStyle::SP_FileDialogDetailedView},
};

const ToolButtonLook& LookOf(EditorCommand command) {
  for (const ToolButtonLook& look : kToolButtons) {
    if (look.command == command) return look;
  }
  throw Error("no toolbar button for this editor command");
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      text_(new QPlainTextEdit),
      printCopy_(new QTextEdit),
      displayFont_(QStringLiteral("Courier New"), kStartSize) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(ThemeIcon(QStringLiteral("accessories-text-editor"), QStyle::SP_FileIcon));
  resize(kWindowWidth, kWindowHeight);

  auto* central = new QWidget(this);
  text_->setParent(central);
  text_->setObjectName(QStringLiteral("Memo1"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  printCopy_->setParent(central);
  printCopy_->setObjectName(QStringLiteral("r1"));
  printCopy_->hide();
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  setCentralWidget(central);

  displayColour_ = text_->palette().color(QPalette::Text);
  ApplyDisplayFont();

  BuildActions();
  BuildToolBar();
  BuildMenus();
  BuildDialogs();
  watcher_ = new QFileSystemWatcher(this);
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &EditorWindow::NoteDiskChange);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &EditorWindow::NoteDiskChange);
  text_->viewport()->installEventFilter(this);
  encodingLabel_ = new QLabel(this);
  encodingLabel_->setObjectName(QStringLiteral("EncodingLabel"));
  statusBar()->addPermanentWidget(encodingLabel_);
  ShowEncoding();
  connect(text_, &QPlainTextEdit::customContextMenuRequested, this,
          [this](const QPoint& at) { contextMenu_->popup(text_->viewport()->mapToGlobal(at)); });
}

EditorWindow::~EditorWindow() = default;

void EditorWindow::BuildActions() {
  struct ActionEntry {
    EditorCommand command;
    const char* text;
    QKeySequence::StandardKey key;
    void (EditorWindow::*slot)();
  };
  // Save and Save as return whether they wrote; the actions ignore it.
  static const ActionEntry kEntries[] = {
      {EditorCommand::New, "&Nowy", QKeySequence::New, &EditorWindow::newDocument},
      {EditorCommand::Open, "&Otwórz...", QKeySequence::Open, &EditorWindow::open},
      {EditorCommand::Save, "&Zapisz", QKeySequence::Save, nullptr},
      {EditorCommand::SaveAs, "Zapisz &jako...", QKeySequence::SaveAs, nullptr},
      {EditorCommand::Print, "&Drukuj...", QKeySequence::Print, &EditorWindow::print},
      {EditorCommand::Find, "Znajdź...", QKeySequence::Find, &EditorWindow::showFind},
      {EditorCommand::FindNext, "Znajdź &następny", QKeySequence::FindNext,
       &EditorWindow::findNext},
      {EditorCommand::Undo, "Cofnij", QKeySequence::Undo, &EditorWindow::undo},
      {EditorCommand::Cut, "&Wytnij", QKeySequence::Cut, &EditorWindow::cut},
      {EditorCommand::Copy, "&Kopiuj", QKeySequence::Copy, &EditorWindow::copy},
      {EditorCommand::Paste, "Wkl&ej", QKeySequence::Paste, &EditorWindow::paste},
      {EditorCommand::SelectAll, "Zaznacz &wszystko", QKeySequence::SelectAll,
       &EditorWindow::selectAll},
      {EditorCommand::Bold, "Pogrubienie", QKeySequence::UnknownKey, &EditorWindow::toggleBold},
      {EditorCommand::Font, "Czcionka...", QKeySequence::UnknownKey, &EditorWindow::chooseFont},
      {EditorCommand::Close, "W&yjście", QKeySequence::UnknownKey, nullptr},
  };
  for (const ActionEntry& entry : kEntries) {
    auto* action = new QAction(QString::fromUtf8(entry.text), this);
    if (entry.key != QKeySequence::UnknownKey) action->setShortcuts(entry.key);
    // Not every desktop has a key for Save as; the common one then.
    if (entry.command == EditorCommand::SaveAs && action->shortcuts().isEmpty()) {
      action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    }
    if (entry.slot != nullptr) connect(action, &QAction::triggered, this, entry.slot);
    actions_[static_cast<size_t>(entry.command)] = action;
    // The shortcuts work wherever the focus is in the window.
    addAction(action);
  }
  connect(Action(EditorCommand::Save), &QAction::triggered, this, [this] { save(); });
  connect(Action(EditorCommand::SaveAs), &QAction::triggered, this, [this] { saveAs(); });
  connect(Action(EditorCommand::Close), &QAction::triggered, this, &QWidget::close);
  for (const ToolButtonLook& look : kToolButtons) {
    QAction* action = Action(look.command);
    action->setToolTip(QString::fromUtf8(look.tip));
    action->setIcon(ThemeIcon(QString::fromLatin1(look.icon), look.fallback));
  }
  contextUndo_ = new QAction(QStringLiteral("Cofnij"), this);
  connect(contextUndo_, &QAction::triggered, this, &EditorWindow::undoKeepingFlag);
}

QToolButton* EditorWindow::ToolButton(EditorCommand command) const {
  return qobject_cast<QToolButton*>(toolBar_->widgetForAction(Action(command)));
}

void EditorWindow::BuildToolBar() {
  toolBar_ = new QToolBar(this);
  toolBar_->setObjectName(QStringLiteral("ToolBar1"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setFixedHeight(kToolBarHeight);
  toolBar_->setContextMenuPolicy(Qt::PreventContextMenu);
  // The items sit side by side; the gaps are items of their own.
  toolBar_->layout()->setSpacing(0);
  toolBar_->layout()->setContentsMargins(0, 0, 0, 0);
  addToolBar(Qt::TopToolBarArea, toolBar_);

  auto addButton = [this](EditorCommand command) {
    toolBar_->addAction(Action(command));
    QToolButton* button = ToolButton(command);
    button->setObjectName(QLatin1String(LookOf(command).name));
    button->setAutoRaise(true);
    button->setFixedSize(command == EditorCommand::Font ? kFontButtonWidth : kButtonSize,
                         kButtonSize);
  };
  auto addGap = [this](int width) {
    auto* gap = new QWidget(toolBar_);
    gap->setFixedWidth(width);
    toolBar_->addWidget(gap);
  };

  addGap(kGap);
  addButton(EditorCommand::New);
  addGap(kGap);
  addButton(EditorCommand::Open);
  addButton(EditorCommand::Save);
  addGap(kGap);
  addButton(EditorCommand::Print);
  addGap(kGap);
  addButton(EditorCommand::Find);
  addGap(kGap);
  addButton(EditorCommand::Cut);
  addButton(EditorCommand::Copy);
  addButton(EditorCommand::Paste);
  addGap(kGap);
  addButton(EditorCommand::Undo);
  addGap(kWideGap);
  addButton(EditorCommand::Bold);

  sizeSlider_ = new QSlider(Qt::Horizontal, toolBar_);
  sizeSlider_->setObjectName(QStringLiteral("TrackBar1"));
  sizeSlider_->setFixedWidth(kSliderWidth);
  sizeSlider_->setRange(kSmallestSize, kLargestSize);
  sizeSlider_->setTickInterval(kSizeTick);
  sizeSlider_->setTickPosition(QSlider::TicksBelow);
  sizeSlider_->setValue(kStartSize);
  connect(sizeSlider_, &QSlider::valueChanged, this, &EditorWindow::applySliderSize);
  toolBar_->addWidget(sizeSlider_);

  sizeBox_ = new QLineEdit(QString::number(kStartSize), toolBar_);
  sizeBox_->setObjectName(QStringLiteral("Edit1"));
  sizeBox_->setFixedWidth(kSizeBoxWidth);
  sizeBox_->installEventFilter(this);
  toolBar_->installEventFilter(this);
  toolBar_->addWidget(sizeBox_);

  addButton(EditorCommand::Font);
  addGap(kWideGap);

  // A raised text button, unlike the picture buttons, for the Close action.
  closeButton_ = new QPushButton(QStringLiteral("ZAMKNIJ"), toolBar_);
  closeButton_->setObjectName(QStringLiteral("SpeedButton12"));
  closeButton_->setFixedSize(kCloseButtonWidth, kButtonSize);
  QFont closeFont(QStringLiteral("System"));
  closeFont.setPixelSize(kCloseFontPixels);
  closeFont.setBold(true);
  closeButton_->setFont(closeFont);
  closeButton_->setAutoDefault(false);
  connect(closeButton_, &QPushButton::clicked, Action(EditorCommand::Close), &QAction::trigger);
  toolBar_->addWidget(closeButton_);
}

void EditorWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("Plik"));
  for (EditorCommand command :
       {EditorCommand::New, EditorCommand::Open, EditorCommand::Save, EditorCommand::SaveAs,
        EditorCommand::Print, EditorCommand::Close}) {
    file->addAction(Action(command));
  }
  QMenu* edit = menuBar()->addMenu(QStringLiteral("Edycja"));
  for (EditorCommand command : {EditorCommand::Undo, EditorCommand::Cut, EditorCommand::Copy,
                                EditorCommand::Paste, EditorCommand::SelectAll}) {
    edit->addAction(Action(command));
  }
  QMenu* find = menuBar()->addMenu(QStringLiteral("Znajdź"));
  find->addAction(Action(EditorCommand::Find));
  find->addAction(Action(EditorCommand::FindNext));

  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName(QStringLiteral("PopupMenu1"));
  contextMenu_->addAction(contextUndo_);
  for (EditorCommand command : {EditorCommand::Cut, EditorCommand::Copy, EditorCommand::Paste}) {
    contextMenu_->addAction(Action(command));
  }
}

void EditorWindow::BuildDialogs() {
  openDialog_ = MakeFileDialog(this, QFileDialog::AcceptOpen);
  openDialog_->setObjectName(QStringLiteral("od1"));
  saveDialog_ = MakeFileDialog(this, QFileDialog::AcceptSave);
  saveDialog_->setObjectName(QStringLiteral("sd1"));

  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);

  findDialog_ = new FindDialog(this);
  findDialog_->setObjectName(QStringLiteral("fd1"));
  connect(findDialog_, &FindDialog::findNext, this, &EditorWindow::findNext);

  fontDialog_ = new QFontDialog(QFont(QStringLiteral("MS Sans Serif"), kStartSize), this);
  fontDialog_->setObjectName(QStringLiteral("FontDialog1"));
  fontDialog_->setOption(QFontDialog::DontUseNativeDialog);

  colourDialog_ = new QColorDialog(this);
  colourDialog_->setObjectName(QStringLiteral("ColourDialog"));
  colourDialog_->setOption(QColorDialog::DontUseNativeDialog);
}

void EditorWindow::ApplyDisplayFont() {
  text_->setFont(displayFont_);
  QPalette palette = text_->palette();
  palette.setColor(QPalette::Text, displayColour_);
  text_->setPalette(palette);
}

void EditorWindow::CentreOnScreen() {
  QScreen* shownOn = screen();
  if (shownOn == nullptr) return;
  QRect frame = frameGeometry();
  frame.moveCenter(shownOn->availableGeometry().center());
  move(frame.topLeft());
}

void EditorWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (sizedToFrame_) return;
  sizedToFrame_ = true;
  // The outer size, frame included, is the window's size.
  QSize frameExtra = frameGeometry().size() - geometry().size();
  resize(kWindowWidth - frameExtra.width(), kWindowHeight - frameExtra.height());
  CentreOnScreen();
}

bool EditorWindow::Modified() const {
  return text_->document()->isModified();
}

void EditorWindow::MarkModified() {
  text_->document()->setModified(true);
}

QString EditorWindow::DocumentPath() const {
  return windowTitle();
}

void EditorWindow::LoadDocument(const QString& text, FileEncoding encoding) {
  text_->setPlainText(text);
  text_->document()->setModified(false);
  encoding_ = encoding;
  ShowEncoding();
}

void EditorWindow::ShowEncoding() {
  encodingLabel_->setText(QString::fromUtf8(EncodingName(encoding_.encoding)));
}

bool EditorWindow::WriteDocument(const QString& path) {
  FileEncoding encoding = encoding_;
  const std::optional<QByteArray> bytes =
      BytesToSave(this, DocumentText(*text_->document()), encoding);
  if (!bytes) return false;
  WriteFileBytes(path, *bytes);
  text_->document()->setModified(false);
  encoding_ = encoding;
  ShowEncoding();
  return true;
}

bool EditorWindow::save() {
  if (!hasFile_) return saveAs();
  bool written = false;
  if (!RunCommand(this, [&] { written = WriteDocument(DocumentPath()); }) || !written) return false;
  WatchDocument();
  return true;
}

void EditorWindow::StartInDocumentFolder(QFileDialog* dialog) const {
  const QString folder = FolderPart(DocumentPath());
  if (!folder.isEmpty()) dialog->setDirectory(folder);
}

bool EditorWindow::saveAs() {
  StartInDocumentFolder(saveDialog_);
  if (saveDialog_->exec() != QDialog::Accepted) return false;
  const QStringList chosen = saveDialog_->selectedFiles();
  if (chosen.isEmpty()) return false;
  const QString path = chosen.first();
  bool written = false;
  if (!RunCommand(this, [&] { written = WriteDocument(path); }) || !written) return false;
  setWindowTitle(path);
  hasFile_ = true;
  WatchDocument();
  return true;
}

bool EditorWindow::confirmClose() {
  if (!Modified()) return true;
  switch (AskToSaveChanges(this, true)) {
    case QMessageBox::Yes:
      return save();
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void EditorWindow::newDocument() {
  if (!confirmClose()) return;
  LoadDocument(QString());
  hasFile_ = false;
  StopWatching();
  if (FileNamePart(DocumentPath()) != kNewDocumentName) {
    setWindowTitle(FolderPart(DocumentPath()) + kNewDocumentName);
  }
}

void EditorWindow::open() {
  if (!confirmClose()) return;
  StartInDocumentFolder(openDialog_);
  if (openDialog_->exec() != QDialog::Accepted) return;
  const QStringList chosen = openDialog_->selectedFiles();
  if (chosen.isEmpty()) return;
  const QString path = chosen.first();
  RunCommand(this, [&] {
    FileEncoding encoding;
    QString text = ReadTextFile(path, &encoding);
    LoadDocument(text, encoding);
    setWindowTitle(path);
    hasFile_ = true;
    WatchDocument();
  });
}

void EditorWindow::print() {
  // The print dialog takes the printer's settings when it is made, so it is
  // made anew for each print: it opens with the printer as last set up.
  printDialog_ = std::make_unique<QPrintDialog>(printer_.get(), this);
  printDialog_->setObjectName(QStringLiteral("pd1"));
  if (printDialog_->exec() != QDialog::Accepted) return;
  RunCommand(this, [&] {
    printer_->setDocName(FileNamePart(DocumentPath()));
    PrintIndented(printCopy_, text_->toPlainText(), displayFont_, displayColour_,
                  kPrintIndentPoints, printer_.get());
  });
}

void EditorWindow::showFind() {
  findDialog_->show();
  findDialog_->raise();
  findDialog_->activateWindow();
}

void EditorWindow::findNext() {
  text_->setFocus();
  const QString target = findDialog_->FindText();
  const QTextCursor selection = text_->textCursor();
  int start = 0;
  if (selection.hasSelection() && selection.selectedText() == target) {
    start = selection.selectionEnd();
  }
  QTextCursor found;
  if (!target.isEmpty()) {
    found = text_->document()->find(target, start, QTextDocument::FindCaseSensitively);
  }
  if (found.isNull()) {
    ShowMessage(this, QStringLiteral("Informacja"), QStringLiteral("Nie można odnaleźć łańcucha"));
    return;
  }
  text_->setTextCursor(found);
}

void EditorWindow::cut() {
  text_->cut();
}

void EditorWindow::copy() {
  text_->copy();
}

void EditorWindow::paste() {
  text_->paste();
}

void EditorWindow::selectAll() {
  text_->selectAll();
}

void EditorWindow::undo() {
  text_->undo();
  MarkModified();
}

void EditorWindow::undoKeepingFlag() {
  text_->undo();
}

void EditorWindow::toggleBold() {
  const bool exactlyBold = displayFont_.weight() == QFont::Bold && !displayFont_.italic() &&
                           !displayFont_.underline() && !displayFont_.strikeOut();
  displayFont_.setWeight(exactlyBold ? QFont::Normal : QFont::Bold);
  displayFont_.setItalic(false);
  displayFont_.setUnderline(false);
  displayFont_.setStrikeOut(false);
  ApplyDisplayFont();
}

void EditorWindow::applySliderSize() {
  displayFont_.setPointSize(sizeSlider_->value());
  ApplyDisplayFont();
  sizeBox_->setText(QString::number(sizeSlider_->value()));
  text_->setFocus();
}

void EditorWindow::applyTypedSize(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  RunCommand(this, [&] {
    const QString entry = sizeBox_->text();
    bool whole = false;
    const int size = entry.toInt(&whole, 10);
    if (!whole) {
      throw Error(QStringLiteral("'%1' is not a valid integer value").arg(entry).toStdString());
    }
    if (size < kSmallestTypedSize || size > kLargestSize) {
      sizeBox_->setText(QString::number(sizeSlider_->value()));
      return;
    }
    sizeSlider_->setValue(size);  // the slider holds to its range; Size follows a change
  });
}

void EditorWindow::chooseFont() {
  if (fontDialog_->exec() != QDialog::Accepted) return;
  displayFont_ = fontDialog_->selectedFont();
  // The toolkit's font dialog has no colour: the colour dialog follows, and
  // cancelling it keeps the colour.
  colourDialog_->setCurrentColor(displayColour_);
  if (colourDialog_->exec() == QDialog::Accepted) displayColour_ = colourDialog_->selectedColor();
  ApplyDisplayFont();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
  if (!confirmClose()) {
    event->ignore();
    return;
  }
  // Answered No: the changes are dropped with the window.
  text_->document()->setModified(false);
  findDialog_->close();
  event->accept();
}

bool EditorWindow::event(QEvent* event) {
  // The editor stays on top of other windows; what the program asks stays on
  // top of the editor.  The window system raises an editor that is activated,
  // moved or clicked; the windows kept above rise again after it.
  switch (event->type()) {
    case QEvent::WindowActivate:
      RaiseAboveEditorsSoon();
      if (changedOnDisk_) ActOnDiskChange();
      break;
    case QEvent::Move:
      RaiseAboveEditorsSoon();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

EditorWindow::DiskStamp EditorWindow::StampOnDisk() const {
  const QFileInfo file(ResolveFilePath(DocumentPath()));
  if (!file.exists() || file.isDir()) return {};
  return {true, file.size(), file.lastModified().toMSecsSinceEpoch()};
}

void EditorWindow::StopWatching() {
  const QStringList watched = watcher_->files() + watcher_->directories();
  if (!watched.isEmpty()) watcher_->removePaths(watched);
  changedOnDisk_ = false;
}

void EditorWindow::WatchDocument() {
  StopWatching();
  const QString path = ResolveFilePath(DocumentPath());
  // The folder tells of a file created, deleted or replaced; the file of a
  // change in place.
  const QString folder = QFileInfo(path).absolutePath();
  if (QFileInfo(folder).isDir()) watcher_->addPath(folder);
  if (QFileInfo(path).isFile()) watcher_->addPath(path);
  stamp_ = StampOnDisk();
  // What the notice told is over once the document is read or written here.
  if (auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
    bar->clearMessage();
}

void EditorWindow::NoteDiskChange() {
  if (!hasFile_) return;
  // A file replaced by another is no longer watched: watch the new one.
  const QString path = ResolveFilePath(DocumentPath());
  if (QFileInfo(path).isFile() && !watcher_->files().contains(path)) watcher_->addPath(path);
  if (StampOnDisk() == stamp_) return;
  changedOnDisk_ = true;
  if (isActiveWindow()) ActOnDiskChange();
}

void EditorWindow::ActOnDiskChange() {
  changedOnDisk_ = false;
  const DiskStamp now = StampOnDisk();
  if (now == stamp_ || !now.exists) return;
  if (Modified() &&
      AskYesNo(this, ApplicationTitle(), kReloadQuestion.arg(DocumentPath())) != QMessageBox::Yes) {
    // The edits stay; the file is not asked about again until it changes again.
    stamp_ = now;
    ShowDiskNotice(kKeptNotice);
    return;
  }
  RunCommand(this, [&] {
    FileEncoding encoding;
    const QString text = ReadTextFile(DocumentPath(), &encoding);
    LoadDocument(text, encoding);
    WatchDocument();
    ShowDiskNotice(kReloadedNotice);
  });
}

void EditorWindow::ShowDiskNotice(const QString& text) {
  statusBar()->showMessage(text);
}

QString EditorWindow::DiskNotice() const {
  const auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar == nullptr ? QString() : bar->currentMessage();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click into an editor that is active already raises it too.
  if (event->type() == QEvent::MouseButtonPress) RaiseAboveEditorsSoon();
  if (watched == sizeBox_ && event->type() == QEvent::KeyPress) {
    applyTypedSize(static_cast<QKeyEvent*>(event)->key());
  }
  return QMainWindow::eventFilter(watched, event);
}

EditorWindow* OpenInEditor(const QString& path) {
  auto window = std::make_unique<EditorWindow>();
  window->setWindowTitle(path);
  if (TextFileExists(path)) {
    FileEncoding encoding;
    const QString text = ReadTextFile(path, &encoding);
    window->LoadDocument(text, encoding);
  } else {
    window->LoadDocument(QStringLiteral(" "));
  }
  window->hasFile_ = true;
  window->WatchDocument();
  window->show();
  window->text_->document()->setModified(false);
  return window.release();
}

}  // namespace qv
