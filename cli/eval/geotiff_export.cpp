/*
 * Writes a model grid as a GeoTIFF of N in metres, as Float32, in the chosen frame. GeoTiffBytes
 * first asks PROJ for the names and areas of use of the frame's geographic 3D CRS and of the
 * model's height system, and builds the image description from them. It then opens a TIFF over a
 * MemoryFile through libtiff's client procedures. Tags, GeoKeys, tiles and the directory are
 * written in that order, each step only after the previous one succeeded. ExportGeoTiff hands the
 * finished bytes to DeliverFile, so nothing reaches the target until the whole file exists in
 * memory.
 */
#include "cli/eval/geotiff_export.h"

#include <geotiffio.h>
#include <geovalues.h>
#include <proj.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/eval/file_safety.h"
#include "frames/angle_units.h"
#include "frames/etrf89.h"
#include "model/geotiff_conventions.h"
#include "model/model_catalogue.h"
#include "platform/error.h"

namespace qv {
namespace {

// Written for nodes without a value, as in the official grids.
constexpr float kNoDataValue = -32768.0f;
// The NoData value as text, for GDAL's NoData tag, which holds a string.
constexpr const char* kNoDataText = "-32768";

// The credit the licence of the official models asks for.
constexpr const char* kOfficialCredit =
    "© Główny Urząd Geodezji i Kartografii, CC BY 4.0 "
    "https://creativecommons.org/licenses/by/4.0/ (zapisane przez quavelor-eval)";

// Degrees as the double nearest to their decimal of 8 places, as a file
// written by hand would hold them (54.88, not 54.88 plus a rounding).
double DecimalDegrees(long double degrees) {
  // Example: a step of 1/120 degree is 0.0083333…; scaled by 1e8 and rounded it gives 833333, so
  // 0.00833333 is written. A value not on a multiple of 1e-8 degrees is thereby moved slightly.
  constexpr long double kScale = 1e8L;
  return static_cast<double>(std::nearbyint(degrees * kScale)) / static_cast<double>(kScale);
}

// The name and area of use of an EPSG CRS, from PROJ's database.
struct CrsFacts {
  std::string name;
  std::string area;
};
// Each call uses its own PROJ context with logging off, so an unknown code prints nothing; it
// leaves the name empty, which then becomes the Error. Trailing full stops are cut from the area
// of use.
CrsFacts FactsOf(int code) {
  PJ_CONTEXT* context = proj_context_create();
  proj_log_level(context, PJ_LOG_NONE);
  CrsFacts facts;
  if (PJ* crs = proj_create(context, ("EPSG:" + std::to_string(code)).c_str())) {
    facts.name = proj_get_name(crs);
    const char* area = nullptr;
    double w, s, e, n;
    if (proj_get_area_of_use(context, crs, &w, &s, &e, &n, &area) && area) facts.area = area;
    while (!facts.area.empty() && facts.area.back() == '.') facts.area.pop_back();
    proj_destroy(crs);
  }
  proj_context_destroy(context);
  if (facts.name.empty()) {
    throw Error("PROJ nie zna układu EPSG:" + std::to_string(code) +
                " (brak bazy danych PROJ, proj.db?)");
  }
  return facts;
}

// Escapes &, < and > for element text in the GDAL metadata; all other bytes, UTF-8 included, pass
// unchanged.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// One XML string for GDAL's metadata tag: the area of use, the EPSG code of the height CRS under
// kTargetCrsItem, the grid type, and the unit and description of the single band (sample 0).
std::string GdalMetadata(int heightsEpsg, const std::string& areaOfUse) {
  return std::string("<GDALMetadata>") + "<Item name=\"area_of_use\">" + XmlEscaped(areaOfUse) +
         "</Item>" + "<Item name=\"" + kTargetCrsItem + "\">" + std::to_string(heightsEpsg) +
         "</Item>" + "<Item name=\"" + kGridTypeItem + "\">" + kGeoidGridType + "</Item>" +
         "<Item name=\"UNITTYPE\" sample=\"0\" role=\"unittype\">metre</Item>"
         "<Item name=\"DESCRIPTION\" sample=\"0\" role=\"description\">geoid_undulation</Item>"
         "</GDALMetadata>";
}

bool IsOfficial(const ModelDescription& model) {
  for (const KnownModel& known : kKnownModels) {
    if (known.year != 0 && known.name == model.name) return true;
  }
  return false;
}

// Keeps only the part after the last '/', so the description holds no folders; a path without a
// slash is kept whole.
std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The TIFF file in memory, through libtiff's client procedures.
struct MemoryFile {
  std::string bytes;
  size_t pos = 0;
};
// Copies at most what lies between pos and the end; at or beyond the end it returns 0 bytes.
tsize_t MemoryRead(thandle_t handle, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  const size_t n = file->pos >= file->bytes.size()
                       ? 0
                       : std::min(static_cast<size_t>(size), file->bytes.size() - file->pos);
  std::memcpy(data, file->bytes.data() + file->pos, n);
  file->pos += n;
  return static_cast<tsize_t>(n);
}
// Grows the buffer when a write runs past its end; after a seek beyond the end, resize fills the
// gap with zero bytes.
tsize_t MemoryWrite(thandle_t handle, tdata_t data, tsize_t size) {
  auto* file = static_cast<MemoryFile*>(handle);
  const size_t n = static_cast<size_t>(size);
  if (file->pos + n > file->bytes.size()) file->bytes.resize(file->pos + n);
  std::memcpy(file->bytes.data() + file->pos, data, n);
  file->pos += n;
  return size;
}
// SEEK_SET counts from 0, SEEK_CUR from pos, SEEK_END from the buffer's size; the position may lie
// beyond the end, and the next write fills up to it.
toff_t MemorySeek(thandle_t handle, toff_t offset, int whence) {
  auto* file = static_cast<MemoryFile*>(handle);
  const size_t base = whence == SEEK_CUR ? file->pos : whence == SEEK_END ? file->bytes.size() : 0;
  file->pos = base + static_cast<size_t>(offset);
  return static_cast<toff_t>(file->pos);
}
// The bytes belong to the MemoryFile, so closing has nothing to release.
int MemoryClose(thandle_t) {
  return 0;
}
toff_t MemorySize(thandle_t handle) {
  return static_cast<toff_t>(static_cast<MemoryFile*>(handle)->bytes.size());
}
// Returning 0 tells libtiff that no mapping is available.
int MemoryMap(thandle_t, tdata_t*, toff_t*) {
  return 0;
}
void MemoryUnmap(thandle_t, tdata_t, toff_t) {}

// N of the node (row from the south, column) in metres in `frame`, as
// Float32; NoData for a node without a value.
float NodeValue(const ModelGrid& grid, int row, int col, Frame frame) {
  // Stored integers become metres through GridValueToMetres. For ETRF89, the node's latitude and
  // longitude, in seconds, go to AnomalyToETRF89, so each node is shifted in long double and
  // rounded to Float32 only at the end.
  const int32_t value = grid.G(row, col);
  if (value == ModelGrid::kNoData) return kNoDataValue;
  const long double N = GridValueToMetres(value);
  if (frame == Frame::ETRF2000) return static_cast<float>(N);
  const GridGeometry& g = grid.Geometry();
  return static_cast<float>(AnomalyToETRF89(g.LatitudeOfRow(row) * kSecondsPerDegree,
                                            g.LongitudeOfCol(col) * kSecondsPerDegree, N));
}

// The image description in the form of the official grids: source CRS to
// target CRS, then the model and its file.
std::string DescriptionOf(const ModelDescription& model, const std::string& modelPath, Frame frame,
                          int sourceEpsg, const CrsFacts& source, int heightsEpsg,
                          const CrsFacts& target) {
  std::string description = source.name + " (EPSG:" + std::to_string(sourceEpsg) + ") to " +
                            target.name + " (EPSG:" + std::to_string(heightsEpsg) +
                            "). Model quasi-geoidy " + model.name + " z pliku " +
                            FileName(modelPath) + ", wysokości " +
                            std::string(HeightSystemName(model.heights));
  if (frame == Frame::ETRF89) description += "; N przeniesione do PL-ETRF89";
  return description;
}

// The layout of the image (tiles of Float32, DEFLATE with the floating-point
// predictor), its texts and GDAL's metadata and NoData.
bool SetImageTags(TIFF* tif, const ModelGrid& grid, const std::string& description,
                  const std::string& metadata) {
  const GridGeometry& geometry = grid.Geometry();
  const uint32_t tile = kGeoTiffTileSize;
  bool ok = TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(geometry.cols));
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(geometry.rows));
  ok = ok && TIFFSetField(tif, TIFFTAG_TILEWIDTH, tile);
  ok = ok && TIFFSetField(tif, TIFFTAG_TILELENGTH, tile);
  ok = ok && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 32);
  ok = ok && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  ok = ok && TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
  ok = ok && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  ok = ok && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE);
  ok = ok && TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  ok = ok && TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, description.c_str());
  if (IsOfficial(grid.Description())) {
    ok = ok && TIFFSetField(tif, TIFFTAG_COPYRIGHT, kOfficialCredit);
  }
  ok = ok && TIFFSetField(tif, kGdalMetadataTag, metadata.c_str());
  // The NoData tag is written only when the grid has nodes without a value.
  if (grid.HasNoData()) ok = ok && TIFFSetField(tif, kGdalNoDataTag, kNoDataText);
  return ok;
}

