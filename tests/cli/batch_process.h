// quavelor-batch run as a separate program by the tests (through
// common/program_run.h), with the model search kept away from the user's
// and the system's folders, and the point record the tests write.
#pragma once

#include <cstdlib>
#include <string>

#include "common/program_run.h"

namespace qv::test {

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

}  // namespace qv::test
