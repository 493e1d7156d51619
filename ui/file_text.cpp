/*
 * Converts between file bytes and window text. Decoding goes through the platform decoder to UTF-8
 * and then to a QString whose line breaks become '\n'. Encoding adds CR LF to every line and hands
 * the UTF-8 bytes to the platform encoder.
 */
#include "ui/file_text.h"

#include <QTextDocument>
#include <string>

#include "platform/win1250.h"

namespace qv {
namespace {

QString WindowLines(QString text) {
  // CR LF is replaced first, so each pair becomes one '\n' before lone CRs are turned; e.g.
  // "a\r\nb\r" gives "a\nb\n", and the chop then leaves "a\nb".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Only one trailing break is dropped, so "a\n\n" becomes "a\n" and keeps its empty last line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

// The window's lines as the UTF-8 text of a file: CR LF after every line.
QByteArray FileLinesUtf8(const QString& text) {
  QString lines = text;
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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
  // Returns before CR LF is added, so an empty text gives zero bytes.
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

QString DocumentText(const QTextDocument& document) {
  QString text = document.toRawText();
  // toRawText keeps U+2029 between blocks; it is turned into '\n' to match the window's line
  // separator.
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

QByteArray TextToFileBytes(const QString& text) {
  if (text.isEmpty()) return {};
  const QByteArray utf8 = FileLinesUtf8(text);
  std::string bytes = Utf8ToWin1250(std::string_view(utf8.constData(), utf8.size()));
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace qv
