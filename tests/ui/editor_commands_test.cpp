// Each button and menu item of the editor window runs its own command; the
// clipboard commands; printer failures.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "modal_helper.h"
#include "ui/find_dialog.h"

namespace qv::test {
namespace {

using EditorCommandsTest = EditorTest;

// The menu-bar item `item` of menu `menu`, or nullptr.
QAction* MenuItem(EditorWindow* w, const QString& menu, const QString& item) {
  // The title and item texts are compared exactly, access-key ampersands included, so callers pass
  // "&Nowy" rather than "Nowy". The first matching item under any menu of that title is returned.
  for (QAction* title : w->menuBar()->actions()) {
    if (title->text() != menu) continue;
    for (QAction* action : title->menu()->actions()) {
      if (action->text() == item) return action;
    }
  }
  // Returned when no menu has that title or no item has that text. The trigger lambdas assert on
  // it.
  return nullptr;
}

// The context-menu counterpart of MenuItem: an exact text match among the popup's actions, or
// nullptr.
QAction* PopupItem(EditorWindow* w, const QString& item) {
  for (QAction* action : test::ContextMenuOf(w)->actions()) {
    if (action->text() == item) return action;
  }
  return nullptr;
}

// One way of running a command. `how` labels the trace, `trigger` runs the command on the window,
// and `check` verifies the outcome with access to the fixture's paths and files.
struct TriggerCase {
  const char* how;
  std::function<void(EditorWindow*)> trigger;
  std::function<void(EditorTest&, EditorWindow*)> check;
  // Answer to the question about unsaved changes, when the command asks it.
  QMessageBox::StandardButton answer = QMessageBox::NoButton;
};

TEST_F(EditorCommandsTest, ButtonsAndMenuItemsRunTheirCommands) {
  // An ASSERT inside these void lambdas only leaves the lambda. A missing item is recorded as a
  // failure, but the case's check still runs afterwards.
  auto menu = [](const char* title, const char* item) {
    return [=](EditorWindow* w) {
      QAction* action = MenuItem(w, QString::fromUtf8(title), QString::fromUtf8(item));
      ASSERT_NE(action, nullptr) << item;
      action->trigger();
    };
  };
  auto popup = [](const char* item) {
    return [=](EditorWindow* w) {
      QAction* action = PopupItem(w, QString::fromUtf8(item));
      ASSERT_NE(action, nullptr) << item;
      action->trigger();
    };
  };
  auto became_new = [](EditorTest& t, EditorWindow* w) {
    EXPECT_EQ(w->windowTitle(), t.Path("Nowy dokument"));
    EXPECT_TRUE(test::TextOf(w)->toPlainText().isEmpty());
  };
  // "bl" held "tekst\r\n" and "+" was typed after the text, so the save writes "tekst+" with the
  // CRLF ending.
  auto saved = [](EditorTest& t, EditorWindow* w) {
    EXPECT_EQ(t.ReadBytes("bl"), QByteArray("tekst+\r\n"));
    EXPECT_FALSE(w->Modified());
  };
  auto find_shown = [](EditorTest&, EditorWindow* w) {
    EXPECT_TRUE(test::FinderOf(w)->isVisible());
  };
  // The toolbar and Edycja undo leave the document marked modified, while the context-menu Cofnij
  // (undone_clean) returns it to unmodified. The cases pin both results as they are.
  auto undone_and_marked = [](EditorTest&, EditorWindow* w) {
    EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("tekst"));
    EXPECT_TRUE(w->Modified());
  };
  auto undone_clean = [](EditorTest&, EditorWindow* w) {
    EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("tekst"));
    EXPECT_FALSE(w->Modified());
  };
  auto bold = [](EditorTest&, EditorWindow* w) { EXPECT_TRUE(w->DisplayFont().bold()); };
  auto closed = [](EditorTest&, EditorWindow* w) { EXPECT_FALSE(w->isVisible()); };

