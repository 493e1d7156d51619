// The files quavelor-eval is given, handled so that none is destroyed:
//   - "-" names standard input or standard output wherever a file is named;
//   - the output of the lines is refused before anything is written when it
//     is the input itself (the same device and inode, whatever links or
//     names lead to it);
//   - the output of the lines and the GeoTIFF grid go to a regular file, or
//     to a new name, as a PendingFile (pending_file.h): a new file made
//     whole under a temporary name in the same folder, which replaces the
//     old one only when written and synced, with its owner, group and mode;
//     through a symbolic link the file it points to is replaced, not the
//     link.  To a device, a FIFO, a socket or "-" the bytes are streamed.
//     A failed or interrupted write removes the temporary file and leaves
//     the old one (a file-size limit counts as a write error, not as the end
//     of the program).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace qv {

class PendingFile;

inline bool IsStandardStream(std::string_view name) {
  return name == "-";
}

// The input and output of the lines: file descriptors and names for
// messages.  Closes what it opened.
class LineStreams {
 public:
  // Opens `inputName` (empty or "-": standard input) and `outputName` (empty
  // or "-": standard output; a regular file or a new name as a PendingFile,
  // which CloseOutput() puts in place).  Throws Error when a file cannot be
  // opened or made; sets `sameFile` (and opens nothing for writing) when the
  // output is the input.
  LineStreams(const std::string& inputName, const std::string& outputName, bool& sameFile);
  ~LineStreams();
  LineStreams(const LineStreams&) = delete;
  LineStreams& operator=(const LineStreams&) = delete;

  int In() const { return in_; }
  int Out() const { return out_; }
  const std::string& InName() const { return inName_; }
  const std::string& OutName() const { return outName_; }

  // Closes the output file, reporting a failure of the close (a full disk
  // on a network file system shows there), and puts a pending file in
  // place.  Throws Error; a pending file is then removed when the streams
  // go.
  void CloseOutput();

 private:
  int in_ = -1, out_ = -1;
  bool ownIn_ = false, ownOut_ = false;
  std::string inName_, outName_;
  std::unique_ptr<PendingFile> pending_;  // the output, when a regular file
};

// Whether the file `name` (following links) is the file `other` names.
// False when either does not exist.
bool SameFile(const std::string& name, const std::string& other);

// Makes a process-wide file-size limit (SIGXFSZ) a write error (EFBIG).
void TreatFileSizeLimitAsWriteError();

// Writes `bytes` to `target` as described above.  Throws Error (naming the
// target and the reason) when they cannot be written; nothing is then left
// under a temporary name, and a regular file under the target's name is
// unchanged.
void DeliverFile(const std::string& target, std::string_view bytes);

// The file a name leads to through symbolic links (relative links from the
// link's folder): the name itself when it is no link; the last name of the
// chain when it ends nowhere.  Throws Error for a loop of links.
std::string FinalPath(const std::string& name);

}  // namespace qv
