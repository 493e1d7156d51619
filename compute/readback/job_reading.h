// hn.wyr read back into its parts (JobRecord): the heading, the reason of an
// adjustment not made, the summary, the sections of remarks and the tables,
// every text as the file writes it, in UTF-8, for the report of the job.
// Read by the layout the file is written by (adjustment_layout.h).
#pragma once

#include <string>
#include <vector>

#include "compute/survey_io/job_record.h"

namespace qv {

// The parts of the hn.wyr at `path`.  Throws Error when it cannot be read.
JobRecord ReadJobRecord(const std::string& path);

// A file of the job and when it was last written, local time
// ("2026-12-13 22:30:05").
struct JobFile {
  std::string name;  // as it stands in the folder
  std::string written;
};

// The job of a work folder: hn.wyr read back, when it was written, and the
// files it comes from (deltah.gps, blh.grs, hn.rep, those present).
struct JobFacts {
  std::string workFolder;
  JobRecord record;
  JobFile report;
  std::vector<JobFile> inputs;
  // Whether hn.wyr still answers its inputs: none written after it.
  bool current = true;
};

// Throws Error when the folder holds no hn.wyr or it cannot be read.
JobFacts ReadJobFacts(const std::string& workFolder);

}  // namespace qv
