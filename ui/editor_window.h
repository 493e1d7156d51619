// The text editor window: it shows one EditorDocument (a plain-text file of
// the work folder, or any file) to look at, type, search, print and save under
// any name.  The caption always shows the document's path and nothing else.
// The encoding of the document's file is shown in the status line.  Every
// window has its own document, dialogs and font; a closed window is destroyed.
// Its controls and dialogs carry object names ("EditorText" the text,
// "EditorToolBar", "SizeSlider" and "SizeBox" the text size, "CloseButton",
// "ContextMenu", "OpenDialog", "SaveDialog", "FindDialog", "FontDialog",
// "EncodingLabel"), by which the tests find them.
#pragma once

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <memory>

#include "ui/editor_commands.h"

class QColorDialog;
class QFileDialog;
class QFontDialog;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QTextEdit;

namespace qv {

class EditorDocument;
class FindDialog;

class EditorWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit EditorWindow(QWidget* parent = nullptr);
  ~EditorWindow() override;

  EditorDocument* Document() const { return document_; }
  // The modified flag of the document.
  bool Modified() const;
  // The display font of the whole text (its colour is DisplayColour()).
  QFont DisplayFont() const { return displayFont_; }
  QColor DisplayColour() const { return displayColour_; }

  QAction* Action(EditorCommand command) const { return actions_[static_cast<size_t>(command)]; }
  // The context menu's undo, which leaves the modified flag as the text
  // control leaves it.
  QAction* ContextUndoAction() const { return contextUndo_; }

  // The printer that the print dialog sets up, kept between prints.
  QPrinter* Printer() const { return printer_.get(); }
  // The line under the text that tells of the document's file having changed
  // on disk; empty while there is nothing to tell.
  QString DiskNotice() const;

 public slots:
  // Empties the document, captioned "Nowy dokument" in the folder of the
  // document.
  void newDocument();
  // Loads a file chosen in the open dialog.
  void open();
  // Writes the document to its path (through Save as for a document started
  // by New).  Returns whether the document was written.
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
  // The font dialog, opened on the display font, and then the colour dialog
  // for the whole text.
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
  void ConnectActions();
  void BuildDialogs();
  void ApplyDisplayFont();
  void CentreOnScreen();
  // The caption and the status line as the document describes itself.
  void ShowDocument();
  // Writes the document to `path`; false when the user chose not to save a
  // text that the document's encoding cannot hold.  Throws on failure.
  bool WriteDocument(const QString& path);
  // Reads an unmodified document again after a change on disk; asks first
  // when it has changes.
  void ActOnDiskChange();
  void ShowDiskNotice(const QString& text);

  EditorDocument* document_;
  QPlainTextEdit* text_;
  QTextEdit* printCopy_;
  EditorActions actions_{};
  QAction* contextUndo_ = nullptr;
  EditorToolBar toolBar_;
  QMenu* contextMenu_ = nullptr;
  QFileDialog* openDialog_ = nullptr;
  QFileDialog* saveDialog_ = nullptr;
  // The printer is no child of the window.
  std::unique_ptr<QPrinter> printer_;
  FindDialog* findDialog_ = nullptr;
  QFontDialog* fontDialog_ = nullptr;
  QColorDialog* colourDialog_ = nullptr;
  QLabel* encodingLabel_ = nullptr;
  QFont displayFont_;
  QColor displayColour_;
  bool sizedToFrame_ = false;
};

// Opens a new editor window on the file at `path` (full path, used whole),
// captioned with the path; a missing file gives a document of one line holding
// a single space.  The window is shown with the modified flag clear and closes
// (and destroys itself) by its own commands.  Throws qv::Error
// `Cannot open file "<path>". <reason>` when the file exists but cannot be
// read; no window is left then.
EditorWindow* OpenInEditor(const QString& path);

}  // namespace qv
