// Files written and read by the editor window: Save, Save as, Open, New,
// Close with its question, failures, letter case and long paths.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <functional>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "platform/error.h"

namespace qv::test {
namespace {

using EditorSaveTest = EditorTest;

// The exact text that the question about unsaved changes must show, including the space before the
// question mark. It is compared in full, so changing a single character of the window's prompt
// fails the close tests.
const QString kQuestion = QStringLiteral("Czy zapisać zmiany ?");

// Counts only visible top-level windows of class EditorWindow. The failed-open test compares the
// counts before and after, so windows left by earlier tests do not matter.
int VisibleEditors() {
  int count = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<EditorWindow*>(w) && w->isVisible()) ++count;
  }
  return count;
}

TEST_F(EditorSaveTest, MissingFileOpensAsOneSpaceAndSaveCreatesIt) {
  const QString path = Path("bl");
  EditorWindow* w = Open(path);
  EXPECT_EQ(w->windowTitle(), path);
  // A file that does not exist opens as a document holding one space.
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral(" "));
  EXPECT_FALSE(w->Modified());
  // Opening alone creates nothing on disk; the file appears only at the first save.
  EXPECT_FALSE(Exists("bl"));
  w->save();
  // The single space is written with a CR LF ending: " " becomes the three bytes " \r\n".
  EXPECT_EQ(ReadBytes("bl"), QByteArray(" \r\n"));
}

TEST_F(EditorSaveTest, ClosingAnUnchangedWindowAsksNothing) {
  QPointer<EditorWindow> w = Open(Path("bl"));
  const auto seen = RunAnswering({}, [&] { w->close(); });
  Flush();
  EXPECT_TRUE(seen.empty());
  // A QPointer turns null only when its object is destroyed. So closing an unchanged window
  // deletes it, not just hides it, once Flush has run pending events.
  EXPECT_TRUE(w.isNull());
  EXPECT_FALSE(Exists("bl"));
}

TEST_F(EditorSaveTest, SaveWritesWindows1250WithCrLf) {
  WriteBytes("blh_n", kPolishWin1250 + "\nP1 12.5\n");
  EditorWindow* w = Open(Path("blh_n"));
  // The file's LF line ends are accepted on load, and its last line end does not show in the text.
  EXPECT_EQ(test::TextOf(w)->toPlainText(), kPolishText + "\nP1 12.5");
  Type(w, QStringLiteral("\nŹdźbło 3"));
  EXPECT_TRUE(w->Modified());
  w->save();
  EXPECT_FALSE(w->Modified());
  // On save, every line ends with CR LF, including a new last one. Typed letters outside ASCII
  // must come out as the single code-page bytes given here.
  EXPECT_EQ(ReadBytes("blh_n"), kPolishWin1250 +
                                    "\r\nP1 12.5\r\n\x8F"
                                    "d\x9F"
                                    "b\xB3o 3\r\n");
}

TEST_F(EditorSaveTest, SaveAsWritesTheChosenFileAndTakesItsPath) {
  WriteBytes("bln", QByteArray("wynik\r\n"));
  EditorWindow* w = Open(Path("bln"));
  Type(w, "!");
  // The chosen file "bl" does not exist yet; Save as creates it and leaves the original "bln" as
  // it was.
  RunAnswering({ChooseFile(Path("bl"))}, [&] { w->saveAs(); });
  EXPECT_EQ(ReadBytes("bl"), QByteArray("wynik!\r\n"));
  EXPECT_EQ(ReadBytes("bln"), QByteArray("wynik\r\n"));
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  EXPECT_FALSE(w->Modified());
}

TEST_F(EditorSaveTest, SaveAsCancelledChangesNothing) {
  EditorWindow* w = Open(Path("bl"));
  Type(w, "abc");
  const auto seen = RunAnswering({Answer("QFileDialog", false)}, [&] { w->saveAs(); });
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, QStringLiteral("file"));
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  EXPECT_TRUE(w->Modified());
  // Nothing may be written: the folder stays empty, because the opened "bl" was never on disk
  // either.
  EXPECT_TRUE(Folder().entryList(QDir::Files).isEmpty());
}

