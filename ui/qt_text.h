// Small conversions between the program's own text and the toolkit's
// strings, once for every window: UTF-8 text of the computation (names,
// messages, paths) as a QString, and the parts of a path as the windows name
// them.  Plain text work on the path as given; nothing is looked up on disk.
#pragma once

#include <QString>
#include <string>

namespace qv {

// UTF-8 text of the computation as a toolkit string.
QString Utf8(const std::string& text);

// "model.tif" of "/data/model.tif"; the path itself when it has no '/' (as
// FileNameOf of platform/path_parts.h).
QString FileNamePart(const QString& path);

// "/data/" of "/data/model.tif": the folder with its trailing '/', ready for
// a file name to follow; nothing for a path without '/'.  Unlike FolderOf of
// platform/path_parts.h, which names the folder itself ("/data", or "."), this
// is the text before the name, so that the folder part and the name together
// give the path back.
QString FolderPart(const QString& path);

}  // namespace qv
