// quavelor-batch run as a separate program by the tests: its exit status and
// both outputs, captured through a shell command line with no input.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compute/work_folder.h"

namespace qv::test {

inline const std::string kBatchBinary = QV_BINARY_DIR "/cli/quavelor-batch";
inline const std::string kEvalBinary = QV_BINARY_DIR "/cli/eval/quavelor-eval";

// One point record of bl, blh_e and blh_n: 52° N, 19° E, 100 m.
inline const std::string kPoint = "P 52 0 0 19 0 0 100\r\n";

// The model places outside the test's folders, which the tests run the
// command with: a model file of the user's or of an installed package must
// not take part.
inline const std::string kNoDataHome = "/nonexistent/qv-data-home";
inline const std::string kNoDataDirs = "/nonexistent/qv-data-dirs";
inline const bool kModelSearchIsolated = [] {
  unsetenv("QUAVELOR_MODEL");
  setenv("XDG_DATA_HOME", kNoDataHome.c_str(), 1);
  setenv("XDG_DATA_DIRS", kNoDataDirs.c_str(), 1);
  return true;
}();

struct Finished {
  int status;
  std::string out, err;
};

// Runs `command` (a shell command line) with no input, capturing both outputs.
inline Finished Shell(const std::string& command) {
  WorkFolder capture;
  std::string line =
      command + " </dev/null >'" + (capture / "out") + "' 2>'" + (capture / "err") + "'";
  int raw = std::system(line.c_str());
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
