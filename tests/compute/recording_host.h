// A RunHost for tests: records every call in order, as text, so that a test can
// compare the whole sequence of what the run asked of the user interface.
#pragma once

#include <string>
#include <vector>

#include "compute/run.h"

namespace qv::test {

class RecordingHost : public RunHost {
 public:
  void AdvanceGauge() override { ++gaugeSteps; }
  void HideDialog() override { calls.push_back("hide"); }
  void MarkFilePresent(DataFileId file) override {
    calls.push_back("mark " + std::to_string(static_cast<int>(file)));
  }
  void ShowMessage(const std::string& text) override { calls.push_back("message " + text); }
  void ShowInformation(const std::string& text) override { calls.push_back("info " + text); }
  void EndProgram() override { calls.push_back("end"); }
  void JobReported(const JobRecord& record) override { jobs.push_back(record); }

  long gaugeSteps = 0;
  std::vector<std::string> calls;
  std::vector<JobRecord> jobs;  // what each hn.wyr written holds
};

}  // namespace qv::test
