#include "model/geotiff_model_file.h"

#include <geotiff.h>
#include <geotiffio.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "model/model_catalogue.h"
#include "platform/error.h"

namespace qv {
namespace {

// ETRF2000-PL: 9701 the geographic 3D system, 9702 the 2D one.
constexpr int kEtrf2000Pl3D = 9701;
constexpr int kEtrf2000Pl2D = 9702;

// GDAL's private tags: its metadata (XML) and the NoData value (text).
constexpr ttag_t kGdalMetadataTag = 42112;
constexpr ttag_t kGdalNoDataTag = 42113;
constexpr const char* kGeoidGridType = "VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL";

// libtiff reports through process-wide handlers; the last error becomes the
// reason of the Error, warnings (unknown private tags) are dropped.
std::string& LastTiffMessage() {
  thread_local std::string message;
  return message;
}
void KeepTiffMessage(const char* module, const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  LastTiffMessage() = module ? std::string(module) + ": " + text : std::string(text);
}

// The handlers above, and libgeotiff's tag extender installed at the first
// XTIFFOpen, are process-wide: one file is read at a time, whichever thread
// reads it (the map window reads its model on a worker thread while a run
// may read its own).
std::mutex& TiffReading() {
  static std::mutex reading;
  return reading;
}

class TiffHandlers {
 public:
  TiffHandlers()
      : error_(TIFFSetErrorHandler(KeepTiffMessage)), warning_(TIFFSetWarningHandler(nullptr)) {
    LastTiffMessage().clear();
  }
  ~TiffHandlers() {
    TIFFSetErrorHandler(error_);
    TIFFSetWarningHandler(warning_);
  }
  TiffHandlers(const TiffHandlers&) = delete;
  TiffHandlers& operator=(const TiffHandlers&) = delete;

 private:
  TIFFErrorHandler error_, warning_;
};

struct TiffCloser {
  void operator()(TIFF* tif) const { XTIFFClose(tif); }
};
struct KeysCloser {
  void operator()(GTIF* keys) const { GTIFFree(keys); }
};

// A private ASCII tag that libtiff does not know and keeps as it is.
std::optional<std::string> PrivateText(TIFF* tif, ttag_t tag) {
  uint32_t count = 0;
  const char* text = nullptr;
  if (TIFFGetField(tif, tag, &count, &text) != 1 || text == nullptr) return std::nullopt;
  return std::string(text, strnlen(text, count));
}

// The text of <Item name="NAME" ...>TEXT</Item> of GDAL's metadata of the
// dataset (no sample attribute) or of band 1 (sample="0").
std::optional<std::string> MetadataItem(const std::string& xml, const std::string& name,
                                        bool band) {
  const std::string open = "<Item name=\"" + name + "\"";
  for (size_t at = xml.find(open); at != std::string::npos; at = xml.find(open, at + 1)) {
    const size_t close = xml.find('>', at);
    if (close == std::string::npos) return std::nullopt;
    const std::string attributes = xml.substr(at, close - at);
    const bool ofBand = attributes.find("sample=\"0\"") != std::string::npos;
    if (ofBand != band) continue;
    const size_t end = xml.find("</Item>", close);
    if (end == std::string::npos) return std::nullopt;
    return xml.substr(close + 1, end - close - 1);
  }
  return std::nullopt;
}

// A GDAL metadata value of band 1 given by its role (offset, scale).
std::optional<double> BandNumber(const std::string& xml, const std::string& name) {
  const std::optional<std::string> text = MetadataItem(xml, name, true);
  if (!text) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text->c_str(), &end);
  if (end == text->c_str()) return std::nullopt;
  return value;
}

std::string ImageDescription(TIFF* tif) {
  const char* text = nullptr;
  if (TIFFGetField(tif, TIFFTAG_IMAGEDESCRIPTION, &text) != 1 || text == nullptr) return {};
  return text;
}

int KeyValue(GTIF* keys, geokey_t key) {
  unsigned short value = 0;
  return GTIFKeyGet(keys, key, &value, 0, 1) == 1 ? value : 0;
}

// Longitude and latitude of the node in column `col`, row `row` (row 0 the
// first of the file).
struct NodePosition {
  double lon, lat;
};
std::optional<NodePosition> Node(GTIF* keys, bool pixelIsArea, double col, double row) {
  // Raster space puts a pixel's centre at +0.5 for PixelIsArea, at 0 for
  // PixelIsPoint; a node of the grid is the centre.
  const double half = pixelIsArea ? 0.5 : 0.0;
  double x = col + half, y = row + half;
  if (!GTIFImageToPCS(keys, &x, &y)) return std::nullopt;
  return NodePosition{x, y};
}

// Calls `take(fileRow, col, raw)` for every sample of band 1, block by block
// as the file stores them (tiles or strips), each sample once; fileRow counts
// from the first row of the file.
template <typename Take>
void ForEachSample(TIFF* tif, uint32_t width, uint32_t height, uint16_t bits,
                   const std::string& path, Take&& take) {
  const bool wide = bits == 64;
  auto store = [&](const unsigned char* block, uint32_t blockWidth, uint32_t x0, uint32_t y0,
                   uint32_t blockHeight) {
    for (uint32_t y = 0; y < blockHeight && y0 + y < height; ++y) {
      for (uint32_t x = 0; x < blockWidth && x0 + x < width; ++x) {
        const size_t k = static_cast<size_t>(y) * blockWidth + x;
        double v;
        if (wide) {
          std::memcpy(&v, block + k * sizeof(double), sizeof v);
        } else {
          float f;
          std::memcpy(&f, block + k * sizeof(float), sizeof f);
          v = f;
        }
        take(y0 + y, x0 + x, v);
      }
    }
  };
  auto failed = [&]() {
    return Error(
        LastTiffMessage().empty() ? "nie można odczytać danych pliku TIFF" : LastTiffMessage(),
        path);
  };
  if (TIFFIsTiled(tif)) {
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &tileHeight);
    const tmsize_t size = TIFFTileSize(tif);
    if (tileWidth == 0 || tileHeight == 0 || size <= 0) throw failed();
    std::vector<unsigned char> block(static_cast<size_t>(size));
    for (uint32_t y = 0; y < height; y += tileHeight) {
      for (uint32_t x = 0; x < width; x += tileWidth) {
        const ttile_t tile = TIFFComputeTile(tif, x, y, 0, 0);
        if (TIFFReadEncodedTile(tif, tile, block.data(), size) < 0) throw failed();
        store(block.data(), tileWidth, x, y, tileHeight);
      }
    }
  } else {
    uint32_t rowsPerStrip = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    rowsPerStrip = std::min(rowsPerStrip, height);
    const tmsize_t size = TIFFStripSize(tif);
    if (rowsPerStrip == 0 || size <= 0) throw failed();
    std::vector<unsigned char> block(static_cast<size_t>(size));
    for (uint32_t y = 0; y < height; y += rowsPerStrip) {
      const tstrip_t strip = TIFFComputeStrip(tif, y, 0);
      if (TIFFReadEncodedStrip(tif, strip, block.data(), size) < 0) throw failed();
      store(block.data(), width, 0, y, rowsPerStrip);
    }
  }
}

}  // namespace

