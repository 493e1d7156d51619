#include "cli/eval/file_safety.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/error.h"
#include "platform/write_all.h"

namespace qv {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the process's umask
// Links followed before a chain counts as a loop (the kernel's own limit).
constexpr int kMostLinks = 40;

const char* const kStandardInputName = "standardowe wejście";
const char* const kStandardOutputName = "standardowe wyjście";

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The temporary file of the delivery in progress, for the signal handlers:
// a fixed buffer, since a handler may only call async-signal-safe functions.
char gPendingPath[PATH_MAX + 16];
volatile sig_atomic_t gPending = 0;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void RemovePendingAndEnd(int signal) {
  if (gPending) unlink(gPendingPath);
  // The default action of the signal ends the program as it would have.
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// A temporary file beside the target, removed unless renamed over it; the
// signals that end the program remove it too.
class PendingFile {
 public:
  explicit PendingFile(const std::string& target) : target_(target) {
    std::string pattern = target + ".XXXXXX";
    if (pattern.size() >= sizeof gPendingPath) throw Error("nazwa pliku za długa", target);
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) throw SystemError(target, errno);
    path_ = pattern;
    std::memcpy(gPendingPath, path_.c_str(), path_.size() + 1);
    gPending = 1;
    struct sigaction remove {};
    remove.sa_handler = RemovePendingAndEnd;
    sigemptyset(&remove.sa_mask);
    for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
      sigaction(kEndingSignals[k], &remove, &previous_[k]);
    }
    // mkstemp creates the file for its owner alone; a new file takes the
    // usual permissions less the process's umask.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, kNewFileMode & ~mask);
  }
  ~PendingFile() {
    if (fd_ >= 0) close(fd_);
    if (!kept_) unlink(path_.c_str());
    gPending = 0;
    for (size_t k = 0; k < std::size(kEndingSignals); ++k) {
      sigaction(kEndingSignals[k], &previous_[k], nullptr);
    }
  }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Writes, syncs and closes the file, then renames it over the target.
  void Complete(std::string_view bytes) {
    if (const int err = WriteAll(fd_, bytes); err != 0) throw SystemError(target_, err);
    if (fsync(fd_) != 0) throw SystemError(target_, errno);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) throw SystemError(target_, errno);
    if (rename(path_.c_str(), target_.c_str()) != 0) throw SystemError(target_, errno);
    kept_ = true;
  }

 private:
  std::string target_, path_;
  int fd_ = -1;
  bool kept_ = false;
  struct sigaction previous_[std::size(kEndingSignals)]{};
};

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

LineStreams::LineStreams(const std::string& inputName, const std::string& outputName,
                         bool& sameFile) {
  sameFile = false;
  if (inputName.empty() || IsStandardStream(inputName)) {
    in_ = STDIN_FILENO;
    inName_ = kStandardInputName;
  } else {
    in_ = open(inputName.c_str(), O_RDONLY | O_CLOEXEC);
    if (in_ < 0) throw SystemError(inputName, errno);
    ownIn_ = true;
    inName_ = inputName;
  }
  struct stat input {};
  const bool inputIsFile = fstat(in_, &input) == 0 && S_ISREG(input.st_mode);

  if (outputName.empty() || IsStandardStream(outputName)) {
    out_ = STDOUT_FILENO;
    outName_ = kStandardOutputName;
    struct stat output {};
    // A shell's ">>" onto the input file would make the input grow forever.
    sameFile = inputIsFile && fstat(out_, &output) == 0 && SameInode(input, output);
    return;
  }
  // Opened without truncating, so that the file can be compared with the
  // input first: the open itself resolves every link and name.
  const int fd = open(outputName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, kNewFileMode);
  if (fd < 0) throw SystemError(outputName, errno);
  struct stat output {};
  if (fstat(fd, &output) != 0) {
    const int err = errno;
    close(fd);
    throw SystemError(outputName, err);
  }
  if (inputIsFile && SameInode(input, output)) {
    close(fd);
    sameFile = true;
    return;
  }
  if (S_ISREG(output.st_mode) && ftruncate(fd, 0) != 0) {
    const int err = errno;
    close(fd);
    throw SystemError(outputName, err);
  }
  out_ = fd;
  ownOut_ = true;
  outName_ = outputName;
}

LineStreams::~LineStreams() {
  if (ownIn_) close(in_);
  if (ownOut_ && out_ >= 0) close(out_);
}

void LineStreams::CloseOutput() {
  if (!ownOut_ || out_ < 0) return;
  const int fd = out_;
  out_ = -1;
  if (close(fd) != 0) throw SystemError(outName_, errno);
}

bool SameFile(const std::string& name, const std::string& other) {
  struct stat a {
  }, b{};
  return stat(name.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && SameInode(a, b);
}

void TreatFileSizeLimitAsWriteError() {
  signal(SIGXFSZ, SIG_IGN);
}

std::string FinalPath(const std::string& name) {
  std::string path = name;
  for (int k = 0; k < kMostLinks; ++k) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n < 0) throw SystemError(path, errno);
    target.resize(static_cast<size_t>(n));
    path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
  }
  throw SystemError(name, ELOOP);
}

void DeliverFile(const std::string& target, std::string_view bytes) {
  if (IsStandardStream(target)) {
    if (const int err = WriteAll(STDOUT_FILENO, bytes); err != 0) {
      throw SystemError(kStandardOutputName, err);
    }
    return;
  }
  const std::string path = FinalPath(target);
  struct stat file {};
  const bool exists = stat(path.c_str(), &file) == 0;
  if (exists && S_ISDIR(file.st_mode)) throw SystemError(target, EISDIR);
  if (!exists || S_ISREG(file.st_mode)) {
    PendingFile pending(path);
    pending.Complete(bytes);
    return;
  }
  // A device, a FIFO or a socket: the finished bytes, streamed.
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw SystemError(target, errno);
  const int err = WriteAll(fd, bytes);
  if (close(fd) != 0 && err == 0) throw SystemError(target, errno);
  if (err != 0) throw SystemError(target, err);
}

}  // namespace qv
