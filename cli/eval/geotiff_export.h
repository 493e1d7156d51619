// The model written as a grid in the Geodetic TIFF Grid profile of PROJ, so
// that PROJ (+proj=vgridshift +grids=FILE.tif), GDAL and QGIS use it directly:
// 801 × 1201 Float32 samples of N in metres, northernmost row first,
// PixelIsPoint, tie point on the node 56° N 13° E, 0.01° spacing,
// little-endian, deflate-compressed strips, geographic ETRF2000-PL
// (EPSG:9702) with the vertical system Baltic 1986 height (EPSG:9650), and
// GDAL's metadata naming it a vertical offset (geoid undulation in metres).
#pragma once

#include <string>

#include "model/model_grid.h"

namespace qv {

// Writes `grid`, read from the model file `modelPath` (named in the image
// description), to `target`.  The file is written under a temporary name in
// the target's folder and renamed at the end, so that a failure leaves no
// half-written file under the target name.  Throws Error (with the file and
// the reason) when it cannot be written.
void ExportGeoTiff(const ModelGrid& grid, const std::string& modelPath, const std::string& target);

}  // namespace qv