TEST_F(EditorSaveTest, FileDialogsStartInTheFolderOfTheDocument) {
  ASSERT_TRUE(Folder().mkdir("roboczy"));
  // Canonical paths are compared, so a temporary folder reached through a symbolic link still
  // matches.
  const QString folder = QDir(Path("roboczy")).canonicalPath();
  EditorWindow* w = Open(Path("roboczy/bl"));
  // Both dialogs are cancelled. Only the folder they were shown in is checked afterwards, through
  // the dialog objects the window keeps.
  RunAnswering({Answer("QFileDialog", false), Answer("QFileDialog", false)}, [&] {
    w->saveAs();
    w->open();
  });
  EXPECT_EQ(test::SaveDialogOf(w)->directory().canonicalPath(), folder);
  EXPECT_EQ(test::OpenDialogOf(w)->directory().canonicalPath(), folder);
}

// One close scenario: how the close is started, which button answers the question, whether the
// window must be gone, and the file bytes expected afterwards.
struct CloseCase {
  const char* how;
  std::function<void(EditorWindow*)> command;
  QMessageBox::StandardButton answer;
  bool closes;
  QByteArray fileAfter;
};

TEST_F(EditorSaveTest, CloseAsksAboutChangesAndDoesWhatTheAnswerSays) {
  const QByteArray old_bytes("stary\r\n");
  const QByteArray new_bytes("stary nowy\r\n");
  using Command = std::function<void(EditorWindow*)>;
  std::vector<CloseCase> cases;
  // Three ways of closing (the ZAMKNIJ button, the Wyjście action, the frame's close) times four
  // answers give twelve cases.
  for (auto [how, command] :
       {std::pair<const char*, Command>{"ZAMKNIJ",
                                        [](EditorWindow* w) { test::CloseButtonOf(w)->click(); }},
        std::pair<const char*, Command>{
            "Wyjście", [](EditorWindow* w) { w->Action(EditorCommand::Close)->trigger(); }},
        std::pair<const char*, Command>{"frame", [](EditorWindow* w) { w->close(); }}}) {
    cases.push_back({how, command, QMessageBox::Yes, true, new_bytes});
    cases.push_back({how, command, QMessageBox::No, true, old_bytes});
    cases.push_back({how, command, QMessageBox::Cancel, false, old_bytes});
    // NoButton means the box is shut without pressing a button; it is expected to act like Cancel.
    cases.push_back({how, command, QMessageBox::NoButton, false, old_bytes});
  }
  for (const CloseCase& c : cases) {
    // c.answer is an unscoped enum, so std::to_string receives its integer value.
    SCOPED_TRACE(std::string(c.how) + " answered " + std::to_string(c.answer));
    // The file is rewritten for every case, so bytes saved by an earlier Yes do not carry into the
    // next one.
    WriteBytes("bl", old_bytes);
    QPointer<EditorWindow> w = Open(Path("bl"));
    Type(w, " nowy");
    const auto seen = RunAnswering({Press(c.answer)}, [&] { c.command(w); });
    // The question must appear exactly once, whichever of the three ways started the close.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, QStringLiteral("Kelvra"));
    EXPECT_EQ(seen[0].text, kQuestion);
    EXPECT_EQ(seen[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    Flush();
    EXPECT_EQ(w.isNull(), c.closes);
    EXPECT_EQ(ReadBytes("bl"), c.fileAfter);
    // When the close was refused, the window must still hold the typed text and the changed flag.
    if (!c.closes) {
      EXPECT_TRUE(w->isVisible());
      EXPECT_TRUE(w->Modified());
      EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("stary nowy"));
      // Clearing the document's changed flag lets this last close finish without a question. No
      // answer is queued here, and no window is carried into the next case.
      test::TextOf(w)->document()->setModified(false);
      w->close();
      Flush();
    }
  }
}

TEST_F(EditorSaveTest, ClosedWithoutSavingTheFileReopensUnchanged) {
  WriteBytes("bl", QByteArray("linia 1\r\nlinia 2\r\n"));
  EditorWindow* w = Open(Path("bl"));
  Type(w, "zmiana");
  RunAnswering({Press(QMessageBox::No)}, [&] { w->close(); });
  Flush();
  EditorWindow* again = Open(Path("bl"));
  // The file "linia 1\r\nlinia 2\r\n" reads back as two lines joined by one \n, with no trailing
  // line end. A discarded change leaves the disk copy untouched.
  EXPECT_EQ(test::TextOf(again)->toPlainText(), QStringLiteral("linia 1\nlinia 2"));
  EXPECT_FALSE(again->Modified());
}

TEST_F(EditorSaveTest, NewAsksAboutChangesFirst) {
  struct Case {
    QMessageBox::StandardButton answer;
    QString textAfter;
    QString captionAfter;
    bool modifiedAfter;
    QByteArray fileAfter;
  };
  const QString nowy = Path("Nowy dokument");
  // Cancel keeps the changed document and its caption. No empties it under the name "Nowy
  // dokument" in the same folder. Yes first saves "stary+" to the old file and then empties it.
  const std::vector<Case> cases = {
      {QMessageBox::Cancel, "stary+", Path("bl"), true, "stary\r\n"},
      {QMessageBox::No, "", nowy, false, "stary\r\n"},
      {QMessageBox::Yes, "", nowy, false, "stary+\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    WriteBytes("bl", QByteArray("stary\r\n"));
    EditorWindow* w = Open(Path("bl"));
    Type(w, "+");
    RunAnswering({Press(c.answer)}, [&] { w->newDocument(); });
    EXPECT_EQ(test::TextOf(w)->toPlainText(), c.textAfter);
    EXPECT_EQ(w->windowTitle(), c.captionAfter);
    EXPECT_EQ(w->Modified(), c.modifiedAfter);
    EXPECT_EQ(ReadBytes("bl"), c.fileAfter);
  }
}

TEST_F(EditorSaveTest, NewTwiceKeepsTheCaptionOfTheFirst) {
  EditorWindow* w = Open(Path("deltah1"));
  w->newDocument();
  // The new document's caption is a path in the previous document's folder, though no such file is
  // written.
  EXPECT_EQ(w->windowTitle(), Path("Nowy dokument"));
  Type(w, "abc");
  RunAnswering({Press(QMessageBox::No)}, [&] { w->newDocument(); });
  // A second New, after answering No, keeps the same "Nowy dokument" caption rather than building
  // a new one.
  EXPECT_EQ(w->windowTitle(), Path("Nowy dokument"));
  EXPECT_TRUE(test::TextOf(w)->toPlainText().isEmpty());
}

TEST_F(EditorSaveTest, SaveOfANewDocumentAsksForAName) {
  EditorWindow* w = Open(Path("bl"));
  w->newDocument();
  Type(w, "pierwsza");
  {
    // A new document has no file yet, so Save must open the file dialog. Cancelling it writes
    // nothing and leaves the document changed.
    const auto seen = RunAnswering({Answer("QFileDialog", false)}, [&] { w->save(); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, QStringLiteral("file"));
  }
  EXPECT_FALSE(Exists("Nowy dokument"));
  EXPECT_TRUE(w->Modified());
  EXPECT_EQ(w->windowTitle(), Path("Nowy dokument"));
  RunAnswering({ChooseFile(Path("bl"))}, [&] { w->save(); });
  EXPECT_EQ(ReadBytes("bl"), QByteArray("pierwsza\r\n"));
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  // Saving through the dialog writes only the chosen file; the "Nowy dokument" name never reaches
  // the disk.
  EXPECT_FALSE(Exists("Nowy dokument"));
  // From now on the document has its file: Save writes it without a dialog.
  Type(w, "!");
  EXPECT_TRUE(RunAnswering({}, [&] { w->save(); }).empty());
  EXPECT_EQ(ReadBytes("bl"), QByteArray("pierwsza!\r\n"));
}

TEST_F(EditorSaveTest, CloseYesOnANewDocumentAsksForANameAndCancelKeepsTheWindow) {
  QPointer<EditorWindow> w = Open(Path("bl"));
  w->newDocument();
  Type(w, "tekst");
  // Yes to the question leads to the file dialog. Cancelling that dialog must stop the whole
  // close, so the window survives with its text.
  RunAnswering({Press(QMessageBox::Yes), Answer("QFileDialog", false)}, [&] { w->close(); });
  Flush();
  ASSERT_FALSE(w.isNull());
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Modified());
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("tekst"));
  // This time a name is chosen, so the save succeeds and the close goes on to delete the window.
  RunAnswering({Press(QMessageBox::Yes), ChooseFile(Path("zapisany"))}, [&] { w->close(); });
  Flush();
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(ReadBytes("zapisany"), QByteArray("tekst\r\n"));
}

TEST_F(EditorSaveTest, OpenAsksAboutChangesThenLoadsTheChosenFile) {
  WriteBytes("bl", QByteArray("pierwszy\r\n"));
  WriteBytes("bln", QByteArray("drugi\r\n"));
  EditorWindow* w = Open(Path("bl"));
  Type(w, "+");
  // Cancel ends Open at the question: only one box is seen and no file dialog follows.
  EXPECT_EQ(RunAnswering({Press(QMessageBox::Cancel)}, [&] { w->open(); }).size(), 1u);
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("pierwszy+"));
  EXPECT_TRUE(w->Modified());
  // No, then the open dialog cancelled: the document is still there, changed.
  RunAnswering({Press(QMessageBox::No), Answer("QFileDialog", false)}, [&] { w->open(); });
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("pierwszy+"));
  EXPECT_TRUE(w->Modified());
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  RunAnswering({Press(QMessageBox::No), ChooseFile(Path("bln"))}, [&] { w->open(); });
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("drugi"));
  EXPECT_EQ(w->windowTitle(), Path("bln"));
  EXPECT_FALSE(w->Modified());
  // The discarded change to "bl" was never written.
  EXPECT_EQ(ReadBytes("bl"), QByteArray("pierwszy\r\n"));
}

