/*
 * Finds the running program through the /proc/self/exe link and tests a folder for write access.
 */
#include "platform/program_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/error.h"
#include "platform/path_parts.h"

namespace qv {

std::string ProgramFolder() {
  const char* self = "/proc/self/exe";
  std::vector<char> buffer(4096);
  for (;;) {
    // readlink neither terminates nor reports truncation, so a result that fills the buffer may be
    // cut and is read again with twice the room.
    ssize_t n = readlink(self, buffer.data(), buffer.size());
    if (n < 0) throw SystemError(self, errno);
    if (static_cast<size_t>(n) < buffer.size()) return FolderOf(std::string(buffer.data(), n));
    buffer.resize(buffer.size() * 2);
  }
}

bool IsWritableFolder(const std::string& folder) {
  struct stat st;
  // Creating a file needs both write and search permission on the folder, hence W_OK with X_OK.
  return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
         access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace qv
