// The one way out: closing the main window, its "   Wyjście =>" button and a
// run that cannot go on first ask each editor window with unsaved changes,
// then end the program with status 0.
#include "ui/program_exit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "../compute/work_folder.h"
#include "editor_widgets.h"
#include "modal_helper.h"
#include "qt_app.h"
#include "ui/editor_window.h"
#include "ui/main_window.h"

namespace qv {
namespace {

// Offered by the "Czy zapisać zmiany ?" question when the user leaves; Cancel is what lets the
// user stay in the program.
const QMessageBox::StandardButtons kYesNoCancel =
    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
// Offered when a run ends and cannot go on: no Cancel, as the RunEnded cases below expect.
const QMessageBox::StandardButtons kYesNo = QMessageBox::Yes | QMessageBox::No;

class ProgramExitTest : public test::QtAppTest {
 protected:
  void SetUp() override {
    QtAppTest::SetUp();
    // Ending the program is replaced by a recorder, so a test sees status 0 in endStatuses_ while
    // the process and its windows stay; TearDown puts the previous way back.
    previousEnd_ = SetProgramEnd([this](int status) { endStatuses_.push_back(status); });
    // Every test starts with "bl" holding "old\r\n", so a later read tells a saved change ("new")
    // from a dropped one.
    folder_.Write("bl", "old\r\n");
  }
  void TearDown() override {
    SetProgramEnd(previousEnd_);
    // Editors own dialogs of their own, which are top-level widgets too:
    // collect the editors first, then delete them.
    for (EditorWindow* editor : test::TopLevelWindows<EditorWindow>(false)) delete editor;
  }

  // An editor window on `name` whose text the user replaced by "new".
  EditorWindow* ChangedEditor(const std::string& name) {
    EditorWindow* editor = OpenInEditor(QString::fromStdString(folder_ / name));
    // Selecting everything before inserting replaces the whole text, which gives the editor
    // unsaved changes.
    test::TextOf(editor)->selectAll();
    test::TextOf(editor)->insertPlainText(QStringLiteral("new"));
    return editor;
  }

  void ExpectQuestion(const test::ModalHelper::Box& box, QMessageBox::StandardButtons buttons) {
    EXPECT_EQ(box.caption, QStringLiteral("Kelvra"));
    EXPECT_EQ(box.text, QStringLiteral("Czy zapisać zmiany ?"));
    EXPECT_EQ(box.buttons, buttons);
  }

  test::WorkFolder folder_;
  std::vector<int> endStatuses_;
  ProgramEnd previousEnd_;
};

TEST_F(ProgramExitTest, WithoutUnsavedChangesTheProgramEndsAtOnce) {
  OpenInEditor(QString::fromStdString(folder_ / "bl"));  // open but unchanged
  test::ModalHelper answerer;
  // An open but unchanged editor asks nothing: LeaveProgram returns true and the program ends with
  // status 0.
  EXPECT_TRUE(LeaveProgram(ExitCause::UserClosed));
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_EQ(endStatuses_, std::vector<int>{0});
}

struct AnswerCase {
  const char* what;
  ExitCause cause;
  QMessageBox::StandardButton answer;
  QMessageBox::StandardButtons offered;
  bool ends;
  const char* fileAfter;  // what the file starts with
};

TEST_F(ProgramExitTest, AnUnsavedEditorIsAskedFirst) {
  const AnswerCase cases[] = {
      {"user, Cancel keeps the program", ExitCause::UserClosed, QMessageBox::Cancel, kYesNoCancel,
       false, "old\r\n"},
      {"user, No drops the changes", ExitCause::UserClosed, QMessageBox::No, kYesNoCancel, true,
       "old\r\n"},
      {"user, Yes saves them", ExitCause::UserClosed, QMessageBox::Yes, kYesNoCancel, true, "new"},
      {"run, No drops the changes", ExitCause::RunEnded, QMessageBox::No, kYesNo, true, "old\r\n"},
      {"run, Yes saves them", ExitCause::RunEnded, QMessageBox::Yes, kYesNo, true, "new"},
  };
  // The cases share one fixture, so each resets the file and the recorded statuses, and deletes
  // its editor at the end so the next case meets only its own changed editor.
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.what);
    endStatuses_.clear();
    folder_.Write("bl", "old\r\n");
    EditorWindow* editor = ChangedEditor("bl");
    test::ModalHelper answerer;
    answerer.PressButton(c.answer);
    EXPECT_EQ(LeaveProgram(c.cause), c.ends);
    EXPECT_TRUE(answerer.AllAnswered()) << answerer.Describe();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    ExpectQuestion(answerer.Seen()[0], c.offered);
    EXPECT_EQ(endStatuses_, c.ends ? std::vector<int>{0} : std::vector<int>{});
    // rfind from position 0 checks only that the file starts with the expected text.
    EXPECT_EQ(folder_.Read("bl").rfind(c.fileAfter, 0), 0u) << folder_.Read("bl");
    // Ending is only recorded here, so the editor stays in sight even when the program "ends".
    EXPECT_TRUE(editor->isVisible());
    delete editor;
  }
}

