// Small geoid grids in GeoTIFF for tests, written with libtiff and libgeotiff
// the way GDAL writes them, every property that the reader checks set by the
// test: the horizontal system, GDAL's TYPE and target_crs_epsg_code, the
// NoData value, the sample type, strips or tiles, PixelIsPoint or
// PixelIsArea, rows from the north or from the south.
#pragma once

#include <geotiffio.h>
#include <geovalues.h>
#include <tiffio.h>
#include <xtiffio.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/geotiff_conventions.h"

namespace qv::test {

struct GeoTiffGrid {
  int rows = 5, cols = 6;
  double south = 49.0, west = 14.05, step = 0.01;  // the south-west node, degrees
  // N in metres at row r (from the south) and column c.
  std::function<double(int, int)> value = [](int r, int c) { return 30 + 0.01 * r + 0.001 * c; };
  int crs = 9702;
  std::optional<std::string> type = "VERTICAL_OFFSET_GEOGRAPHIC_TO_VERTICAL";
  std::optional<std::string> target = "9651";
  std::optional<std::string> noData;  // GDAL's NoData text
  int bits = 32;                      // 32 or 64
  bool floating = true;               // false: 16-bit integers
  int samples = 1;
  bool tiled = false;
  bool pixelIsArea = false;
  bool northUp = true;
  std::string description = "test grid";
  std::string extraMetadata;  // more <Item>s
};

// Writes `g` to `path`; false when libtiff fails.
inline bool WriteGeoTiff(const std::string& path, const GeoTiffGrid& g) {
  TIFF* tif = XTIFFOpen(path.c_str(), "w");
  if (tif == nullptr) return false;
  MergeGdalTags(tif);
  const int bits = g.floating ? g.bits : 16;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(g.cols));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(g.rows));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, g.samples);
  TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, g.floating ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_INT);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tif, TIFFTAG_IMAGEDESCRIPTION, g.description.c_str());
  if (g.tiled) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, 16);
    TIFFSetField(tif, TIFFTAG_TILELENGTH, 16);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, g.floating ? PREDICTOR_FLOATINGPOINT : PREDICTOR_NONE);
  } else {
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 3);
  }
  std::string metadata = "<GDALMetadata>";
  if (g.target) metadata += "<Item name=\"target_crs_epsg_code\">" + *g.target + "</Item>";
  if (g.type) metadata += "<Item name=\"TYPE\">" + *g.type + "</Item>";
  metadata += g.extraMetadata + "</GDALMetadata>";
  TIFFSetField(tif, kGdalMetadataTag, metadata.c_str());
  if (g.noData) TIFFSetField(tif, kGdalNoDataTag, g.noData->c_str());

  // The tie point on the first node of the file (north-west when north up),
  // or on its corner for PixelIsArea.
  const double firstLat = g.northUp ? g.south + (g.rows - 1) * g.step : g.south;
  const double half = g.pixelIsArea ? g.step / 2 : 0.0;
  double scale[3] = {g.step, g.northUp ? g.step : -g.step, 0.0};
  double tie[6] = {0, 0, 0, g.west - half, firstLat + (g.northUp ? half : -half), 0};
  TIFFSetField(tif, TIFFTAG_GEOPIXELSCALE, 3, scale);
  TIFFSetField(tif, TIFFTAG_GEOTIEPOINTS, 6, tie);
  GTIF* keys = GTIFNew(tif);
  GTIFKeySet(keys, GTModelTypeGeoKey, TYPE_SHORT, 1, ModelTypeGeographic);
  GTIFKeySet(keys, GTRasterTypeGeoKey, TYPE_SHORT, 1,
             g.pixelIsArea ? RasterPixelIsArea : RasterPixelIsPoint);
  GTIFKeySet(keys, GeodeticCRSGeoKey, TYPE_SHORT, 1, g.crs);
  GTIFWriteKeys(keys);
  GTIFFree(keys);

  const int valueBytes = bits / 8;
  std::vector<unsigned char> all(static_cast<size_t>(g.rows) * g.cols * g.samples * valueBytes);
  for (int fileRow = 0; fileRow < g.rows; ++fileRow) {
    const int r = g.northUp ? g.rows - 1 - fileRow : fileRow;
    for (int c = 0; c < g.cols; ++c) {
      for (int s = 0; s < g.samples; ++s) {
        const double v = g.value(r, c);
        unsigned char* at =
            &all[((static_cast<size_t>(fileRow) * g.cols + c) * g.samples + s) * valueBytes];
        if (!g.floating) {
          const auto i = static_cast<int16_t>(v);
          std::memcpy(at, &i, sizeof i);
        } else if (bits == 64) {
          std::memcpy(at, &v, sizeof v);
        } else {
          const auto f = static_cast<float>(v);
          std::memcpy(at, &f, sizeof f);
        }
      }
    }
  }
  bool ok = true;
  const size_t rowBytes = static_cast<size_t>(g.cols) * g.samples * valueBytes;
  if (g.tiled) {
    const int tile = 16;
    std::vector<unsigned char> block(static_cast<size_t>(tile) * tile * g.samples * valueBytes);
    for (int y = 0; y < g.rows; y += tile) {
      for (int x = 0; x < g.cols; x += tile) {
        std::fill(block.begin(), block.end(), 0);
        for (int j = 0; j < tile && y + j < g.rows; ++j) {
          const int n = std::min(tile, g.cols - x);
          std::memcpy(&block[static_cast<size_t>(j) * tile * g.samples * valueBytes],
                      &all[(y + j) * rowBytes + static_cast<size_t>(x) * g.samples * valueBytes],
                      static_cast<size_t>(n) * g.samples * valueBytes);
        }
        ok = ok && TIFFWriteTile(tif, block.data(), x, y, 0, 0) >= 0;
      }
    }
  } else {
    for (int row = 0; row < g.rows; ++row) {
      ok = ok && TIFFWriteScanline(tif, &all[row * rowBytes], row, 0) == 1;
    }
  }
  XTIFFClose(tif);
  return ok;
}

}  // namespace qv::test
