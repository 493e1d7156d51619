// Find, and the display font: Bold, the size slider and entry box, the font
// dialog.
#include <QFontDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSlider>
#include <functional>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "modal_helper.h"
#include "ui/find_dialog.h"
#include "ui/qt_translation.h"

namespace qv::test {
namespace {

using EditorFindTest = EditorTest;
using EditorFontTest = EditorTest;

struct Selection {
  int start;
  int end;
  bool operator==(const Selection&) const = default;
};

Selection SelectionOf(EditorWindow* w) {
  const QTextCursor cursor = test::TextOf(w)->textCursor();
  return {cursor.selectionStart(), cursor.selectionEnd()};
}

// Runs find-next once; returns the texts of the message boxes it showed.
QStringList FindNext(EditorWindow* w) {
  ModalHelper modal;
  modal.PressButton(QMessageBox::Ok);
  emit test::FinderOf(w)->findNext();
  QStringList texts;
  for (const ModalHelper::Box& box : modal.Seen()) {
    EXPECT_EQ(box.caption, QStringLiteral("Informacja"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, QMessageBox::Ok);
    texts << box.text;
  }
  return texts;
}

const QString kNotFound = QStringLiteral("Nie można odnaleźć łańcucha");

TEST_F(EditorFindTest, FindsEachOccurrenceForwardWithoutWrapping) {
  WriteBytes("bl", QByteArray("abab\r\n"));
  EditorWindow* w = Open(Path("bl"));
  w->showFind();
  test::FinderOf(w)->SetFindText("ab");
  test::SizeBoxOf(w)->setFocus();
  EXPECT_TRUE(FindNext(w).isEmpty());
  EXPECT_EQ(SelectionOf(w), (Selection{0, 2}));
  EXPECT_EQ(w->focusWidget(), test::TextOf(w));
  EXPECT_TRUE(FindNext(w).isEmpty());
  EXPECT_EQ(SelectionOf(w), (Selection{2, 4}));
  for (int again = 0; again < 2; ++again) {
    EXPECT_EQ(FindNext(w), QStringList{kNotFound});
    EXPECT_EQ(SelectionOf(w), (Selection{2, 4}));
  }
  // A changed selection starts the search from the beginning again.
  QTextCursor cursor = test::TextOf(w)->textCursor();
  cursor.setPosition(1);
  test::TextOf(w)->setTextCursor(cursor);
  EXPECT_TRUE(FindNext(w).isEmpty());
  EXPECT_EQ(SelectionOf(w), (Selection{0, 2}));
  EXPECT_FALSE(w->Modified());
}

TEST_F(EditorFindTest, LetterCaseCounts) {
  WriteBytes("bl", QByteArray("abab\r\n"));
  EditorWindow* w = Open(Path("bl"));
  test::FinderOf(w)->SetFindText("AB");
  EXPECT_EQ(FindNext(w), QStringList{kNotFound});
  EXPECT_EQ(SelectionOf(w), (Selection{0, 0}));
}

TEST_F(EditorFindTest, FindsAcrossLinesAndPolishLetters) {
  WriteBytes("bl", QByteArray("pierwsza\r\nw\xB3\xF3k\r\nkoniec w\xB3\xF3k\r\n"));
  EditorWindow* w = Open(Path("bl"));
  test::FinderOf(w)->SetFindText(QStringLiteral("włók"));
  EXPECT_TRUE(FindNext(w).isEmpty());
  EXPECT_EQ(SelectionOf(w), (Selection{9, 13}));
  EXPECT_TRUE(FindNext(w).isEmpty());
  EXPECT_EQ(SelectionOf(w), (Selection{21, 25}));
}

void PressKey(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &press);
}

struct SizeCase {
  int sizeBefore;
  QString entry;
  int key;
  int sizeAfter;
  QString boxAfter;
  QString error;  // text of the error box, or empty
};

TEST_F(EditorFontTest, SizeEntry) {
  const std::vector<SizeCase> cases = {
      {8, "25", Qt::Key_Return, 8, "8", ""},
      {8, "4", Qt::Key_Return, 5, "5", ""},
      {5, "4", Qt::Key_Return, 5, "4", ""},
      {8, "3", Qt::Key_Enter, 5, "5", ""},
      {8, "2", Qt::Key_Return, 8, "8", ""},
      {8, "-7", Qt::Key_Return, 8, "8", ""},
      {8, "20", Qt::Key_Return, 20, "20", ""},
      {8, "21", Qt::Key_Return, 8, "8", ""},
      {8, "12", Qt::Key_Return, 12, "12", ""},
      {8, "12", Qt::Key_2, 8, "12", ""},
      {8, "x", Qt::Key_Return, 8, "x", "'x' is not a valid integer value"},
      {8, "1.5", Qt::Key_Return, 8, "1.5", "'1.5' is not a valid integer value"},
      {8, "", Qt::Key_Return, 8, "", "'' is not a valid integer value"},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.entry.toStdString() + " at size " + std::to_string(c.sizeBefore));
    EditorWindow* w = Open(Path("bl"));
    test::SizeSliderOf(w)->setValue(c.sizeBefore);
    ASSERT_EQ(w->DisplayFont().pointSize(), c.sizeBefore);
    test::SizeBoxOf(w)->setText(c.entry);
    ModalHelper modal;
    if (!c.error.isEmpty()) modal.PressButton(QMessageBox::Ok);
    PressKey(test::SizeBoxOf(w), c.key);
    EXPECT_TRUE(modal.AllAnswered()) << modal.Describe();
    if (!c.error.isEmpty()) {
      ASSERT_EQ(modal.Seen().size(), 1u);
      EXPECT_EQ(modal.Seen()[0].caption, QStringLiteral("Quavelor_5021RM"));
      EXPECT_EQ(modal.Seen()[0].text, c.error);
    }
    EXPECT_EQ(test::SizeSliderOf(w)->value(), c.sizeAfter);
    EXPECT_EQ(w->DisplayFont().pointSize(), c.sizeAfter);
    EXPECT_EQ(test::TextOf(w)->font().pointSize(), c.sizeAfter);
    EXPECT_EQ(test::SizeBoxOf(w)->text(), c.boxAfter);
    w->close();
    Flush();
  }
}

TEST_F(EditorFontTest, SliderSetsTheSizeAndTheBoxAndGivesTheTextTheFocus) {
  EditorWindow* w = Open(Path("bl"));
  // The window's focus child: the control that has the keyboard focus whenever
  // the window is active.
  test::SizeBoxOf(w)->setFocus();
  ASSERT_EQ(w->focusWidget(), test::SizeBoxOf(w));
  test::SizeSliderOf(w)->setValue(17);
  EXPECT_EQ(w->focusWidget(), test::TextOf(w));
  EXPECT_EQ(w->DisplayFont().pointSize(), 17);
  EXPECT_EQ(test::TextOf(w)->font().pointSize(), 17);
  EXPECT_EQ(test::SizeBoxOf(w)->text(), QStringLiteral("17"));
  EXPECT_EQ(w->DisplayFont().family(), QStringLiteral("Courier New"));
}

struct BoldCase {
  const char* name;
  bool bold, italic, underline;
  QFont::Weight weightAfter;
};

TEST_F(EditorFontTest, BoldMakesExactlyBoldOrRegular) {
  const std::vector<BoldCase> cases = {
      {"regular", false, false, false, QFont::Bold},
      {"bold", true, false, false, QFont::Normal},
      {"italic", false, true, false, QFont::Bold},
      {"bold italic", true, true, false, QFont::Bold},
      {"bold underlined", true, false, true, QFont::Bold},
  };
  for (const BoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditorWindow* w = Open(Path("bl"));
    // A face the font dialog lists with all its styles.
    QFont start(QStringLiteral("Liberation Mono"), 10);
    start.setBold(c.bold);
    start.setItalic(c.italic);
    start.setUnderline(c.underline);
    ModalHelper modal;
    modal.ChooseFont(start);
    w->chooseFont();
    ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
    ASSERT_EQ(w->DisplayFont().bold(), c.bold);
    ASSERT_EQ(w->DisplayFont().italic(), c.italic);
    w->toggleBold();
    EXPECT_EQ(w->DisplayFont().weight(), c.weightAfter);
    EXPECT_FALSE(w->DisplayFont().italic());
    EXPECT_FALSE(w->DisplayFont().underline());
    EXPECT_EQ(test::TextOf(w)->font().weight(), c.weightAfter);
    EXPECT_EQ(w->DisplayFont().pointSize(), 10);
    w->close();
    Flush();
  }
}

TEST_F(EditorFontTest, BoldTwiceOnBoldItalicGivesBoldThenRegular) {
  EditorWindow* w = Open(Path("bl"));
  QFont start(QStringLiteral("Liberation Mono"), 8);
  start.setBold(true);
  start.setItalic(true);
  ModalHelper modal;
  modal.ChooseFont(start);
  w->chooseFont();
  w->toggleBold();
  EXPECT_TRUE(w->DisplayFont().bold());
  EXPECT_FALSE(w->DisplayFont().italic());
  w->toggleBold();
  EXPECT_EQ(w->DisplayFont().weight(), QFont::Normal);
  EXPECT_FALSE(w->DisplayFont().italic());
}

TEST_F(EditorFontTest, FontDialogSetsTheWholeFontButNotTheSizeControls) {
  EditorWindow* w = Open(Path("bl"));
  const QFont chosen(QStringLiteral("Liberation Serif"), 14, QFont::Normal, true);
  {
    ModalHelper modal;
    modal.ChooseFont(chosen);
    w->chooseFont();
    EXPECT_TRUE(modal.AllAnswered()) << modal.Describe();
  }
  EXPECT_EQ(w->DisplayFont().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(w->DisplayFont().pointSize(), 14);
  EXPECT_TRUE(w->DisplayFont().italic());
  EXPECT_EQ(test::TextOf(w)->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(test::SizeSliderOf(w)->value(), 8);
  EXPECT_EQ(test::SizeBoxOf(w)->text(), QStringLiteral("8"));
  // The dialog opens next time on the display font, the size set elsewhere
  // included.
  test::SizeSliderOf(w)->setValue(11);
  const auto reopened = RunAnswering({Answer("QFontDialog", false)}, [w] { w->chooseFont(); });
  ASSERT_EQ(reopened.size(), 1u);
  EXPECT_EQ(reopened[0].font.family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(reopened[0].font.pointSize(), 11);
  EXPECT_TRUE(reopened[0].font.italic());
  // Cancelling the dialog keeps the display font.
  EXPECT_EQ(w->DisplayFont().pointSize(), 11);
  EXPECT_EQ(w->DisplayFont().family(), QStringLiteral("Liberation Serif"));
}

// OK in the font dialog with nothing changed, then Cancel in the colour
// dialog: the text keeps its font and colour exactly as they were, however the
// font came about, and the dialog showed that font.  (A dialog opening on a
// font of its own would turn the columns of a result file proportional.)
TEST_F(EditorFontTest, FontDialogOpensOnTheDisplayFontAndUnchangedKeepsIt) {
  struct Case {
    const char* name;
    std::function<void(EditorWindow*)> before;
  };
  const std::vector<Case> cases = {
      {"as the window opened", [](EditorWindow*) {}},
      {"resized by the slider", [](EditorWindow* w) { test::SizeSliderOf(w)->setValue(14); }},
      {"made bold", [](EditorWindow* w) { w->toggleBold(); }},
      {"chosen in the dialog, then resized",
       [](EditorWindow* w) {
         RunAnswering({[](ModalHelper& modal) {
                        modal.ChooseFont(
                            QFont(QStringLiteral("Liberation Serif"), 12, QFont::Normal, true),
                            QColor(Qt::darkBlue));
                      }},
                      [w] { w->chooseFont(); });
         test::SizeSliderOf(w)->setValue(17);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EditorWindow* w = Open(Path("bl"));
    c.before(w);
    const QFont font = w->DisplayFont();
    const QColor colour = w->DisplayColour();
    const QFontInfo shown(test::TextOf(w)->font());
    const auto dialogs = RunAnswering({Answer("QFontDialog", true), Answer("QColorDialog", false)},
                                      [w] { w->chooseFont(); });
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(w->DisplayFont(), font);
    EXPECT_EQ(w->DisplayColour(), colour);
    EXPECT_EQ(test::TextOf(w)->palette().color(QPalette::Text), colour);
    const QFontInfo shownAfter(test::TextOf(w)->font());
    EXPECT_EQ(shownAfter.family(), shown.family());
    EXPECT_EQ(shownAfter.pointSize(), shown.pointSize());
    EXPECT_EQ(shownAfter.fixedPitch(), shown.fixedPitch());
    EXPECT_EQ(shownAfter.bold(), shown.bold());
    EXPECT_EQ(shownAfter.italic(), shown.italic());
    // The dialog was opened on the font the text is shown in.
    const QFontInfo offered(dialogs[0].font);
    EXPECT_EQ(offered.family(), shown.family());
    EXPECT_EQ(offered.pointSize(), shown.pointSize());
    EXPECT_EQ(offered.bold(), shown.bold());
    EXPECT_EQ(offered.italic(), shown.italic());
    w->close();
    Flush();
  }
}

// The font dialog opens with the style of the display font chosen in its list
// of styles, with the toolkit's texts in English and in Polish alike: a
// regular font on "Regular", not on the first or last style of the face.
TEST_F(EditorFontTest, FontDialogShowsTheStyleOfTheDisplayFont) {
  // The toolkit's texts in English again for the tests that follow, however
  // this one ends.
  struct EnglishAfterwards {
    ~EnglishAfterwards() { RemoveQtTranslation(); }
  } englishAfterwards;
  struct Case {
    const char* name;
    std::function<void(EditorWindow*)> before;
    QString style;  // as the face's files name it
  };
  // Chosen in the dialog: a face with its four styles in four files.
  const auto chosen = [](bool bold, bool italic) {
    return [bold, italic](EditorWindow* w) {
      QFont font(QStringLiteral("Liberation Mono"), 10);
      font.setBold(bold);
      font.setItalic(italic);
      RunAnswering({[font](ModalHelper& modal) { modal.ChooseFont(font); }},
                   [w] { w->chooseFont(); });
    };
  };
  const std::vector<Case> cases = {
      {"as the window opened", [](EditorWindow*) {}, "Regular"},
      {"made bold", [](EditorWindow* w) { w->toggleBold(); }, "Bold"},
      {"made bold and back",
       [](EditorWindow* w) {
         w->toggleBold();
         w->toggleBold();
       },
       "Regular"},
      {"regular chosen", chosen(false, false), "Regular"},
      {"bold chosen", chosen(true, false), "Bold"},
      {"italic chosen", chosen(false, true), "Italic"},
      {"bold italic chosen", chosen(true, true), "Bold Italic"},
      // The font the dialog gave keeps the name of the style it was chosen
      // with; the text is shown bold all the same.
      {"regular chosen, then made bold",
       [chosen](EditorWindow* w) {
         chosen(false, false)(w);
         w->toggleBold();
       },
       "Bold"},
  };
  for (const bool polish : {false, true}) {
    if (polish) {
      ASSERT_TRUE(InstallQtTranslation()) << "qtbase_pl.qm is missing";
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (polish ? ", in Polish" : ", in English"));
      EditorWindow* w = Open(Path("bl"));
      c.before(w);
      const auto dialogs = RunAnswering({Answer("QFontDialog", false)}, [w] { w->chooseFont(); });
      ASSERT_EQ(dialogs.size(), 1u);
      EXPECT_EQ(dialogs[0].fontStyle, c.style);
      w->close();
      Flush();
    }
  }
}

}  // namespace
}  // namespace qv::test