  // Every window starts with "tekst" in "bl" and "+" typed after it.
  std::vector<TriggerCase> cases = {
      {"NewButton", [](EditorWindow* w) { test::ToolButtonOf(w, EditorCommand::New)->click(); },
       became_new, QMessageBox::No},
      {"Plik/&Nowy", menu("Plik", "&Nowy"), became_new, QMessageBox::No},
      {"SaveButton", [](EditorWindow* w) { test::ToolButtonOf(w, EditorCommand::Save)->click(); },
       saved},
      {"Plik/&Zapisz", menu("Plik", "&Zapisz"), saved},
      {"FindButton", [](EditorWindow* w) { test::ToolButtonOf(w, EditorCommand::Find)->click(); },
       find_shown},
      {"Znajdź/Znajdź...", menu("Znajdź", "Znajdź..."), find_shown},
      {"UndoButton", [](EditorWindow* w) { test::ToolButtonOf(w, EditorCommand::Undo)->click(); },
       undone_and_marked},
      {"Edycja/Cofnij", menu("Edycja", "Cofnij"), undone_and_marked},
      {"context Cofnij", popup("Cofnij"), undone_clean},
      {"BoldButton", [](EditorWindow* w) { test::ToolButtonOf(w, EditorCommand::Bold)->click(); },
       bold},
  };
  // Each case rewrites "bl" first, so a Save case cannot leave "tekst+" behind for the next one.
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.how);
    WriteBytes("bl", QByteArray("tekst\r\n"));
    EditorWindow* w = Open(Path("bl"));
    Type(w, "+");
    ModalHelper modal;
    // Only the commands that ask about unsaved changes get an answer queued. No lets New go ahead
    // without writing the typed "+".
    if (c.answer != QMessageBox::NoButton) modal.PressButton(c.answer);
    c.trigger(w);
    c.check(*this, w);
    // Fails when a queued answer was never used, for example when New did not ask its question.
    EXPECT_TRUE(modal.AllAnswered()) << modal.Describe();
    // Clearing the flag keeps close() from asking a question that no queued answer would meet.
    test::TextOf(w)->document()->setModified(false);
    w->close();
    Flush();
  }

  // The three ways to close ask the same question.
  const std::vector<TriggerCase> closing = {
      {"CloseButton", [](EditorWindow* w) { test::CloseButtonOf(w)->click(); }, closed},
      {"Plik/W&yjście", menu("Plik", "W&yjście"), closed},
      {"frame", [](EditorWindow* w) { w->close(); }, closed},
  };
  for (const TriggerCase& c : closing) {
    SCOPED_TRACE(c.how);
    // "bl" still holds what the last case left, and typing "+" makes the window ask on every way
    // of closing. Answering No lets it close without saving.
    EditorWindow* w = Open(Path("bl"));
    Type(w, "+");
    ModalHelper modal;
    modal.PressButton(QMessageBox::No);
    c.trigger(w);
    EXPECT_TRUE(modal.AllAnswered()) << modal.Describe();
    c.check(*this, w);
    Flush();
  }
}

TEST_F(EditorCommandsTest, ClipboardCommandsMoveThePlainText) {
  WriteBytes("bl", QByteArray("alfa beta\r\n"));
  EditorWindow* w = Open(Path("bl"));
  QTextCursor cursor(test::TextOf(w)->document());
  // The new cursor starts at 0. Moving to 5 with KeepAnchor selects positions 0 to 4, that is
  // "alfa ".
  cursor.setPosition(5, QTextCursor::KeepAnchor);
  test::TextOf(w)->setTextCursor(cursor);
  test::ToolButtonOf(w, EditorCommand::Copy)->click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("alfa "));
  EXPECT_FALSE(w->Modified());
  test::ToolButtonOf(w, EditorCommand::Cut)->click();
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("beta"));
  EXPECT_TRUE(w->Modified());
  // After the cut the cursor sits where the selection was, at 0. Moving it to End makes the paste
  // land after "beta", giving "betaalfa ".
  cursor = test::TextOf(w)->textCursor();
  cursor.movePosition(QTextCursor::End);
  test::TextOf(w)->setTextCursor(cursor);
  test::ToolButtonOf(w, EditorCommand::Paste)->click();
  EXPECT_EQ(test::TextOf(w)->toPlainText(), QStringLiteral("betaalfa "));
}

TEST_F(EditorCommandsTest, PrinterFailureIsShownInTheErrorBox) {
  EditorWindow* w = Open(Path("bl"));
  // The PDF goes into the missing folder "brak", so writing the print output fails.
  const QString pdf = Path("brak/wydruk.pdf");
  w->Printer()->setOutputFormat(QPrinter::PdfFormat);
  w->Printer()->setOutputFileName(pdf);
  // The print dialog is accepted first, then Ok closes the error box. `seen` lists both boxes in
  // the order they appeared.
  const auto seen =
      RunAnswering({Answer("QPrintDialog", true), Press(QMessageBox::Ok)}, [w] { w->print(); });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].caption, QStringLiteral("Quavelor_5021RM"));
  EXPECT_EQ(seen[1].icon, QMessageBox::Critical);
  EXPECT_EQ(seen[1].text, QStringLiteral("Cannot print to \"%1\"").arg(pdf));
  // A failed print leaves the window open.
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace qv::test
