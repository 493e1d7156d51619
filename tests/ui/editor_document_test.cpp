// The editor's document without a window: files read and written in their
// encoding, the modified flag, a new document, the watch on the file and
// failures that reach the caller.
#include "ui/editor_document.h"

#include <QDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <functional>

#include "editor_fixture.h"
#include "platform/error.h"
#include "ui/text_file.h"

namespace qv::test {
namespace {

using EditorDocumentTest = EditorTest;

// The encodings the tests expect; the bool is the byte-order mark. They are compared through
// Named, so a failure prints readable text.
const FileEncoding kWindows1250{TextEncoding::Windows1250, false};
const FileEncoding kUtf8{TextEncoding::Utf8, false};
const FileEncoding kUtf8Mark{TextEncoding::Utf8, true};

// Inserting through a cursor on the document's QTextDocument is an ordinary edit. It sets the
// modified flag, unlike replacing the whole text.
void Append(EditorDocument& document, const QString& text) {
  QTextCursor cursor(document.Text());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
}

// An encoding as it reads in a failure message.
std::string Named(FileEncoding encoding) {
  // Comparing these strings instead of FileEncoding values gives gtest something printable: the
  // encoding's name, followed by " with the byte-order mark" when the mark is set.
  return std::string(EncodingName(encoding.encoding)) +
         (encoding.byteOrderMark ? " with the byte-order mark" : "");
}

// A file opened, edited and saved under another name: the encoding it was
// found in, the text shown, and the bytes written back.
TEST_F(EditorDocumentTest, OpenEditAndSaveKeepTheEncodingOfTheFile) {
  // `bytes` is what is on disk and `found` is the encoding detection should give. `text` is what
  // is shown, with \n line breaks and no final break. `savedAfterEdit` is the bytes after "Ł" is
  // appended and saved.
  struct Case {
    const char* name;
    QByteArray bytes;
    FileEncoding found;
    QString text;
    QByteArray savedAfterEdit;
  };
  const QByteArray mark("\xEF\xBB\xBF");
  // "Ł" is 0xA3 in Windows-1250 and C5 81 in UTF-8, so savedAfterEdit shows which encoding each
  // save used. A file of ASCII alone is taken as Windows-1250.
  const std::vector<Case> cases = {
      {"Windows-1250", kPolishWin1250 + "\r\nP1 1\r\n", kWindows1250, kPolishText + "\nP1 1",
       kPolishWin1250 + "\r\nP1 1\xA3\r\n"},
      {"UTF-8", kPolishText.toUtf8() + "\r\nP1 1\r\n", kUtf8, kPolishText + "\nP1 1",
       kPolishText.toUtf8() + "\r\nP1 1\xC5\x81\r\n"},
      {"UTF-8 with the mark", mark + kPolishText.toUtf8() + "\r\n", kUtf8Mark, kPolishText,
       mark + kPolishText.toUtf8() + "\xC5\x81\r\n"},
      {"ASCII only", QByteArray("P1 1\r\n"), kWindows1250, QStringLiteral("P1 1"),
       QByteArray("P1 1\xA3\r\n")},
      {"the mark alone", mark, kUtf8Mark, QString(), mark + "\xC5\x81\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("wejscie", c.bytes);
    EditorDocument document;
    document.Open(Path("wejscie"));
    EXPECT_EQ(Named(document.Encoding()), Named(c.found));
    EXPECT_EQ(document.PlainText(), c.text);
    EXPECT_EQ(document.Path(), Path("wejscie"));
    EXPECT_TRUE(document.HasFile());
    EXPECT_FALSE(document.Modified());

    ASSERT_TRUE(document.Save(Path("kopia"), document.Encoding()));
    // The mark-alone case has empty text, so its unedited save is not compared. Only its bytes
    // after the edit are checked.
    if (!c.text.isEmpty()) {
      EXPECT_EQ(ReadBytes("kopia"), c.bytes);
    }
    Append(document, QStringLiteral("Ł"));
    EXPECT_TRUE(document.Modified());
    ASSERT_TRUE(document.Save(Path("kopia"), document.Encoding()));
    EXPECT_EQ(ReadBytes("kopia"), c.savedAfterEdit);
    // Saving under another name leaves the opened file as it was and moves the document's path to
    // the new name.
    EXPECT_EQ(ReadBytes("wejscie"), c.bytes);
    EXPECT_EQ(document.Path(), Path("kopia"));
    EXPECT_FALSE(document.Modified());
  }
}

// The same text saved in each encoding gives its bytes, and opening them gives
// the text and the encoding back.
TEST_F(EditorDocumentTest, SaveInEachEncodingAndOpenAgain) {
  struct Case {
    const char* name;
    FileEncoding encoding;
    QByteArray bytes;
  };
  // The no-break space and "€" both exist in Windows-1250, as 0xA0 and 0x80. Saving turns each \n
  // into \r\n and ends the file with \r\n, which is why each expected case adds a final "\r\n".
  const QString text = QStringLiteral("Łódź\u00A052\n€ 3");
  const std::vector<Case> cases = {
      {"Windows-1250", kWindows1250,
       QByteArray("\xA3\xF3"
                  "d\x9F\xA0"
                  "52\r\n\x80 3\r\n")},
      {"UTF-8", kUtf8, text.toUtf8().replace("\n", "\r\n") + "\r\n"},
      {"UTF-8 with the mark", kUtf8Mark,
       QByteArray("\xEF\xBB\xBF") + text.toUtf8().replace("\n", "\r\n") + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorDocument written;
    written.Text()->setPlainText(text);
    // Saving with an encoding makes it the document's encoding, as checked on the next line.
    ASSERT_TRUE(written.Save(Path("plik"), c.encoding));
    EXPECT_EQ(Named(written.Encoding()), Named(c.encoding));
    EXPECT_EQ(ReadBytes("plik"), c.bytes);
    EditorDocument read;
    read.Open(Path("plik"));
    EXPECT_EQ(read.PlainText(), text);
    EXPECT_EQ(Named(read.Encoding()), Named(c.encoding));
  }
}

// A missing file is started as one space, with its path set and HasFile true. Nothing is created
// until a save, which writes " \r\n".
TEST_F(EditorDocumentTest, MissingFileStartsAsOneSpaceInWindows1250) {
  EditorDocument document;
  document.OpenOrStart(Path("bl"));
  EXPECT_EQ(document.PlainText(), QStringLiteral(" "));
  EXPECT_EQ(Named(document.Encoding()), Named(kWindows1250));
  EXPECT_TRUE(document.HasFile());
  EXPECT_FALSE(document.Modified());
  EXPECT_FALSE(Exists("bl"));
  ASSERT_TRUE(document.Save(document.Path(), document.Encoding()));
  EXPECT_EQ(ReadBytes("bl"), QByteArray(" \r\n"));
}

// StartNew names the document "Nowy dokument" in the previous file's folder and resets it to
// Windows-1250 without the mark. It drops the unsaved "+" without writing "bl", and a second
// StartNew gives the same name.
TEST_F(EditorDocumentTest, NewDocumentHasNoFileAndIsNamedInTheFolderBefore) {
  WriteBytes("bl", QByteArray("\xEF\xBB\xBFstary\r\n"));
  EditorDocument document;
  document.Open(Path("bl"));
  Append(document, QStringLiteral("+"));
  document.StartNew();
  EXPECT_EQ(document.Path(), Path("Nowy dokument"));
  EXPECT_FALSE(document.HasFile());
  EXPECT_EQ(Named(document.Encoding()), Named(kWindows1250));
  EXPECT_TRUE(document.PlainText().isEmpty());
  EXPECT_FALSE(document.Modified());
  document.StartNew();
  EXPECT_EQ(document.Path(), Path("Nowy dokument"));
  EXPECT_EQ(ReadBytes("bl"), QByteArray("\xEF\xBB\xBFstary\r\n"));
}

// Reopening throws the edit away, SetModified(true) forces the flag on, and Save clears it.
TEST_F(EditorDocumentTest, ModifiedFlagFollowsEditsAndIsClearedByOpenAndSave) {
  WriteBytes("bl", QByteArray("a\r\n"));
  EditorDocument document;
  document.Open(Path("bl"));
  EXPECT_FALSE(document.Modified());
  Append(document, QStringLiteral("b"));
  EXPECT_TRUE(document.Modified());
  document.Open(Path("bl"));
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.PlainText(), QStringLiteral("a"));
  document.SetModified(true);
  EXPECT_TRUE(document.Modified());
  ASSERT_TRUE(document.Save(Path("bl"), document.Encoding()));
  EXPECT_FALSE(document.Modified());
  // Opening replaces the text at once: nothing of it is left to undo.
  EXPECT_FALSE(document.Text()->isUndoAvailable());
}

// "Ж" has no Windows-1250 byte. Save returns false, gives the first such character through the out
// parameter, creates no file, and keeps the path, encoding and flag. An explicit UTF-8 save then
// succeeds and switches the encoding.
TEST_F(EditorDocumentTest, CharacterTheEncodingCannotHoldWritesNothing) {
  WriteBytes("bl", QByteArray("P1\r\n"));
  EditorDocument document;
  document.Open(Path("bl"));
  Append(document, QStringLiteral(" Жук"));
  QString missing;
  EXPECT_FALSE(document.Save(Path("inny"), document.Encoding(), &missing));
  EXPECT_EQ(missing, QStringLiteral("Ж"));
  EXPECT_FALSE(Exists("inny"));
  EXPECT_EQ(document.Path(), Path("bl"));
  EXPECT_EQ(Named(document.Encoding()), Named(kWindows1250));
  EXPECT_TRUE(document.Modified());
  ASSERT_TRUE(document.Save(Path("inny"), kUtf8));
  EXPECT_EQ(ReadBytes("inny"), QStringLiteral("P1 Жук\r\n").toUtf8());
  EXPECT_EQ(Named(document.Encoding()), Named(kUtf8));
}

// A path through a regular file gives ENOTDIR and one in a missing folder gives ENOENT. The
// message is "Cannot create file "<path>". " followed by strerror of that code.
TEST_F(EditorDocumentTest, FailedSaveIsReportedAndChangesNothing) {
  WriteBytes("plik", QByteArray("zwykły plik"));
  WriteBytes("bl", QByteArray("\xEF\xBB\xBF"
                              "dane\r\n"));
  struct Case {
    const char* name;
    QString path;
    int err;
  };
  const std::vector<Case> cases = {
      {"through a regular file", Path("plik/bl"), ENOTDIR},
      {"in a missing folder", Path("brak/bl"), ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorDocument document;
    document.Open(Path("bl"));
    Append(document, QStringLiteral("x"));
    const std::string expected =
        "Cannot create file \"" + c.path.toStdString() + "\". " + std::strerror(c.err);
    EXPECT_EQ(ErrorOf([&] { document.Save(c.path, kWindows1250); }), expected);
    EXPECT_EQ(document.Path(), Path("bl"));
    // The failed save asked for Windows-1250, yet the document keeps the UTF-8-with-mark encoding
    // it was opened in.
    EXPECT_EQ(Named(document.Encoding()), Named(kUtf8Mark));
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(ReadBytes("plik"), QByteArray("zwykły plik"));
  }
}

TEST_F(EditorDocumentTest, UnreadableFileIsReportedAndLeavesTheDocument) {
  // Opening a socket fails with ENXIO on POSIX. Open and OpenOrStart report the same message, and
  // the text, path and flag from "bl" stay.
  MakeSocket("gniazdo");
  WriteBytes("bl", QByteArray("tekst\r\n"));
  EditorDocument document;
  document.Open(Path("bl"));
  Append(document, QStringLiteral("!"));
  const std::string expected =
      "Cannot open file \"" + Path("gniazdo").toStdString() + "\". " + std::strerror(ENXIO);
  EXPECT_EQ(ErrorOf([&] { document.Open(Path("gniazdo")); }), expected);
  EXPECT_EQ(ErrorOf([&] { document.OpenOrStart(Path("gniazdo")); }), expected);
  EXPECT_EQ(document.Path(), Path("bl"));
  EXPECT_EQ(document.PlainText(), QStringLiteral("tekst!"));
  EXPECT_TRUE(document.Modified());
}

// Another program changing the file: each way of changing it is noticed,
// reported once, and taken; the document's own save is no such change.
TEST_F(EditorDocumentTest, ChangeOnDiskIsNoticedAndTaken) {
  struct Case {
    const char* name;
    std::function<void(EditorTest&)> change;
    bool exists;  // after the change
  };
  const std::vector<Case> cases = {
      {"written in place",
       [](EditorTest& t) { t.WriteBytes("bln", QByteArray("nowe wyniki\r\n")); }, true},
      {"replaced by another file",
       [](EditorTest& t) {
         t.WriteBytes("bln.tmp", QByteArray("inne\r\n"));
         ASSERT_TRUE(QFile::remove(t.Path("bln")));
         ASSERT_TRUE(QFile::rename(t.Path("bln.tmp"), t.Path("bln")));
       },
       true},
      {"deleted", [](EditorTest& t) { ASSERT_TRUE(QFile::remove(t.Path("bln"))); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes("bln", QByteArray("stare wyniki\r\n"));
    EditorDocument document;
    int reports = 0;
    // The signal may fire more than once for one change, hence EXPECT_GE. ChangeNoticed is the
    // single flag that TakeChange clears.
    QObject::connect(&document, &EditorDocument::changedOnDisk, [&] { ++reports; });
    document.Open(Path("bln"));
    LetWatcherReport();
    // The document's own Open must not count as a change.
    EXPECT_FALSE(document.ChangeNoticed());
    EXPECT_EQ(reports, 0);

    // Later than the reading, so that the change shows in the file's time too.
    QThread::msleep(20);
    c.change(*this);
    LetWatcherReport();
    EXPECT_TRUE(document.ChangeNoticed());
    EXPECT_GE(reports, 1);
    // Only a file that is there now can be read again.
    EXPECT_EQ(document.TakeChange(), c.exists);
    EXPECT_FALSE(document.ChangeNoticed());
    if (c.exists) {
      // Reading the changed file again must not itself be reported, so the following TakeChange is
      // false.
      document.Open(document.Path());
      EXPECT_EQ(document.PlainText(), FileBytesToText(ReadBytes("bln")));
      EXPECT_FALSE(document.TakeChange());
    }
  }
}

TEST_F(EditorDocumentTest, KeptEditsAreNotReportedAgainUntilTheNextChange) {
  WriteBytes("bln", QByteArray("stare\r\n"));
  EditorDocument document;
  document.Open(Path("bln"));
  Append(document, QStringLiteral(" moje"));
  QThread::msleep(20);
  WriteBytes("bln", QByteArray("nowe\r\n"));
  LetWatcherReport();
  ASSERT_TRUE(document.TakeChange());
  // After TakeChange, KeepEdits keeps the text and the modified flag. Nothing is reported again
  // until the file is written once more.
  document.KeepEdits();
  EXPECT_FALSE(document.TakeChange());
  EXPECT_EQ(document.PlainText(), QStringLiteral("stare moje"));
  EXPECT_TRUE(document.Modified());

  QThread::msleep(20);
  WriteBytes("bln", QByteArray("jeszcze nowsze\r\n"));
  LetWatcherReport();
  EXPECT_TRUE(document.ChangeNoticed());
  EXPECT_TRUE(document.TakeChange());
}

TEST_F(EditorDocumentTest, ItsOwnSaveIsNoChangeOnDisk) {
  WriteBytes("bl", QByteArray("punkt\r\n"));
  EditorDocument document;
  document.Open(Path("bl"));
  Append(document, QStringLiteral(" 1"));
  // The pause puts the save visibly later than the reading, so only the document's own bookkeeping
  // keeps it from counting as a change.
  QThread::msleep(20);
  ASSERT_TRUE(document.Save(document.Path(), document.Encoding()));
  LetWatcherReport();
  EXPECT_FALSE(document.ChangeNoticed());
  EXPECT_FALSE(document.TakeChange());
}

// After StartNew neither the old file nor a file named like the new document is watched.
TEST_F(EditorDocumentTest, NewDocumentWatchesNothing) {
  WriteBytes("bl", QByteArray("punkt\r\n"));
  EditorDocument document;
  document.Open(Path("bl"));
  document.StartNew();
  QThread::msleep(20);
  WriteBytes("bl", QByteArray("zmieniony\r\n"));
  WriteBytes("Nowy dokument", QByteArray("obcy\r\n"));
  LetWatcherReport();
  EXPECT_FALSE(document.ChangeNoticed());
}

}  // namespace
}  // namespace qv::test
