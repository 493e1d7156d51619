// "Raport PDF…" of the main window: disabled with the reason while the work
// folder holds no hn.wyr, enabled once a run of tasks 4 and 5 wrote it, and
// disabled again, telling why, when a file of the job is written after it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "compute/recording_host.h"
#include "compute/run.h"
#include "compute/work_folder.h"
#include "qt_app.h"
#include "ui/job_report.h"
#include "ui/main_window.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class ReportButtonTest : public test::QtAppTest {};

TEST_F(ReportButtonTest, FollowsWhetherHnWyrAnswersItsFiles) {
  test::WorkFolder folder;
  for (const char* input : {"deltah.gps", "blh.grs", "hn.rep"}) {
    fs::copy_file(std::string(QV_SOURCE_DIR "/examples/") + input, folder / input);
  }
  MainWindow form(folder.path());
  QPushButton* button = form.ReportButton();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Raport PDF…"));
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(button->toolTip().contains(QStringLiteral("HN.wyr")))
      << button->toolTip().toStdString();

  RunRequest request;
  request.workFolder = folder.path();
  request.modelPath = QV_SOURCE_DIR "/data/models/pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
  test::RecordingHost host;
  ModelGrid grid;
  ASSERT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  form.ShowReportState();
  EXPECT_TRUE(button->isEnabled()) << button->toolTip().toStdString();
  EXPECT_TRUE(button->toolTip().isEmpty());

  // deltah.gps written after hn.wyr: the results no longer answer it.
  fs::last_write_time(folder / "deltah.gps",
                      fs::last_write_time(folder / "hn.wyr") + std::chrono::seconds(5));
  form.ShowReportState();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(button->toolTip().contains(QStringLiteral("nie odpowiadają")))
      << button->toolTip().toStdString();
}

// The sketch's background: the model's colours when asked for, plain (grey
// alone) by default.  Counted on the rendered last page: pixels whose red,
// green and blue differ, which a plain sketch has only in its few marks.
int ColouredPixels(const std::string& pdf) {
  test::WorkFolder out;
  const std::string command =
      "pdftoppm -r 40 -singlefile -f 3 -l 3 -png '" + pdf + "' '" + (out / "sketch") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const QImage image(QString::fromStdString(out / "sketch.png"));
  int coloured = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      coloured +=
          std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40;
    }
  }
  return coloured;
}

TEST_F(ReportButtonTest, TheSketchTakesTheModelsColoursOnlyWhenAsked) {
  test::WorkFolder folder;
  for (const char* input : {"deltah.gps", "blh.grs", "hn.rep"}) {
    fs::copy_file(std::string(QV_SOURCE_DIR "/examples/") + input, folder / input);
  }
  const std::string model = QV_SOURCE_DIR "/data/models/pl_gugik_geoid2021-PL-EVRF2007-NH.tif";
  RunRequest request;
  request.workFolder = folder.path();
  request.modelPath = model;
  test::RecordingHost host;
  ModelGrid grid;
  ASSERT_EQ(RunComputation(request, host, grid), RunOutcome::Completed);
  const JobFacts facts = ReadJobFacts(folder.path());
  WriteJobReport(facts, folder / "plain.pdf");
  const MapModel colours = ReadMapModel(model);
  ASSERT_TRUE(colours.grid);
  WriteJobReport(facts, folder / "colours.pdf", &colours);
  const int plain = ColouredPixels(folder / "plain.pdf");
  const int coloured = ColouredPixels(folder / "colours.pdf");
  EXPECT_GT(coloured, 20 * std::max(plain, 1)) << plain << " " << coloured;
}

}  // namespace
}  // namespace qv
