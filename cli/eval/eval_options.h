// The command line of quavelor-eval:
//   quavelor-eval [--frame 2000|89] [--model FILE | --model-name KEY]
//     [--input geo|pl1992|pl2000|epsg:CODE] [--lonlat]
//     [--name] [--deflection] [--to-normal | --to-ellipsoidal] [--decimals D]
//     [--header] [--columns LIST] [--echo]
//     [--input-file F] [--output-file F]
//   quavelor-eval --from-heights SYS --to-heights SYS [--input …] [--lonlat]
//     [--name] [--decimals D] [--header] [--columns LIST] [--echo]
//     [--input-file F] [--output-file F]
//   quavelor-eval --export-geotiff FILE.tif [--frame 2000|89]
//     [--model FILE | --model-name KEY]
//   quavelor-eval --help | -h | --version
// A file named "-" is standard input or standard output.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/common/model_option.h"
#include "compute/tasks/convert_height.h"
#include "frames/frame.h"
#include "model/height_system.h"

namespace qv {

// How a line gives its position.
enum class InputForm {
  Geo,     // latitude, longitude in ETRF2000-PL: decimal degrees or degrees, minutes, seconds
  PL1992,  // x (northing), y (easting) in metres, PL-1992
  PL2000,  // x, y in metres, PL-2000, zone from the leading digit of y
  Epsg,    // the coordinates of a CRS of PROJ's database, in its axis order
};

inline constexpr int kDefaultDecimals = 4;
inline constexpr int kMaxDecimals = 16;

// The largest field number --columns takes: the record reader's room for
// fields.
inline constexpr int kMostColumn = 500;

// The name of standard input or output where a file name is expected.
inline constexpr const char* kStandardStream = "-";

struct EvalOptions {
  bool help = false;
  bool version = false;
  Frame frame = Frame::ETRF2000;
  ModelOptions model;  // --model FILE or --model-name KEY
  InputForm input = InputForm::Geo;
  int inputEpsg = 0;        // the code of --input epsg:CODE
  bool lonlat = false;      // longitude (or easting) first
  bool name = false;        // a point name before the position
  bool deflection = false;  // KSI and ETA after N
  // The height a line carries and the one written (ConvertHeight); none: no
  // height, N only.
  std::optional<HeightDirection> heights;
  // --from-heights (with --to-heights naming the other system): the normal
  // height a line carries is in this system and is written in the other one,
  // without N; none: no change of height system.
  std::optional<HeightSystem> fromHeights;
  int decimals = kDefaultDecimals;  // of N and of the heights, metres
  bool header = false;              // --header: the first line that is no comment is a header
  std::vector<int> columns;         // --columns: 1-based field numbers; empty: the whole line
  bool echo = false;                // the input fields before the results
  std::string inputFile;            // empty: standard input
  std::string outputFile;           // empty: standard output
  std::string exportGeoTiff;        // empty: no export, evaluate lines
};

// Reads the arguments after the program name.  Throws Error with a Polish
// message (UTF-8) for a wrong command line.
EvalOptions ParseEvalOptions(const std::vector<std::string>& args);

}  // namespace qv
