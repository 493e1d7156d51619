#include "ui/editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextDocumentLayout>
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
#include <optional>

#include "platform/error.h"
#include "ui/app_title.h"
#include "ui/command_guard.h"
#include "ui/editor_document.h"
#include "ui/editor_file_dialog.h"
#include "ui/face_style.h"
#include "ui/find_dialog.h"
#include "ui/icon_theme.h"
#include "ui/message_boxes.h"
#include "ui/print_layout.h"
#include "ui/qt_text.h"
#include "ui/window_stacking.h"

namespace qv {

namespace {

constexpr int kWindowWidth = 642;
constexpr int kWindowHeight = 531;
// Typed sizes from here up to kLargestTextSize move the slider (which then
// holds to its own range); others put the slider's position back into the box.
constexpr int kSmallestTypedSize = 3;
constexpr double kPrintIndentPoints = 35.0;

const QString kReloadedNotice =
    QStringLiteral("Plik został zmieniony na dysku i wczytany ponownie.");
const QString kKeptNotice =
    QStringLiteral("Plik został zmieniony na dysku; w oknie pozostały Twoje zmiany.");
const QString kReloadQuestion = QStringLiteral(
    "Plik \"%1\" został zmieniony na dysku.\n\n"
    "Wczytać go ponownie? Zmiany w tym oknie zostaną utracone.\n"
    "Nie: zachowaj zmiany w oknie.");

}  // namespace

EditorWindow::EditorWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      document_(nullptr),
      text_(new QPlainTextEdit),
      printCopy_(new QTextEdit),
      displayFont_(QStringLiteral("Courier New"), kStartTextSize) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(ThemeIcon(QStringLiteral("accessories-text-editor"), QStyle::SP_FileIcon));
  resize(kWindowWidth, kWindowHeight);

  auto* central = new QWidget(this);
  document_ = new EditorDocument(this);
  QTextDocument* shown = document_->Text();
  shown->setDocumentLayout(new QPlainTextDocumentLayout(shown));
  text_->setDocument(shown);
  text_->setParent(central);
  text_->setObjectName(QStringLiteral("EditorText"));
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setContextMenuPolicy(Qt::CustomContextMenu);
  printCopy_->setParent(central);
  printCopy_->setObjectName(QStringLiteral("PrintCopy"));
  printCopy_->hide();
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(text_);
  setCentralWidget(central);

  displayColour_ = text_->palette().color(QPalette::Text);
  ApplyDisplayFont();

  actions_ = MakeEditorActions(this);
  contextUndo_ = new QAction(QStringLiteral("Cofnij"), this);
  ConnectActions();
  toolBar_ = BuildEditorToolBar(this, actions_);
  connect(toolBar_.sizeSlider, &QSlider::valueChanged, this, &EditorWindow::applySliderSize);
  toolBar_.sizeBox->installEventFilter(this);
  toolBar_.bar->installEventFilter(this);
  contextMenu_ = BuildEditorMenus(this, actions_, contextUndo_);
  BuildDialogs();

  // A text read or started anew is shown from its beginning.
  connect(document_, &EditorDocument::textReplaced, this,
          [this] { text_->setTextCursor(QTextCursor(document_->Text())); });
  connect(document_, &EditorDocument::described, this, &EditorWindow::ShowDocument);
  // What the notice told is over once the document is read or written here.
  connect(document_, &EditorDocument::inStepWithFile, this, [this] { ShowDiskNotice({}); });
  // A change on disk is acted on at once when the window is active, otherwise
  // when it is next activated.
  connect(document_, &EditorDocument::changedOnDisk, this, [this] {
    if (isActiveWindow()) ActOnDiskChange();
  });
  text_->viewport()->installEventFilter(this);
  encodingLabel_ = new QLabel(this);
  encodingLabel_->setObjectName(QStringLiteral("EncodingLabel"));
  statusBar()->addPermanentWidget(encodingLabel_);
  ShowDocument();
  connect(text_, &QPlainTextEdit::customContextMenuRequested, this,
          [this](const QPoint& at) { contextMenu_->popup(text_->viewport()->mapToGlobal(at)); });
}