// Where the nodes are and in which CRS: the first node written is the
// north-west one, and PixelIsPoint puts the tie point on it.
bool SetGeoKeys(TIFF* tif, const GridGeometry& geometry, const FrameCrs& crs) {
  // Pixel size in degrees: column step for longitude, row step for latitude, 0 for height.
  // Example: 120 steps per degree give 0.00833333.
  double scale[3] = {DecimalDegrees(1 / geometry.colStepsPerDegree),
                     DecimalDegrees(1 / geometry.rowStepsPerDegree), 0.0};
  // Raster point (0, 0, 0) is tied to the west longitude and north latitude; with PixelIsPoint
  // that is the centre of the north-west node, not a cell corner.
  double tiePoint[6] = {
      0.0, 0.0, 0.0, DecimalDegrees(geometry.westDegrees), DecimalDegrees(geometry.NorthDegrees()),
      0.0};
  bool ok = TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale);
  ok = ok && TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, 6, tiePoint);
  // The key set is made only when both tags above took, and it is freed after the keys are
  // written, whether or not that succeeded.
  GTIF* keys = ok ? GTIFNew(tif) : nullptr;
  if (keys == nullptr) return false;
  // The frame's 2D code goes in as the geodetic CRS and its 3D code in the vertical key.
  ok = GTIFSetVersionNumbers(keys, kGeoTiffVersion, kGeoKeyRevision, kGeoKeyMinorRevision) &&
       GTIFKeySet(keys, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeGeographic) &&
       GTIFKeySet(keys, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsPoint) &&
       GTIFKeySet(keys, GeodeticCRSGeoKey, TYPE_SHORT, 1, crs.geographic2D) &&
       GTIFKeySet(keys, VerticalGeoKey, TYPE_SHORT, 1, crs.geographic3D) && GTIFWriteKeys(keys);
  GTIFFree(keys);
  return ok;
}

