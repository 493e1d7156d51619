#include "ui/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "platform/error.h"
#include "platform/folder_names.h"
#include "ui/file_text.h"
#include "ui/message_boxes.h"

namespace qv {
namespace {

[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason) {
  QString message = QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), path, reason);
  throw Error(message.toStdString(), path.toStdString());
}

}  // namespace

QString ResolveFilePath(const QString& path) {
  return QString::fromStdString(ResolvePath(path.toStdString()));
}

bool TextFileExists(const QString& path) {
  return FileExists(path.toStdString());
}

QString ReadTextFile(const QString& path, FileEncoding* encoding) {
  const QString resolved = ResolveFilePath(path);
  QFile file(resolved);
  if (!file.open(QIODevice::ReadOnly)) Fail("Cannot open file", resolved, file.errorString());
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) Fail("Cannot open file", resolved, file.errorString());
  const FileEncoding found = DetectEncoding(std::string_view(bytes.constData(), bytes.size()));
  if (encoding) *encoding = found;
  return FileBytesToText(bytes, found);
}

void WriteTextFile(const QString& path, const QString& text) {
  WriteFileBytes(path, TextToFileBytes(text));
}

std::optional<QByteArray> BytesToSave(QWidget* parent, const QString& text,
                                      FileEncoding& encoding) {
  QString missing;
  std::optional<QByteArray> bytes = TextToFileBytes(text, encoding, &missing);
  if (bytes) return bytes;
  if (!AskToSaveInUtf8(parent, missing)) return std::nullopt;
  encoding = {TextEncoding::Utf8, false};
  return TextToFileBytes(text, encoding);
}

void WriteFileBytes(const QString& path, const QByteArray& bytes) {
  const QString resolved = ResolveFilePath(path);
  QSaveFile file(resolved);
  if (!file.open(QIODevice::WriteOnly)) Fail("Cannot create file", resolved, file.errorString());
  // The bytes are written and flushed here, each step checked: a short or
  // failed write is not always reported by the commit, which would then replace
  // the old file by a truncated one.
  errno = 0;
  const bool written = file.write(bytes) == bytes.size() && file.flush();
  if (!written) {
    const int err = errno;
    const QString reason =
        err != 0 ? QString::fromLocal8Bit(std::strerror(err)) : file.errorString();
    file.cancelWriting();
    Fail("Cannot create file", resolved, reason);
  }
  if (!file.commit()) Fail("Cannot create file", resolved, file.errorString());
}

}  // namespace qv
