// The editor and the encoding of its file: a UTF-8 file is shown, edited and
// saved as UTF-8 (its byte-order mark kept), a Windows-1250 file keeps every
// byte it holds, a new document is Windows-1250, and a character that
// Windows-1250 cannot hold is saved only after the user agreed to UTF-8.
#include <QAction>
#include <QLabel>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "modal_helper.h"

namespace qv::test {
namespace {

using EditorEncodingTest = EditorTest;

QString Shown(EditorWindow* w) {
  return test::EncodingLabelOf(w)->text();
}

TEST_F(EditorEncodingTest, Utf8FileIsEditedAndSavedInUtf8) {
  const QByteArray mark("\xEF\xBB\xBF");
  for (const QByteArray& start : {QByteArray(), mark}) {
    const QByteArray original = start + QStringLiteral("Łódź 52 0\r\nKraków 50 3\r\n").toUtf8();
    WriteBytes("bl", original);
    EditorWindow* w = Open(Path("bl"));
    EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("Łódź 52 0\nKraków 50 3"));
    EXPECT_EQ(Shown(w), QStringLiteral("UTF-8"));
    Type(w, QStringLiteral("\nŻółw Ж\u00A01"));
    bool saved = false;
    EXPECT_TRUE(RunAnswering({}, [&] { saved = w->save(); }).empty());
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadBytes("bl"), original + QStringLiteral("Żółw Ж\u00A01\r\n").toUtf8())
        << (start.isEmpty() ? "without" : "with") << " the byte-order mark";
    EXPECT_EQ(Shown(w), QStringLiteral("UTF-8"));
    w->close();
  }
}

// Every byte value but the line breaks on one line, then the same after an
// edit of the second line: the open–save cycle gives every byte back.
TEST_F(EditorEncodingTest, EveryWindows1250ByteSurvivesOpenAndSave) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) {
    if (b != '\r' && b != '\n') all.append(static_cast<char>(b));
  }
  WriteBytes("bl", all + "\r\nP1\r\n");
  EditorWindow* w = Open(Path("bl"));
  EXPECT_EQ(Shown(w), QStringLiteral("Windows-1250"));
  Type(w, QStringLiteral("ół"));
  ASSERT_TRUE(w->save());
  const QByteArray expected = all + "\r\nP1\xF3\xB3\r\n";
  const QByteArray saved = ReadBytes("bl");
  qsizetype at = 0;
  while (at < saved.size() && at < expected.size() && saved[at] == expected[at]) ++at;
  EXPECT_EQ(saved, expected) << "first difference at byte " << at << " of " << expected.size();
  EXPECT_EQ(Shown(w), QStringLiteral("Windows-1250"));
}

TEST_F(EditorEncodingTest, NewDocumentIsSavedInWindows1250) {
  EditorWindow* w = Open(Path("bl"));
  w->newDocument();
  EXPECT_EQ(Shown(w), QStringLiteral("Windows-1250"));
  Type(w, QStringLiteral("Łódź € ř"));
  bool saved = false;
  EXPECT_EQ(RunAnswering({ChooseFile(Path("nowy"))}, [&] { saved = w->save(); }).size(), 1u);
  ASSERT_TRUE(saved);
  EXPECT_EQ(ReadBytes("nowy"), QByteArray("\xA3\xF3"
                                          "d\x9F \x80 \xF8\r\n"));
}

// The question before saving "Ж" into a Windows-1250 document: Yes saves the
// file in UTF-8 from then on, No writes nothing and keeps the document as it
// was; so does a box closed without an answer.
TEST_F(EditorEncodingTest, CharacterWindows1250CannotHoldIsAskedAbout) {
  struct Case {
    const char* what;
    QMessageBox::StandardButton answer;
    bool saved;
  };
  const std::vector<Case> cases = {
      {"yes", QMessageBox::Yes, true},
      {"no", QMessageBox::No, false},
      {"closed", QMessageBox::NoButton, false},
  };
  const QByteArray original(
      "\xA3\xF3"
      "d\x9F 52\r\n");
  for (const Case& c : cases) {
    WriteBytes("bl", original);
    EditorWindow* w = Open(Path("bl"));
    Type(w, QStringLiteral(" Жук"));
    bool saved = false;
    const auto seen = RunAnswering({Press(c.answer)}, [&] { saved = w->save(); });
    EXPECT_EQ(saved, c.saved) << c.what;
    ASSERT_EQ(seen.size(), 1u) << c.what;
    const ModalHelper::Box& box = seen[0];
    EXPECT_EQ(box.caption, QStringLiteral("Kelvra")) << c.what;
    EXPECT_TRUE(box.text.contains(QStringLiteral("„Ж”"))) << c.what;
    EXPECT_TRUE(box.text.contains(QStringLiteral("UTF-8"))) << c.what;
    EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No) << c.what;
    if (c.saved) {
      EXPECT_EQ(ReadBytes("bl"), QStringLiteral("Łódź 52 Жук\r\n").toUtf8()) << c.what;
      EXPECT_EQ(Shown(w), QStringLiteral("UTF-8")) << c.what;
      EXPECT_FALSE(w->Modified()) << c.what;
    } else {
      EXPECT_EQ(ReadBytes("bl"), original) << c.what;
      EXPECT_EQ(Shown(w), QStringLiteral("Windows-1250")) << c.what;
      EXPECT_TRUE(w->Modified()) << c.what;
      EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("Łódź 52 Жук")) << c.what;
    }
    test::TextOf(w)->document()->setModified(false);
    w->close();
  }
}

// Save as after going back leaves the window on its old file.
TEST_F(EditorEncodingTest, SaveAsAnsweredNoKeepsTheOldPath) {
  WriteBytes("bl", QByteArray("P1\r\n"));
  EditorWindow* w = Open(Path("bl"));
  Type(w, QStringLiteral("Ж"));
  bool saved = true;
  RunAnswering({ChooseFile(Path("inny")), Press(QMessageBox::No)}, [&] { saved = w->saveAs(); });
  EXPECT_FALSE(saved);
  EXPECT_EQ(w->windowTitle(), Path("bl"));
  EXPECT_FALSE(Exists("inny"));
}

}  // namespace
}  // namespace qv::test