TEST_F(ProgramExitTest, EachUnsavedEditorIsAskedAndCancelStopsTheQuestions) {
  folder_.Write("bln", "old bln\r\n");
  ChangedEditor("bl");
  // A file that was never written, left unchanged, is not asked about, so two changed editors give
  // two questions.
  OpenInEditor(QString::fromStdString(folder_ / "blh_e"));  // unchanged: not asked
  ChangedEditor("bln");
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::No);
    answerer.PressButton(QMessageBox::No);
    EXPECT_TRUE(LeaveProgram(ExitCause::UserClosed));
    EXPECT_EQ(answerer.Seen().size(), 2u);
  }
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::Cancel);
    // The changes answered No before are still unsaved, so the first editor is asked again, and
    // Cancel there stops the questions and keeps the program.
    EXPECT_FALSE(LeaveProgram(ExitCause::UserClosed));
    EXPECT_EQ(answerer.Seen().size(), 1u);
  }
  // Only the first LeaveProgram ended the program.
  EXPECT_EQ(endStatuses_, std::vector<int>{0});
}

TEST_F(ProgramExitTest, ClosingTheMainWindowGoesThroughTheExitPath) {
  MainWindow form(folder_.path());
  form.show();
  ChangedEditor("bl");
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::Cancel);
    // Closing the main window asks the same question; Cancel refuses the close, so close() returns
    // false.
    EXPECT_FALSE(form.close());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    ExpectQuestion(answerer.Seen()[0], kYesNoCancel);
  }
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(endStatuses_.empty());
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::Cancel);
    form.ExitButton()->click();
    EXPECT_EQ(answerer.Seen().size(), 1u);
  }
  EXPECT_TRUE(form.isVisible());
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::No);
    // No lets the exit button hide the main window and end the program, and the file keeps its old
    // text.
    form.ExitButton()->click();
    EXPECT_EQ(answerer.Seen().size(), 1u);
  }
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(endStatuses_, std::vector<int>{0});
  EXPECT_EQ(folder_.Read("bl"), "old\r\n");
}

TEST_F(ProgramExitTest, AFailedSaveKeepsTheProgramRunning) {
  // A path through a regular file cannot be written.
  EditorWindow* editor = OpenInEditor(QString::fromStdString(folder_ / "bl" + "/bln"));
  // Nothing to select in a file that cannot be read, so inserting alone makes the change.
  test::TextOf(editor)->insertPlainText(QStringLiteral("new"));
  test::ModalHelper answerer;
  answerer.PressButton(QMessageBox::Yes);
  // Yes tries the save, which fails and shows an error box answered with Ok; the failure keeps the
  // program running.
  answerer.PressButton(QMessageBox::Ok);
  EXPECT_FALSE(LeaveProgram(ExitCause::RunEnded));
  EXPECT_TRUE(answerer.AllAnswered()) << answerer.Describe();
  ASSERT_EQ(answerer.Seen().size(), 2u);
  EXPECT_TRUE(answerer.Seen()[1].text.startsWith(QStringLiteral("Cannot create file")));
  EXPECT_TRUE(endStatuses_.empty());
  EXPECT_TRUE(editor->isVisible());
}

}  // namespace
}  // namespace qv
