// Both commands read --frame by one rule: the same spellings are taken by
// quavelor-batch and quavelor-eval, in both forms of the option, and any other
// is a wrong command line (status 2) told in the same words by each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_process.h"

namespace qv::test {
namespace {

const std::string kEvalBinary = QV_BINARY_DIR "/cli/eval/quavelor-eval";

struct Spelling {
  std::string value;
  bool taken;
};

TEST(FrameSpelling, BothCommandsTakeTheSameValues) {
  const std::vector<Spelling> spellings = {
      {"89", true},           {"2000", true},   {"90", false},        {"2001", false},
      {"089", false},         {"02000", false}, {"+89", false},       {" 89", false},
      {"2000 ", false},       {"", false},      {"PL-ETRF89", false}, {"ETRF2000", false},
      {"pl-etrf2000", false}, {"2e3", false},   {"89.0", false},
  };
  struct Command {
    std::string name, binary;
  };
  const std::vector<Command> commands = {{"quavelor-batch", kBatchBinary},
                                         {"quavelor-eval", kEvalBinary}};
  for (const Command& command : commands) {
    for (const Spelling& s : spellings) {
      // --help: the line is read whole, and nothing is computed.
      for (const std::string& option : {"--frame '" + s.value + "'", "'--frame=" + s.value + "'"}) {
        const Finished f = Shell(command.binary + " " + option + " --help");
        const std::string what = command.name + " " + option;
        if (s.taken) {
          EXPECT_EQ(f.status, 0) << what << "\n" << f.err;
          EXPECT_EQ(f.err, "") << what;
          continue;
        }
        EXPECT_EQ(f.status, 2) << what;
        EXPECT_EQ(f.out, "") << what;
        EXPECT_EQ(f.err, command.name + ": --frame przyjmuje 89 albo 2000, nie \"" + s.value +
                             "\"\n" + command.name + ": opis wywołania: " + command.name +
                             " --help\n")
            << what;
      }
    }
  }
}

}  // namespace
}  // namespace qv::test
