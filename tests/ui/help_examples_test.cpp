// The examples of tasks 1 to 5 in the help text: each names the model its
// numbers hold for, in the text of every model, and its result lines are the
// lines the run writes for the example's inputs with that model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../compute/recording_host.h"
#include "../compute/work_folder.h"
#include "compute/run.h"
#include "model/model_catalogue.h"
#include "model_places.h"
#include "official_help_model.h"
#include "platform/utf8.h"
#include "platform/win1250.h"
#include "ui/help_text.h"

namespace qv {
namespace {

constexpr int kExampleTasks = 5;
// The result file of each task, in the order of the tasks.
constexpr std::array<const char*, kExampleTasks> kExampleResultFiles = {"bln", "blh_n.1", "blh_e.1",
                                                                        "deltah1", "hn.wyr"};

// The lines of one task's section of the help, from its title to the next
// numbered title.
using Section = std::vector<std::string>;

// Sections of tasks 1 to 5, in order.
std::vector<Section> TaskSections(const std::vector<std::string>& lines) {
  const std::regex taskTitle(R"(^  \d+\. Zadanie (\d):)");
  const std::regex anyTitle(R"(^  \d+\. )");
  std::vector<Section> sections(kExampleTasks);
  int task = 0;
  for (const std::string& line : lines) {
    std::smatch m;
    if (std::regex_search(line, m, taskTitle)) {
      task = std::stoi(m[1]);
    } else if (std::regex_search(line, anyTitle)) {
      task = 0;
    }
    if (task >= 1 && task <= kExampleTasks) sections[task - 1].push_back(line);
  }
  return sections;
}

// The words of `section` as one text, whatever the breaks of its lines.
std::string FlowOf(const Section& section) {
  std::string text;
  for (const std::string& line : section) {
    std::istringstream words(line);
    for (std::string word; words >> word;) text += (text.empty() ? "" : " ") + word;
  }
  return text;
}

// The models an example's numbers are said to hold for ("liczby dla modelu X").
std::vector<std::string> NamedModels(const Section& section) {
  const std::regex naming(R"(liczby dla modelu ([A-Za-z0-9_-]+))");
  const std::string flow = FlowOf(section);
  std::vector<std::string> named;
  for (std::sregex_iterator it(flow.begin(), flow.end(), naming), end; it != end; ++it) {
    named.push_back((*it)[1]);
  }
  return named;
}

bool IsProse(std::string_view line) {
  return line.size() > 2 && line.starts_with("  ") && line[2] != ' ';
}

// The input files shown ("Przykład zbioru BL:"), each the indented lines
// under its caption, indentation removed.
std::map<std::string, std::string> ExampleInputs(const std::vector<Section>& sections) {
  const std::regex caption(R"(Przykład zbioru (\S+?)[ :])");
  std::map<std::string, std::string> files;
  for (const Section& section : sections) {
    for (std::size_t i = 0; i < section.size(); ++i) {
      std::smatch m;
      if (!std::regex_search(section[i], m, caption)) continue;
      std::string& file = files[m[1]];
      for (std::size_t j = i + 1; j < section.size() && section[j].starts_with("     "); ++j) {
        file += section[j].substr(5) + "\n";
      }
    }
  }
  return files;
}

// The result lines a section shows: those after its first line beginning
// "Wynik" that are neither prose nor empty, with the second part of a split
// line (" KSI =") put back after the first.
std::vector<std::string> ShownResults(const Section& section) {
  std::vector<std::string> shown;
  bool results = false;
  for (const std::string& line : section) {
    const std::size_t text = line.find_first_not_of(' ');
    if (text != std::string::npos && line.compare(text, 5, "Wynik") == 0) results = true;
    if (!results || line.empty() || IsProse(line)) continue;
    if (line.starts_with(" KSI =") && !shown.empty()) {
      shown.back() += line;
    } else {
      shown.push_back(line);
    }
  }
  return shown;
}

// A result file as UTF-8 lines without their line ends.
std::vector<std::string> ResultLines(const std::string& bytes) {
  const std::string text = IsValidUtf8(bytes) ? bytes : Win1250ToUtf8(bytes);
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

const KnownModel* KnownModelNamed(const std::string& name) {
  const KnownModel* found = nullptr;
  for (const KnownModel& model : kKnownModels) {
    if (model.name != name) continue;
    if (found != nullptr) return nullptr;  // the name alone does not tell the model
    found = &model;
  }
  return found;
}

// The result files of tasks 1 to 5 for `inputs` with the model in `modelPath`.
std::array<std::vector<std::string>, kExampleTasks> RunExamples(
    const std::map<std::string, std::string>& inputs, const std::string& modelPath, Frame frame) {
  test::WorkFolder folder;
  for (const auto& [name, text] : inputs) folder.Write(name, text);
  test::RecordingHost host;
  ModelGrid grid;
  RunRequest request;
  request.workFolder = folder.path();
  request.frame = frame;
  request.modelPath = modelPath;
  request.threads = 1;
  EXPECT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  std::array<std::vector<std::string>, kExampleTasks> results;
  for (int task = 0; task < kExampleTasks; ++task) {
    results[task] = ResultLines(folder.Read(kExampleResultFiles[task]));
  }
  return results;
}

// Every task's example names one model, the same in the text of every model
// in use, and a model the program knows by that name alone.
TEST(HelpExamples, EveryTaskNamesTheModelOfItsNumbersInTheTextOfEveryModel) {
  std::vector<HelpModel> models = {HelpModel{}};
  for (const char* file : {test::kGeoid2021, test::kGeoid2011Evrf, test::kGeoid2011Kron}) {
    models.push_back(test::OfficialHelpModel(file));
  }
  std::set<std::string> named;
  for (const HelpModel& model : models) {
    SCOPED_TRACE(model.description.name);
    const std::vector<Section> sections = TaskSections(HelpTextLines(model));
    for (int task = 1; task <= kExampleTasks; ++task) {
      SCOPED_TRACE("task " + std::to_string(task));
      ASSERT_FALSE(sections[task - 1].empty());
      const std::vector<std::string> names = NamedModels(sections[task - 1]);
      EXPECT_FALSE(names.empty()) << "the example does not say for which model its numbers hold";
      named.insert(names.begin(), names.end());
    }
  }
  ASSERT_EQ(named.size(), 1u) << "one model for every example";
  EXPECT_NE(KnownModelNamed(*named.begin()), nullptr) << *named.begin();
}

// The help describes the models the program knows and no other.
TEST(HelpExamples, NoTextSpeaksOfAModelNoListHolds) {
  std::vector<HelpModel> models = {HelpModel{}};
  for (const char* file : {test::kGeoid2021, test::kGeoid2011Evrf, test::kGeoid2011Kron}) {
    models.push_back(test::OfficialHelpModel(file));
  }
  for (const HelpModel& model : models) {
    SCOPED_TRACE(model.description.name);
    for (const std::string& line : HelpTextLines(model)) {
      for (const char* word : {"EGM96", "demonstracyjn"}) {
        EXPECT_EQ(line.find(word), std::string::npos) << line;
      }
    }
  }
}

// The inputs shown, computed with the model named, give the lines shown: each
// shown line is a line of its task's result file (of the frame PL-ETRF89 when
// it ends with it), and every line the run writes in PL-ETRF2000 for tasks 1
// to 4 is shown.  Task 1's inputs gain the points of the lines shown without
// their input (the point at the edge of the model).
TEST(HelpExamples, ResultLinesAreWhatTheNamedModelComputesForTheInputsShown) {
  const std::vector<Section> sections = TaskSections(HelpTextLines());
  const std::vector<std::string> names = NamedModels(sections[0]);
  ASSERT_FALSE(names.empty());
  const KnownModel* model = KnownModelNamed(names.front());
  ASSERT_NE(model, nullptr) << names.front();
  const std::string modelPath =
      std::string(test::kOfficialModelFolder) + "/" + std::string(model->fileName);
  ASSERT_TRUE(std::filesystem::exists(modelPath)) << modelPath;

  std::map<std::string, std::string> inputs = ExampleInputs(sections);
  for (const char* file : {"BL", "BLH_e", "BLH_n", "BLH.grs", "DELTAH.gps", "HN.rep"}) {
    ASSERT_FALSE(inputs[file].empty()) << file;
  }
  const std::regex pointOfResult(R"(^ *(\S+ +\d+ +\d+ +[\d.]+ +\d+ +\d+ +[\d.]+) )");
  for (const std::string& line : ShownResults(sections[0])) {
    std::smatch m;
    if (std::regex_search(line, m, pointOfResult)) inputs["BL"] += m[1].str() + "\n";
  }

  const auto in2000 = RunExamples(inputs, modelPath, Frame::ETRF2000);
  const auto in89 = RunExamples(inputs, modelPath, Frame::ETRF89);
  for (int task = 1; task <= kExampleTasks; ++task) {
    SCOPED_TRACE("task " + std::to_string(task));
    const std::vector<std::string> shown = ShownResults(sections[task - 1]);
    EXPECT_GE(shown.size(), 2u);
    for (const std::string& line : shown) {
      const auto& written = line.ends_with(" PL-ETRF89") ? in89[task - 1] : in2000[task - 1];
      EXPECT_NE(std::find(written.begin(), written.end(), line), written.end())
          << "shown, not written: " << line;
    }
    if (task == kExampleTasks) continue;  // the report of the adjustment is shown in part
    for (const std::string& line : in2000[task - 1]) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), line), shown.end())
          << "written, not shown: " << line;
    }
  }
}

}  // namespace
}  // namespace qv
