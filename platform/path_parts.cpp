/*
 * Both parts are cut at the last '/' by text alone, so "/data/" gives the file name "" and the
 * folder "/data".
 */
#include "platform/path_parts.h"

namespace qv {

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace qv
