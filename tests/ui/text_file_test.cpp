// Text files as the windows read and write them: Windows-1250 or UTF-8 bytes,
// CR LF line ends, names matched without regard to letter case, atomic
// replacement.
#include "ui/text_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <cerrno>
#include <cstring>

#include "editor_fixture.h"
#include "platform/error.h"

namespace qv::test {
namespace {

// One reading case: the file's bytes, the text the window should show, and a name that labels the
// failure.
struct BytesCase {
  const char* name;
  QByteArray bytes;
  QString text;
};

// The cases show that CR LF, LF and a lone CR all become one line break. Only the final break is
// dropped, so "ab\r\n\r\n" keeps an empty last line as "ab\n" and an empty file gives empty text.
TEST(FileText, FileBytesBecomeWindowText) {
  const std::vector<BytesCase> cases = {
      {"CR LF lines", QByteArray("ab\r\ncd\r\n"), QStringLiteral("ab\ncd")},
      {"LF lines", QByteArray("ab\ncd\n"), QStringLiteral("ab\ncd")},
      {"lone CR", QByteArray("ab\rcd"), QStringLiteral("ab\ncd")},
      {"no break after the last line", QByteArray("ab\r\ncd"), QStringLiteral("ab\ncd")},
      {"empty line at the end", QByteArray("ab\r\n\r\n"), QStringLiteral("ab\n")},
      {"a space", QByteArray(" \r\n"), QStringLiteral(" ")},
      {"empty file", QByteArray(), QString()},
      {"Polish letters", kPolishWin1250 + "\r\n", kPolishText},
      {"degree sign and section", QByteArray("\xB0\xA7"), QStringLiteral("°§")},
  };
  for (const BytesCase& c : cases) {
    EXPECT_EQ(FileBytesToText(c.bytes), c.text) << c.name;
  }
}

// Writing reverses reading: every line, the last included, ends in CR LF. Empty text gives no
// bytes at all, even when the UTF-8 mark is asked for.
TEST(FileText, WindowTextBecomesCrLfLinesInTheFileEncoding) {
  const FileEncoding windows1250{TextEncoding::Windows1250, false};
  const FileEncoding utf8{TextEncoding::Utf8, false};
  const FileEncoding utf8Mark{TextEncoding::Utf8, true};
  // A nullopt `bytes` means the write is refused. `unrepresentable` is the text that `missing`
  // must hold afterwards.
  struct Case {
    const char* name;
    QString text;
    FileEncoding encoding;
    std::optional<QByteArray> bytes;
    QString unrepresentable;
  };
  // The character at 0x263A makes the Windows-1250 write fail. The same text written as UTF-8
  // succeeds.
  const QString smile = QStringLiteral("a") + QChar(0x263A) + "b";
  const std::vector<Case> cases = {
      {"two lines", QStringLiteral("ab\ncd"), windows1250, QByteArray("ab\r\ncd\r\n"), {}},
      {"empty last line", QStringLiteral("ab\n"), windows1250, QByteArray("ab\r\n\r\n"), {}},
      {"a space", QStringLiteral(" "), windows1250, QByteArray(" \r\n"), {}},
      {"empty text", QString(), windows1250, QByteArray(), {}},
      {"empty text with the mark", QString(), utf8Mark, QByteArray(), {}},
      {"Polish letters", kPolishText, windows1250, kPolishWin1250 + "\r\n", {}},
      {"euro sign", QStringLiteral("€"), windows1250, QByteArray("\x80\r\n"), {}},
      {"Windows-1250 lines",
       QStringLiteral("Łó\nx"),
       windows1250,
       QByteArray("\xA3\xF3\r\nx\r\n"),
       {}},
      {"UTF-8 lines", QStringLiteral("Łó\nx"), utf8, QByteArray("Łó\r\nx\r\n"), {}},
      {"UTF-8 with the mark", QStringLiteral("Ł"), utf8Mark, QByteArray("\xEF\xBB\xBFŁ\r\n"), {}},
      {"outside the code page", smile, windows1250, std::nullopt, QString(QChar(0x263A))},
      {"the first one outside", QStringLiteral("ab Ж ć ψ"), windows1250, std::nullopt,
       QStringLiteral("Ж")},
      {"outside the code page in UTF-8", smile, utf8, smile.toUtf8() + "\r\n", {}},
  };
  // The "the first one outside" case expects only "Ж" in `missing`, though "ψ" is outside the code
  // page too. Only the first such character is reported.
  for (const Case& c : cases) {
    // A fresh, empty `missing` for each case. When every character fits, it must still be empty
    // afterwards.
    QString missing;
    EXPECT_EQ(TextToFileBytes(c.text, c.encoding, &missing), c.bytes) << c.name;
    EXPECT_EQ(missing, c.unrepresentable) << c.name;
  }
}

// With the UTF-8 mark, the bytes are read as UTF-8 and the mark does not reach the text. Without
// it, they are read in the code page, and the test expects byte 0x81 to come back as 0xF781, which
// is 0xF700 plus the byte.
TEST(FileText, BytesInTheirDetectedEncodingBecomeWindowText) {
  EXPECT_EQ(FileBytesToText(QByteArray("\xEF\xBB\xBF\xC5\x81\r\n")), QStringLiteral("Ł"));
  EXPECT_EQ(FileBytesToText(QByteArray("\xA3\x81\r\n")), QStringLiteral("Ł") + QChar(0xF781));
}

using TextFileTest = EditorTest;

// The file is stored in lower case and looked up as "Blh.grs". The replacement keeps the stored
// name, and the folder listing proves no second file appeared.
TEST_F(TextFileTest, ReadsAndReplacesAFileWhoseNameDiffersInLetterCase) {
  WriteBytes("blh.grs", QByteArray("stary\r\n"));
  EXPECT_TRUE(TextFileExists(Path("Blh.grs")));
  EXPECT_EQ(ReadTextFile(Path("Blh.grs")), QStringLiteral("stary"));
  WriteFileBytes(Path("Blh.grs"), QByteArray("nowy\r\n"));
  EXPECT_EQ(ReadBytes("blh.grs"), QByteArray("nowy\r\n"));
  EXPECT_EQ(Folder().entryList(QDir::Files), QStringList{"blh.grs"});
}

// With no existing file to match, the name is used exactly as given.
TEST_F(TextFileTest, ANewFileTakesTheLetterCaseItIsCreatedUnder) {
  WriteFileBytes(Path("BLH_n.1"), QByteArray("x\r\n"));
  EXPECT_EQ(Folder().entryList(QDir::Files), QStringList{"BLH_n.1"});
}

// A folder matching the name, in either letter case, does not count as a text file.
TEST_F(TextFileTest, AFolderIsNoFile) {
  ASSERT_TRUE(Folder().mkdir("bl"));
  EXPECT_FALSE(TextFileExists(Path("bl")));
  EXPECT_FALSE(TextFileExists(Path("BL")));
}

// Errors read "Cannot create file "<path>". <system reason>". Both paths fail before anything is
// written, so the regular file "plik" keeps its one byte.
TEST_F(TextFileTest, WriteFailuresNameThePathAndTheSystemReason) {
  WriteBytes("plik", QByteArray("x"));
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
    const std::string expected =
        "Cannot create file \"" + c.path.toStdString() + "\". " + std::strerror(c.err);
    EXPECT_EQ(ErrorOf([&] { WriteFileBytes(c.path, QByteArray("y\r\n")); }), expected) << c.name;
  }
  EXPECT_EQ(ReadBytes("plik"), QByteArray("x"));
}

// The socket is found as existing, but opening it fails with ENXIO. Existence and readability are
// checked separately.
TEST_F(TextFileTest, AFileThatExistsButCannotBeOpenedIsReported) {
  MakeSocket("gniazdo");
  const QString path = Path("gniazdo");
  ASSERT_TRUE(TextFileExists(path));
  const std::string expected =
      "Cannot open file \"" + path.toStdString() + "\". " + std::strerror(ENXIO);
  EXPECT_EQ(ErrorOf([&] { ReadTextFile(path); }), expected);
}

TEST_F(TextFileTest, AShortWriteKeepsTheOldFileWhole) {
  // A file-size limit below the new text's size makes the write fall short
  // (EFBIG); the child process reports whether the right failure was raised:
  // 7 yes, 8 another message, 9 none.
  const QByteArray old_bytes("stara zawartość pliku\r\n");
  WriteBytes("bl", old_bytes);
  const QByteArray long_bytes(4096, 'a');
  // The file-size limit and the ignored signal must only affect a child process, so the test
  // process keeps writing normally.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Otherwise, exceeding the limit would end the child by SIGXFSZ. WIFEXITED would then be false
    // instead of the write failing with EFBIG.
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 100 bytes. That is above the old content's size and far below the 4096 new
    // bytes.
    rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteFileBytes(Path("bl"), long_bytes);
    } catch (const Error& e) {
      const std::string expected =
          "Cannot create file \"" + Path("bl").toStdString() + "\". " + std::strerror(EFBIG);
      // _exit skips the atexit handlers and stdio flushing the child inherited from the test
      // process.
      _exit(e.what() == expected ? 7 : 8);
    }
    _exit(9);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  // The old bytes are intact, and the only file left is "bl", so no partial or temporary file
  // remains.
  EXPECT_EQ(ReadBytes("bl"), old_bytes);
  EXPECT_EQ(Folder().entryList(QDir::Files), QStringList{"bl"});
}

}  // namespace
}  // namespace qv::test
