// The main window: shows which of the eleven data files exist in the
// work folder, takes the reference frame of the ellipsoidal heights and the
// tasks to run, starts a run through the model-loading dialog, opens any data
// file in an editor window and opens help windows.  Positions and sizes are
// in pixels of the client area.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>
#include <string>

#include "ui/clickable_label.h"
#include "ui/gui_run_host.h"

namespace qv {

inline constexpr int kDataFiles = kDataFileCount;
inline constexpr int kTasks = kTaskCount;

class MainWindow : public QMainWindow, public RunPanels {
  Q_OBJECT

 public:
  // workFolder: the folder of all data files and of the model file, without a
  // trailing separator (the program passes its own folder).
  explicit MainWindow(const std::string& workFolder, QWidget* parent = nullptr);

  const std::string& WorkFolder() const { return workFolder_; }
  // No value until a frame is chosen.
  std::optional<Frame> ChosenFrame() const { return frame_; }
  std::string ModelPath() const;

  // Data-file panel n (1 to 11, in the order of the data-file table) and task
  // check box n (1 to 5).
  ClickableLabel* Panel(int n) const;
  QCheckBox* CheckBox(int n) const;
  // The background that tells that a panel's file exists: the desktop's
  // tooltip background.
  static QColor HighlightColour();
  bool IsHighlighted(int panel) const;

  TaskSet TaskEnabled() const override;
  // Paints panel n (1 to 11) in the highlight colour.
  void MarkFilePresent(DataFileId file) override;

  // The map of the model's height anomalies, the "INFO" label, the two frame
  // buttons, "OBLICZAJ", "   Wyjście =>" and the status bar's text.
  QLabel* Map() const { return map_; }
  ClickableLabel* InfoLabel() const { return infoLabel_; }
  QRadioButton* Etrf89Button() const { return etrf89Button_; }
  QRadioButton* Etrf2000Button() const { return etrf2000Button_; }
  QPushButton* ComputeButton() const { return computeButton_; }
  QPushButton* ExitButton() const { return exitButton_; }
  QLabel* StatusText() const { return statusText_; }

 public slots:
  // A frame button was toggled: the frame of the selected one.
  void chooseFrame();
  // "OBLICZAJ": the model-loading dialog for the chosen frame.
  void compute();
  // "INFO": one more help window.
  void openHelp();
  // A data-file panel (1 to 11): a new editor window on its file.
  void openDataFile(int n);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  // Highlights the panels of the data files present.
  void ShowDataFiles();

  QLabel* map_ = nullptr;
  ClickableLabel* infoLabel_ = nullptr;
  QRadioButton* etrf89Button_ = nullptr;
  QRadioButton* etrf2000Button_ = nullptr;
  QPushButton* computeButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QLabel* statusText_ = nullptr;

  std::string workFolder_;
  std::optional<Frame> frame_;
  bool outerSizeSet_ = false;
  std::array<ClickableLabel*, kDataFiles> panels_{};
  std::array<QCheckBox*, kTasks> checkBoxes_{};
};

}  // namespace qv