// Tile by tile, the northernmost row first; N in metres rounded once to
// Float32.  The parts of the edge tiles beyond the grid hold NoData.
bool WriteTiles(TIFF* tif, const ModelGrid& grid, Frame frame) {
  const GridGeometry& geometry = grid.Geometry();
  const uint32_t tile = kGeoTiffTileSize;
  std::vector<float> samples(static_cast<size_t>(tile) * tile);
  bool ok = true;
  // Bands of rows from the top, tiles left to right within each. TIFF row top + r is model row
  // rows - 1 - (top + r); with 401 rows, TIFF row 0 is model row 400, the northernmost.
  for (int top = 0; ok && top < geometry.rows; top += static_cast<int>(tile)) {
    for (int left = 0; ok && left < geometry.cols; left += static_cast<int>(tile)) {
      // Refilled for every tile, so an edge tile does not keep values from the previous tile where
      // it reaches beyond the grid.
      std::fill(samples.begin(), samples.end(), kNoDataValue);
      for (int r = 0; r < static_cast<int>(tile) && top + r < geometry.rows; ++r) {
        const int modelRow = geometry.rows - 1 - (top + r);
        for (int c = 0; c < static_cast<int>(tile) && left + c < geometry.cols; ++c) {
          samples[static_cast<size_t>(r) * tile + static_cast<size_t>(c)] =
              NodeValue(grid, modelRow, left + c, frame);
        }
      }
      // TIFFWriteTile gives -1 on failure, which stops both loops.
      ok = TIFFWriteTile(tif, samples.data(), static_cast<uint32_t>(left),
                         static_cast<uint32_t>(top), 0, 0) > 0;
    }
  }
  return ok;
}

}  // namespace

// The PROJ lookups come first, so an unknown EPSG code or a missing database throws before any
// TIFF is opened.
std::string GeoTiffBytes(const ModelGrid& grid, const std::string& modelPath, Frame frame) {
  const ModelDescription& model = grid.Description();
  const FrameCrs crs = frame == Frame::ETRF89 ? kEtrs89Crs : kEtrf2000PlCrs;
  const int heights = HeightSystemEpsg(model.heights);
  const CrsFacts source = FactsOf(crs.geographic3D), target = FactsOf(heights);
  const std::string description =
      DescriptionOf(model, modelPath, frame, crs.geographic3D, source, heights, target);

  const TiffMessageCapture messages;
  // Built only when needed, so the error is made from the messages captured up to the failure.
  auto failure = [&]() { return Error(messages.ErrorOr("nie można utworzyć pliku TIFF")); };
  MemoryFile file;
  // "l": little-endian whatever the machine.  XTIFFClientOpen knows the
  // GeoTIFF tags.
  TIFF* tif = XTIFFClientOpen("GeoTIFF", "wl", &file, MemoryRead, MemoryWrite, MemorySeek,
                              MemoryClose, MemorySize, MemoryMap, MemoryUnmap);
  if (tif == nullptr) throw failure();
  // Each step runs only after the earlier ones succeeded. MergeGdalTags comes first because
  // SetImageTags writes the GDAL tags.
  const bool ok = MergeGdalTags(tif) &&
                  SetImageTags(tif, grid, description, GdalMetadata(heights, target.area)) &&
                  SetGeoKeys(tif, grid.Geometry(), crs) && WriteTiles(tif, grid, frame) &&
                  TIFFWriteDirectory(tif) == 1;
  // Closed on success and on failure alike; the bytes stay in `file`, which outlives the TIFF
  // handle.
  XTIFFClose(tif);
  if (!ok) throw failure();
  return std::move(file.bytes);
}

void ExportGeoTiff(const ModelGrid& grid, const std::string& modelPath, Frame frame,
                   const std::string& target) {
  // The whole file exists before DeliverFile runs, so a failure while building it leaves the
  // target untouched.
  const std::string bytes = GeoTiffBytes(grid, modelPath, frame);
  DeliverFile(target, bytes);
}

}  // namespace qv