TEST_F(EditorSaveTest, CaseInsensitiveNameOpensAndOverwritesTheExistingFile) {
  WriteBytes("blh.grs", QByteArray("P1 1 2 3\r\n"));
  // The name is given in another letter case than the file on disk.
  EditorWindow* w = Open(Path("Blh.grs"));
  // The caption keeps the case as it was typed.
  EXPECT_EQ(w->windowTitle(), Path("Blh.grs"));
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("P1 1 2 3"));
  Type(w, "\nP2 4 5 6");
  w->save();
  EXPECT_EQ(ReadBytes("blh.grs"), QByteArray("P1 1 2 3\r\nP2 4 5 6\r\n"));
  // The save must overwrite the existing file. A second file differing only in case would show up
  // here as an extra entry.
  EXPECT_EQ(Folder().entryList(QDir::Files), QStringList{"blh.grs"});
}

TEST_F(EditorSaveTest, PathLongerThan255CharactersIsUsedWhole) {
  QString folder = Folder().path();
  // Directory levels are appended until the path reaches 300 characters. Each level's name carries
  // the current length, so the names differ.
  while (folder.size() < 300) {
    folder += QStringLiteral("/katalog_o_dlugiej_nazwie_numer_") + QString::number(folder.size());
  }
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/bl");
  // The path must exceed 255 characters, or the test would not show that long paths are kept
  // whole.
  ASSERT_GT(path.size(), 255);
  EditorWindow* w = Open(path);
  EXPECT_EQ(w->windowTitle(), path);
  Type(w, "x");
  w->save();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The file did not exist, so the text was " " and typing "x" after it gives " x\r\n".
  EXPECT_EQ(file.readAll(), QByteArray(" x\r\n"));
}

