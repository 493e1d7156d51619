// An editor window whose file another program changes (typically a run
// rewriting the result file shown): an unmodified document is read again when
// the window is next activated, and says so; a modified one asks first, so
// that a later Save never silently puts the old text back over the new.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QThread>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "modal_helper.h"
#include "ui/editor_document.h"

namespace qv::test {
namespace {

using EditorDiskChangeTest = EditorTest;

void Activate(EditorWindow* w) {
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(w, &activate);
}

// Another program replacing the file's content in place, a moment later than
// the window read it, so the change shows in the file's time as well.
void RewriteInPlace(EditorTest& t, const QString& name, const QByteArray& bytes) {
  QThread::msleep(20);
  t.WriteBytes(name, bytes);
}

TEST_F(EditorDiskChangeTest, UnmodifiedDocumentIsReadAgainAndSaysSo) {
  WriteBytes("bln", "stare wyniki\r\n");
  EditorWindow* w = Open(Path("bln"));
  EXPECT_TRUE(w->DiskNotice().isEmpty());
  ModalHelper modal;
  RewriteInPlace(*this, "bln", "nowe wyniki\r\n");
  LetWatcherReport();
  Activate(w);
  EXPECT_TRUE(modal.Seen().empty()) << modal.Describe();
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("nowe wyniki"));
  EXPECT_FALSE(w->Modified());
  EXPECT_FALSE(w->DiskNotice().isEmpty());

  // Replaced by another file (written elsewhere and moved over it): the same.
  WriteBytes("bln.tmp", "jeszcze nowsze\r\n");
  QThread::msleep(20);
  ASSERT_TRUE(QFile::remove(Path("bln")));
  ASSERT_TRUE(QFile::rename(Path("bln.tmp"), Path("bln")));
  LetWatcherReport();
  Activate(w);
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("jeszcze nowsze"));
}

// A run answering a UTF-8 input rewrites its result in UTF-8: the document is
// read again in that encoding, and saved back in it.
TEST_F(EditorDiskChangeTest, DocumentReadAgainTakesTheFileEncoding) {
  WriteBytes("bln", "P1 stare\r\n");
  EditorWindow* w = Open(Path("bln"));
  EXPECT_EQ(w->Document()->Encoding().encoding, TextEncoding::Windows1250);
  RewriteInPlace(*this, "bln",
                 "\xC5\x81\xC3\xB3"
                 "d\xC5\xBA nowe\r\n");
  LetWatcherReport();
  Activate(w);
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("Łódź nowe"));
  EXPECT_EQ(w->Document()->Encoding().encoding, TextEncoding::Utf8);
  EXPECT_EQ(test::EncodingLabelOf(w)->text(), QStringLiteral("UTF-8"));
}

TEST_F(EditorDiskChangeTest, ModifiedDocumentAsksBeforeReadingAgain) {
  WriteBytes("bln", "stare wyniki\r\n");
  EditorWindow* w = Open(Path("bln"));
  Type(w, "moje");
  {
    // Keep the edits: nothing is read, and nothing is asked again until the
    // file changes again.  (A window that is active asks at once.)
    ModalHelper modal;
    modal.PressButton(QMessageBox::No);
    RewriteInPlace(*this, "bln", "nowe wyniki\r\n");
    LetWatcherReport();
    Activate(w);
    ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
    EXPECT_TRUE(modal.Seen()[0].text.contains(Path("bln")));
    EXPECT_EQ(modal.Seen()[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("stare wynikimoje"));
    EXPECT_TRUE(w->Modified());
    EXPECT_FALSE(w->DiskNotice().isEmpty());
    Activate(w);
    EXPECT_EQ(modal.Seen().size(), 1u);
  }
  ModalHelper modal;
  modal.PressButton(QMessageBox::Yes);
  RewriteInPlace(*this, "bln", "wyniki po drugim obliczeniu\r\n");
  LetWatcherReport();
  Activate(w);
  ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("wyniki po drugim obliczeniu"));
  EXPECT_FALSE(w->Modified());
}

TEST_F(EditorDiskChangeTest, TheWindowsOwnSaveIsNoChangeBehindIt) {
  WriteBytes("bl", "punkt\r\n");
  EditorWindow* w = Open(Path("bl"));
  Type(w, " 1");
  ModalHelper modal;
  ASSERT_TRUE(w->save());
  LetWatcherReport();
  Activate(w);
  EXPECT_TRUE(modal.Seen().empty()) << modal.Describe();
  EXPECT_TRUE(w->DiskNotice().isEmpty());
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("punkt 1"));
}

}  // namespace
}  // namespace qv::test
