/*
 * Converts between file bytes and window text, and reads and writes whole files. The platform's
 * functions do the encoding work on UTF-8, while the line endings are handled here. Reading
 * resolves the path's letter case, reads all the bytes, detects their encoding and converts them.
 * Writing goes through QSaveFile, so the old file is replaced only after a checked write, flush
 * and commit. Each failure throws Error carrying the message and the resolved path.
 */
#include "ui/text_file.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/error.h"
#include "platform/folder_names.h"

namespace qv {
namespace {

// The message has the form: what, a blank, the path in quotes, a full stop, a blank and then the
// reason.
[[noreturn]] void Fail(const char* what, const QString& path, const QString& reason) {
  QString message = QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), path, reason);
  throw Error(message.toStdString(), path.toStdString());
}

QString WindowLines(QString text) {
  // CR LF is replaced first, so that its CR does not become a second break when lone CRs turn into
  // LF; "a\r\nb\r" gives "a\nb\n", and the chop then gives "a\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Only one final break is dropped, so "a\n\n" keeps one empty last line as "a\n".
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

// The window's lines as the UTF-8 text of a file: CR LF after every line.
QByteArray FileLinesUtf8(const QString& text) {
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // The last line also gets its CR LF, matching the one final break WindowLines drops, so "a\nb"
  // is written as "a\r\nb\r\n" and reads back as "a\nb".
  lines += QStringLiteral("\r\n");
  return lines.toUtf8();
}

}  // namespace

QString FileBytesToText(const QByteArray& bytes, FileEncoding encoding) {
  const std::string utf8 =
      DecodeFileText(std::string_view(bytes.constData(), bytes.size()), encoding);
  return WindowLines(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

QString FileBytesToText(const QByteArray& bytes) {
  return FileBytesToText(bytes, DetectEncoding(std::string_view(bytes.constData(), bytes.size())));
}

std::optional<QByteArray> TextToFileBytes(const QString& text, FileEncoding encoding,
                                          QString* unrepresentable) {
  // Handled before conversion, since FileLinesUtf8 would otherwise turn an empty text into one CR
  // LF line.
  if (text.isEmpty()) return QByteArray();
  const QByteArray utf8 = FileLinesUtf8(text);
  std::string missing;
  const std::optional<std::string> bytes =
      EncodeFileText(std::string_view(utf8.constData(), utf8.size()), encoding, &missing);
  if (!bytes) {
    if (unrepresentable) *unrepresentable = QString::fromStdString(missing);
    return std::nullopt;
  }
  return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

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
  // readAll reports no failure by itself, so the file's error state is checked after it.
  if (file.error() != QFileDevice::NoError) Fail("Cannot open file", resolved, file.errorString());
  const FileEncoding found = DetectEncoding(std::string_view(bytes.constData(), bytes.size()));
  if (encoding) *encoding = found;
  return FileBytesToText(bytes, found);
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
    // errno was cleared before the write so that an old value is not reported, and it is saved at
    // once, before cancelWriting or the message could change it.
    const int err = errno;
    const QString reason =
        err != 0 ? QString::fromLocal8Bit(std::strerror(err)) : file.errorString();
    // Discards the temporary file so that the old file stays as it was.
    file.cancelWriting();
    Fail("Cannot create file", resolved, reason);
  }
  if (!file.commit()) Fail("Cannot create file", resolved, file.errorString());
}

}  // namespace qv
