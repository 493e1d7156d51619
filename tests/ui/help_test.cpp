// The help text built into the program and the help window that shows it.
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
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win1250.h"
#include "qt_app.h"
#include "ui/help_text.h"
#include "ui/help_window.h"

namespace qv {
namespace {

// The shared application object of the user-interface tests.
class QtApplicationEnvironment : public ::testing::Environment {
 public:
  // Global environments run their SetUp once before any test, so the application object exists
  // before the window tests below create widgets.
  void SetUp() override { test::EnsureQtApp(); }
};

// The constant exists only so that AddGlobalTestEnvironment runs during static initialisation;
// gtest then owns the environment, which is why the pointer is never used.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// ---------------------------------------------------------------- the text

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  // Each view is copied into an owned string, so the tests can index the lines and compare them
  // with std::string.
  for (std::string_view line : HelpTextLines()) lines.emplace_back(line);
  return lines;
}

// Characters, not bytes: every UTF-8 byte that does not continue a sequence.
std::size_t CharacterCount(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    // UTF-8 continuation bytes have the top bits 10, so only the lead byte of each character
    // counts: "INFORMACJE OGÓLNE O PROGRAMIE" is 30 bytes but 29 characters, because Ó takes two
    // bytes.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string_view TrimLeft(std::string_view s) {
  const std::size_t first = s.find_first_not_of(' ');
  // An empty or all-blank line yields an empty view, which lets the header and footer tests treat
  // blank lines as empty.
  return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

bool MadeOf(std::string_view s, char c) {
  // An empty string is not made of anything, so an empty line never passes as a line of
  // underscores or an underline.
  return !s.empty() && s.find_first_not_of(c) == std::string_view::npos;
}

// Index of the only line whose text, without its indentation, starts with the
// title; -1 when there is none, -2 when there are several.
int TitleLine(const std::vector<std::string>& lines, std::string_view title) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    if (TrimLeft(lines[i]).starts_with(title)) found = found == -1 ? i : -2;
  }
  return found;
}

constexpr std::string_view kGeneralTitle = "INFORMACJE OGÓLNE O PROGRAMIE";
constexpr std::string_view kFunctionalTitle = "OPIS FUNKCJONALNY PROGRAMU";
constexpr std::string_view kReferencesTitle = "PUBLIKACJE I MATERIAŁY ŹRÓDŁOWE";

// 372 lines, two more that say that UTF-8 files are accepted, and 82 of
// task 5, the adjustment of the network, with its files and messages.
TEST(HelpText, Has456LinesAndStartsWithAnEmptyLine) {
  const auto lines = Lines();
  // This count has to agree with the 456 blocks that the window test expects in its document.
  ASSERT_EQ(lines.size(), 456u);
  EXPECT_EQ(lines.front(), "");
}

TEST(HelpText, NoLineIsLongerThan81Characters) {
  const auto lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The window has no horizontal scroll bar and wraps at its width, so this limit on the text is
    // what LinesFitTheWidthWithoutWrapping checks on screen.
    EXPECT_LE(CharacterCount(lines[i]), 81u) << "line " << i + 1 << ": " << lines[i];
  }
}

TEST(HelpText, EveryCharacterHasAWindows1250Byte) {
  const auto lines = Lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string bytes = Utf8ToWin1250(lines[i]);
    // One byte per character, and the same text back: nothing became '?'.
    EXPECT_EQ(bytes.size(), CharacterCount(lines[i])) << "line " << i + 1;
    EXPECT_EQ(Win1250ToUtf8(bytes), lines[i]) << "line " << i + 1;
  }
}

