// quavelor-report FOLDER PLIK.pdf: the report of the job of the work folder
// (its hn.wyr, read back) written as a PDF.  Started by quavelor-batch
// --report; needs no display (Qt's offscreen platform when none is named).
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "compute/readback/job_reading.h"
#include "platform/error.h"
#include "ui/job_report.h"

namespace {

constexpr const char* kProgram = "quavelor-report";
constexpr int kCompleted = 0, kUsage = 2, kNotCurrent = 3, kFailed = 5;

int Complain(const std::string& text, int status) {
  std::fprintf(stderr, "%s: %s\n", kProgram, text.c_str());
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Complain("użycie: quavelor-report FOLDER PLIK.pdf", kUsage);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The toolkit's own notices (a missing runtime folder and the like) are no
  // concern of the report; its errors go to standard error below.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
      std::fprintf(stderr, "%s: %s\n", kProgram, text.toLocal8Bit().constData());
    }
  });
  QGuiApplication application(argc, argv);
  try {
    const qv::JobFacts facts = qv::ReadJobFacts(argv[1]);
    if (!facts.current) {
      return Complain("hn.wyr nie odpowiada danym: plik danych zadania zmieniony po obliczeniu",
                      kNotCurrent);
    }
    qv::WriteJobReport(facts, argv[2]);
  } catch (const qv::Error& e) {
    return Complain(e.File().empty() ? std::string(e.what()) : e.File() + ": " + e.what(), kFailed);
  }
  return kCompleted;
}
