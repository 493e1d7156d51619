#include "model/geotiff_model_file.h"

#include <geotiff.h>
#include <geotiffio.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "model/geotiff_conventions.h"
#include "model/model_catalogue.h"
#include "platform/error.h"

namespace qv {
namespace {

// libgeotiff's tag extender, installed at the first XTIFFOpen, is
// process-wide: one file is read at a time, whichever thread reads it (the
// map window reads its model on a worker thread while a run may read its
// own).
std::mutex& TiffReading() {
  static std::mutex reading;
  return reading;
}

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
                   const std::string& path, const TiffMessageCapture& messages, Take&& take) {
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
    return Error(messages.ErrorOr("nie można odczytać danych pliku TIFF"), path);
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

using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

TiffFile OpenTiff(const std::string& path, const TiffMessageCapture& messages) {
  TiffFile tif(XTIFFOpen(path.c_str(), "r"));
  if (!tif) throw Error(messages.ErrorOr("nie można otworzyć pliku TIFF"), path);
  return tif;
}

// The size and sample type of the grid.
struct SampleLayout {
  uint32_t width = 0, height = 0;
  uint16_t bits = 0;  // 32 or 64
};

// The layout of one image of one band of Float32 or Float64 samples.
SampleLayout CheckedLayout(TIFF* tif, const std::string& path) {
  SampleLayout layout;
  uint16_t samplesPerPixel = 1, format = SAMPLEFORMAT_UINT;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &layout.width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &layout.height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &layout.bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
  if (samplesPerPixel != 1) {
    throw Error(
        "siatka ma " + std::to_string(samplesPerPixel) + " kanały; model quasi-geoidy ma jeden",
        path);
  }
  if (format != SAMPLEFORMAT_IEEEFP || (layout.bits != 32 && layout.bits != 64)) {
    throw Error("wartości siatki nie są liczbami zmiennoprzecinkowymi (Float32 ani Float64)", path);
  }
  if (TIFFNumberOfDirectories(tif) != 1) throw Error("plik zawiera więcej niż jedną siatkę", path);
  return layout;
}

// What the grid is: a geoid grid (GDAL's TYPE in `metadata`).
void CheckGridType(const std::string& metadata, const std::string& path) {
  const std::optional<std::string> type = MetadataItem(metadata, kGridTypeItem, false);
  if (!type || *type != kGeoidGridType) {
    throw Error("to nie jest siatka modelu geoidy (TYPE = " + type.value_or("brak") +
                    ", oczekiwano " + kGeoidGridType + ")",
                path);
  }
}

// The systems of the grid: latitude and longitude in ETRF2000-PL, leading to
// the normal heights returned.
HeightSystem CheckedSystems(GTIF* keys, const std::string& metadata, const std::string& path) {
  if (KeyValue(keys, GTModelTypeGeoKey) != ModelTypeGeographic) {
    throw Error("siatka nie jest w układzie geograficznym (szerokość, długość)", path);
  }
  const int crs = KeyValue(keys, GeodeticCRSGeoKey);
  if (crs != kEtrf2000PlCrs.geographic3D && crs != kEtrf2000PlCrs.geographic2D) {
    throw Error("układ poziomy siatki to EPSG:" + std::to_string(crs) +
                    ", a nie ETRF2000-PL (EPSG:9701 lub 9702)",
                path);
  }
  if (std::optional<std::string> target = MetadataItem(metadata, kTargetCrsItem, false)) {
    const std::optional<HeightSystem> heights =
        HeightSystemOfEpsg(std::strtol(target->c_str(), nullptr, 10));
    if (!heights) {
      throw Error("siatka prowadzi do wysokości EPSG:" + *target +
                      "; program zna PL-KRON86-NH (EPSG:9650) i PL-EVRF2007-NH (EPSG:9651)",
                  path);
    }
    return *heights;
  }
  // Grids written without the item name the heights in their vertical key.
  const std::optional<HeightSystem> heights = HeightSystemOfEpsg(KeyValue(keys, VerticalGeoKey));
  if (!heights) throw Error("siatka nie mówi, do jakich wysokości normalnych prowadzi", path);
  return *heights;
}

// Where the nodes are, and whether the rows go from the north (the usual)
// or from the south.
struct Placement {
  GridGeometry geometry;
  bool northUp;
};

// The placement from the first node of the file and its neighbours.
Placement PlaceGrid(GTIF* keys, const SampleLayout& layout, const std::string& path) {
  const bool pixelIsArea = KeyValue(keys, GTRasterTypeGeoKey) != RasterPixelIsPoint;
  const std::optional<NodePosition> first = Node(keys, pixelIsArea, 0, 0);
  const std::optional<NodePosition> east = Node(keys, pixelIsArea, 1, 0);
  const std::optional<NodePosition> below = Node(keys, pixelIsArea, 0, 1);
  if (!first || !east || !below || east->lat != first->lat || below->lon != first->lon) {
    throw Error("siatka nie jest regularną siatką szerokości i długości geograficznej", path);
  }
  const bool northUp = below->lat < first->lat;
  const double rowStep = std::fabs(first->lat - below->lat);
  const double colStep = east->lon - first->lon;
  const double south = northUp ? first->lat - (layout.height - 1.0) * rowStep : first->lat;
  return {
      GeometryFromDegrees(south, first->lon, rowStep, colStep, layout.height, layout.width, path),
      northUp};
}

// The values of the nodes in grid units, rows from the south, each sample
// converted as its block is decoded, straight into the block of values that
// the grid then takes as its own: no copy of the whole grid in doubles, none
// in a second block of values.  Every value is checked before the grid takes
// any: throws Error for the first implausible value in the order of the file
// (its rows, then columns), whatever the order of its blocks, and for a grid
// without any value.
ModelGrid::Values ReadValues(TIFF* tif, const SampleLayout& layout, bool northUp,
                             const std::string& metadata, const std::string& path,
                             const TiffMessageCapture& messages) {
  const uint32_t width = layout.width, height = layout.height;
  const double scale = BandNumber(metadata, "SCALE").value_or(1.0);
  const double offset = BandNumber(metadata, "OFFSET").value_or(0.0);
  const std::optional<std::string> noDataText = PrivateText(tif, kGdalNoDataTag);
  const bool hasNoData = noDataText.has_value();
  const double noData = hasNoData ? std::strtod(noDataText->c_str(), nullptr) : 0.0;

  const long nodes = static_cast<long>(width) * height;
  ModelGrid::Values values = ModelGrid::AllocateValues(nodes, /*zeroed=*/false);
  struct Implausible {
    uint32_t fileRow, col;
    double metres;
  };
  std::optional<Implausible> firstImplausible;
  long withValue = 0;
  ForEachSample(tif, width, height, layout.bits, path, messages,
                [&](uint32_t fileRow, uint32_t col, double raw) {
                  const uint32_t row = northUp ? height - 1 - fileRow : fileRow;
                  int32_t& value = values[static_cast<size_t>(row) * width + col];
                  if (hasNoData && (raw == noData || (std::isnan(raw) && std::isnan(noData)))) {
                    value = ModelGrid::kNoData;
                    return;
                  }
                  const double metres = raw * scale + offset;
                  if (!std::isfinite(metres) || std::fabs(metres) > kMostAnomalyMetres) {
                    if (!firstImplausible ||
                        std::pair(fileRow, col) <
                            std::pair(firstImplausible->fileRow, firstImplausible->col)) {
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
  if (withValue == 0) throw Error("siatka nie ma żadnego węzła z wartością", path);
  return values;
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
  const TiffMessageCapture messages;

  const TiffFile tif = OpenTiff(path, messages);
  const SampleLayout layout = CheckedLayout(tif.get(), path);
  const std::string metadata = PrivateText(tif.get(), kGdalMetadataTag).value_or("");
  CheckGridType(metadata, path);
  std::unique_ptr<GTIF, KeysCloser> keys(GTIFNew(tif.get()));
  if (!keys) throw Error("brak kluczy GeoTIFF", path);
  const HeightSystem heights = CheckedSystems(keys.get(), metadata, path);
  const Placement placement = PlaceGrid(keys.get(), layout, path);
  ModelGrid::Values values =
      ReadValues(tif.get(), layout, placement.northUp, metadata, path, messages);

  ModelDescription description = ModelDescriptionFor(path, ImageDescription(tif.get()));
  description.heights = heights;
  description.kind = ModelFileKind::GeoTiff;
  grid.Adopt(placement.geometry, std::move(description), std::move(values), step);
}

}  // namespace qv