TEST_F(EditorSaveTest, TwoWindowsEachSaveTheirOwnFileAndCloseAlone) {
  WriteBytes("bl", QByteArray("dane\r\n"));
  WriteBytes("bln", QByteArray("wyniki\r\n"));
  QPointer<EditorWindow> first = Open(Path("bl"));
  QPointer<EditorWindow> second = Open(Path("bln"));
  Type(first, " 1");
  Type(second, " 2");
  first->save();
  second->save();
  EXPECT_EQ(ReadBytes("bl"), QByteArray("dane 1\r\n"));
  EXPECT_EQ(ReadBytes("bln"), QByteArray("wyniki 2\r\n"));
  first->close();
  Flush();
  EXPECT_TRUE(first.isNull());
  ASSERT_FALSE(second.isNull());
  // Closing one window must leave the other open and visible.
  EXPECT_TRUE(second->isVisible());
}

TEST_F(EditorSaveTest, UnreadableFileOpensNoWindow) {
  // A socket in place of a file cannot be opened for reading; open() on it fails with ENXIO.
  MakeSocket("bl");
  const int before = VisibleEditors();
  try {
    OpenInEditor(Path("bl"));
    // Reached only if OpenInEditor returned normally instead of throwing.
    ADD_FAILURE() << "no error raised";
  } catch (const Error& e) {
    // The error text is the quoted path followed by the system's wording for the errno.
    EXPECT_EQ(std::string(e.what()),
              "Cannot open file \"" + Path("bl").toStdString() + "\". " + std::strerror(ENXIO));
  }
  Flush();
  // No window may be left visible when the open fails.
  EXPECT_EQ(VisibleEditors(), before);
}

