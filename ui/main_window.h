// The main window: shows which of the eleven data files exist in the
// work folder, takes the reference frame of the ellipsoidal heights, the
// tasks to run and the quasi-geoid model among those found, starts a run
// through the model-loading dialog, opens any data file in an editor window
// and opens help windows.  The texts that name the normal heights and
// describe the model follow the model in use.  Positions and sizes are in
// pixels of the client area.  The window cannot be made smaller than its
// controls; the work folder in the status bar is shortened in its middle
// when the window is too narrow for it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/model_catalogue.h"
#include "ui/clickable_label.h"
#include "ui/elided_label.h"
#include "ui/gui_run_host.h"
#include "ui/help_text.h"
#include "ui/model_dialog.h"

namespace qv {

inline constexpr int kDataFiles = kDataFileCount;
inline constexpr int kTasks = kTaskCount;

class MainWindow : public QMainWindow, public RunPanels {
  Q_OBJECT

 public:
  // workFolder: the folder of all data files, one of the places of the model
  // search, without a trailing separator (the program passes its own folder).
  // The model in use is the one the user chose last time when it is found,
  // otherwise the first found (ChooseModel).
  explicit MainWindow(const std::string& workFolder, QWidget* parent = nullptr);

  const std::string& WorkFolder() const { return workFolder_; }
  // No value until a frame is chosen.
  std::optional<Frame> ChosenFrame() const { return frame_; }
  // The file of the model in use; when none was found, where it was sought.
  const std::string& ModelPath() const { return model_.path; }
  // The known model in use; null for a file named by QUAVELOR_MODEL or none.
  const KnownModel* ModelInUse() const { return model_.model; }
  // What the window and its help say of the model in use.
  const HelpModel& ModelShown() const { return modelShown_; }

  // Data-file panel n (1 to 11, in the order of the data-file table) and task
  // check box n (1 to 5).
  ClickableLabel* Panel(int n) const;
  QCheckBox* CheckBox(int n) const;
  // The background that tells that a panel's file exists: the desktop's
  // tooltip background.
  static QColor HighlightColour();
  bool IsHighlighted(int panel) const;

  TaskSet TaskEnabled() const;
  std::optional<RunRequest> RequestShown() const override;
  // Paints panel n (1 to 11) in the highlight colour.
  void MarkFilePresent(DataFileId file) override;

  // The map of the model's height anomalies, the two frame buttons,
  // "OBLICZAJ", "   Wyjście =>" and the status bar's text (the work folder:
  // FullText() whole, text() as shown).
  QLabel* Map() const { return map_; }
  // "Mapa", which opens the map window, as a click on the picture does.
  QPushButton* MapButton() const { return mapButton_; }
  QRadioButton* Etrf89Button() const { return etrf89Button_; }
  QRadioButton* Etrf2000Button() const { return etrf2000Button_; }
  QPushButton* ComputeButton() const { return computeButton_; }
  QPushButton* ExitButton() const { return exitButton_; }
  // "Raport PDF…", enabled while hn.wyr answers the files of its job, its
  // tip telling why not.
  QPushButton* ReportButton() const { return reportButton_; }
  // Enables the report's button, or tells why not; done whenever the window
  // becomes active (after a run, after an editor saved a file).
  void ShowReportState();
  ElidedLabel* StatusText() const { return statusText_; }
  // The model choice with its caption "Model quasi-geoidy:", and the status
  // bar's section that names the model in use.
  QComboBox* ModelBox() const { return modelBox_; }
  QLabel* ModelCaption() const { return modelCaption_; }
  QLabel* ModelStatusText() const { return modelStatus_; }
  // The model-loading dialog opened last, null before the first.
  ModelLoadDialog* ModelDialog() const { return dialog_; }

 public slots:
  // A frame button was toggled: the frame of the selected one.
  void chooseFrame();
  // "OBLICZAJ": the model-loading dialog, or the one in sight brought forward.
  void compute();
  // Item `index` of the model choice: that model in use from now on, and at
  // the next start.
  void chooseModel(int index);
  // "INFO": one more help window.
  void openHelp();
  // The picture or "Mapa": the map window, made at the first call, brought forward.
  void openMap();
  // A data-file panel (1 to 11): a new editor window on its file.
  void openDataFile(int n);
  // "Raport PDF…": the report of the job of the work folder.
  void makeReport();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Every control of the window, through the steps below in their order.
  void BuildControls();
  // The two frames around the tasks and around task 4's data.
  void BuildFrames(QWidget* client);
  // The map picture with its button, and "INFO".
  void BuildMapAndInfo(QWidget* client);
  // The fixed texts.
  void BuildTexts(QWidget* client);
  // The two frames' radio buttons.
  void BuildFrameChoice(QWidget* client);
  // The panels of the data and result files.
  void BuildFilePanels(QWidget* client);
  // The tasks' check boxes.
  void BuildTaskChoice(QWidget* client);
  // "OBLICZAJ", the model choice and "Wyjście".
  void BuildCommands(QWidget* client);
  // The work folder and the model in the status bar.
  void BuildStatusLine();
  // Highlights the panels of the data files present.
  void ShowDataFiles();
  // Looks for the models and fills the model choice.
  void FindModels();
  // Shows the model in use: its map, its name, and the texts that speak of
  // its heights and of the model.
  void ShowModel();
  // The window's smallest size: every control wholly in sight (the texts
  // grow with their fonts and with the model in use).
  void KeepControlsInSight();

  QLabel* map_ = nullptr;
  ClickableLabel* infoLabel_ = nullptr;
  QRadioButton* etrf89Button_ = nullptr;
  QRadioButton* etrf2000Button_ = nullptr;
  QPushButton* computeButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QPushButton* mapButton_ = nullptr;
  QPushButton* reportButton_ = nullptr;
  ElidedLabel* statusText_ = nullptr;
  QLabel* modelCaption_ = nullptr;
  QComboBox* modelBox_ = nullptr;
  QLabel* modelStatus_ = nullptr;
  std::vector<QLabel*> texts_;  // the labels of kTexts, in its order
  QPointer<ModelLoadDialog> dialog_;

  std::string workFolder_;
  std::vector<FoundModel> models_;  // the items of the model choice
  ModelChoice model_;
  HelpModel modelShown_;
  std::optional<Frame> frame_;
  bool outerSizeSet_ = false;
  std::array<ClickableLabel*, kDataFiles> panels_{};
  std::array<QCheckBox*, kTasks> checkBoxes_{};
};

}  // namespace qv
