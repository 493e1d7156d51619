// Whole text files read and written for the windows.  A path's last component
// is matched in its folder without regard to letter case, like every file name
// of the work folder: reading "Blh.grs" reads an existing "blh.grs", and
// writing it replaces that file instead of creating a second one.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/text_encoding.h"

class QWidget;

namespace qv {

// The path under which the file named by `path` is used: an existing file whose
// name differs only in letter case, otherwise `path` itself.
QString ResolveFilePath(const QString& path);

// Whether a file (anything but a folder) exists at `path`, letter case aside.
bool TextFileExists(const QString& path);

// The text of the file at `path` (see FileBytesToText), in the encoding its
// bytes have, which is put in `encoding`.  Throws Error
// `Cannot open file "<path>". <reason>` when it cannot be read.
QString ReadTextFile(const QString& path, FileEncoding* encoding = nullptr);

// Replaces the file at `path` by `text` (see TextToFileBytes) in one step: the
// new content goes to a temporary file that takes the old file's place only
// when everything was written, so a failure leaves the old file whole.  Throws
// Error `Cannot create file "<path>". <reason>` on failure.
void WriteTextFile(const QString& path, const QString& text);
// The same for bytes made already.
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The bytes of `text` to be saved in `encoding` (see TextToFileBytes).  When
// Windows-1250 cannot hold one of its characters, the user is asked first
// whether to save the file in UTF-8: yes makes `encoding` UTF-8 and gives its
// bytes, no gives no value, and the user goes back to the text.
std::optional<QByteArray> BytesToSave(QWidget* parent, const QString& text, FileEncoding& encoding);

}  // namespace qv
