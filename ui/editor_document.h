// The document of an editor window: the text of one file, the path it is saved
// under, the encoding it is written in (Windows-1250 or UTF-8, with or without
// the byte-order mark; a new document is Windows-1250), the modified flag, and
// a watch on the file that notices a change made by another program (such as a
// run rewriting a result file).  No widgets: a window shows Text() and asks the
// user what the document cannot decide alone.
#pragma once

#include <QObject>
#include <QString>

#include "platform/text_encoding.h"

class QFileSystemWatcher;
class QTextDocument;

namespace qv {

// The name of a document started by New, which has no file yet.
inline constexpr char kNewDocumentName[] = "Nowy dokument";

class EditorDocument : public QObject {
  Q_OBJECT

 public:
  explicit EditorDocument(QObject* parent = nullptr);
  ~EditorDocument() override;

  // The text, lines separated by '\n'; its undo history is the document's.
  QTextDocument* Text() const { return text_; }
  // The text with every character as it stands (non-breaking spaces kept).
  QString PlainText() const;

  // The full path, used whole; for a document started by New, kNewDocumentName
  // in the folder of the document before it.
  const QString& Path() const { return path_; }
  // False for a document started by New, which has no file yet.
  bool HasFile() const { return hasFile_; }
  FileEncoding Encoding() const { return encoding_; }
  bool Modified() const;
  void SetModified(bool modified);

  // The file at `path` becomes the document, in the encoding its bytes have;
  // the flag is clear.  Throws qv::Error `Cannot open file "<path>". <reason>`
  // when it cannot be read, leaving the document as it was.
  void Open(const QString& path);
  // The same, but a missing file gives a document of one line holding a single
  // space, which Save creates.
  void OpenOrStart(const QString& path);
  // An empty Windows-1250 document without a file, named kNewDocumentName in
  // the folder of the document before it; nothing is watched.
  void StartNew();
  // Writes the text to `path` in `encoding`, which becomes the document's path
  // and encoding, and clears the flag.  False, with nothing written or changed,
  // when `encoding` cannot hold a character of the text; the first such
  // character is put in `unrepresentable`.  Throws qv::Error
  // `Cannot create file "<path>". <reason>` when the file cannot be written,
  // leaving the document and the old file as they were.
  bool Save(const QString& path, FileEncoding encoding, QString* unrepresentable = nullptr);

  // Whether a change of the file on disk was noticed and is not dealt with yet
  // (see changedOnDisk()).
  bool ChangeNoticed() const { return changeNoticed_; }
  // Ends a noticed change: true when the file exists now and differs from what
  // was last read, written or kept here; the caller then calls Open(Path()) or
  // KeepEdits().
  bool TakeChange();
  // The file as TakeChange() found it counts as seen: it is not reported again
  // until it changes again.
  void KeepEdits();

 signals:
  // The whole text was replaced: opened, read again or started anew.
  void textReplaced();
  // The path, whether it has a file, or the encoding changed.
  void described();
  // The text and the file agree: the file was just read or written here.
  void inStepWithFile();
  // The file changed on disk (created, deleted, replaced or written in
  // place); ChangeNoticed() is true.
  void changedOnDisk();

 private:
  // The file as last read, written or kept here.
  struct DiskStamp {
    bool exists = false;
    qint64 size = 0;
    qint64 modified = 0;  // ms since the epoch
    bool operator==(const DiskStamp&) const = default;
  };
  DiskStamp StampOnDisk() const;
  void Load(const QString& text, FileEncoding encoding);
  // Watches the file and its folder from now on, the file as it is.
  void Watch();
  void StopWatching();
  void NoteChange();

  QTextDocument* text_;
  QFileSystemWatcher* watcher_;
  QString path_;
  FileEncoding encoding_;
  bool hasFile_ = false;
  DiskStamp stamp_;
  DiskStamp taken_;  // as TakeChange() found the file
  bool changeNoticed_ = false;
};

}  // namespace qv
