#include "cli/eval/file_safety.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "cli/eval/pending_file.h"
#include "platform/error.h"
#include "platform/path_parts.h"
#include "platform/write_all.h"

namespace qv {
namespace {

// Links followed before a chain counts as a loop (the kernel's own limit).
constexpr int kMostLinks = 40;

const char* const kStandardInputName = "standardowe wejście";
const char* const kStandardOutputName = "standardowe wyjście";

bool SameInode(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens `name`, which is no regular file (`file`), to stream bytes to it;
// a folder is refused.
int OpenStream(const std::string& name, const struct stat& file) {
  if (S_ISDIR(file.st_mode)) throw SystemError(name, EISDIR);
  const int fd = open(name.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) throw SystemError(name, errno);
  return fd;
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
  struct stat output {};
  if (stat(outputName.c_str(), &output) == 0) {
    // Whatever links or names lead to it, the input is not written over.
    if (inputIsFile && SameInode(input, output)) {
      sameFile = true;
      return;
    }
    if (!S_ISREG(output.st_mode)) {
      out_ = OpenStream(outputName, output);
      ownOut_ = true;
      outName_ = outputName;
      return;
    }
  }
  // A regular file is made whole under a temporary name and takes the
  // output's name at the end, so that a failure leaves the old file.
  pending_ = std::make_unique<PendingFile>(FinalPath(outputName));
  out_ = pending_->Fd();
  outName_ = outputName;
}

LineStreams::~LineStreams() {
  if (ownIn_) close(in_);
  if (ownOut_ && out_ >= 0) close(out_);
}

void LineStreams::CloseOutput() {
  if (pending_) {
    out_ = -1;
    pending_->Complete();
    return;
  }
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
  struct stat file {};
  if (stat(target.c_str(), &file) == 0 && !S_ISREG(file.st_mode)) {
    // A device, a FIFO or a socket: the finished bytes, streamed.
    const int fd = OpenStream(target, file);
    const int err = WriteAll(fd, bytes);
    if (close(fd) != 0 && err == 0) throw SystemError(target, errno);
    if (err != 0) throw SystemError(target, err);
    return;
  }
  PendingFile pending(FinalPath(target));
  pending.Write(bytes);
  pending.Complete();
}

}  // namespace qv
