// The command line of quavelor-batch:
//   quavelor-batch --frame 89|2000 [--tasks 12345] [--model FILE | --model-name KEY]
//     [--threads N] [FOLDER]
//   quavelor-batch --help | -h | --version
// and its --help text.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "cli/common/model_option.h"
#include "compute/run.h"
#include "frames/frame.h"

namespace qv {

struct BatchOptions {
  bool help = false;
  bool version = false;
  Frame frame = Frame::ETRF2000;  // --frame, which must be given
  TaskSet taskEnabled = kEveryTask;
  ModelOptions model;        // --model FILE or --model-name KEY
  int threads = 0;           // --threads; 0: one per core
  std::string folder = ".";  // as given
  // --report: the PDF report of the job written after the run, by the
  // program quavelor-report; empty without it.
  std::string report;
};

// Reads the arguments after the program name.  Throws Error with a message in
// plain words (UTF-8) for a wrong command line.
BatchOptions ParseBatchOptions(const std::vector<std::string>& args);

// The text of --help, UTF-8, ending with a line break.
const char* BatchHelpText();

}  // namespace qv
