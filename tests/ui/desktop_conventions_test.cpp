// What a user of a Polish desktop expects of the program's boxes, dialogs and
// pictures: Qt's own texts in Polish, captions shown whole, a text colour to
// choose, and a map picture that says when there is no model.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>

#include "editor_fixture.h"
#include "modal_helper.h"
#include "qt_app.h"
#include "ui/anomaly_map.h"
#include "ui/app_title.h"
#include "ui/message_boxes.h"
#include "ui/qt_translation.h"

namespace qv::test {
namespace {

// The buttons' texts without access-key marks, in alphabetical order.
QStringList WithoutAccessKeys(QStringList texts) {
  for (QString& text : texts) text.remove(QLatin1Char('&'));
  texts.sort();
  return texts;
}

using QtTranslation = QtAppTest;

TEST_F(QtTranslation, StandardButtonsSpeakPolishAndTheProgramsTextsStay) {
  ASSERT_TRUE(InstallQtTranslation()) << "qtbase_pl.qm (qt6-translations-l10n) is missing";
  {
    ModalHelper modal;
    modal.PressButton(QMessageBox::Cancel);
    AskToSaveChanges(nullptr, true);
    ASSERT_EQ(modal.Seen().size(), 1u);
    EXPECT_EQ(WithoutAccessKeys(modal.Seen()[0].buttonTexts),
              (QStringList{"Anuluj", "Nie", "Tak"}));
    EXPECT_EQ(modal.Seen()[0].text, QStringLiteral("Czy zapisać zmiany ?"));
    EXPECT_EQ(modal.Seen()[0].caption, QStringLiteral("Kelvra"));
  }
  RemoveQtTranslation();
  ModalHelper modal;
  modal.PressButton(QMessageBox::Cancel);
  AskToSaveChanges(nullptr, true);
  ASSERT_EQ(modal.Seen().size(), 1u);
  EXPECT_EQ(WithoutAccessKeys(modal.Seen()[0].buttonTexts), (QStringList{"Cancel", "No", "Yes"}));
}

using MessageBoxWidth = QtAppTest;

TEST_F(MessageBoxWidth, BoxIsWiderThanItsWholeCaption) {
  const QString saved = ApplicationTitle();
  struct Case {
    QString caption;
    QString text;
  };
  const Case cases[] = {
      {QStringLiteral("GEOIDA_5021RM"), QStringLiteral(" koniec obliczeń ")},
      {QStringLiteral("Quavelor_5021RM"), QStringLiteral("x")},
      {QStringLiteral("Informacja o bardzo długim tytule okna komunikatu"), QStringLiteral("x")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    SetApplicationTitle(c.caption);
    ModalHelper modal;
    modal.PressButton(QMessageBox::Ok);
    ShowMessage(nullptr, c.text);
    ASSERT_EQ(modal.Seen().size(), 1u);
    const QFontMetrics metrics(QMessageBox().font());
    // The caption and room for the title bar's icon and buttons.
    EXPECT_GE(modal.Seen()[0].width, metrics.horizontalAdvance(c.caption) + 100);
  }
  SetApplicationTitle(saved);
}

using EditorColourTest = EditorTest;

TEST_F(EditorColourTest, FontCommandAlsoChoosesTheTextColour) {
  EditorWindow* w = Open(Path("bl"));
  const QColor start = w->DisplayColour();
  ASSERT_NE(start, QColor(Qt::red));
  {
    ModalHelper modal;
    modal.ChooseFont(QFont(QStringLiteral("Liberation Mono"), 10), QColor(Qt::red));
    w->chooseFont();
    ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
  }
  EXPECT_EQ(w->DisplayColour(), QColor(Qt::red));
  EXPECT_EQ(test::TextOf(w)->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(w->DisplayFont().pointSize(), 10);

  // Cancelling the colour keeps it; the font still changes.
  ModalHelper modal;
  modal.ChooseFont(QFont(QStringLiteral("Liberation Mono"), 12));
  w->chooseFont();
  ASSERT_TRUE(modal.AllAnswered()) << modal.Describe();
  EXPECT_EQ(w->DisplayColour(), QColor(Qt::red));
  EXPECT_EQ(w->DisplayFont().pointSize(), 12);
  EXPECT_FALSE(w->Modified());
}

using MapPlaceholderTest = QtAppTest;

TEST_F(MapPlaceholderTest, SaysThatThereIsNoModel) {
  const QImage image = MapPlaceholder();
  ASSERT_EQ(image.size(), QSize(kMapWidth, kMapHeight));
  // Letters darker than the grey ground and its frame, across the middle.
  int dark = 0;
  int darkLeft = kMapWidth;
  int darkRight = 0;
  for (int y = kMapHeight / 4; y < kMapHeight * 3 / 4; ++y) {
    for (int x = 0; x < kMapWidth; ++x) {
      if (image.pixelColor(x, y).lightness() < 130) {
        ++dark;
        darkLeft = std::min(darkLeft, x);
        darkRight = std::max(darkRight, x);
      }
    }
  }
  EXPECT_GT(dark, 2000);
  // Wide enough to read at a third of the size.
  EXPECT_GT(darkRight - darkLeft, kMapWidth / 2);
}

}  // namespace
}  // namespace qv::test
