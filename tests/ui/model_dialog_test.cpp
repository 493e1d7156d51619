// The model-loading dialog: its gauge, a whole run from its OK button on what
// the main window shows at that moment, one dialog in sight at a time, and its
// close button.
#include "ui/model_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "../compute/work_folder.h"
#include "modal_helper.h"
#include "model_places.h"
#include "qt_app.h"
#include "ui/app_title.h"
#include "ui/main_window.h"
#include "ui/program_exit.h"

namespace qv {
namespace {

constexpr int32_t kDialogModelValue = 3000000;  // in units of 1e-5 m
const char* const kPoint = "PKT1 52 0 0 21 0 0\r\n";

class ModelDialogTest : public test::QtAppTest {
 protected:
  void SetUp() override {
    QtAppTest::SetUp();
    SetApplicationTitle(QStringLiteral("Quavelor_5021RM"));
    previousEnd_ = SetProgramEnd([this](int status) { endStatuses_.push_back(status); });
  }
  void TearDown() override { SetProgramEnd(previousEnd_); }

  void WriteConstantModel(const test::WorkFolder& folder) const {
    folder.WriteModel([](int, int) { return kDialogModelValue; });
  }

  // Runs the dialog's OK, answering the run's boxes with OK: one per task
  // with data and the final " koniec obliczeń ".
  std::vector<test::ModalHelper::Box> PressOk(ModelLoadDialog* dialog, int boxes) const {
    test::ModalHelper answerer;
    for (int i = 0; i < boxes; ++i) answerer.PressButton(QMessageBox::Ok);
    dialog->OkButton()->click();
    EXPECT_TRUE(answerer.AllAnswered()) << answerer.Describe();
    return answerer.Seen();
  }

