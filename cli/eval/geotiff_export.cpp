#include "cli/eval/geotiff_export.h"

#include <geotiffio.h>
#include <geovalues.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <tiffio.h>
#include <unistd.h>
#include <xtiffio.h>

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "model/quavelor_bin_file.h"
#include "platform/error.h"
#include "platform/program_folder.h"

namespace qv {
namespace {

// EPSG codes (checked with projinfo): the geographic system of the model;
// the system of the normal heights is the model's own.
constexpr unsigned short kETRF2000PL = 9702;  // ETRF2000-PL
constexpr unsigned short kDegree = 9102;
constexpr unsigned short kMetre = 9001;

constexpr uint32_t kRowsPerStrip = 16;

// GDAL's private tags: its metadata (XML) and the NoData value (text).
constexpr ttag_t kGdalMetadataTag = 42112;
constexpr ttag_t kGdalNoDataTag = 42113;
// Written for nodes without a value, as in the official grids.
constexpr float kNoDataValue = -32768.0f;
constexpr const char* kNoDataText = "-32768";

// Degrees as the double nearest to their decimal of 8 places, as a file
// written by hand would hold them (54.88, not 54.88 plus a rounding).
double DecimalDegrees(long double degrees) {
  constexpr long double kScale = 1e8L;
  return static_cast<double>(std::nearbyint(degrees * kScale)) / static_cast<double>(kScale);
}

std::string GdalMetadata(HeightSystem heights) {
  return "<GDALMetadata>"
         "<Item name=\"target_crs_epsg_code\">" +
         std::to_string(HeightSystemEpsg(heights)) +
         "</Item>"
         "<Item name=\"TYPE\">VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL</Item>"
         "<Item name=\"DESCRIPTION\" sample=\"0\" role=\"description\">geoid_undulation</Item>"
         "<Item name=\"UNITTYPE\" sample=\"0\" role=\"unittype\">metre</Item>"
         "</GDALMetadata>";
}

// libtiff reports through a process-wide handler; the last message becomes
// the reason of the Error.
std::string& LastTiffMessage() {
  static std::string message;
  return message;
}
void KeepTiffMessage(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  LastTiffMessage() = module ? std::string(module) + ": " + text : std::string(text);
}

// The temporary file: removed unless Keep() renamed it to the target.
class PendingFile {
 public:
  explicit PendingFile(const std::string& target) : target_(target) {
    std::string pattern = target + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw SystemError(target, errno);
    path_ = pattern;
    // mkstemp creates the file for its owner alone; a new file takes the
    // usual permissions less the process's umask.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
  }
  ~PendingFile() {
    if (!kept_) unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void Keep() {
    if (rename(path_.c_str(), target_.c_str()) != 0) throw SystemError(target_, errno);
    kept_ = true;
  }

 private:
  std::string target_, path_;
  bool kept_ = false;
};

std::string FileName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ExportGeoTiff(const ModelGrid& grid, const std::string& modelPath, const std::string& target) {
  PendingFile file(target);
  LastTiffMessage().clear();
  const TIFFErrorHandler previousError = TIFFSetErrorHandler(KeepTiffMessage);
  const TIFFErrorHandler previousWarning = TIFFSetWarningHandler(nullptr);
  struct Restore {
    TIFFErrorHandler error, warning;
    ~Restore() {
      TIFFSetErrorHandler(error);
      TIFFSetWarningHandler(warning);
    }
  } restore{previousError, previousWarning};
  auto failure = [&]() {
    return Error(LastTiffMessage().empty() ? "nie można zapisać pliku TIFF" : LastTiffMessage(),
                 target);
  };

  // "l": little-endian whatever the machine.  XTIFFOpen knows the GeoTIFF tags.
  TIFF* tif = XTIFFOpen(file.path().c_str(), "wl");
  if (tif == nullptr) throw failure();
  static const TIFFFieldInfo kGdalFields[] = {
      {kGdalMetadataTag, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
       const_cast<char*>("GDALMetadata")},
      {kGdalNoDataTag, TIFF_VARIABLE, TIFF_VARIABLE, TIFF_ASCII, FIELD_CUSTOM, 1, 0,
       const_cast<char*>("GDALNoDataValue")},
  };
  bool ok = TIFFMergeFieldInfo(tif, kGdalFields, 2) == 0;

  const GridGeometry& geometry = grid.Geometry();
  const ModelDescription& model = grid.Description();
  const std::string description = "Model quasi-geoidy " + model.Name + " z pliku " +
                                  FileName(modelPath) + ": N w metrach, wysokości " +
                                  std::string(HeightSystemName(model.Heights));
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(geometry.Cols));
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(geometry.Rows));
  ok = ok && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 32);
  ok = ok && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
  ok = ok && TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP);
  ok = ok && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  ok = ok && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  ok = ok && TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  ok = ok && TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_FLOATINGPOINT);
  ok = ok && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, kRowsPerStrip);
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, description.c_str());
  ok = ok && TIFFSetField(tif, kGdalMetadataTag, GdalMetadata(model.Heights).c_str());
  if (grid.HasNoData()) ok = ok && TIFFSetField(tif, kGdalNoDataTag, kNoDataText);

  // The first node written is the north-west one; PixelIsPoint puts the tie
  // point on it.
  double scale[3] = {DecimalDegrees(1 / geometry.ColStepsPerDegree),
                     DecimalDegrees(1 / geometry.RowStepsPerDegree), 0.0};
  double tiePoint[6] = {
      0.0, 0.0, 0.0, DecimalDegrees(geometry.WestDegrees), DecimalDegrees(geometry.NorthDegrees()),
      0.0};
  ok = ok && TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale);
  ok = ok && TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, 6, tiePoint);
  if (GTIF* keys = ok ? GTIFNew(tif) : nullptr) {
    ok = GTIFKeySet(keys, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeGeographic) &&
         GTIFKeySet(keys, GTRasterTypeGeoKey, TYPE_SHORT, 1, RasterPixelIsPoint) &&
         GTIFKeySet(keys, GeodeticCRSGeoKey, TYPE_SHORT, 1, kETRF2000PL) &&
         GTIFKeySet(keys, GeogAngularUnitsGeoKey, TYPE_SHORT, 1, kDegree) &&
         GTIFKeySet(keys, VerticalGeoKey, TYPE_SHORT, 1, HeightSystemEpsg(model.Heights)) &&
         GTIFKeySet(keys, VerticalUnitsGeoKey, TYPE_SHORT, 1, kMetre) && GTIFWriteKeys(keys);
    GTIFFree(keys);
  } else {
    ok = false;
  }

  // The northernmost row first; N in metres rounded once to Float32.
  std::vector<float> row(geometry.Cols);
  for (int k = 0; ok && k < geometry.Rows; ++k) {
    const int modelRow = geometry.Rows - 1 - k;
    for (int c = 0; c < geometry.Cols; ++c) {
      const int32_t value = grid.G(modelRow, c);
      row[c] =
          value == ModelGrid::kNoData ? kNoDataValue : static_cast<float>(GridValueToMetres(value));
    }
    ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(k), 0) == 1;
  }
  ok = ok && TIFFFlush(tif) == 1;
  XTIFFClose(tif);
  if (!ok) throw failure();
  file.Keep();
}

}  // namespace qv