TEST(HelpText, HeaderNamesTheProgramAndItsVersionAboveALineOfUnderscores) {
  const auto lines = Lines();
  const int general = TitleLine(lines, kGeneralTitle);
  // A result of 0, -1 or -2 all fail here, so the header is everything above a single general
  // title.
  ASSERT_GT(general, 0);
  const std::vector<std::string> header(lines.begin(), lines.begin() + general);
  const auto has = [&](std::string_view word) {
    return std::any_of(header.begin(), header.end(),
                       [&](const std::string& l) { return l.find(word) != std::string::npos; });
  };
  EXPECT_TRUE(has("Quavelor_5021RM"));
  EXPECT_TRUE(has("3.1"));
  const auto underscores = std::find_if(header.begin(), header.end(),
                                        [](const std::string& l) { return MadeOf(l, '_'); });
  ASSERT_NE(underscores, header.end());
  // Only the first line of underscores counts; every header line after it must be blank.
  EXPECT_TRUE(std::all_of(underscores + 1, header.end(), [](const std::string& l) {
    return TrimLeft(l).empty();
  })) << "only empty lines between the header's underscores and the first section";
}

TEST(HelpText, SectionsComeInOrderEachUnderlinedWithEqualSignsOfItsLength) {
  const auto lines = Lines();
  int previous = 0;
  for (std::string_view title : {kGeneralTitle, kFunctionalTitle, kReferencesTitle}) {
    const int at = TitleLine(lines, title);
    // previous starts at 0, so each title must come strictly after the one before it, and a
    // missing or repeated title fails.
    ASSERT_GT(at, previous) << title;
    previous = at;
    const std::string_view heading = lines[at];
    const std::string_view underline = lines[at + 1];
    // For "  OPIS FUNKCJONALNY PROGRAMU" the indent is 2, so the underline must be two blanks and
    // then 26 '=' signs. Characters are counted because the titles contain two-byte letters.
    const std::size_t indent = heading.size() - TrimLeft(heading).size();
    EXPECT_EQ(underline.substr(0, indent), std::string(indent, ' ')) << title;
    EXPECT_TRUE(MadeOf(underline.substr(indent), '=')) << title;
    EXPECT_EQ(CharacterCount(underline.substr(indent)), CharacterCount(TrimLeft(heading))) << title;
  }
  // The program's name must appear on the title line itself, after the title, since TitleLine
  // matches the title as a prefix.
  EXPECT_NE(lines[TitleLine(lines, kFunctionalTitle)].find("Quavelor_5021RM"), std::string::npos)
      << "the functional section names the program's file";
}

TEST(HelpText, FunctionalSectionNamesEveryFileOfTheTasks) {
  const auto lines = Lines();
  const int from = TitleLine(lines, kFunctionalTitle);
  const int to = TitleLine(lines, kReferencesTitle);
  ASSERT_GT(from, 0);
  ASSERT_GT(to, from);
  std::string section;
  // Lines are joined with newlines, so a name with a trailing blank such as "BL " must be followed
  // by a blank. Inside "BLN" or "BLH_e" it does not match.
  for (int i = from; i < to; ++i) section += lines[i] + "\n";
  for (std::string_view name :
       {"quavelor_5021RM.bin", "BL ", "BLN", "BLH_e ", "BLH_n.1", "BLH_n ", "BLH_e.1", "DELTAH.gps",
        "BLH.grs", "DELTAH1", "HN.rep", "HN.wyr", "100000", "PL-ETRF89", "PL-ETRF2000"}) {
    EXPECT_NE(section.find(name), std::string::npos) << name;
  }
}

TEST(HelpText, FifteenReferencesListedOnceEachAndCitedBeforeTheList) {
  const auto lines = Lines();
  const int list = TitleLine(lines, kReferencesTitle);
  ASSERT_GT(list, 0);
  const std::regex citation(R"(\[(\d+)\])");

  std::set<int> cited;
  // Only citations above the list are collected, and the set merges repeats, so a reference cited
  // many times counts once.
  for (int i = 0; i < list; ++i) {
    for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), citation), end; it != end;
         ++it) {
      cited.insert(std::stoi((*it)[1]));
    }
  }
  std::set<int> expected;
  for (int n = 1; n <= 15; ++n) expected.insert(n);
  EXPECT_EQ(cited, expected) << "every reference cited, and only those that exist";

  std::vector<int> listed;
  const std::regex entry(R"(^\s*\[(\d+)\])");
  // Skipping the title and its underline, the entries are kept in order with repeats, so a
  // duplicate or a gap fails the comparison.
  for (std::size_t i = list + 2; i < lines.size(); ++i) {
    std::smatch m;
    if (std::regex_search(lines[i], m, entry)) listed.push_back(std::stoi(m[1]));
  }
  std::vector<int> oneToFifteen;
  for (int n = 1; n <= 15; ++n) oneToFifteen.push_back(n);
  EXPECT_EQ(listed, oneToFifteen);
}

