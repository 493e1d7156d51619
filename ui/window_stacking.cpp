#include "ui/window_stacking.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace qv {
namespace {

// How long the window system may take to finish raising an editor.
constexpr int kRaiseAgainMilliseconds = 100;

// The windows kept above the editors, in the order they were opened; closed
// and destroyed ones drop out.
std::vector<QPointer<QWidget>>& KeptAbove() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

void ForgetDestroyed(std::vector<QPointer<QWidget>>& windows) {
  std::erase_if(windows, [](const QPointer<QWidget>& window) { return window.isNull(); });
}

}  // namespace

void KeepAboveEditors(QWidget* window) {
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Without a transient parent a dialog belongs to the whole program rather
  // than to its parent window, which would otherwise hold it in its own (lower)
  // place among the windows.  The parent widget still decides where it opens.
  window->winId();
  window->windowHandle()->setTransientParent(nullptr);
  ForgetDestroyed(KeptAbove());
  KeptAbove().emplace_back(window);
}

void RaiseAboveEditors() {
  ForgetDestroyed(KeptAbove());
  // Oldest first, so that the latest window ends on top.
  for (const QPointer<QWidget>& window : KeptAbove()) {
    if (window->isVisible()) window->raise();
  }
}

void RaiseAboveEditorsSoon() {
  RaiseAboveEditors();
  QTimer::singleShot(kRaiseAgainMilliseconds, [] { RaiseAboveEditors(); });
}

}  // namespace qv