  test::PrivateModelPlaces places_;
  std::vector<int> endStatuses_;
  ProgramEnd previousEnd_;
};

using GaugeTest = test::QtAppTest;

TEST_F(GaugeTest, ShowsTheWholePercentageOfTheRangeAndStaysWithinIt) {
  struct Case {
    long steps;
    long progress;
    int percent;
  };
  // 1 % of 190000 is 1900 steps; the percentage is rounded down.
  const Case cases[] = {
      {0, 0, 0},          {1899, 1899, 0},      {1900, 1900, 1},       {94999, 94999, 49},
      {95000, 95000, 50}, {189999, 189999, 99}, {190000, 190000, 100}, {962001, 190000, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    Gauge gauge;
    gauge.SetRange(0, kGaugeMaxValue);
    for (long i = 0; i < c.steps; ++i) gauge.AddProgress(1);
    EXPECT_EQ(gauge.Progress(), c.progress);
    EXPECT_EQ(gauge.Percent(), c.percent);
    // One repaint for each percentage reached, none for the other steps.
    EXPECT_EQ(gauge.Repaints(), c.percent);
  }
}

TEST_F(ModelDialogTest, ANewDialogIsSmallFixedAndEmpty) {
  test::WorkFolder folder;
  MainWindow form(folder.path());
  ModelLoadDialog* shown = ShowModelDialog(form, &form);
  const auto dialogs = form.findChildren<ModelLoadDialog*>();
  ASSERT_EQ(dialogs.size(), 1);
  ModelLoadDialog* dialog = dialogs[0];
  EXPECT_EQ(shown, dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Czytanie geoidy"));
  EXPECT_EQ(dialog->size(), QSize(215, 46));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(dialog->ProgressGauge()->geometry(), QRect(0, 0, 215, 20));
  EXPECT_EQ(dialog->ProgressGauge()->MaxValue(), 190000);
  EXPECT_EQ(dialog->ProgressGauge()->Progress(), 0);
  EXPECT_EQ(dialog->OkButton()->text(), QStringLiteral("OK"));
  EXPECT_EQ(dialog->OkButton()->geometry(), QRect(78, 26, 61, 20));
  EXPECT_TRUE(dialog->EmptyLabel()->text().isEmpty());
  EXPECT_EQ(dialog->EmptyLabel()->pos(), QPoint(7, 26));
  EXPECT_EQ(ApplicationTitle(), QStringLiteral("GEOIDA_5021RM"));
}

TEST_F(ModelDialogTest, OkRunsTheWholeComputationAndHidesTheDialog) {
  test::WorkFolder folder;
  WriteConstantModel(folder);
  folder.Write("bl", kPoint);
  MainWindow form(folder.path());
  form.show();
  form.Etrf2000Button()->click();
  form.ComputeButton()->click();
  const auto dialogs = form.findChildren<ModelLoadDialog*>();
  ASSERT_EQ(dialogs.size(), 1);
  ModelLoadDialog* dialog = dialogs[0];

  std::vector<test::ModalHelper::Box> seen;
  {
    test::ModalHelper answerer;
    answerer.PressButton(QMessageBox::Ok);
    answerer.PressButton(QMessageBox::Ok);
    dialog->OkButton()->click();
    EXPECT_TRUE(answerer.AllAnswered()) << answerer.Describe();
    seen = answerer.Seen();
  }

  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->ProgressGauge()->Progress(), 190000);
  EXPECT_EQ(dialog->ProgressGauge()->Percent(), 100);
  EXPECT_EQ(dialog->ProgressGauge()->Repaints(), 100);
  EXPECT_TRUE(form.IsHighlighted(4));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text,
            QString::fromStdString(folder / "bl") + "->" + QString::fromStdString(folder / "bln"));
  EXPECT_EQ(seen[1].text, QStringLiteral(" koniec obliczeń "));
  for (const auto& box : seen) EXPECT_EQ(box.caption, QStringLiteral("GEOIDA_5021RM"));
  const std::string bln = folder.Read("bln");
  EXPECT_NE(bln.find("PKT1"), std::string::npos);
  EXPECT_NE(bln.find("30.0000"), std::string::npos);
  EXPECT_NE(bln.find(" PL-ETRF2000\r\n"), std::string::npos);
  EXPECT_TRUE(endStatuses_.empty());
  EXPECT_TRUE(form.isVisible());

  // From now on every plain box carries the new title.
  MainWindow other(folder.path());
  test::ModalHelper later;
  later.PressButton(QMessageBox::Ok);
  other.ComputeButton()->click();
  ASSERT_EQ(later.Seen().size(), 1u);
  EXPECT_EQ(later.Seen()[0].caption, QStringLiteral("GEOIDA_5021RM"));
}

// The frame is read from the main window when OK is pressed, not when the
// dialog opened: the result lines name the frame the window shows.
TEST_F(ModelDialogTest, TheRunTakesTheFrameTheWindowShowsWhenOkIsPressed) {
  struct Case {
    const char* what;
    bool atCompute89;  // the frame chosen when "OBLICZAJ" was pressed
    bool atOk89;       // the frame chosen when "OK" was pressed
  };
  const Case cases[] = {
      {"PL-ETRF2000, then PL-ETRF89 before OK", false, true},
      {"PL-ETRF89, then PL-ETRF2000 before OK", true, false},
      {"PL-ETRF89 throughout", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WorkFolder folder;
    WriteConstantModel(folder);
    folder.Write("bl", kPoint);
    MainWindow form(folder.path());
    form.show();
    (c.atCompute89 ? form.Etrf89Button() : form.Etrf2000Button())->click();
    form.ComputeButton()->click();
    (c.atOk89 ? form.Etrf89Button() : form.Etrf2000Button())->click();
    ModelLoadDialog* dialog = form.ModelDialog();
    ASSERT_NE(dialog, nullptr);
    PressOk(dialog, 2);
    const std::string bln = folder.Read("bln");
    const std::string shown = c.atOk89 ? " PL-ETRF89\r\n" : " PL-ETRF2000\r\n";
    const std::string other = c.atOk89 ? " PL-ETRF2000\r\n" : " PL-ETRF89\r\n";
    EXPECT_NE(bln.find(shown), std::string::npos) << bln;
    EXPECT_EQ(bln.find(other), std::string::npos) << bln;
    // N itself is carried to PL-ETRF89 only for that frame.
    EXPECT_EQ(bln.find("30.0000") != std::string::npos, !c.atOk89) << bln;
  }
}

// The model too: the one chosen in the main window when OK is pressed, with
// the heights of its own system in the result lines.
TEST_F(ModelDialogTest, TheRunTakesTheModelTheWindowShowsWhenOkIsPressed) {
  test::WorkFolder folder;
  WriteConstantModel(folder);
  test::CopyOfficialModel(test::kGeoid2021, folder.path());
  folder.Write("blh_e", "PKT1 52 0 0 21 0 0 150.0\r\n");
  MainWindow form(folder.path());
  form.show();
  ASSERT_EQ(form.ModelBox()->count(), 2);
  ASSERT_EQ(form.ModelBox()->currentIndex(), 0) << "quavelor_5021RM.bin comes first";
  form.Etrf2000Button()->click();
  form.ComputeButton()->click();
  form.ModelBox()->setCurrentIndex(1);
  ASSERT_EQ(form.ModelInUse()->key, "pl-geoid2021");
  PressOk(form.ModelDialog(), 2);
  const std::string result = folder.Read("blh_n.1");
  EXPECT_NE(result.find("  PL-EVRF2007-NH z  PL-ETRF2000\r\n"), std::string::npos) << result;
  EXPECT_EQ(result.find("PL-KRON86-NH"), std::string::npos) << result;
  // Not 150 - 30 m of the constant model.
  EXPECT_EQ(result.find("120.0000"), std::string::npos) << result;

  // And back: the next run on the model chosen then.
  form.ModelBox()->setCurrentIndex(0);
  form.ComputeButton()->click();
  PressOk(form.ModelDialog(), 2);
  const std::string again = folder.Read("blh_n.1");
  EXPECT_NE(again.find(" 120.0000 "), std::string::npos) << again;
  EXPECT_NE(again.find("  PL-KRON86-NH z  PL-ETRF2000\r\n"), std::string::npos) << again;
}

// A second "OBLICZAJ" while the dialog is in sight brings that dialog forward
// instead of opening another whose OK would run everything once more.
TEST_F(ModelDialogTest, ComputeWhileTheDialogIsInSightBringsItForward) {
  test::WorkFolder folder;
  WriteConstantModel(folder);
  folder.Write("bl", kPoint);
  MainWindow form(folder.path());
  form.show();
  form.Etrf2000Button()->click();
  form.ComputeButton()->click();
  ModelLoadDialog* dialog = form.ModelDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->ProgressGauge()->SetProgress(kGaugeMaxValue / 4);

  form.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &form);
  form.ComputeButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(form.findChildren<ModelLoadDialog*>().size(), 1);
  EXPECT_EQ(form.ModelDialog(), dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), dialog);
  EXPECT_EQ(dialog->ProgressGauge()->Progress(), kGaugeMaxValue / 4)
      << "the same dialog, as it was";

