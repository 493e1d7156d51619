// The help window: its place and caption, the help text of the model it was
// opened for in a monospaced editable memo, independent windows, and a
// picture of it.
#include "ui/help_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model_places.h"
#include "official_help_model.h"
#include "qt_app.h"
#include "ui/help_text.h"

namespace qv {
namespace {

// Gathers the open top-level help windows; the tests never rely on their order.
std::vector<HelpWindow*> HelpWindows() {
  return test::TopLevelWindows<HelpWindow>();
}

// Help windows delete themselves on close through a posted deferred delete, so delivering those
// events now destroys them at once and clears any QPointer to them.
void ProcessDeletions() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens one help window for `model` and returns it.
HelpWindow* OpenOne(const HelpModel& model = {}) {
  // Compares the windows open before and after the call and returns the first one that is new, or
  // nullptr when the call opened none.
  const auto before = HelpWindows();
  OpenHelpWindow(model);
  const auto after = HelpWindows();
  for (HelpWindow* w : after) {
    if (std::find(before.begin(), before.end(), w) == before.end()) return w;
  }
  return nullptr;
}

// Joins the lines with '\n' and no trailing newline, the form toPlainText gives back: lines "a"
// and "b" give "a\nb".
QString ExpectedText(const HelpModel& model = {}) {
  QStringList lines;
  for (const std::string& l : HelpTextLines(model)) lines << QString::fromStdString(l);
  return lines.join(QLatin1Char('\n'));
}

// Sends a press and a release for each character, with key code 0 and the character as the event's
// text, so the widget inserts it at its cursor; sendEvent delivers both before returning.
void Type(QWidget* target, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

class HelpWindowTest : public test::QtAppTest {
 protected:
  // Closes and destroys every help window left open, so no window from one test is still there in
  // the next.
  void TearDown() override {
    for (HelpWindow* w : HelpWindows()) w->close();
    ProcessDeletions();
  }
};

TEST_F(HelpWindowTest, IsAFixedCaptionedWindowAtItsPlace) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Pomoc"));
  EXPECT_EQ(w->size(), QSize(617, 348));
  EXPECT_EQ(w->minimumSize(), QSize(617, 348));
  EXPECT_EQ(w->maximumSize(), QSize(617, 348));
  EXPECT_EQ(w->pos(), QPoint(192, 107));
  // The minimum and maximum sizes are both 617 x 348, so this resize is held to that size.
  w->resize(800, 600);
  EXPECT_EQ(w->size(), QSize(617, 348)) << "the window cannot be resized";

  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Kept above the editor windows, which stay on top themselves.
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w->windowModality(), Qt::NonModal);
  EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(HelpWindowTest, TextBoxFillsTheWindowWithTheHelpTextFromItsFirstLine) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* memo = w->Text();
  EXPECT_EQ(memo->geometry(), w->rect());
  EXPECT_EQ(memo->toPlainText(), ExpectedText());
  // Each '\n' starts a new block, so the default model's help text has 555 lines.
  EXPECT_EQ(memo->document()->blockCount(), 555);
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
  EXPECT_EQ(memo->textCursor().position(), 0);
  // The top-left point of the view falling in block 0 shows the text is scrolled to its first
  // line.
  EXPECT_EQ(memo->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
}

TEST_F(HelpWindowTest, ShowsTheTextOfTheModelItWasOpenedFor) {
  // Two windows for two different models are open together, so each must keep the text of its own
  // model.
  const HelpModel official = test::OfficialHelpModel(test::kGeoid2021);
  HelpWindow* own = OpenOne();
  HelpWindow* geoid2021 = OpenOne(official);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(geoid2021, nullptr);
  EXPECT_EQ(geoid2021->Text()->toPlainText(), ExpectedText(official));
  EXPECT_NE(geoid2021->Text()->toPlainText(), own->Text()->toPlainText());
  EXPECT_TRUE(geoid2021->Text()->toPlainText().contains(QStringLiteral("PL-geoid2021 (2021)")));
  EXPECT_EQ(own->Text()->toPlainText(), ExpectedText());
}

TEST_F(HelpWindowTest, TextBoxLooksAndBehavesAsAMonospacedEditableMemo) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* memo = w->Text();
  EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(0, 255, 255));
  EXPECT_EQ(memo->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(memo->font().pixelSize(), 11);
  EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch()) << "tables of the text need a fixed pitch";
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_FALSE(memo->isReadOnly());
}

TEST_F(HelpWindowTest, LinesFitTheWidthWithoutWrapping) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* memo = w->Text();
  for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
    // Stops at the first block laid out on more than one line; blockNumber counts from 0, so +1
    // reports the line as a reader counts it.
    ASSERT_EQ(b.lineCount(), 1) << "block " << b.blockNumber() + 1 << " wraps";
  }
}

TEST_F(HelpWindowTest, TwoWindowsAreIndependent) {
  QPointer<HelpWindow> first = OpenOne();
  QPointer<HelpWindow> second = OpenOne();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.data(), second.data());
  // Both windows open at the same fixed place.
  EXPECT_EQ(first->pos(), second->pos());

  // The cursor starts at position 0, so the typed text lands at the start of the first window's
  // text.
  Type(first->Text(), QStringLiteral("abc"));
  EXPECT_TRUE(first->Text()->toPlainText().startsWith(QStringLiteral("abc")));
  EXPECT_EQ(second->Text()->toPlainText(), ExpectedText());

  first->close();
  ProcessDeletions();
  // QPointer turns null once the window is destroyed by the deferred delete.
  EXPECT_TRUE(first.isNull()) << "a closed window is destroyed";
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
}

TEST_F(HelpWindowTest, TypedTextIsGoneInTheNextWindow) {
  QPointer<HelpWindow> w = OpenOne();
  ASSERT_TRUE(w);
  Type(w->Text(), QStringLiteral("XYZ"));
  ASSERT_NE(w->Text()->toPlainText(), ExpectedText());
  w->close();
  ProcessDeletions();
  EXPECT_TRUE(w.isNull());

  // The new window shows the model's help text again, without what was typed in the closed one.
  HelpWindow* again = OpenOne();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text()->toPlainText(), ExpectedText());
}

// Writes the window's picture into the build folder for a look by eye, and
// checks that the text area is painted aqua where the empty first line lies.
TEST_F(HelpWindowTest, PictureShowsTheTextOnAqua) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  const QImage image = w->grab().toImage();
  EXPECT_EQ(image.size(), QSize(617, 348));
  EXPECT_TRUE(image.save(QStringLiteral(QV_BINARY_DIR "/help_window.png")));
  // The point is given in the viewport's coordinates and mapped to the window's, because the
  // grabbed image covers the whole window.
  const QPoint insideFirstLine = w->Text()->viewport()->mapTo(w, QPoint(40, 3));
  EXPECT_EQ(image.pixelColor(insideFirstLine), QColor(0, 255, 255));
}

}  // namespace
}  // namespace qv
