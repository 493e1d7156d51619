// The map window ("Mapa"): the model in use with its contour lines, the
// surveyor's points and vectors of the work folder and the results of the
// last run on one map (map_widget.h), beside it the table of every point and
// vector with its result, the vectors whose point blh.grs lacks, and notes on
// bad records and on result files that no longer answer their inputs; the
// cursor's latitude, longitude and N (as the tasks compute it in PL-ETRF2000)
// in the status line.  The files and the model are read on a worker thread;
// the window reads them again when they change on disk, when the model in use
// changes and when a run ends.  A command shows the shift between the two
// height systems in place of N (map_shift_switch.h), and its ΔH in the status
// line besides.  Not modal; it stays on top of the main window like the
// editor windows, and below whatever the program asks.  The picture is saved
// as PNG or PDF with its legend, the model's name and the credit of an
// official model (map_export.h).  Results of a run made with another model
// or frame than the main window's choice now are marked as such
// (map_result_origin.h).
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "ui/map_content.h"
#include "ui/map_result_origin.h"
#include "ui/map_shift_switch.h"

class QAction;
class QFileSystemWatcher;
class QLabel;
class QListWidget;
class QProgressBar;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace qv {

class MapItemTable;
class MapLoader;
class MapWidget;

class MapWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Reads no sooner than this after a change on disk, milliseconds: a file
  // being written changes many times.
  static constexpr int kSettleMilliseconds = 250;
  // A read that takes longer than this shows its progress, milliseconds.
  static constexpr int kProgressAfterMilliseconds = 500;

  // workFolder: the folder whose files are shown.  modelPath: the model file
  // in use now (asked again by followModel()).  The window belongs to
  // `parent` (the main window) and goes with it.
  MapWindow(std::string workFolder, std::function<std::string()> modelPath,
            QWidget* parent = nullptr);
  ~MapWindow() override;
  // The frame chosen now in the main window (asked again by followChoice()),
  // against which the results are matched; without it only the model is.
  void FollowFrame(std::function<std::optional<Frame>()> frame);

  MapWidget* Map() const { return map_; }
  QTableView* Table() const { return table_; }
  MapItemTable* TableRows() const { return rows_; }
  // "Wektory bez punktów w blh.grs:": one line per vector.
  QListWidget* MissingVectors() const { return missing_; }
  // The bad records left out, and what became of the results of each file.
  QListWidget* Notes() const { return notes_; }
  QLabel* CursorText() const { return cursorText_; }
  QProgressBar* Progress() const { return progress_; }
  QAction* FitDataAction() const { return fitData_; }
  QAction* WholeModelAction() const { return wholeModel_; }
  QAction* SaveAction() const { return save_; }
  // Checked while the map shows ΔH in place of N.
  QAction* ShiftAction() const { return shift_->Action(); }

  // Whether a read of the files, the model or the pair of the shift is under way.
  bool Loading() const;
  // The status line's text for the cursor at `place`: "B = …  L = …  N = … m",
  // then "ΔH = … m" while the map shows ΔH.
  QString CursorStatus(const GeoPoint& place) const;

  // Writes the map as shown, with its legend, to `path`: a PDF page for a
  // name ending in ".pdf" (letter case aside), otherwise a PNG picture of the
  // map's size.  Throws Error when the file cannot be written.
  void SavePicture(const QString& path) const;

 public slots:
  // Reads the files of the work folder again (when the window is next shown,
  // while it is closed).
  void reload();
  // Reads the model again when the one in use is another file.
  void followModel();
  // Matches the results shown again against the model and frame chosen now.
  void followChoice();
  // Asks for a file and saves the picture there.
  void savePicture();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The first time, in the middle of the screen, as the editor windows open.
  void showEvent(QShowEvent* event) override;

 private:
  void BuildActions();
  void BuildPanels();
  void ShowFiles(std::shared_ptr<const SurveyData> survey,
                 std::shared_ptr<const RunResults> results);
  void ShowModel(std::shared_ptr<const MapModel> model);
  void ShowContent();
  // The model and frame of the main window now.
  RunChoice Chosen() const;
  void ListNotes();
  void StartLoading();
  void WatchFiles();
  // A change on disk: read again once things settle, or when the run under
  // way has ended.
  void NoteChange();
  void ShowProgress();
  void SelectFromTable();
  void SelectFromMap(const MapItem& item);

  std::string workFolder_;
  std::function<std::string()> modelPath_;
  std::function<std::optional<Frame>()> frame_;
  ResultRuns runs_;
  std::string modelShown_;  // the model file last read
  long long modelStamp_ = 0;

  MapContent content_;
  MapLoader* loader_;
  MapWidget* map_;
  MapItemTable* rows_;
  QSortFilterProxyModel* sorted_;
  QTableView* table_;
  QListWidget* missing_;
  QListWidget* notes_;
  QLabel* cursorText_;
  QLabel* loadingText_;
  QProgressBar* progress_;
  QAction* fitData_ = nullptr;
  QAction* wholeModel_ = nullptr;
  QAction* save_ = nullptr;
  MapShiftSwitch* shift_ = nullptr;
  QFileSystemWatcher* watcher_;
  QTimer* settle_;
  QTimer* progressTimer_;
  bool placed_ = false;
  bool stale_ = false;  // the files changed while the window was closed
};

}  // namespace qv
