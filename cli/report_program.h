// The report of the job that `quavelor-batch --report` writes after its run:
// made by the program quavelor-report (the desktop program's drawing of the
// report, on Qt's offscreen platform), started as a process of its own, so
// that the batch command itself loads no Qt library.  The program stands
// beside quavelor-batch (the same folder, installed or built).
#pragma once

#include <filesystem>
#include <string>

#include "compute/survey_io/data_file.h"

namespace qv {

// Starts quavelor-report on `workFolder` to write `pdfPath` and waits for
// it.  Throws Error when it cannot be started or fails (its own message
// having gone to standard error).
void WriteReportOfFolder(const std::string& workFolder, const std::string& pdfPath);

// Whether the file `file` of `workFolder` was written at `since` or later.
bool WrittenSince(const std::string& workFolder, DataFileId file,
                  std::filesystem::file_time_type since);

}  // namespace qv
