// Tells the windows that show the work folder's files when a run starts and
// when it has ended, so that they read the files again once, after the run
// has written them, rather than while it writes.
#pragma once

#include <QObject>

namespace qv {

class RunNotice : public QObject {
  Q_OBJECT

 public:
  bool Running() const { return running_; }
  // Called by whoever runs the computation, around the run.
  void Start();
  void End();

 signals:
  void runStarted();
  void runEnded();

 private:
  bool running_ = false;
};

// The program's one notice.
RunNotice& ProgramRunNotice();

// Start() when made and End() when gone, whatever way the run ends.
class RunNoticeScope {
 public:
  RunNoticeScope() { ProgramRunNotice().Start(); }
  ~RunNoticeScope() { ProgramRunNotice().End(); }
  RunNoticeScope(const RunNoticeScope&) = delete;
  RunNoticeScope& operator=(const RunNoticeScope&) = delete;
};

}  // namespace qv
