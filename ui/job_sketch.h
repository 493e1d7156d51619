// The sketch of the levelling network for the report of the job: the map's
// own drawing of the points of blh.grs and the vectors of deltah.gps over a
// plain background, with its graticule and degree labels; the benchmarks of
// hn.wyr marked (triangles with their names), the vectors it flags (|w| > 3)
// in red, a scale bar, a north arrow and a legend.  Drawn into `area` of
// `painter` (its pixels), from the files of `facts.workFolder`; over the
// colours of `model` (N, with its contour labels) when one is given, else
// over a plain background, as for printing.
#pragma once

#include <QPainter>
#include <QRectF>

#include "compute/readback/job_reading.h"
#include "ui/map_content.h"

namespace qv {

// Whether the folder holds points to sketch.
bool DrawJobSketch(QPainter& painter, const QRectF& area, const JobFacts& facts,
                   const MapModel* model = nullptr);

}  // namespace qv
