// The results on the map against the model and frame chosen in the main
// window: a run's results match while its model and frame are chosen, are
// marked (the table's cell, the tooltip, the notes) when another model or
// frame is chosen, match again when the run's are chosen again; results found
// in the files without a run of the window, or changed on disk since, are of
// an unknown model.
#include <gtest/gtest.h>

#include <QBrush>
#include <QListWidget>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "../compute/run_fixture.h"
#include "../compute/work_folder.h"
#include "map_window_fixture.h"
#include "modal_helper.h"
#include "ui/main_window.h"
#include "ui/map_item_table.h"

namespace qv {
namespace {

using test::Lines;
using test::MapWindowTest;
using test::WaitFor;
using test::WaitForWindow;

// OBLICZAJ and OK, the messages of task 1 answered.
void RunTaskOneFromMainWindow(MainWindow& form) {
  form.compute();
  test::ModalHelper answerer;
  answerer.PressButton(QMessageBox::Ok);  // "bl->bln"
  answerer.PressButton(QMessageBox::Ok);  // " koniec obliczeń "
  form.ModelDialog()->OkButton()->click();
  ASSERT_TRUE(answerer.AllAnswered()) << answerer.Describe();
}

QString NotesOfMap(const MapWindow& window) {
  QStringList lines;
  for (int k = 0; k < window.Notes()->count(); ++k) lines << window.Notes()->item(k)->text();
  return lines.join(QLatin1Char('\n'));
}

QModelIndex ResultCell(const MapWindow& window, const MapItem& item) {
  MapItemTable* rows = window.TableRows();
  return rows->index(rows->RowOf(item), MapItemTable::ResultColumn);
}

TEST_F(MapWindowTest, ResultsOfAnotherModelOrFrameThanChosenAreMarked) {
  folder_.WriteModel(test::Plane);
  test::CopyOfficialModel(test::kGeoid2021, folder_.path());
  const test::PointText inside{"W", 52, 13, "47.12", 21, 0, "42.35"};
  folder_.Write("bl", Lines({"PUNKTY", inside.Line()}));
  MainWindow form(folder_.path());
  form.show();
  ASSERT_EQ(form.ModelBox()->count(), 2);
  ASSERT_EQ(form.ModelBox()->currentIndex(), 0);  // the program's own model, the plane
  form.openMap();
  auto* window = form.findChild<MapWindow*>();
  ASSERT_NE(window, nullptr);
  WaitForWindow(*window);
  const MapItem w{MapItem::Kind::Point, 0, 0};

  form.Etrf2000Button()->setChecked(true);
  RunTaskOneFromMainWindow(form);
  ASSERT_TRUE(WaitFor([&] { return !window->Loading() && window->Map()->Content().ResultOf(w); }));
  const std::string plane = window->Map()->Content().model.title;
  const QString value =
      QString::fromStdString(test::Fixed(test::PlaneN(inside.B(), inside.L()), 9, 4)).trimmed();

  struct ChoiceCase {
    int model;  // in the main window's list: 0 the plane, 1 PL-geoid2021
    bool etrf89;
    const char* notAnswering;  // the end of the note, or null when the results match
  };
  const ChoiceCase cases[] = {
      {0, false, nullptr},
      {1, false, " – nie odpowiadają wybranemu modelowi PL-geoid2021"},
      {0, false, nullptr},
      {0, true, " – nie odpowiadają wybranemu układowi PL-ETRF89"},
      {1, true, " – nie odpowiadają wybranemu modelowi PL-geoid2021"},
      {0, false, nullptr},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.model * 10 + c.etrf89);
    form.ModelBox()->setCurrentIndex(c.model);
    (c.etrf89 ? form.Etrf89Button() : form.Etrf2000Button())->setChecked(true);
    const char* shown = c.model == 0 ? "quavelor_5021RM" : "PL-geoid2021";
    ASSERT_TRUE(WaitFor([&] {
      return !window->Loading() && QString::fromStdString(window->Map()->Content().model.title)
                                       .startsWith(QString::fromUtf8(shown));
    }));
    const QString ran = QStringLiteral("bln: wyniki obliczone modelem %1 w układzie PL-ETRF2000")
                            .arg(QString::fromStdString(plane));
    const QString notes = NotesOfMap(*window);
    const QString tip = ItemDescription(window->Map()->Content(), w);
    const QModelIndex cell = ResultCell(*window, w);
    if (c.notAnswering == nullptr) {
      EXPECT_TRUE(notes.split('\n').contains(ran)) << notes.toStdString();
      EXPECT_EQ(cell.data().toString(), value);
      EXPECT_FALSE(cell.data(Qt::ForegroundRole).isValid());
      EXPECT_EQ(tip, QStringLiteral("W (bl, wiersz 2)\nN = %1 m").arg(value));
    } else {
      EXPECT_TRUE(notes.contains(ran + QString::fromUtf8(c.notAnswering))) << notes.toStdString();
      EXPECT_EQ(cell.data().toString(), QStringLiteral("≠ ") + value);
      EXPECT_TRUE(cell.data(Qt::ForegroundRole).isValid());
      EXPECT_TRUE(tip.startsWith(QStringLiteral("W (bl, wiersz 2)\nN = %1 m\n").arg(value)));
      EXPECT_TRUE(tip.contains(QString::fromUtf8(c.notAnswering))) << tip.toStdString();
    }
    // Both differ: both are named.
    if (c.model == 1 && c.etrf89) {
      EXPECT_TRUE(notes.contains(QStringLiteral(" ani układowi PL-ETRF89")));
    }
  }

  // A window that saw no run: the model of the results is not known.
  const QString unknown = QStringLiteral("bln: wyniki z plików (model nieznany)");
  auto fresh = Open("quavelor_5021RM.bin");
  EXPECT_TRUE(NotesOfMap(*fresh).split('\n').contains(unknown)) << NotesOfMap(*fresh).toStdString();
  EXPECT_TRUE(ItemDescription(fresh->Map()->Content(), w).endsWith(unknown.mid(5)));
  EXPECT_EQ(ResultCell(*fresh, w).data().toString(), value);

  // bln written again by something else after the run, the same bytes
  // later: no longer known to be the run's.
  std::ostringstream bln;
  bln << std::ifstream(folder_ / "bln", std::ios::binary).rdbuf();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::ofstream(folder_ / "bln", std::ios::binary | std::ios::trunc) << bln.str();
  ASSERT_TRUE(WaitFor([&] { return NotesOfMap(*window).split('\n').contains(unknown); }))
      << NotesOfMap(*window).toStdString();
}

}  // namespace
}  // namespace qv
