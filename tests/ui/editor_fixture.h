// A temporary folder for editor tests and the windows opened in it.  Windows
// still open at the end of a test are closed without questions.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "editor_widgets.h"
#include "modal_helper.h"
#include "platform/error.h"
#include "qt_app.h"
#include "ui/editor_window.h"

namespace qv::test {

// The message of the error raised by `action`, or "(no error)".
template <typename F>
std::string ErrorOf(F action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

// Polish letters in Windows-1250, as held by the code page's table: ą ę ł ń ó
// ś ź ż ć and Ł Ś Ż.
inline const QByteArray kPolishWin1250 =
    QByteArray("\xB9\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xE6 \xA3\x8C\xAF");
inline const QString kPolishText = QStringLiteral("ąęłńóśźżć ŁŚŻ");

// One dialog that a command is expected to open, with its answer.
using DialogAnswer = std::function<void(ModalHelper&)>;

// A message box answered by `button` (QMessageBox::NoButton: closed without
// an answer).
inline DialogAnswer Press(QMessageBox::StandardButton button) {
  return [button](ModalHelper& modal) { modal.PressButton(button); };
}
// A file dialog given `path` and confirmed.
inline DialogAnswer ChooseFile(const QString& path) {
  return [path](ModalHelper& modal) { modal.ChooseFile(path); };
}
// The dialog of class `className` confirmed or cancelled.
inline DialogAnswer Answer(const QString& className, bool confirm) {
  return [className, confirm](ModalHelper& modal) { modal.Answer(className, confirm); };
}

// Runs `command` with the dialogs it opens answered by `answers` in order, and
// returns what they showed.  The test fails unless exactly those dialogs came.
inline std::vector<ModalHelper::Box> RunAnswering(std::initializer_list<DialogAnswer> answers,
                                                  const std::function<void()>& command) {
  ModalHelper modal;
  for (const DialogAnswer& answer : answers) answer(modal);
  command();
  EXPECT_TRUE(modal.AllAnswered()) << modal.Describe();
  return modal.Seen();
}

class EditorTest : public ::testing::Test {
 public:
  void SetUp() override {
    EnsureQtApp();
    ASSERT_TRUE(dir_.isValid());
  }

  void TearDown() override {
    for (const QPointer<EditorWindow>& window : windows_) {
      if (window) {
        test::TextOf(window)->document()->setModified(false);
        window->close();
      }
    }
    Flush();
  }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  // The test's folder.
  QDir Folder() const { return QDir(dir_.path()); }

  void WriteBytes(const QString& name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  QByteArray ReadBytes(const QString& name) const {
    QFile file(Path(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
  }

  bool Exists(const QString& name) const { return QFile::exists(Path(name)); }

  // An editor window on `path`, remembered for closing at the end.
  EditorWindow* Open(const QString& path) {
    EditorWindow* window = OpenInEditor(path);
    windows_.push_back(window);
    return window;
  }

  // Carries out the deferred deletions of closed windows.
  static void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Lets the file watcher report for a while (it reports through the event
  // loop).
  static void LetWatcherReport() {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 300) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
  }

  // Types `text` at the end of the document, as the user would.
  static void Type(EditorWindow* window, const QString& text) {
    QTextCursor cursor = test::TextOf(window)->textCursor();
    cursor.movePosition(QTextCursor::End);
    test::TextOf(window)->setTextCursor(cursor);
    test::TextOf(window)->insertPlainText(text);
  }

  // Makes `name` a socket: a file to the system that cannot be opened for
  // reading (ENXIO).  It stays until the test ends.
  void MakeSocket(const QString& name) {
    const QByteArray native = Path(name).toLocal8Bit();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<size_t>(native.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, native.constData(), native.size());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockets_.push_back(fd);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  }

  ~EditorTest() override {
    for (int fd : sockets_) close(fd);
  }

 private:
  QTemporaryDir dir_;
  std::vector<int> sockets_;
  std::vector<QPointer<EditorWindow>> windows_;
};

}  // namespace qv::test
