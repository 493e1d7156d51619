// The model written as a grid in the Geodetic TIFF Grid profile of PROJ, so
// that PROJ (+proj=vgridshift +grids=FILE.tif), GDAL and QGIS use it directly:
// the model's nodes as Float32 samples of N in metres, northernmost row
// first, PixelIsPoint, tie point on the north-west node, the model's steps,
// little-endian, deflate-compressed strips, geographic ETRF2000-PL
// (EPSG:9702) with the vertical system of the model's heights (EPSG:9650
// Baltic 1986 height, 9651 EVRF2007-PL height, also as GDAL's
// target_crs_epsg_code), nodes without a value as GDAL's NoData -32768, and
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
