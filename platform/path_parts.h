// The parts of a path as the program names files to the user: the file name
// after the last '/', and the folder before it.  Plain text work on the
// path as given; nothing is looked up on disk.
#pragma once

#include <string>

namespace qv {

// "model.tif" of "/data/model.tif"; the path itself when it has no '/'.
std::string FileNameOf(const std::string& path);

// "/data" of "/data/model.tif", "/" of "/model.tif", "." of "model.tif".
std::string FolderOf(const std::string& path);

}  // namespace qv
