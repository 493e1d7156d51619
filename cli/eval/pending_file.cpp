#include "cli/eval/pending_file.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "platform/error.h"
#include "platform/path_parts.h"
#include "platform/write_all.h"

namespace qv {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the process's umask
// The permission bits of a mode, with set-user-ID, set-group-ID and sticky.
constexpr mode_t kModeBits = 07777;
constexpr const char* kTemporarySuffix = ".XXXXXX";

// The temporary file of the pending file, for the signal handlers: a fixed
// buffer, since a handler may only call async-signal-safe functions.
char gPendingPath[PATH_MAX + 16];
volatile sig_atomic_t gPending = 0;

void RemovePendingAndEnd(int signal) {
  if (gPending) unlink(gPendingPath);
  // The default action of the signal ends the program as it would have.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// The folder of `path` as a full path, for messages.
std::string FullFolderOf(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  const fs::path full = fs::absolute(folder, error);
  std::string text = (error ? folder : full.lexically_normal()).string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// "nobody:nogroup", or the numbers where the names are unknown.
std::string OwnerText(uid_t uid, gid_t gid) {
  const passwd* user = getpwuid(uid);
  const group* group = getgrgid(gid);
  return (user ? std::string(user->pw_name) : std::to_string(uid)) + ":" +
         (group ? std::string(group->gr_name) : std::to_string(gid));
}

}  // namespace

PendingFile::PendingFile(const std::string& target) : target_(target) {
  std::string pattern = target + kTemporarySuffix;
  if (pattern.size() >= sizeof gPendingPath) throw Error("nazwa pliku za długa", target);
  // A file the user may not write stays as it is, as an open for writing
  // would have left it.
  struct stat old {};
  if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    throw SystemError(target, errno);
  }
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    // The file is made new in its folder: the folder is what refuses.
    throw Error(std::string(std::strerror(errno)) + " (folder, w którym ma powstać nowy plik " +
                    FileNameOf(target) + ")",
                FullFolderOf(target));
  }
  path_ = pattern;
  std::memcpy(gPendingPath, path_.c_str(), path_.size() + 1);
  gPending = 1;
  struct sigaction remove {};
  remove.sa_handler = RemovePendingAndEnd;
  sigemptyset(&remove.sa_mask);
  for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
    sigaction(kEndingSignals[k], &remove, &previous_[k]);
  }
  try {
    KeepOwnerAndMode();
  } catch (...) {
    Discard();
    throw;
  }
}

PendingFile::~PendingFile() {
  Discard();
}

void PendingFile::KeepOwnerAndMode() {
  struct stat old {};
  if (stat(target_.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
    // mkstemp makes the file for its owner alone; a new file takes the
    // usual permissions less the process's umask.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd_, kNewFileMode & ~mask) != 0) throw SystemError(target_, errno);
    return;
  }
  // The owner first: a change of owner clears the set-ID bits.
  if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
    const int err = errno;
    throw Error("nowy plik nie może mieć właściciela i grupy zastępowanego (" +
                    OwnerText(old.st_uid, old.st_gid) + "): " + std::strerror(err) +
                    "; plik pozostał bez zmian",
                target_);
  }
  if (fchmod(fd_, old.st_mode & kModeBits) != 0) throw SystemError(target_, errno);
}

void PendingFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!kept_ && !path_.empty()) unlink(path_.c_str());
  if (gPending) {
    gPending = 0;
    for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
      sigaction(kEndingSignals[k], &previous_[k], nullptr);
    }
  }
}

void PendingFile::Write(std::string_view bytes) {
  if (const int err = WriteAll(fd_, bytes); err != 0) throw SystemError(target_, err);
}

void PendingFile::Complete() {
  if (fsync(fd_) != 0) throw SystemError(target_, errno);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) throw SystemError(target_, errno);
  if (rename(path_.c_str(), target_.c_str()) != 0) throw SystemError(target_, errno);
  kept_ = true;
}

}  // namespace qv