EditorWindow::~EditorWindow() {
  // The text control goes before the document it shows.
  delete centralWidget();
}

void EditorWindow::ConnectActions() {
  struct Slot {
    EditorCommand command;
    void (EditorWindow::*slot)();
  };
  static const Slot kSlots[] = {
      {EditorCommand::New, &EditorWindow::newDocument},
      {EditorCommand::Open, &EditorWindow::open},
      {EditorCommand::Print, &EditorWindow::print},
      {EditorCommand::Find, &EditorWindow::showFind},
      {EditorCommand::FindNext, &EditorWindow::findNext},
      {EditorCommand::Undo, &EditorWindow::undo},
      {EditorCommand::Cut, &EditorWindow::cut},
      {EditorCommand::Copy, &EditorWindow::copy},
      {EditorCommand::Paste, &EditorWindow::paste},
      {EditorCommand::SelectAll, &EditorWindow::selectAll},
      {EditorCommand::Bold, &EditorWindow::toggleBold},
      {EditorCommand::Font, &EditorWindow::chooseFont},
  };
  for (const Slot& entry : kSlots) {
    connect(Action(entry.command), &QAction::triggered, this, entry.slot);
  }
  // Save and Save as return whether they wrote; the actions ignore it.
  connect(Action(EditorCommand::Save), &QAction::triggered, this, [this] { save(); });
  connect(Action(EditorCommand::SaveAs), &QAction::triggered, this, [this] { saveAs(); });
  connect(Action(EditorCommand::Close), &QAction::triggered, this, &QWidget::close);
  connect(contextUndo_, &QAction::triggered, this, &EditorWindow::undoKeepingFlag);
}

void EditorWindow::BuildDialogs() {
  openDialog_ = MakeEditorFileDialog(this, QFileDialog::AcceptOpen);
  openDialog_->setObjectName(QStringLiteral("OpenDialog"));
  saveDialog_ = MakeEditorFileDialog(this, QFileDialog::AcceptSave);
  saveDialog_->setObjectName(QStringLiteral("SaveDialog"));

  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);

  findDialog_ = new FindDialog(this);
  findDialog_->setObjectName(QStringLiteral("FindDialog"));
  connect(findDialog_, &FindDialog::findNext, this, &EditorWindow::findNext);

  fontDialog_ = new QFontDialog(displayFont_, this);
  fontDialog_->setObjectName(QStringLiteral("FontDialog"));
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
  return document_->Modified();
}

void EditorWindow::ShowDocument() {
  setWindowTitle(document_->Path());
  encodingLabel_->setText(QString::fromUtf8(EncodingName(document_->Encoding().encoding)));
}

bool EditorWindow::WriteDocument(const QString& path) {
  QString missing;
  if (document_->Save(path, document_->Encoding(), &missing)) return true;
  // Windows-1250 cannot hold a character of the text: the file is saved in
  // UTF-8 if the user wants, otherwise left as it was.
  if (!AskToSaveInUtf8(this, missing)) return false;
  return document_->Save(path, {TextEncoding::Utf8, false});
}

bool EditorWindow::save() {
  if (!document_->HasFile()) return saveAs();
  bool written = false;
  return RunCommand(this, [&] { written = WriteDocument(document_->Path()); }) && written;
}

bool EditorWindow::saveAs() {
  const std::optional<QString> path = ChooseFileNear(saveDialog_, document_->Path());
  if (!path) return false;
  bool written = false;
  return RunCommand(this, [&] { written = WriteDocument(*path); }) && written;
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
  document_->StartNew();
}

void EditorWindow::open() {
  if (!confirmClose()) return;
  const std::optional<QString> path = ChooseFileNear(openDialog_, document_->Path());
  if (path) RunCommand(this, [&] { document_->Open(*path); });
}