  // One run, one set of messages.
  const auto seen = PressOk(dialog, 2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].text, QStringLiteral(" koniec obliczeń "));
  EXPECT_FALSE(dialog->isVisible());

  // After the run hid it, the compute command opens a fresh dialog with an
  // empty gauge; the earlier one stays hidden.
  form.ComputeButton()->click();
  const auto dialogs = form.findChildren<ModelLoadDialog*>();
  ASSERT_EQ(dialogs.size(), 2);
  ModelLoadDialog* fresh = form.ModelDialog();
  EXPECT_NE(fresh, dialog);
  EXPECT_TRUE(fresh->isVisible());
  EXPECT_EQ(fresh->ProgressGauge()->Progress(), 0);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ModelDialogTest, TheCloseButtonOnlyHidesTheDialog) {
  test::WorkFolder folder;
  WriteConstantModel(folder);
  folder.Write("bl", kPoint);
  MainWindow form(folder.path());
  form.show();
  form.Etrf2000Button()->click();
  form.ComputeButton()->click();
  ModelLoadDialog* dialog = form.findChildren<ModelLoadDialog*>()[0];
  test::ModalHelper answerer;
  EXPECT_TRUE(dialog->close());
  QApplication::processEvents();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_TRUE(answerer.Seen().empty());
  EXPECT_FALSE(folder.Exists("bln"));
  EXPECT_EQ(dialog->ProgressGauge()->Progress(), 0);
  EXPECT_FALSE(form.IsHighlighted(4));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.findChildren<ModelLoadDialog*>().size(), 1);
  // A closed dialog is out of sight: the compute command opens another.
  form.ComputeButton()->click();
  EXPECT_EQ(form.findChildren<ModelLoadDialog*>().size(), 2);
  EXPECT_TRUE(form.ModelDialog()->isVisible());
  EXPECT_NE(form.ModelDialog(), dialog);
}

TEST_F(ModelDialogTest, AMissingModelEndsTheProgramThroughTheExitPath) {
  test::WorkFolder folder;
  folder.Write("bl", kPoint);
  MainWindow form(folder.path());
  form.Etrf2000Button()->click();
  form.ComputeButton()->click();
  test::ModalHelper answerer;
  answerer.PressButton(QMessageBox::Ok);
  form.ModelDialog()->OkButton()->click();
  EXPECT_TRUE(answerer.AllAnswered()) << answerer.Describe();
  ASSERT_EQ(answerer.Seen().size(), 1u);
  EXPECT_EQ(answerer.Seen()[0].caption, QStringLiteral("Information"));
  EXPECT_EQ(answerer.Seen()[0].icon, QMessageBox::Information);
  EXPECT_EQ(answerer.Seen()[0].text, QStringLiteral("*** Brak pliku: quavelor_5021RM.bin"));
  EXPECT_EQ(endStatuses_, std::vector<int>{0});
  EXPECT_FALSE(folder.Exists("bln"));
}

TEST_F(ModelDialogTest, WritesAPictureOfTheDialogForReview) {
  test::WorkFolder folder;
  MainWindow form(folder.path());
  ModelLoadDialog* dialog = ShowModelDialog(form, &form);
  dialog->ProgressGauge()->SetProgress(kGaugeMaxValue * 37 / 100);
  const QString path = QStringLiteral(QV_BINARY_DIR "/model_dialog.png");
  ASSERT_TRUE(dialog->grab().save(path));
  EXPECT_EQ(QImage(path).size(), QSize(215, 46));
}

}  // namespace
}  // namespace qv
