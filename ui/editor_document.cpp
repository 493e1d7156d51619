/*
 * Keeps the text of one file in a QTextDocument, together with its path, its encoding and a stamp
 * of the file on disk (whether it exists, its size and its modification time). Open, OpenOrStart
 * and Save end in Watch, which re-arms the watcher on the file and its folder and records the
 * stamp; StartNew stops watching instead. Watcher signals reach NoteChange, which reports a change
 * only when the stamp on disk differs. TakeChange then records the file as found, and KeepEdits
 * adopts that record so the same change is not reported twice.
 */
#include "ui/editor_document.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTextDocument>
#include <optional>

#include "ui/qt_text.h"
#include "ui/text_file.h"

namespace qv {

EditorDocument::EditorDocument(QObject* parent)
    : QObject(parent), text_(new QTextDocument(this)), watcher_(new QFileSystemWatcher(this)) {
  // Both signals go to NoteChange, whose stamp comparison drops notifications that leave size and
  // time unchanged.
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, &EditorDocument::NoteChange);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &EditorDocument::NoteChange);
}

EditorDocument::~EditorDocument() = default;

QString EditorDocument::PlainText() const {
  // The document's own plain text turns non-breaking spaces into blanks, which
  // would change the file on saving.
  QString text = text_->toRawText();
  // Blocks are separated by QChar::ParagraphSeparator in the raw text; these become '\n' so the
  // saved lines end in newlines.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

bool EditorDocument::Modified() const {
  return text_->isModified();
}

void EditorDocument::SetModified(bool modified) {
  text_->setModified(modified);
}

void EditorDocument::Load(const QString& text, FileEncoding encoding) {
  text_->setPlainText(text);
  text_->setModified(false);
  encoding_ = encoding;
  emit textReplaced();
}

void EditorDocument::Open(const QString& path) {
  FileEncoding encoding;
  const QString text = ReadTextFile(path, &encoding);
  Load(text, encoding);
  // The path and flag change only after ReadTextFile returned, so a read that throws leaves the
  // document as it was.
  path_ = path;
  hasFile_ = true;
  Watch();
  emit described();
}

void EditorDocument::OpenOrStart(const QString& path) {
  if (TextFileExists(path)) {
    Open(path);
    return;
  }
  // The folder is still watched, so creating the file later is noticed; the stamp then records a
  // file that does not exist.
  Load(QStringLiteral(" "), {});
  path_ = path;
  hasFile_ = true;
  Watch();
  emit described();
}

void EditorDocument::StartNew() {
  Load(QString(), {});
  hasFile_ = false;
  StopWatching();
  // The folder is taken from the old path before it is replaced.
  path_ = FolderPart(path_) + QLatin1String(kNewDocumentName);
  emit described();
}

bool EditorDocument::Save(const QString& path, FileEncoding encoding, QString* unrepresentable) {
  const std::optional<QByteArray> bytes = TextToFileBytes(PlainText(), encoding, unrepresentable);
  // When the encoding cannot hold the text, nothing is written and no member changes.
  if (!bytes) return false;
  WriteFileBytes(path, *bytes);
  text_->setModified(false);
  encoding_ = encoding;
  path_ = path;
  hasFile_ = true;
  // Recording the stamp after the write keeps this program's own write from counting as a change
  // on disk.
  Watch();
  emit described();
  return true;
}

EditorDocument::DiskStamp EditorDocument::StampOnDisk() const {
  const QFileInfo file(ResolveFilePath(path_));
  // A missing path or a folder gives the default stamp, so a deletion differs from the stamp of an
  // existing file.
  if (!file.exists() || file.isDir()) return {};
  return {true, file.size(), file.lastModified().toMSecsSinceEpoch()};
}

void EditorDocument::StopWatching() {
  const QStringList watched = watcher_->files() + watcher_->directories();
  if (!watched.isEmpty()) watcher_->removePaths(watched);
  changeNoticed_ = false;
}

void EditorDocument::Watch() {
  StopWatching();
  const QString path = ResolveFilePath(path_);
  // The folder tells of a file created, deleted or replaced; the file of a
  // change in place.
  const QString folder = QFileInfo(path).absolutePath();
  if (QFileInfo(folder).isDir()) watcher_->addPath(folder);
  if (QFileInfo(path).isFile()) watcher_->addPath(path);
  stamp_ = StampOnDisk();
  emit inStepWithFile();
}

void EditorDocument::NoteChange() {
  if (!hasFile_) return;
  // A file replaced by another is no longer watched: watch the new one.
  const QString path = ResolveFilePath(path_);
  // The contains check keeps the same path from being added twice.
  if (QFileInfo(path).isFile() && !watcher_->files().contains(path)) watcher_->addPath(path);
  if (StampOnDisk() == stamp_) return;
  changeNoticed_ = true;
  emit changedOnDisk();
}

bool EditorDocument::TakeChange() {
  changeNoticed_ = false;
  taken_ = StampOnDisk();
  // A file deleted since the last stamp returns false, so the caller neither reloads nor keeps
  // anything.
  return taken_ != stamp_ && taken_.exists;
}

void EditorDocument::KeepEdits() {
  stamp_ = taken_;
}

}  // namespace qv