TEST_F(EditorSaveTest, UnreadableFileChosenInOpenLeavesTheDocument) {
  MakeSocket("gniazdo");
  WriteBytes("bl", QByteArray("tekst\r\n"));
  EditorWindow* w = Open(Path("bl"));
  const auto seen =
      RunAnswering({ChooseFile(Path("gniazdo")), Press(QMessageBox::Ok)}, [&] { w->open(); });
  // Two boxes are seen: the file dialog first, then the error box at index 1.
  ASSERT_EQ(seen.size(), 2u);
  // The error box takes the application title, which the foundation tests reset to
  // "Quavelor_5021RM".
  EXPECT_EQ(seen[1].caption, QStringLiteral("Quavelor_5021RM"));
  EXPECT_EQ(seen[1].text, QStringLiteral("Cannot open file \"%1\". %2")
                              .arg(Path("gniazdo"), QString::fromUtf8(std::strerror(ENXIO))));
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  // The failed open must leave the current document and its caption as they were.
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("tekst"));
}

struct FailureCase {
  const char* name;
  QString folderName;  // under the test folder; "plik" is a regular file
  // The errno whose system text must close the error message.
  int err;
};

TEST_F(EditorSaveTest, FailedSaveKeepsTheFlagAndTheCaptionAndShowsTheReason) {
  WriteBytes("plik", QByteArray("zwykły plik"));
  const std::vector<FailureCase> cases = {
      {"through a regular file", "plik", ENOTDIR},
      {"in a missing folder", "brak", ENOENT},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A path under a regular file fails with ENOTDIR; a path under a missing folder fails with
    // ENOENT.
    const QString path = Path(c.folderName + "/bl");
    const QString message = QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(path, QString::fromUtf8(std::strerror(c.err)));
    // Opening still works, because a missing file opens as an empty document; the failure comes
    // only on save.
    QPointer<EditorWindow> w = Open(path);
    Type(w, "x");
    {
      // Save, Save as and Close with Yes below must each show the same critical message.
      const auto seen = RunAnswering({Press(QMessageBox::Ok)}, [&] { w->save(); });
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].caption, QStringLiteral("Quavelor_5021RM"));
      EXPECT_EQ(seen[0].text, message);
      EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
    }
    EXPECT_TRUE(w->Modified());
    EXPECT_EQ(w->windowTitle(), path);
    {
      // Choosing the same failing path in Save as gives the same error after the file dialog.
      const auto seen =
          RunAnswering({ChooseFile(path), Press(QMessageBox::Ok)}, [&] { w->saveAs(); });
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[1].text, message);
    }
    EXPECT_TRUE(w->Modified());
    {
      const auto seen =
          RunAnswering({Press(QMessageBox::Yes), Press(QMessageBox::Ok)}, [&] { w->close(); });
      ASSERT_EQ(seen.size(), 2u);
      EXPECT_EQ(seen[1].text, message);
    }
    Flush();
    // Because the save failed, the close with Yes must not go on; the window stays, still changed.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->Modified());
    // The regular file named "plik" is never overwritten.
    EXPECT_EQ(ReadBytes("plik"), QByteArray("zwykły plik"));
  }
}

TEST_F(EditorSaveTest, SaveAsFailureKeepsTheOldCaption) {
  EditorWindow* w = Open(Path("bl"));
  Type(w, "x");
  // The folder "brak" does not exist, so writing "brak/bln" fails and the error box is answered.
  RunAnswering({ChooseFile(Path("brak/bln")), Press(QMessageBox::Ok)}, [&] { w->saveAs(); });
  // A failed Save as keeps the old caption instead of taking the chosen path.
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  EXPECT_TRUE(w->Modified());
}

}  // namespace
}  // namespace qv::test
