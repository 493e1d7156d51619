// A regular file written whole before anyone sees it: the bytes go to a
// temporary file in the target's folder, which is synced and renamed over
// the target only once complete, so that the target holds either all of
// its old bytes or all of the new ones.  The target is thus replaced by a
// new file: its other hard links keep the old bytes.  The new file takes the
// owner, group and mode (permission bits) of the file it replaces, or, for a
// new name, the usual mode less the process's umask; a file the user may not
// write is not replaced, nor one whose owner and group the new file cannot
// be given.  The temporary file is removed when the writing fails, when the
// object goes before Complete(), and when a signal that ends the program
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT) arrives meanwhile.  One pending file at
// a time.
#pragma once

#include <signal.h>

#include <iterator>
#include <string>
#include <string_view>

namespace qv {

class PendingFile {
 public:
  // Makes the temporary file for `target` (the file itself, symbolic links
  // already followed).  Throws Error: naming the folder when no file can be
  // made in it, or the target when it may not be replaced as said above.
  explicit PendingFile(const std::string& target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // The temporary file, open for writing, until Complete().
  int Fd() const { return fd_; }
  // Appends `bytes`; throws Error naming the target when they cannot be
  // written.
  void Write(std::string_view bytes);
  // Syncs and closes the file, then renames it over the target.  Throws
  // Error naming the target; the target is then unchanged.
  void Complete();

 private:
  // Gives the new file the owner, group and mode of the file replaced.
  void KeepOwnerAndMode();
  // Closes and removes the temporary file, and gives the signals back their
  // handlers.
  void Discard();

  static constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

  std::string target_, path_;
  int fd_ = -1;
  bool kept_ = false;
  struct sigaction previous_[std::size(kEndingSignals)]{};
};

}  // namespace qv
