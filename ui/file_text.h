// The text of a text file as the windows show it.  Files hold Windows-1250
// (the system's own files) or UTF-8 bytes, as platform/text_encoding.h tells
// them apart, with lines ended by CR LF; a window holds Unicode text with lines
// separated by '\n'.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/text_encoding.h"

class QTextDocument;

namespace qv {

// File bytes in `encoding` to window text, without the byte-order mark.  A
// line ends at CR LF, at LF or at a lone CR; the break that ends the last line
// adds no empty line after it.  Nothing is lost: the bytes Windows-1250 leaves
// undefined become private-use characters that are written back as they were.
QString FileBytesToText(const QByteArray& bytes, FileEncoding encoding);
// The same in the encoding that the bytes have by DetectEncoding.
QString FileBytesToText(const QByteArray& bytes);

// Window text to file bytes in `encoding` (the byte-order mark first when it
// has one): every line, the last one included, ends with CR LF; an empty text
// gives an empty file (no mark either).  No value when Windows-1250 cannot hold
// a character of the text; the first such character is then put in
// `unrepresentable`.  Nothing is replaced.
std::optional<QByteArray> TextToFileBytes(const QString& text, FileEncoding encoding,
                                          QString* unrepresentable = nullptr);

// The text of an editor's document, every character as it stands: lines
// separated by '\n', and non-breaking spaces kept (the document's own plain
// text turns them into blanks, which would change the file on saving).
QString DocumentText(const QTextDocument& document);

// Window text to Windows-1250 file bytes, CR LF as above; a character that
// Windows-1250 cannot hold becomes '?'.
QByteArray TextToFileBytes(const QString& text);

}  // namespace qv
