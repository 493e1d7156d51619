// The text editor window: one plain-text document of the work folder (or any
// file) to look at, type, search, print and save under any name.  The caption
// always shows the document's path and nothing else, and every command takes
// the path from it.  Files are read and written in their encoding
// (Windows-1250 or UTF-8, shown in the status line; a new document is
// Windows-1250) with lines ended by CR LF, their names matched without regard
// to letter case.  Every
// window has its own document, dialogs and font; a closed window is destroyed.
#pragma once

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <array>
#include <memory>

#include "platform/text_encoding.h"

class QAction;
class QColorDialog;
class QFileDialog;
class QFileSystemWatcher;
class QFontDialog;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPrintDialog;
class QPrinter;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace qv {

class FindDialog;

// The commands of an editor window.  Each is one action, shared by the
// toolbar, the menus and the context menu, which carries its keyboard shortcut.
enum class EditorCommand {
  New,
  Open,
  Save,
  SaveAs,
  Print,
  Find,
  FindNext,
  Undo,  // marks the document modified, whether or not anything was undone
  Cut,
  Copy,
  Paste,
  SelectAll,
  Bold,
  Font,
  Close,
};
inline constexpr int kEditorCommands = static_cast<int>(EditorCommand::Close) + 1;

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  // The modified flag of the document.
  bool Modified() const;
  // The display font of the whole text (its colour is DisplayColour()).
  QFont DisplayFont() const { return displayFont_; }
  QColor DisplayColour() const { return displayColour_; }

  QAction* Action(EditorCommand command) const { return actions_[static_cast<size_t>(command)]; }
  // The context menu's undo, which leaves the modified flag as the text
  // control leaves it.
  QAction* ContextUndoAction() const { return contextUndo_; }

  QPlainTextEdit* Text() const { return text_; }
  // Never shown: the copy of the text that is printed.
  QTextEdit* PrintCopy() const { return printCopy_; }
  QToolBar* ToolBar() const { return toolBar_; }
  // The toolbar's button of `command` (not Close, whose button is a raised
  // text button).
  QToolButton* ToolButton(EditorCommand command) const;
  QPushButton* CloseButton() const { return closeButton_; }
  // Text size in points, 5 to 20, and the same typed as a number.
  QSlider* SizeSlider() const { return sizeSlider_; }
  QLineEdit* SizeBox() const { return sizeBox_; }
  QMenu* ContextMenu() const { return contextMenu_; }
  QFileDialog* OpenDialog() const { return openDialog_; }
  QFileDialog* SaveDialog() const { return saveDialog_; }
  // The printer that the print dialog sets up, kept between prints, and the
  // print dialog of the latest Print (nullptr before the first).
  QPrinter* Printer() const { return printer_.get(); }
  QPrintDialog* PrintDialog() const { return printDialog_.get(); }
  FindDialog* Finder() const { return findDialog_; }
  QFontDialog* FontChooser() const { return fontDialog_; }
  // The colour of the text, asked after the font.
  QColorDialog* ColourChooser() const { return colourDialog_; }
  // The line under the text that tells of the document's file having changed
  // on disk; empty while there is nothing to tell.
  QString DiskNotice() const;
  // The encoding the document is saved in, and its name in the status line.
  FileEncoding Encoding() const { return encoding_; }
  QLabel* EncodingLabel() const { return encodingLabel_; }

 public slots:
  // Empties the document, captioned "Nowy dokument" in the folder of the caption.
  void newDocument();
  // Loads a file chosen in the open dialog.
  void open();
  // Writes the document to the caption's path (through Save as for a document
  // started by New).  Returns whether the document was written.
  bool save();
  bool saveAs();
  void print();
  // Shows the find dialog, which stays open until the user closes it.
  void showFind();
  // Selects the next occurrence of the find dialog's text after the
  // selection (or from the beginning), or says that there is none.
  void findNext();
  void cut();
  void copy();
  void paste();
  void selectAll();
  // Undo, then mark the document modified.
  void undo();
  // Undo, the modified flag as the text control leaves it.
  void undoKeepingFlag();
  // Bold and nothing else, or regular when the font is exactly bold.
  void toggleBold();
  // The slider's position becomes the text size in points.
  void applySliderSize();
  // A key pressed in the size box: Enter applies the typed size.
  void applyTypedSize(int key);
  // The font dialog and then the colour dialog for the whole text.
  void chooseFont();
  // Whether the document may go: asks about unsaved changes, saves them when
  // the user wants; false when the user cancels or the save fails.
  bool confirmClose();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend EditorWindow* OpenInEditor(const QString& path);

  void BuildActions();
  void BuildToolBar();
  void BuildMenus();
  void BuildDialogs();
  void ApplyDisplayFont();
  void CentreOnScreen();

  QString DocumentPath() const;
  void LoadDocument(const QString& text, FileEncoding encoding = {});
  void ShowEncoding();
  // Writes the text to `path` and clears the flag; false when the user chose
  // not to save a text that the document's encoding cannot hold.  Throws on
  // failure.
  bool WriteDocument(const QString& path);
  // The open and save dialogs start in the folder of the document.
  void StartInDocumentFolder(QFileDialog* dialog) const;
  void MarkModified();

  // The document's file as last read or written here, to tell a change made
  // by another program (such as a run rewriting a result file).
  struct DiskStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;  // ms since the epoch
    bool operator==(const DiskStamp&) const = default;
  };
  DiskStamp StampOnDisk() const;
  // Watches the document's file and its folder from now on, the file as it is.
  void WatchDocument();
  void StopWatching();
  // A change in the watched file or folder: remembered, acted on at once when
  // the window is active, otherwise when it is next activated.
  void NoteDiskChange();
  // Reads an unmodified document again; asks first when it has changes.
  void ActOnDiskChange();
  void ShowDiskNotice(const QString& text);

  QPlainTextEdit* text_;
  QTextEdit* printCopy_;
  QToolBar* toolBar_ = nullptr;
  QPushButton* closeButton_ = nullptr;
  QSlider* sizeSlider_ = nullptr;
  QLineEdit* sizeBox_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  std::array<QAction*, kEditorCommands> actions_{};
  QAction* contextUndo_ = nullptr;
  QFileDialog* openDialog_ = nullptr;
  QFileDialog* saveDialog_ = nullptr;
  // The printer is no child of the window; its dialog, which refers to it,
  // goes first.
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPrintDialog> printDialog_;
  FindDialog* findDialog_ = nullptr;
  QFontDialog* fontDialog_ = nullptr;
  QColorDialog* colourDialog_ = nullptr;

  FileEncoding encoding_;
  QLabel* encodingLabel_ = nullptr;
  QFont displayFont_;
  QColor displayColour_;
  // False for a document started by New, which has no file yet.
  bool hasFile_ = false;
  bool sizedToFrame_ = false;
  QFileSystemWatcher* watcher_ = nullptr;
  DiskStamp stamp_;
  bool changedOnDisk_ = false;
};

// Opens a new editor window on the file at `path` (full path, used whole),
// captioned with the path; a missing file gives a document of one line holding
// a single space.  The window is shown with the modified flag clear and closes
// (and destroys itself) by its own commands.  Throws qv::Error
// `Cannot open file "<path>". <reason>` when the file exists but cannot be
// read; no window is left then.
EditorWindow* OpenInEditor(const QString& path);

}  // namespace qv
