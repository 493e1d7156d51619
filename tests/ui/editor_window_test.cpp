// The editor window as it opens: size, place, tool bar, menus, text control,
// dialogs; and a picture of it for a visual check.
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "ui/find_dialog.h"

namespace qv::test {
namespace {

using EditorWindowTest = EditorTest;

// The frame measures 642×531 pixels. The two centres are compared within one pixel, because both
// are rounded to whole pixels.
TEST_F(EditorWindowTest, OpensCentredOnTopAtItsSize) {
  EditorWindow* w = Open(Path("bl"));
  ASSERT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w->frameGeometry().size(), QSize(642, 531));
  const QPoint screen_centre = w->screen()->availableGeometry().center();
  EXPECT_LE((w->frameGeometry().center() - screen_centre).manhattanLength(), 1);
  EXPECT_FALSE(w->windowIcon().isNull());
  EXPECT_EQ(test::ToolBarOf(w)->height(), 29);
}

// One toolbar item. For a "gap", only the width and the empty tip are checked.
struct ToolItem {
  const char* name;  // object name, or "gap"
  int width;
  const char* tip;
};

TEST_F(EditorWindowTest, ToolBarHoldsItsItemsInOrder) {
  EditorWindow* w = Open(Path("bl"));
  const std::vector<ToolItem> expected = {
      {"gap", 8, ""},
      {"NewButton", 23, "Nowy plik"},
      {"gap", 8, ""},
      {"OpenButton", 23, "Otwórz zbiór"},
      {"SaveButton", 23, "Zapisz plik"},
      {"gap", 8, ""},
      {"PrintButton", 23, "Drukuj plik"},
      {"gap", 8, ""},
      {"FindButton", 23, "Szukaj ciągu znaków"},
      {"gap", 8, ""},
      {"CutButton", 23, "Wytnij zaznaczony tekst"},
      {"CopyButton", 23, "Kopiuj do schowka"},
      {"PasteButton", 23, "Wklej ze schowka"},
      {"gap", 8, ""},
      {"UndoButton", 23, "Cofanie o 1 krok"},
      {"gap", 18, ""},
      {"BoldButton", 23, "font = [ Bold ]"},
      {"SizeSlider", 150, ""},
      {"SizeBox", 22, ""},
      {"FontButton", 25, "font [do druku]"},
      {"gap", 18, ""},
      {"CloseButton", 106, ""},
  };
  const QList<QAction*> actions = test::ToolBarOf(w)->actions();
  // The toolbar must hold exactly these 22 items, gaps included.
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    // Every action, gaps included, must have a widget, or the loop stops at that index.
    QWidget* item = test::ToolBarOf(w)->widgetForAction(actions[i]);
    ASSERT_NE(item, nullptr) << i;
    const ToolItem& e = expected[i];
    SCOPED_TRACE(std::to_string(i) + " " + e.name);
    if (std::string(e.name) != "gap") {
      EXPECT_EQ(item->objectName(), QString::fromLatin1(e.name));
    }
    EXPECT_EQ(item->width(), e.width);
    EXPECT_EQ(item->toolTip(), QString::fromUtf8(e.tip));
    // Height, auto-raise and icon are checked only for tool buttons. The slider, the size box and
    // the close button are checked separately below.
    if (auto* button = qobject_cast<QToolButton*>(item)) {
      EXPECT_EQ(button->height(), 23);
      EXPECT_TRUE(button->autoRaise());
      EXPECT_FALSE(button->icon().isNull());
    }
  }
  EXPECT_EQ(test::CloseButtonOf(w)->text(), QStringLiteral("ZAMKNIJ"));
  EXPECT_EQ(test::CloseButtonOf(w)->height(), 23);
  EXPECT_TRUE(test::CloseButtonOf(w)->font().bold());
  EXPECT_EQ(test::CloseButtonOf(w)->font().pixelSize(), 11);
  EXPECT_EQ(test::SizeSliderOf(w)->minimum(), 5);
  EXPECT_EQ(test::SizeSliderOf(w)->maximum(), 20);
  EXPECT_EQ(test::SizeSliderOf(w)->tickInterval(), 3);
  // The slider starts at 8, the same size as the box text and the text control's point size.
  EXPECT_EQ(test::SizeSliderOf(w)->value(), 8);
  EXPECT_EQ(test::SizeBoxOf(w)->text(), QStringLiteral("8"));
}

// An item of a menu: its text and the standard key sequence it shows, if any.
struct MenuItemSpec {
  const char* text;
  QKeySequence::StandardKey key;
};

// With UnknownKey, the action must have no shortcut. Otherwise its shortcuts must equal the
// platform's whole key binding list for that standard key, in order.
void ExpectItems(const QList<QAction*>& actions, const std::vector<MenuItemSpec>& expected) {
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size()));
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(actions[i]->text(), QString::fromUtf8(expected[i].text));
    if (expected[i].key == QKeySequence::UnknownKey) {
      EXPECT_TRUE(actions[i]->shortcut().isEmpty());
    } else {
      EXPECT_FALSE(actions[i]->shortcut().isEmpty());
      QList<QKeySequence> keys = QKeySequence::keyBindings(expected[i].key);
      // Save as has Ctrl+Shift+S where the desktop gives it no key.
      if (keys.isEmpty() && expected[i].key == QKeySequence::SaveAs) {
        keys = {QKeySequence(QStringLiteral("Ctrl+Shift+S"))};
      }
      EXPECT_EQ(actions[i]->shortcuts(), keys);
    }
  }
}

