// The model-loading dialog ("Czytanie geoidy"): a progress gauge and an OK
// button that starts the run.  The main window has at most one dialog in
// sight: the compute command brings a visible one forward instead of opening
// another.  The run takes the work folder, frame, tasks and model that the
// main window shows when OK is pressed, and hides the dialog.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "ui/gauge.h"
#include "ui/gui_run_host.h"

namespace qv {

// The gauge's range: full after this many model values.
inline constexpr long kGaugeMaxValue = 190000;

// The model grid of the program, refilled by every run.
ModelGrid& ProgramModelGrid();

class ModelLoadDialog : public QDialog {
  Q_OBJECT

 public:
  // panels: the main window, which outlives the dialog.
  explicit ModelLoadDialog(RunPanels& panels, QWidget* owner = nullptr);

  // The label under the gauge, which stays empty; the gauge; the OK button.
  QLabel* EmptyLabel() const { return emptyLabel_; }
  Gauge* ProgressGauge() const { return gauge_; }
  QPushButton* OkButton() const { return okButton_; }

 public slots:
  // The run, on what the main window shows now.
  void run();

 private:
  RunPanels& panels_;
  QLabel* emptyLabel_;
  Gauge* gauge_;
  QPushButton* okButton_;
};

// Sets the application title to "GEOIDA_5021RM" and shows a new dialog
// centred on the screen.  The dialog is not modal and the call returns at
// once with it: the program's event loop serves the dialog like every other
// window.  The dialog belongs to `owner` (the main window) and lives as long
// as it.
ModelLoadDialog* ShowModelDialog(RunPanels& panels, QWidget* owner);

}  // namespace qv