bool LooksLikeTiff(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[4] = {};
  if (!in.read(magic, sizeof magic)) return false;
  // Classic TIFF (42) and BigTIFF (43), little- and big-endian.
  const bool little =
      magic[0] == 'I' && magic[1] == 'I' && (magic[2] == 42 || magic[2] == 43) && magic[3] == 0;
  const bool big =
      magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && (magic[3] == 42 || magic[3] == 43);
  return little || big;
}

void ReadGeoTiffModel(const std::string& path, ModelGrid& grid, const std::function<void()>& step) {
  const std::lock_guard<std::mutex> oneAtATime(TiffReading());
  TiffHandlers handlers;
  auto refuse = [&path](const std::string& why) { return Error(why, path); };

  std::unique_ptr<TIFF, TiffCloser> tif(XTIFFOpen(path.c_str(), "r"));
  if (!tif) {
    throw refuse(LastTiffMessage().empty() ? "nie można otworzyć pliku TIFF" : LastTiffMessage());
  }
  uint32_t width = 0, height = 0;
  uint16_t bits = 0, samplesPerPixel = 1, format = SAMPLEFORMAT_UINT;
  TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
  TIFFGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLEFORMAT, &format);
  if (samplesPerPixel != 1) {
    throw refuse("siatka ma " + std::to_string(samplesPerPixel) +
                 " kanały; model quasi-geoidy ma jeden");
  }
  if (format != SAMPLEFORMAT_IEEEFP || (bits != 32 && bits != 64)) {
    throw refuse("wartości siatki nie są liczbami zmiennoprzecinkowymi (Float32 ani Float64)");
  }
  if (TIFFNumberOfDirectories(tif.get()) != 1) {
    throw refuse("plik zawiera więcej niż jedną siatkę");
  }

  // What the grid is: a geoid grid leading to normal heights of a known system.
  const std::string metadata = PrivateText(tif.get(), kGdalMetadataTag).value_or("");
  const std::optional<std::string> type = MetadataItem(metadata, "TYPE", false);
  if (!type || *type != kGeoidGridType) {
    throw refuse("to nie jest siatka modelu geoidy (TYPE = " + type.value_or("brak") +
                 ", oczekiwano " + kGeoidGridType + ")");
  }

  std::unique_ptr<GTIF, KeysCloser> keys(GTIFNew(tif.get()));
  if (!keys) throw refuse("brak kluczy GeoTIFF");
  if (KeyValue(keys.get(), GTModelTypeGeoKey) != ModelTypeGeographic) {
    throw refuse("siatka nie jest w układzie geograficznym (szerokość, długość)");
  }
  const int crs = KeyValue(keys.get(), GeodeticCRSGeoKey);
  if (crs != kEtrf2000Pl3D && crs != kEtrf2000Pl2D) {
    throw refuse("układ poziomy siatki to EPSG:" + std::to_string(crs) +
                 ", a nie ETRF2000-PL (EPSG:9701 lub 9702)");
  }
  std::optional<HeightSystem> heights;
  if (std::optional<std::string> target = MetadataItem(metadata, "target_crs_epsg_code", false)) {
    heights = HeightSystemOfEpsg(std::strtol(target->c_str(), nullptr, 10));
    if (!heights) {
      throw refuse("siatka prowadzi do wysokości EPSG:" + *target +
                   "; program zna PL-KRON86-NH (EPSG:9650) i PL-EVRF2007-NH (EPSG:9651)");
    }
  } else {
    // Grids written without the item name the heights in their vertical key.
    heights = HeightSystemOfEpsg(KeyValue(keys.get(), VerticalGeoKey));
    if (!heights) throw refuse("siatka nie mówi, do jakich wysokości normalnych prowadzi");
  }

  // Where the nodes are: the first node of the file and its neighbours.
  const bool pixelIsArea = KeyValue(keys.get(), GTRasterTypeGeoKey) != RasterPixelIsPoint;
  const std::optional<NodePosition> first = Node(keys.get(), pixelIsArea, 0, 0);
  const std::optional<NodePosition> east = Node(keys.get(), pixelIsArea, 1, 0);
  const std::optional<NodePosition> below = Node(keys.get(), pixelIsArea, 0, 1);
  if (!first || !east || !below || east->lat != first->lat || below->lon != first->lon) {
    throw refuse("siatka nie jest regularną siatką szerokości i długości geograficznej");
  }
  // Rows go from the north (the usual) or from the south.
  const bool northUp = below->lat < first->lat;
  const double rowStep = std::fabs(first->lat - below->lat);
  const double colStep = east->lon - first->lon;
  const double south = northUp ? first->lat - (height - 1.0) * rowStep : first->lat;
  const GridGeometry geometry =
      GeometryFromDegrees(south, first->lon, rowStep, colStep, height, width, path);

  // The values, checked before any is stored.
  const double scale = BandNumber(metadata, "SCALE").value_or(1.0);
  const double offset = BandNumber(metadata, "OFFSET").value_or(0.0);
  const std::optional<std::string> noDataText = PrivateText(tif.get(), kGdalNoDataTag);
  const bool hasNoData = noDataText.has_value();
  const double noData = hasNoData ? std::strtod(noDataText->c_str(), nullptr) : 0.0;

  // Each sample is converted as its block is decoded, straight into the block
  // of values that the grid then takes as its own: no copy of the whole grid
  // in doubles, none in a second block of values.  Every value is checked
  // before the grid takes any.
  const long nodes = static_cast<long>(width) * height;
  ModelGrid::Values values = ModelGrid::AllocateValues(nodes, /*zeroed=*/false);
  // The first implausible value in the order of the file (its rows, then
  // columns), whatever the order of its blocks.
  struct Implausible {
    uint32_t fileRow, col;
    double metres;
  };
  std::optional<Implausible> firstImplausible;
  long withValue = 0;
  ForEachSample(
      tif.get(), width, height, bits, path, [&](uint32_t fileRow, uint32_t col, double raw) {
        const uint32_t row = northUp ? height - 1 - fileRow : fileRow;
        int32_t& value = values[static_cast<size_t>(row) * width + col];
        if (hasNoData && (raw == noData || (std::isnan(raw) && std::isnan(noData)))) {
          value = ModelGrid::kNoData;
          return;
        }
        const double metres = raw * scale + offset;
        if (!std::isfinite(metres) || std::fabs(metres) > kMostAnomalyMetres) {
          if (!firstImplausible || std::pair(fileRow, col) < std::pair(firstImplausible->fileRow,
                                                                       firstImplausible->col)) {
            firstImplausible = Implausible{fileRow, col, metres};
          }
          value = ModelGrid::kNoData;
          return;
        }
        // Float32 metres to the nearest 0.01 mm: exact for values of
        // up to 5 decimals, which is how the models are published.
        value = static_cast<int32_t>(std::llround(metres * kGridUnitsPerMetre));
        ++withValue;
      });
  if (firstImplausible) {
    const uint32_t fileRow = firstImplausible->fileRow;
    const uint32_t row = northUp ? height - 1 - fileRow : fileRow;
    throw Error(ImplausibleValueMessage(firstImplausible->metres, row, firstImplausible->col),
                path);
  }
  if (withValue == 0) throw refuse("siatka nie ma żadnego węzła z wartością");

  ModelDescription description = ModelDescriptionFor(path, ImageDescription(tif.get()));
  description.heights = *heights;
  description.kind = ModelFileKind::GeoTiff;
  grid.Adopt(geometry, std::move(description), std::move(values), step);
}

}  // namespace qv