TEST_F(EditorWindowTest, MenusAndContextMenuCarryTheirItemsWithStandardShortcuts) {
  EditorWindow* w = Open(Path("bl"));
  const QList<QAction*> menus = w->menuBar()->actions();
  ExpectItems(menus, {{"Plik", QKeySequence::UnknownKey},
                      {"Edycja", QKeySequence::UnknownKey},
                      {"Znajdź", QKeySequence::UnknownKey}});
  // The ASSERT inside ExpectItems only leaves that helper, so the count is asserted again here
  // before menus[0..2] are indexed.
  ASSERT_EQ(menus.size(), 3);
  ExpectItems(menus[0]->menu()->actions(), {{"&Nowy", QKeySequence::New},
                                            {"&Otwórz...", QKeySequence::Open},
                                            {"&Zapisz", QKeySequence::Save},
                                            {"Zapisz &jako...", QKeySequence::SaveAs},
                                            {"&Drukuj...", QKeySequence::Print},
                                            {"W&yjście", QKeySequence::UnknownKey}});
  ExpectItems(menus[1]->menu()->actions(), {{"Cofnij", QKeySequence::Undo},
                                            {"&Wytnij", QKeySequence::Cut},
                                            {"&Kopiuj", QKeySequence::Copy},
                                            {"Wkl&ej", QKeySequence::Paste},
                                            {"Zaznacz &wszystko", QKeySequence::SelectAll}});
  ExpectItems(menus[2]->menu()->actions(),
              {{"Znajdź...", QKeySequence::Find}, {"Znajdź &następny", QKeySequence::FindNext}});

  // The context menu shares the clipboard commands; its undo is its own, as
  // it leaves the modified flag alone.
  const QList<QAction*> context = test::ContextMenuOf(w)->actions();
  ASSERT_EQ(context.size(), 4);
  EXPECT_EQ(context[0]->text(), QStringLiteral("Cofnij"));
  EXPECT_NE(context[0], w->Action(EditorCommand::Undo));
  EXPECT_EQ(context[1], w->Action(EditorCommand::Cut));
  EXPECT_EQ(context[2], w->Action(EditorCommand::Copy));
  EXPECT_EQ(context[3], w->Action(EditorCommand::Paste));
  // The toolbar's buttons are the menus' actions.
  EXPECT_EQ(test::ToolButtonOf(w, EditorCommand::Save)->defaultAction(),
            menus[0]->menu()->actions()[2]);
  EXPECT_EQ(test::ToolButtonOf(w, EditorCommand::Undo)->defaultAction(),
            menus[1]->menu()->actions()[0]);
}

TEST_F(EditorWindowTest, TextControlIsPlainMonospacedUnwrappedWithScrollBars) {
  EditorWindow* w = Open(Path("bl"));
  EXPECT_EQ(test::TextOf(w)->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(test::TextOf(w)->font().pointSize(), 8);
  // QFontInfo checks the font actually resolved, so a system without a monospaced Courier New
  // fails here even though the requested family matches.
  EXPECT_TRUE(QFontInfo(test::TextOf(w)->font()).fixedPitch());
  EXPECT_EQ(test::TextOf(w)->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(test::TextOf(w)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(test::TextOf(w)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(w->DisplayFont().weight(), QFont::Normal);
  EXPECT_FALSE(w->DisplayFont().italic());
  EXPECT_FALSE(test::PrintCopyOf(w)->isVisible());
  // With a custom policy, the window shows its own ContextMenu instead of the control's built-in
  // one.
  EXPECT_EQ(test::TextOf(w)->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST_F(EditorWindowTest, DialogsAreSetUpWithTheWindow) {
  EditorWindow* w = Open(Path("bl"));
  EXPECT_EQ(test::OpenDialogOf(w)->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(test::SaveDialogOf(w)->acceptMode(), QFileDialog::AcceptSave);
  for (QFileDialog* dialog : {test::OpenDialogOf(w), test::SaveDialogOf(w)}) {
    // Both dialogs skip the overwrite question and add no suffix, so a name such as "bl" is saved
    // exactly as typed.
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->nameFilters().size(), 1);
    EXPECT_TRUE(dialog->nameFilters().first().startsWith("Wszystkie pliki"));
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
  }
  EXPECT_EQ(test::FontChooserOf(w)->currentFont().pointSize(), 8);
  // The find dialog is not modal: once shown, no modal widget is active and the editor stays
  // usable.
  EXPECT_FALSE(test::FinderOf(w)->isModal());
  EXPECT_FALSE(test::FinderOf(w)->isVisible());
  w->showFind();
  EXPECT_TRUE(test::FinderOf(w)->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(EditorWindowTest, PictureOfTheWindowForAVisualCheck) {
  // Sample lines, one of them holding bytes outside ASCII, so the picture shows how such text is
  // displayed.
  WriteBytes("blh_e", QByteArray("* punkty do przeliczenia\r\n"
                                 "P1  52 13 12.3456  21 01 02.3456  123.456\r\n"
                                 "P\xB3\xF3\xBF  50 03 59.0001  19 56 00.0000  245.100\r\n"));
  EditorWindow* w = Open(Path("blh_e"));
  const QImage picture = w->grab().toImage();
  // grab() covers the widget without its frame, so the picture matches size(), not the 642×531
  // frame.
  EXPECT_EQ(picture.size(), w->size());
  const QString file = QStringLiteral(QV_BINARY_DIR "/editor_window.png");
  // The pictures are only written to the build folder for a person to look at; the test checks
  // just that saving succeeded.
  EXPECT_TRUE(picture.save(file)) << file.toStdString();

  w->showFind();
  test::FinderOf(w)->SetFindText(QStringLiteral("P1"));
  const QString find_file = QStringLiteral(QV_BINARY_DIR "/editor_find_dialog.png");
  EXPECT_TRUE(test::FinderOf(w)->grab().toImage().save(find_file)) << find_file.toStdString();
}

}  // namespace
}  // namespace qv::test
