// The conventions of the geoid grids in GeoTIFF that the program reads
// (model/geotiff_model_file.h) and writes (quavelor-eval --export-geotiff),
// once for both: GDAL's private tags and the items of its metadata, the EPSG
// codes of the frames' geographic CRS, the version of the GeoKeys written,
// and the capture of libtiff's messages.  The GeoTIFF tags themselves (the
// GeoKey directory, the model pixel scale, the tie point) are libgeotiff's
// (xtiffio.h: TIFFTAG_GEOKEYDIRECTORY, TIFFTAG_GEOPIXELSCALE,
// TIFFTAG_GEOTIEPOINTS).
#pragma once

#include <tiffio.h>

#include <string>

namespace qv {

// GDAL's private tags: its metadata (XML) and the NoData value (text).
inline constexpr ttag_t kGdalMetadataTag = 42112;
inline constexpr ttag_t kGdalNoDataTag = 42113;

// Makes libtiff know GDAL's two tags in `tif` as ASCII tags of any length, so
// that they can be written; false when libtiff refuses.
bool MergeGdalTags(TIFF* tif);

// The items of GDAL's metadata of a geoid grid: the kind of grid (TYPE, a
// geoid grid kGeoidGridType) and the EPSG code of the heights it leads to.
inline constexpr const char* kGridTypeItem = "TYPE";
inline constexpr const char* kGeoidGridType = "VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL";
inline constexpr const char* kTargetCrsItem = "target_crs_epsg_code";

// EPSG codes (checked with projinfo): the geographic 2D and 3D CRS of a
// frame.  ETRS89 is the CRS of PL-ETRF89 in EPSG's dataset (PROJ's
// ETRF2000-PL to ETRS89 is a null transformation).
struct FrameCrs {
  unsigned short geographic2D;
  unsigned short geographic3D;
};
inline constexpr FrameCrs kEtrf2000PlCrs{9702, 9701};
inline constexpr FrameCrs kEtrs89Crs{4258, 4937};

// GeoTIFF 1.1: the version, key revision and minor revision of its keys.
inline constexpr unsigned short kGeoTiffVersion = 1, kGeoKeyRevision = 1, kGeoKeyMinorRevision = 1;

// libtiff reports errors and warnings through process-wide handlers.  The
// first capture installs the capture's own, once for the process; while a
// capture lives on a thread, libtiff's errors on that thread become its
// message (the last one counts) and its warnings (unknown private tags and
// the like) are dropped.  On a thread without a capture both go on to the
// handlers installed before (libtiff's own: standard error).  Captures on
// different threads do not meet; a capture inside another on the same
// thread takes the messages until it ends.  Code that sets libtiff's handlers
// itself after the first capture replaces the capture's (the tests' raster
// reader drops warnings only, which the capture drops as well).
class TiffMessageCapture {
 public:
  TiffMessageCapture();
  ~TiffMessageCapture();
  TiffMessageCapture(const TiffMessageCapture&) = delete;
  TiffMessageCapture& operator=(const TiffMessageCapture&) = delete;

  // "module: text" of the last error libtiff reported on this thread since
  // the capture began, or `otherwise` when it reported none.
  std::string ErrorOr(const std::string& otherwise) const;

 private:
  friend struct TiffMessageHandlers;
  std::string message_;
  TiffMessageCapture* outer_;  // the capture this one interrupts on the thread
};

}  // namespace qv
