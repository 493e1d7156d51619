// The command line of quavelor-eval:
//   quavelor-eval [--frame 2000|89] [--model FILE | --model-name KEY]
//     [--input geo|pl1992|pl2000]
//     [--name] [--deflection] [--to-normal | --to-ellipsoidal] [--decimals D]
//     [--input-file F] [--output-file F]
//   quavelor-eval --export-geotiff FILE.tif [--model FILE | --model-name KEY]
// and its --help text.
#pragma once

#include <string>
#include <vector>

#include "compute/run.h"
#include "frames/frame.h"

namespace qv {

// How a line gives its position.
enum class InputForm {
  Geo,     // latitude, longitude: decimal degrees or degrees, minutes, seconds
  PL1992,  // x (northing), y (easting) in metres, PL-1992
  PL2000,  // x, y in metres, PL-2000, zone from the leading digit of y
};

// Which height a line carries and which one is written.
enum class HeightConversion {
  None,           // no height: N only
  ToNormal,       // ellipsoidal height in, normal height Hn = He - N out
  ToEllipsoidal,  // normal height in, ellipsoidal height He = Hn + N out
};

inline constexpr int kDefaultDecimals = 4;
inline constexpr int kMaxDecimals = 16;

struct EvalOptions {
  bool help = false;
  Frame frame = Frame::ETRF2000;
  std::string ModelPath;  // --model FILE; empty: not given
  std::string ModelName;  // --model-name KEY; empty: not given
  InputForm input = InputForm::Geo;
  bool name = false;        // a point name before the position
  bool deflection = false;  // KSI and ETA after N
  HeightConversion heights = HeightConversion::None;
  int decimals = kDefaultDecimals;  // of N and of the heights, metres
  std::string InputFile;            // empty: standard input
  std::string OutputFile;           // empty: standard output
  std::string ExportGeoTiff;        // empty: no export, evaluate lines
};

// Reads the arguments after the program name.  Throws Error with a Polish
// message (UTF-8) for a wrong command line.
EvalOptions ParseEvalOptions(const std::vector<std::string>& args);

// The text of --help, UTF-8, ending with a line break.
const char* EvalHelpText();

}  // namespace qv