TEST(HelpText, EndsWithTheAuthorshipBetweenUnderscoresAndEmptyLines) {
  const auto lines = Lines();
  std::size_t last = lines.size();
  while (last > 0 && lines[last - 1].empty()) --last;
  ASSERT_LT(last, lines.size()) << "empty lines after the footer";
  ASSERT_GE(last, 3u);
  EXPECT_TRUE(MadeOf(lines[last - 1], '_'));
  EXPECT_NE(lines[last - 2].find("Opracowanie"), std::string::npos);
  EXPECT_TRUE(MadeOf(lines[last - 3], '_'));
  EXPECT_GT(last - 3, static_cast<std::size_t>(TitleLine(lines, kReferencesTitle)));
}

// The result lines of tasks 1 and 2 are wider than the help window and are shown
// in two parts; the text promises that the second part, starting with " KSI =",
// follows the height column directly.  The first part is then name (16), B and L
// (2 + 2 + 8 each) and the height (9), with their single blanks: 56 characters.
TEST(HelpText, SplitResultLinesBreakRightAfterTheHeightColumn) {
  const auto lines = Lines();
  // Name up to 16 characters, degrees and minutes right-aligned in two, seconds in eight, then the
  // height, which must end in four decimals.
  const std::regex firstPart(R"(^ *\S{1,16} [ \d]\d [ \d]\d [ \d.]{8} [ \d]\d [ \d]\d [ \d.]{8} )"
                             R"( *-?\d+\.\d{4}$)");
  int parts = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!lines[i].starts_with(" KSI =")) continue;
    ++parts;
    // The regex pins the shape and this pins the width. The blanks of a shorter name must pad it,
    // so that " KSI =" starts at column 57.
    EXPECT_EQ(lines[i - 1].size(), 56u) << "line " << i;
    EXPECT_TRUE(std::regex_match(lines[i - 1], firstPart)) << "line " << i << ": " << lines[i - 1];
  }
  // Index i starts at 1, so lines[i - 1] always exists.
  EXPECT_GE(parts, 4) << "examples of tasks 1 and 2";
}

// ---------------------------------------------------------------- the window

std::vector<HelpWindow*> HelpWindows() {
  std::vector<HelpWindow*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A window that was closed but not yet deleted is hidden, so it is left out.
    if (auto* form = qobject_cast<HelpWindow*>(w); form != nullptr && form->isVisible()) {
      windows.push_back(form);
    }
  }
  return windows;
}

void ProcessDeletions() {
  // WA_DeleteOnClose destroys a window through a deferred delete, which this delivers at once
  // without an event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Opens one help window and returns it.
HelpWindow* OpenOne() {
  // Comparing with the windows open before the call picks out the new one even when others are
  // still open; the result is nullptr when no new window appears.
  const auto before = HelpWindows();
  OpenHelpWindow();
  const auto after = HelpWindows();
  for (HelpWindow* w : after) {
    if (std::find(before.begin(), before.end(), w) == before.end()) return w;
  }
  return nullptr;
}

QString ExpectedText() {
  QStringList lines;
  for (std::string_view l : HelpTextLines()) {
    lines << QString::fromUtf8(l.data(), static_cast<qsizetype>(l.size()));
  }
  // The 456 lines give 455 separators and no final newline, which is the form toPlainText returns
  // for 456 blocks.
  return lines.join(QLatin1Char('\n'));
}

void Type(QWidget* target, const QString& text) {
  for (QChar c : text) {
    // The key code is 0 and only the text is carried. The events are delivered synchronously, so
    // the characters are inserted at the cursor before Type returns.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &release);
  }
}

class HelpWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Closing and deleting every window here means the next test's OpenOne and HelpWindows see no
    // leftovers.
    for (HelpWindow* w : HelpWindows()) w->close();
    ProcessDeletions();
  }
};

