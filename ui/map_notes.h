// What the map window lists beside its table: the vectors drawn without a
// point (one line each, with its line in deltah.gps and why), and the notes on
// each file read (how many points or vectors, the bad records left out), on
// what became of the results of the last run (with the model and frame it
// was made with) and on a missing model.
#pragma once

#include <QStringList>

#include "ui/map_content.h"

namespace qv {

// "Wektory bez punktów w blh.grs:": one line per vector without a position.
QStringList MissingVectorLines(const SurveyData& survey);

// "Uwagi:": nothing until the files are read.
QStringList MapNotes(const MapContent& content);

}  // namespace qv
