// The report of a satellite-levelling job, the document a surveyor files with
// the job: a PDF of A4 pages in Polish, fonts embedded.  A title block (work
// folder, when hn.wyr was written, the program, the model with its credit,
// the frame), the method, the summary of the adjustment with the test's
// verdict, the remarks, the tables of adjusted heights, benchmarks and
// vectors, and the files of the job with their times; "strona k z n" on every
// page.  Every text and number is hn.wyr's, read back from the file
// (compute/readback/job_reading.h).  Needs a QGuiApplication (any platform,
// offscreen too).
#pragma once

#include <string>

#include "compute/readback/job_reading.h"
#include "ui/map_content.h"

namespace qv {

// The file name the windows offer for the report.
inline constexpr const char* kJobReportFileName = "raport_hn.pdf";

// Writes the report of `facts` to `path`: into a temporary file beside it,
// renamed over `path` once complete, so that a failure leaves nothing and a
// reader of the old file keeps it.  Throws Error when it cannot.
// The sketch is drawn over the colours of `model` when given, else over a
// plain background.
void WriteJobReport(const JobFacts& facts, const std::string& path,
                    const MapModel* model = nullptr);

}  // namespace qv