void EditorWindow::print() {
  // The print dialog takes the printer's settings when it is made, so it is
  // made anew for each print: it opens with the printer as last set up.
  QPrintDialog dialog(printer_.get(), this);
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  if (dialog.exec() != QDialog::Accepted) return;
  RunCommand(this, [&] {
    printer_->setDocName(FileNamePart(document_->Path()));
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
  const QTextCursor found =
      FindAfterSelection(*text_->document(), text_->textCursor(), findDialog_->FindText());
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
  document_->SetModified(true);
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
  displayFont_.setPointSize(toolBar_.sizeSlider->value());
  ApplyDisplayFont();
  toolBar_.sizeBox->setText(QString::number(toolBar_.sizeSlider->value()));
  text_->setFocus();
}

void EditorWindow::applyTypedSize(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  RunCommand(this, [&] {
    const QString entry = toolBar_.sizeBox->text();
    bool whole = false;
    const int size = entry.toInt(&whole, 10);
    if (!whole) {
      throw Error(QStringLiteral("'%1' is not a valid integer value").arg(entry).toStdString());
    }
    if (size < kSmallestTypedSize || size > kLargestTextSize) {
      toolBar_.sizeBox->setText(QString::number(toolBar_.sizeSlider->value()));
      return;
    }
    // The slider holds to its range; the size follows a change.
    toolBar_.sizeSlider->setValue(size);
  });
}

void EditorWindow::chooseFont() {
  // The dialog opens on the display font, named by the face the text is shown
  // in and by that face's style (the dialog lists faces and their styles, not
  // the names that stand for them).  A choice left as offered keeps the
  // display font exactly as it was.
  QFont shown = displayFont_;
  shown.setFamily(QFontInfo(displayFont_).family());
  shown.setStyleName(FaceStyleName(displayFont_));
  fontDialog_->setCurrentFont(shown);
  const QFont offered = fontDialog_->currentFont();
  if (fontDialog_->exec() != QDialog::Accepted) return;
  if (fontDialog_->selectedFont() != offered) displayFont_ = fontDialog_->selectedFont();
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
  document_->SetModified(false);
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
      if (document_->ChangeNoticed()) ActOnDiskChange();
      break;
    case QEvent::Move:
      RaiseAboveEditorsSoon();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void EditorWindow::ActOnDiskChange() {
  if (!document_->TakeChange()) return;
  if (Modified() && AskYesNo(this, ApplicationTitle(), kReloadQuestion.arg(document_->Path())) !=
                        QMessageBox::Yes) {
    // The edits stay; the file is not asked about again until it changes again.
    document_->KeepEdits();
    ShowDiskNotice(kKeptNotice);
    return;
  }
  RunCommand(this, [&] {
    document_->Open(document_->Path());
    ShowDiskNotice(kReloadedNotice);
  });
}

void EditorWindow::ShowDiskNotice(const QString& text) {
  if (text.isEmpty()) {
    statusBar()->clearMessage();
  } else {
    statusBar()->showMessage(text);
  }
}

QString EditorWindow::DiskNotice() const {
  const auto* bar = findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
  return bar == nullptr ? QString() : bar->currentMessage();
}

bool EditorWindow::eventFilter(QObject* watched, QEvent* event) {
  // A click into an editor that is active already raises it too.
  if (event->type() == QEvent::MouseButtonPress) RaiseAboveEditorsSoon();
  if (watched == toolBar_.sizeBox && event->type() == QEvent::KeyPress) {
    applyTypedSize(static_cast<QKeyEvent*>(event)->key());
  }
  return QMainWindow::eventFilter(watched, event);
}

EditorWindow* OpenInEditor(const QString& path) {
  auto window = std::make_unique<EditorWindow>();
  window->Document()->OpenOrStart(path);
  window->show();
  window->Document()->SetModified(false);
  return window.release();
}

}  // namespace qv
