/*
 * Builds the non-modal loading dialog with fixed pixel geometry and wires its OK button to run.
 * When run has a request from the main window's panels, it passes that request to RunComputation,
 * together with a GuiRunHost over the gauge, the dialog and the panels. Every run fills the one
 * process-wide grid that ProgramModelGrid returns. ShowModelDialog creates, centres and shows the
 * dialog.
 */
#include "ui/model_dialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/app_title.h"
#include "ui/run_notice.h"
#include "ui/window_stacking.h"

namespace qv {

namespace {

// ShowModelDialog centres the dialog with these same values, so both must change together.
constexpr int kClientWidth = 215;
constexpr int kClientHeight = 46;
constexpr int kFontPixels = 10;

}  // namespace

ModelGrid& ProgramModelGrid() {
  // A function-local static: created on first call and shared by every run until the program ends.
  static ModelGrid grid;
  return grid;
}

ModelLoadDialog::ModelLoadDialog(RunPanels& panels, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      panels_(panels) {
  setWindowTitle(QStringLiteral("Czytanie geoidy"));
  setFixedSize(kClientWidth, kClientHeight);
  setSizeGripEnabled(false);
  setModal(false);
  setBackgroundRole(QPalette::Button);
  setAutoFillBackground(true);
  QFont dialogFont;
  dialogFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")});
  dialogFont.setPixelSize(kFontPixels);
  setFont(dialogFont);

  emptyLabel_ = new QLabel(this);
  emptyLabel_->setObjectName(QStringLiteral("LoadingText"));
  // The gauge takes the top strip (y 0 to 20); the label and the OK button share the strip below
  // it from y 26, inside the 46-pixel height.
  emptyLabel_->move(7, 26);
  emptyLabel_->adjustSize();

  gauge_ = new Gauge(this);
  gauge_->setObjectName(QStringLiteral("LoadingGauge"));
  gauge_->setGeometry(0, 0, 215, 20);
  gauge_->SetRange(0, kGaugeMaxValue);

  okButton_ = new QPushButton(QStringLiteral("OK"), this);
  okButton_->setObjectName(QStringLiteral("OkButton"));
  okButton_->setGeometry(78, 26, 61, 20);
  okButton_->setAutoDefault(false);
  // Being the default button, OK answers Enter and starts a run.
  okButton_->setDefault(true);
  okButton_->setFocus();
  connect(okButton_, &QPushButton::clicked, this, &ModelLoadDialog::run);
}

void ModelLoadDialog::run() {
  // The window cannot start a run without a frame; nothing to run then.
  const std::optional<RunRequest> request = panels_.RequestShown();
  // With no request the gauge keeps the value left by the last run.
  if (!request) return;
  gauge_->SetProgress(0);
  GuiRunHost host(*gauge_, *this, panels_);
  // The notice object lives until run returns, so it spans the whole computation.
  const RunNoticeScope notice;
  RunComputation(*request, host, ProgramModelGrid());
}

ModelLoadDialog* ShowModelDialog(RunPanels& panels, QWidget* owner) {
  SetApplicationTitle(QStringLiteral("GEOIDA_5021RM"));
  auto* dialog = new ModelLoadDialog(panels, owner);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Example: an area centred at (960,540) puts the top-left corner at (960-107, 540-23) =
    // (853,517).
    dialog->move(area.center() - QPoint(kClientWidth / 2, kClientHeight / 2));
  }
  KeepAboveEditors(dialog);
  dialog->show();
  return dialog;
}

}  // namespace qv
