// The modified flag of an editor window after each command.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QSlider>
#include <QToolButton>
#include <functional>

#include "editor_fixture.h"
#include "editor_widgets.h"
#include "modal_helper.h"
#include "ui/find_dialog.h"

namespace qv::test {
namespace {

using EditorFlagTest = EditorTest;

// One row of the flag table. The window opens on a fresh file, its flag is set to
// `modifiedBefore`, `act` runs with a ModalHelper holding any answers it queues, and Modified()
// must then equal `modifiedAfter`. The fixture is passed in so a case can build paths in the
// test's folder.
struct FlagCase {
  const char* event;
  bool modifiedBefore;
  std::function<void(EditorTest&, EditorWindow*, ModalHelper&)> act;
  bool modifiedAfter;
};

// A cursor made on the document starts at position 0, so moving it with KeepAnchor selects the
// first `length` characters. For example, 2 on "zawartość" selects "za". The cursor is then set on
// the editor so cut and copy act on that selection.
void SelectFirst(EditorWindow* w, int length) {
  QTextCursor cursor(test::TextOf(w)->document());
  cursor.setPosition(length, QTextCursor::KeepAnchor);
  test::TextOf(w)->setTextCursor(cursor);
}

TEST_F(EditorFlagTest, FlagAfterEachCommand) {
  // A second file for the Open case, with content different from "bl".
  WriteBytes("inny", QByteArray("inny plik\r\n"));
  const QString pdf = Path("wydruk.pdf");
  const std::vector<FlagCase> cases = {
      {"OpenInEditor", false, [](EditorTest&, EditorWindow*, ModalHelper&) {}, false},
      {"typing", false, [](EditorTest&, EditorWindow* w, ModalHelper&) { Type(w, "x"); }, true},
      {"cut", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         SelectFirst(w, 2);
         w->cut();
       },
       true},
      {"paste", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         QGuiApplication::clipboard()->setText("wklejony");
         w->paste();
       },
       true},
      {"copy", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         SelectFirst(w, 2);
         w->copy();
       },
       false},
      {"undo from the tool bar, nothing to undo", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         // The tool bar's Undo is expected to leave the window counted as modified even with
         // nothing to undo, unlike the context menu's Undo. The last test checks that this makes
         // close ask.
         test::ToolButtonOf(w, EditorCommand::Undo)->click();
       },
       true},
      {"undo from the Edycja menu, nothing to undo", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         w->Action(EditorCommand::Undo)->trigger();
       },
       true},
      {"undo from the context menu, nothing to undo", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) { w->ContextUndoAction()->trigger(); },
       false},
      {"undo from the context menu of the only edit", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         Type(w, "x");
         // Undoing the only edit from the context menu brings the flag back to clear.
         w->ContextUndoAction()->trigger();
       },
       false},
      {"undo from the tool bar of the only edit", false,
       [](EditorTest&, EditorWindow* w, ModalHelper&) {
         Type(w, "x");
         test::ToolButtonOf(w, EditorCommand::Undo)->click();
       },
       true},
      {"New", false, [](EditorTest&, EditorWindow* w, ModalHelper&) { w->newDocument(); }, false},
      {"Open", false,
       [](EditorTest& t, EditorWindow* w, ModalHelper& m) {
         m.ChooseFile(t.Path("inny"));
         w->open();
       },
       false},
      {"Save", true, [](EditorTest&, EditorWindow* w, ModalHelper&) { w->save(); }, false},
      {"Save as", true,
       [](EditorTest& t, EditorWindow* w, ModalHelper& m) {
         m.ChooseFile(t.Path("kopia"));
         w->saveAs();
       },
       false},
      {"Close answered Yes", true,
       [](EditorTest&, EditorWindow* w, ModalHelper& m) {
         m.PressButton(QMessageBox::Yes);
         w->close();
       },
       false},
      {"Close answered No", true,
       [](EditorTest&, EditorWindow* w, ModalHelper& m) {
         m.PressButton(QMessageBox::No);
         w->close();
       },
       false},
      {"Close answered Cancel", true,
       [](EditorTest&, EditorWindow* w, ModalHelper& m) {
         // Cancel stops the close, so the window stays with its flag still set. Yes and No both
         // end with the flag clear.
         m.PressButton(QMessageBox::Cancel);
         w->close();
       },
       true},
  };
  // Commands that leave the flag as it was, from either state.
  const std::vector<std::pair<const char*, std::function<void(EditorWindow*, ModalHelper&)>>>
      neutral = {
          {"Bold", [](EditorWindow* w, ModalHelper&) { w->toggleBold(); }},
          {"Size", [](EditorWindow* w, ModalHelper&) { test::SizeSliderOf(w)->setValue(14); }},
          {"Font",
           [](EditorWindow* w, ModalHelper& m) {
             // A new display font only changes how the text is shown, so the flag must stay as it
             // was.
             m.ChooseFont(QFont("Liberation Serif", 12));
             w->chooseFont();
           }},
          {"Print",
           [pdf](EditorWindow* w, ModalHelper& m) {
             // The output goes to a PDF file in the test folder so no real printer is needed. The
             // print dialog is confirmed.
             w->Printer()->setOutputFormat(QPrinter::PdfFormat);
             w->Printer()->setOutputFileName(pdf);
             m.Answer("QPrintDialog", true);
             w->print();
           }},
          {"Find",
           [](EditorWindow* w, ModalHelper&) {
             // "zawar" begins the file's text, so the search finds and selects it. Selecting must
             // not touch the flag.
             test::FinderOf(w)->SetFindText("zawar");
             w->findNext();
           }},
      };
  // Each neutral command is added twice, from a clear flag and from a set one, expecting the flag
  // it started with. With five commands that adds ten cases. The wrapper drops the fixture
  // argument these commands don't use.
  std::vector<FlagCase> all = cases;
  for (const auto& [name, act] : neutral) {
    for (bool before : {false, true}) {
      all.push_back({name, before,
                     [act](EditorTest&, EditorWindow* w, ModalHelper& m) { act(w, m); }, before});
    }
  }

  for (const FlagCase& c : all) {
    SCOPED_TRACE(std::string(c.event) + (c.modifiedBefore ? ", modified before" : ""));
    // Rewritten before every case so each starts from the same content, whatever earlier cases
    // saved.
    WriteBytes("bl", QByteArray("zawartość\r\n"));
    EditorWindow* w = Open(Path("bl"));
    // The flag is set on the document without changing the text, to give the "modified before"
    // state.
    if (c.modifiedBefore) test::TextOf(w)->document()->setModified(true);
    // Made before `act` so answers queued inside it are in place when the command opens its
    // dialog. AllAnswered fails the case unless exactly the queued dialogs came.
    ModalHelper modal;
    c.act(*this, w, modal);
    EXPECT_EQ(w->Modified(), c.modifiedAfter);
    EXPECT_TRUE(modal.AllAnswered()) << modal.Describe();
    // Cleared so that close does not ask about saving, which would open a dialog with no answer
    // queued.
    test::TextOf(w)->document()->setModified(false);
    w->close();
    Flush();
  }
}

TEST_F(EditorFlagTest, UndoOnAnUnchangedDocumentMakesCloseAsk) {
  const std::vector<std::function<void(EditorWindow*)>> undos = {
      [](EditorWindow* w) { test::ToolButtonOf(w, EditorCommand::Undo)->click(); },
      [](EditorWindow* w) { w->Action(EditorCommand::Undo)->trigger(); }};
  for (const auto& undo : undos) {
    EditorWindow* w = Open(Path("bl"));
    // The QPointer turns null if the window is deleted. After Flush runs the deferred deletions,
    // it shows whether the cancelled close kept the window.
    QPointer<EditorWindow> alive(w);
    undo(w);
    ModalHelper modal;
    modal.PressButton(QMessageBox::Cancel);
    w->close();
    ASSERT_EQ(modal.Seen().size(), 1u);
    EXPECT_EQ(modal.Seen()[0].text, QStringLiteral("Czy zapisać zmiany ?"));
    Flush();
    EXPECT_TRUE(alive && alive->isVisible());
  }
}

}  // namespace
}  // namespace qv::test
