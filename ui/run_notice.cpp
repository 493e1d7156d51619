/*
 * Keeps a running flag and emits a signal as each run starts and ends.
 */
#include "ui/run_notice.h"

namespace qv {

void RunNotice::Start() {
  running_ = true;
  emit runStarted();
}

void RunNotice::End() {
  running_ = false;
  emit runEnded();
}

RunNotice& ProgramRunNotice() {
  static RunNotice notice;
  return notice;
}

}  // namespace qv
