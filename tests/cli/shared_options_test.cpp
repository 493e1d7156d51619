// The options both commands have are read by one rule and refused in the
// same words: the same --frame spellings are taken by quavelor-batch and
// quavelor-eval, in both forms of the option, and any other is a wrong
// command line (status 2); an option unknown, given twice or without its
// value, and a wrong --model or --model-name, are told alike by each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_process.h"

namespace qv::test {
namespace {

struct Command {
  std::string name, binary;
};
const std::vector<Command> kCommands = {{"quavelor-batch", kBatchBinary},
                                        {"quavelor-eval", kEvalBinary}};

// What a command writes on standard error for a wrong command line.
std::string UsageLines(const std::string& program, const std::string& message) {
  return program + ": " + message + "\n" + program + ": opis wywołania: " + program + " --help\n";
}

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
  for (const Command& command : kCommands) {
    for (const Spelling& s : spellings) {
      // --help: the line is read whole, and nothing is computed.
      for (const std::string& option : {"--frame '" + s.value + "'", "'--frame=" + s.value + "'"}) {
        const ProgramRun f = RunShell(command.binary + " " + option + " --help");
        const std::string what = command.name + " " + option;
        if (s.taken) {
          EXPECT_EQ(f.status, 0) << what << "\n" << f.err;
          EXPECT_EQ(f.err, "") << what;
          continue;
        }
        EXPECT_EQ(f.status, 2) << what;
        EXPECT_EQ(f.out, "") << what;
        EXPECT_EQ(f.err, UsageLines(command.name,
                                    "--frame przyjmuje 89 albo 2000, nie \"" + s.value + "\""))
            << what;
      }
    }
  }
}

TEST(SharedOptions, WrongUsesAreToldAlikeByBothCommands) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"--bogus", "nieznana opcja: --bogus"},
      {"--bogus=1", "nieznana opcja: --bogus=1"},
      {"--help=1", "nieznana opcja: --help=1"},
      {"-x=1", "nieznana opcja: -x=1"},
      {"--frame 89 --frame 89", "opcja --frame podana więcej niż raz"},
      {"--frame=89 --frame 2000", "opcja --frame podana więcej niż raz"},
      {"--model-name=5021rm --model-name 5021rm", "opcja --model-name podana więcej niż raz"},
      {"--frame", "po --frame brakuje wartości"},
      {"--frame 89 --model", "po --model brakuje wartości"},
      {"--model ''", "--model wymaga nazwy pliku"},
      {"--model=", "--model wymaga nazwy pliku"},
      {"--model a.bin --model-name 5021rm", "--model i --model-name wykluczają się"},
      {"--model-name=5021rm --model=a.bin", "--model i --model-name wykluczają się"},
  };
  for (const Command& command : kCommands) {
    for (const Case& c : cases) {
      const ProgramRun f = RunShell(command.binary + " " + c.arguments);
      const std::string what = command.name + " " + c.arguments;
      EXPECT_EQ(f.status, 2) << what;
      EXPECT_EQ(f.out, "") << what;
      EXPECT_EQ(f.err, UsageLines(command.name, c.message)) << what;
    }
    // An unknown key names the keys there are, between these words.
    const ProgramRun f = RunShell(command.binary + " --model-name xyz");
    EXPECT_EQ(f.status, 2);
    const std::vector<std::string> lines = SplitLines(f.err);
    ASSERT_EQ(lines.size(), 2u) << f.err;
    EXPECT_TRUE(
        lines[0].starts_with(command.name + ": --model-name przyjmuje jedną z nazw: 5021rm"))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with("; nie \"xyz\"")) << lines[0];
  }
  // quavelor-eval's options without a value refuse one joined to them.
  for (const std::string option : {"--lonlat", "--name", "--header"}) {
    const ProgramRun f = RunShell(kEvalBinary + " " + option + "=1");
    EXPECT_EQ(f.status, 2) << option;
    EXPECT_EQ(f.err, UsageLines("quavelor-eval", "opcja " + option + " nie przyjmuje wartości"));
  }
}

// --help, -h and --version are the same options in both commands: each
// answers without doing its work (quavelor-batch without its --frame), and
// both give one version.
TEST(SharedOptions, HelpAndVersionAlikeInBothCommands) {
  std::vector<std::string> versions;
  for (const Command& command : kCommands) {
    const ProgramRun help = RunShell(command.binary + " --help");
    EXPECT_EQ(help.status, 0) << command.name;
    EXPECT_TRUE(help.out.starts_with("Użycie: " + command.name)) << help.out.substr(0, 80);
    EXPECT_NE(help.out.find("--help, -h"), std::string::npos) << command.name;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << command.name;
    for (const std::string& arguments : {std::string("-h"), std::string("--frame 89 -h")}) {
      const ProgramRun f = RunShell(command.binary + " " + arguments);
      EXPECT_EQ(f.status, 0) << command.name << " " << arguments << "\n" << f.err;
      EXPECT_EQ(f.out, help.out) << command.name << " " << arguments;
    }
    for (const std::string& arguments :
         {std::string("--version"), std::string("--version --frame 2000")}) {
      const ProgramRun f = RunShell(command.binary + " " + arguments);
      EXPECT_EQ(f.status, 0) << command.name << " " << arguments << "\n" << f.err;
      EXPECT_EQ(f.err, "") << command.name << " " << arguments;
      const std::vector<std::string> lines = SplitLines(f.out);
      ASSERT_EQ(lines.size(), 1u) << f.out;
      const std::string prefix = command.name + " ", suffix = " (Quavelor_5021RM)";
      EXPECT_TRUE(lines[0].starts_with(prefix) && lines[0].ends_with(suffix)) << lines[0];
      versions.push_back(lines[0].substr(prefix.size()));
    }
    // Wrong options are still refused.
    EXPECT_EQ(RunShell(command.binary + " --version --bogus").status, 2) << command.name;
    EXPECT_EQ(RunShell(command.binary + " --version=1").status, 2) << command.name;
  }
  ASSERT_EQ(versions.size(), 4u);
  EXPECT_EQ(versions.front(), versions.back());
  // After "--" quavelor-batch takes -h for a folder.
  const ProgramRun folder = RunShell(kBatchBinary + " --frame 89 -- -h");
  EXPECT_EQ(folder.status, 2);
  EXPECT_EQ(folder.err, "quavelor-batch: to nie jest folder: -h\n");
}

}  // namespace
}  // namespace qv::test
