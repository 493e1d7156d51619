// The model written as a grid in the Geodetic TIFF Grid profile of PROJ, laid
// out like the official grids of PROJ's data package, so that PROJ
// (+proj=vgridshift +grids=FILE.tif), GDAL and QGIS use it directly and fast:
//   - the model's nodes as Float32 samples of N in metres, northernmost row
//     first, PixelIsPoint, tie point on the north-west node, the model's
//     steps, little-endian;
//   - 256 × 256 tiles, DEFLATE with the floating-point predictor;
//   - GeodeticCRSGeoKey the geographic 2D CRS of the frame and VerticalGeoKey
//     its geographic 3D CRS (GeoTIFF 1.1, as the profile writes a geoid model):
//     ETRF2000-PL, EPSG:9702 and 9701; for PL-ETRF89 ETRS89, EPSG:4258 and
//     4937;
//   - GDAL's metadata: TYPE=VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL,
//     target_crs_epsg_code (the model's heights: EPSG:9650 Baltic 1986
//     height or 9651 EVRF2007-PL height), area_of_use (that of the heights'
//     system), the sample named geoid_undulation in metre, nodes without a
//     value as NoData -32768;
//   - the image description in the form of the official grids (source CRS to
//     target CRS, then the model and its file), and for the official models
//     their licence and credit as the copyright.
// For PL-ETRF89 each node holds N carried to PL-ETRF89 at that node, as the
// tasks carry N (the grid of the model stays a grid in ETRF2000-PL).
#pragma once

#include <string>

#include "frames/frame.h"
#include "model/model_grid.h"

namespace qv {

// The side of a tile, in nodes.
inline constexpr int kGeoTiffTileSize = 256;

// The bytes of the GeoTIFF file of `grid` (read from `modelPath`, whose name
// the description gives) with N in `frame`.  Throws Error when libtiff or
// libgeotiff fail.
std::string GeoTiffBytes(const ModelGrid& grid, const std::string& modelPath, Frame frame);

// GeoTiffBytes() written to `target` by DeliverFile() (file_safety.h).
void ExportGeoTiff(const ModelGrid& grid, const std::string& modelPath, Frame frame,
                   const std::string& target);

}  // namespace qv