TEST_F(HelpWindowTest, IsAFixedCaptionedWindowAtItsPlace) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Pomoc"));
  EXPECT_EQ(w->size(), QSize(617, 348));
  // Equal minimum and maximum sizes are what make the resize below come back to 617 x 348.
  EXPECT_EQ(w->minimumSize(), QSize(617, 348));
  EXPECT_EQ(w->maximumSize(), QSize(617, 348));
  EXPECT_EQ(w->pos(), QPoint(192, 107));
  w->resize(800, 600);
  EXPECT_EQ(w->size(), QSize(617, 348)) << "the window cannot be resized";

  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Kept above the editor windows, which stay on top themselves.
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w->windowModality(), Qt::NonModal);
  // This attribute is what lets the later tests watch a closed window turn its QPointer null.
  EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(HelpWindowTest, TextBoxFillsTheWindowWithTheHelpTextFromItsFirstLine) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* memo = w->Text();
  // The memo covers the whole client area, and the cursor and scroll bar at 0 put the empty first
  // line on view.
  EXPECT_EQ(memo->geometry(), w->rect());
  EXPECT_EQ(memo->toPlainText(), ExpectedText());
  EXPECT_EQ(memo->document()->blockCount(), 456);
  EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
  EXPECT_EQ(memo->textCursor().position(), 0);
  EXPECT_EQ(memo->cursorForPosition(QPoint(0, 0)).blockNumber(), 0);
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
  // With horizontal scrolling off and wrapping at the widget's width, an overlong line would wrap;
  // the next test catches that.
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_FALSE(memo->isReadOnly());
}

TEST_F(HelpWindowTest, LinesFitTheWidthWithoutWrapping) {
  HelpWindow* w = OpenOne();
  ASSERT_NE(w, nullptr);
  QPlainTextEdit* memo = w->Text();
  for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) {
    // The ASSERT stops at the first block that takes more than one layout line.
    ASSERT_EQ(b.lineCount(), 1) << "block " << b.blockNumber() + 1 << " wraps";
  }
}

TEST_F(HelpWindowTest, TwoWindowsAreIndependent) {
  QPointer<HelpWindow> first = OpenOne();
  QPointer<HelpWindow> second = OpenOne();
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(first.data(), second.data());
  EXPECT_EQ(first->pos(), second->pos());

  // The cursor starts at position 0, so the typed text lands at the start of the first window's
  // text only.
  Type(first->Text(), QStringLiteral("abc"));
  EXPECT_TRUE(first->Text()->toPlainText().startsWith(QStringLiteral("abc")));
  EXPECT_EQ(second->Text()->toPlainText(), ExpectedText());

  first->close();
  ProcessDeletions();
  // QPointer becomes null once the deferred delete has destroyed the window.
  EXPECT_TRUE(first.isNull()) << "a closed window is destroyed";
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->isVisible());
}

TEST_F(HelpWindowTest, TypedTextIsGoneInTheNextWindow) {
  QPointer<HelpWindow> w = OpenOne();
  ASSERT_TRUE(w);
  Type(w->Text(), QStringLiteral("XYZ"));
  // This makes sure the typing took effect, so the check below really shows a fresh text.
  ASSERT_NE(w->Text()->toPlainText(), ExpectedText());
  w->close();
  ProcessDeletions();
  EXPECT_TRUE(w.isNull());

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
  // Point (40, 3) of the viewport falls within the empty first line, so it must show the aqua base
  // colour and no glyph.
  const QPoint insideFirstLine = w->Text()->viewport()->mapTo(w, QPoint(40, 3));
  EXPECT_EQ(image.pixelColor(insideFirstLine), QColor(0, 255, 255));
}

}  // namespace
}  // namespace qv
