// The layout of the files of tasks 4 and 5: the fields of the records of
// blh.grs, deltah.gps and hn.rep, and the texts of deltah1 that say something other than a result
// (the vector whose point has no position, the stop at a bad record of
// blh.grs, the out-of-area point of blh.grs and the end line) in each encoding
// of deltah.gps; the bad-record line is BadRecordText's.  Written by task 4
// and read by whoever shows its files.
#pragma once

#include <string_view>

#include "platform/text_encoding.h"

namespace qv {

// A point record of blh.grs: fields 1 to 7 as for every point (name, B and L
// in degrees, minutes and seconds); a line with fewer fields is no record.
inline constexpr int kLevellingPointMinimumFields = 7;
// A vector record of deltah.gps: NrI, NrJ, DH (metres) and the inverse weight.
inline constexpr int kLevellingVectorMinimumFields = 3;
inline constexpr int kNrIField = 1, kNrJField = 2, kDHField = 3, kWeightField = 4;
// A benchmark record of hn.rep: its name and its normal height (metres), then
// perhaps its mean error.
inline constexpr int kBenchmarkMinimumFields = 2;

// The texts of deltah1 that are not ASCII, in each encoding.
struct LevellingTexts {
  std::string_view missingPoint;    // " *** Brak współrzędnych B,L"
  std::string_view pointListError;  // " *** nie obliczono z powodu błędu w pliku BLH.grs"
};
inline constexpr LevellingTexts kLevellingTextsWindows1250{
    " *** Brak wsp\xF3\xB3rz\xEA"
    "dnych B,L",
    " *** nie obliczono z powodu b\xB3\xEA"
    "du w pliku BLH.grs",
};
inline constexpr LevellingTexts kLevellingTextsUtf8{
    " *** Brak wsp\xC3\xB3\xC5\x82rz\xC4\x99"
    "dnych B,L",
    " *** nie obliczono z powodu b\xC5\x82\xC4\x99"
    "du w pliku BLH.grs",
};
constexpr const LevellingTexts& LevellingTextsOf(TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? kLevellingTextsUtf8 : kLevellingTextsWindows1250;
}

// After the name of a point of blh.grs outside the model area (ASCII).
inline constexpr std::string_view kLevellingOutOfArea = " *** punkt poza obszarem dopuszczalnym";
// The last line: fifteen blanks, "0", three times four blanks and "0", two blanks.
inline constexpr std::string_view kLevellingEndLine = "               0    0    0    0  ";

}  // namespace qv
