// One of our programs run by the tests as a separate process through a shell
// command line: its exit status and both outputs, captured into files of a
// temporary folder, with a given standard input or none.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "compute/work_folder.h"

namespace qv::test {

inline const std::string kBatchBinary = QV_BINARY_DIR "/cli/quavelor-batch";
inline const std::string kEvalBinary = QV_BINARY_DIR "/cli/eval/quavelor-eval";

// How a program ended: its exit status (-1 when it did not exit by itself)
// and the whole of its standard output and standard error.
struct ProgramRun {
  int status;
  std::string out, err;
};

// Runs `command` (a shell command line) with `input` on its standard input,
// or with /dev/null when there is none, capturing both outputs.
inline ProgramRun RunShell(const std::string& command,
                           const std::optional<std::string>& input = std::nullopt) {
  WorkFolder capture;
  std::string inputPath = "/dev/null";
  if (input) {
    capture.Write("in", *input);
    inputPath = "'" + (capture / "in") + "'";
  }
  const std::string line =
      command + " <" + inputPath + " >'" + (capture / "out") + "' 2>'" + (capture / "err") + "'";
  const int raw = std::system(line.c_str());
  EXPECT_TRUE(WIFEXITED(raw)) << line;
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, capture.Read("out"), capture.Read("err")};
}

// The lines of `text`, split at LF; a last line without LF counts too.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace qv::test
