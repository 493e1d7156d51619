// A TIFF file read by the tests with libtiff itself, apart from the
// program's own readers: its layout and its samples as Float32, row by row
// from the north (the official grids and the exported ones hold N in metres).
#pragma once

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

// A TIFF's layout and its samples, northernmost row first.
struct Raster {
  uint32_t width = 0, height = 0, tileWidth = 0, tileHeight = 0;
  uint16_t compression = 0, predictor = 0, planar = 0, bits = 0, format = 0;
  bool tiled = false;
  std::vector<float> samples;
};

inline Raster ReadRaster(const std::string& path) {
  Raster r;
  TIFFSetWarningHandler(nullptr);
  TIFF* tif = TIFFOpen(path.c_str(), "r");
  if (tif == nullptr) {
    ADD_FAILURE() << "cannot open " << path;
    return r;
  }
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &r.width);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &r.height);
  TIFFGetField(tif, TIFFTAG_COMPRESSION, &r.compression);
  TIFFGetField(tif, TIFFTAG_PREDICTOR, &r.predictor);
  TIFFGetField(tif, TIFFTAG_PLANARCONFIG, &r.planar);
  TIFFGetField(tif, TIFFTAG_BITSPERSAMPLE, &r.bits);
  TIFFGetField(tif, TIFFTAG_SAMPLEFORMAT, &r.format);
  r.tiled = TIFFIsTiled(tif);
  r.samples.resize(size_t{r.width} * r.height);
  if (r.tiled) {
    TIFFGetField(tif, TIFFTAG_TILEWIDTH, &r.tileWidth);
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &r.tileHeight);
    std::vector<float> tile(size_t{r.tileWidth} * r.tileHeight);
    for (uint32_t y = 0; y < r.height; y += r.tileHeight) {
      for (uint32_t x = 0; x < r.width; x += r.tileWidth) {
        EXPECT_GT(TIFFReadTile(tif, tile.data(), x, y, 0, 0), 0);
        for (uint32_t row = 0; row < r.tileHeight && y + row < r.height; ++row) {
          for (uint32_t col = 0; col < r.tileWidth && x + col < r.width; ++col) {
            r.samples[size_t{y + row} * r.width + x + col] = tile[size_t{row} * r.tileWidth + col];
          }
        }
      }
    }
  } else {
    for (uint32_t row = 0; row < r.height; ++row) {
      EXPECT_EQ(TIFFReadScanline(tif, &r.samples[size_t{row} * r.width], row, 0), 1);
    }
  }
  TIFFClose(tif);
  return r;
}

}  // namespace qv::test
