// Whole text files read and written for the windows.  Files hold
// Windows-1250 (the system's own files) or UTF-8 bytes, as
// platform/text_encoding.h tells them apart, with lines ended by CR LF; a
// window holds Unicode text with lines separated by '\n'.  A path's last
// component is matched in its folder without regard to letter case, like every
// file name of the work folder: reading "Blh.grs" reads an existing "blh.grs",
// and writing it replaces that file instead of creating a second one.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/text_encoding.h"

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

// The path under which the file named by `path` is used: an existing file whose
// name differs only in letter case, otherwise `path` itself.
QString ResolveFilePath(const QString& path);

// Whether a file (anything but a folder) exists at `path`, letter case aside.
bool TextFileExists(const QString& path);

// The text of the file at `path` (see FileBytesToText), in the encoding its
// bytes have, which is put in `encoding`.  Throws Error
// `Cannot open file "<path>". <reason>` when it cannot be read.
QString ReadTextFile(const QString& path, FileEncoding* encoding = nullptr);

// Replaces the file at `path` by `bytes` in one step: they go to a temporary
// file that takes the old file's place only when everything was written, so a
// failure leaves the old file whole.  Throws Error
// `Cannot create file "<path>". <reason>` on failure.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

}  // namespace qv
