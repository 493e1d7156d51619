// "Raport PDF…" of the main window: disabled with the reason while the work
// folder holds no hn.wyr, enabled once a run of tasks 4 and 5 wrote it, and
// disabled again, telling why, when a file of the job is written after it.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>

#include "compute/run.h"
#include "compute/work_folder.h"
#include "compute/recording_host.h"
#include "qt_app.h"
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
  EXPECT_TRUE(button->toolTip().contains(QStringLiteral("HN.wyr"))) << button->toolTip().toStdString();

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

}  // namespace
}  // namespace qv
