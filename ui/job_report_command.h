// "Raport PDF…", the command of the main window and of the map window that
// writes the report of the job (job_report.h): whether it can be given now,
// and why not (no hn.wyr, or a file of the job written after it), and the
// command itself: the file chosen in a save dialog, the report written, a
// failure told.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace qv {

inline constexpr const char* kJobReportCommand = "Raport PDF…";

// Why the report of `workFolder` cannot be made now; empty when it can.
QString JobReportUnavailable(const std::string& workFolder);

// The command: asks for the file and for the sketch's background (plain by
// default, as for printing, or the colours of the model at `modelPath`),
// writes the report, tells a failure.
void MakeJobReport(QWidget* parent, const std::string& workFolder, const std::string& modelPath);

}  // namespace qv
