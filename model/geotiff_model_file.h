// Geoid grids in GeoTIFF, as PROJ and GDAL use them ("GTG"): one band of
// Float32 or Float64 N in metres over a regular grid of latitude and
// longitude in ETRF2000-PL (EPSG:9701 or 9702), GDAL metadata TYPE =
// VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL and target_crs_epsg_code naming the
// normal heights (9650 PL-KRON86-NH, 9651 PL-EVRF2007-NH); nodes equal to
// the GDAL NoData value have no value.  Tiled or in strips, any compression
// and predictor libtiff knows.
#pragma once

#include <functional>
#include <string>

#include "model/model_grid.h"

namespace qv {

// Whether the file at `path` begins like a TIFF file.
bool LooksLikeTiff(const std::string& path);

// Reads the grid at `path` into `grid`, calling `step` once for each value
// once the file has been read and checked, before the grid takes the values.
// Throws Error, saying why, for a file that cannot be read, is
// not such a grid (another horizontal or vertical system, another TYPE, a
// rotated or projected grid, more than one band or image) or holds a value
// that is not finite or beyond ±kMostAnomalyMetres; `grid` is then left as
// it was.  Any thread may call it; files are read one at a time.
void ReadGeoTiffModel(const std::string& path, ModelGrid& grid, const std::function<void()>& step);

}  // namespace qv
