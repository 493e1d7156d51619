/*
 * Passes each run request to the gauge, the loading dialog, the main window's panels, the
 * program's message boxes or its exit, one call each, holding all of them by reference.
 */
#include "ui/gui_run_host.h"

#include "ui/gauge.h"
#include "ui/message_boxes.h"
#include "ui/program_exit.h"

namespace qv {

GuiRunHost::GuiRunHost(Gauge& gauge, QWidget& dialog, RunPanels& panels)
    : gauge_(gauge), dialog_(dialog), panels_(panels) {}

void GuiRunHost::AdvanceGauge() {
  gauge_.AddProgress(1);
}

void GuiRunHost::HideDialog() {
  dialog_.hide();
}

void GuiRunHost::MarkFilePresent(DataFileId file) {
  panels_.MarkFilePresent(file);
}

void GuiRunHost::ShowMessage(const std::string& text) {
  // A null parent, so the box has no owning window.
  qv::ShowMessage(nullptr, QString::fromStdString(text));
}

void GuiRunHost::ShowInformation(const std::string& text) {
  qv::ShowInformation(nullptr, QString::fromStdString(text));
}

void GuiRunHost::EndProgram() {
  LeaveProgram(ExitCause::RunEnded);
}

}  // namespace qv
