// The map window's command that shows the shift between the two systems of
// normal heights (map_shift_layer.h) in place of the model's N: a checkable
// action.  The PL-geoid2011 pair is looked for in the places of the
// program's model search for the work folder, and read on the loader's
// worker the first time the layer is switched on; then it is kept.  A file of
// the pair that is not found, or not the model it must be, is told in a
// message box that names it, and the action is unchecked.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "ui/map_shift_layer.h"

class QAction;
class QWidget;

namespace qv {

class MapLoader;

class MapShiftSwitch : public QObject {
  Q_OBJECT

 public:
  // workFolder: the folder of the model search.  `loader` reads the pair;
  // the messages belong to `window`, which owns the switch.
  MapShiftSwitch(std::string workFolder, MapLoader* loader, QWidget* window);

  QAction* Action() const { return action_; }

 signals:
  // The layer to show; null to show the model's N again.
  void layerChanged(std::shared_ptr<const qv::ShiftLayer> layer);
  // The pair is being read.
  void readStarted();

 private:
  void Switch(bool on);
  void Read(const std::shared_ptr<const ShiftLayer>& layer);
  void Refuse(const QString& why);

  std::string workFolder_;
  MapLoader* loader_;
  QWidget* window_;
  QAction* action_;
  std::shared_ptr<const ShiftLayer> layer_;  // null until read
  bool reading_ = false;
  bool shown_ = false;
};

}  // namespace qv
