// What differs between the result lines of tasks 1, 2 and 3, in one table:
// the minimum field count of a data record, the spelling of the bad-record
// line, the cells whose deflection of the vertical is written, the spacing
// around ETA and the text before the frame's name; and the same in UTF-8 for
// the inputs written in UTF-8.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/deflection.h"
#include "platform/text_encoding.h"

namespace qv {

struct PointTaskTexts {
  int task;           // 1, 2 or 3
  int minimumFields;  // of a data record
  std::string_view badRecord;
  // Whether the line carries KSI and ETA, and for which cells.
  bool deflection;
  DeflectionCells cells;
  std::string_view etaAfterValue;    // after a computed KSI
  std::string_view etaAfterNoValue;  // after the mark of no KSI
  std::string_view beforeFrameTag;   // after the height (task 3) or the last ["]
  // Whether the model's height system stands before the frame's name, as
  // "  PL-KRON86-NH z " (task 2), in place of beforeFrameTag.
  bool namesHeights;
  std::string_view outOfArea;
  // Of the input and result files, and so of the texts above.
  TextEncoding encoding = TextEncoding::Windows1250;
};

// "*** Błędny rekord: " and "*** Błedny rekord: " (without the "ę") in
// Windows-1250.
inline constexpr std::string_view kBadRecordTask1 =
    "*** B\xB3\xEA"
    "dny rekord: ";
inline constexpr std::string_view kBadRecordTasks23 =
    "*** B\xB3"
    "edny rekord: ";

// The same two in UTF-8.
inline constexpr std::string_view kBadRecordTask1Utf8 =
    "*** B\xC5\x82\xC4\x99"
    "dny rekord: ";
inline constexpr std::string_view kBadRecordTasks23Utf8 =
    "*** B\xC5\x82"
    "edny rekord: ";

// Indexed by task − 1.  Task 2 computes the deflection one row and one column
// further north and east than task 1.
inline constexpr PointTaskTexts kPointTaskTexts[3] = {
    {1, 2, kBadRecordTask1, true, kTask1DeflectionCells, " ETA = ", " ETA = ", "  ", false,
     " *** punkt poza obszarem dopuszczalnym (1)"},
    {2, 8, kBadRecordTasks23, true, kTask2DeflectionCells, "  ETA = ", " ETA = ", "", true,
     " *** punkt poza obszarem dopuszczalnym (2)"},
    {3,
     2,
     kBadRecordTasks23,
     false,
     {},
     "",
     "",
     " ",
     false,
     " *** punkt poza obszarem dopuszczalnym (3)"},
};

constexpr PointTaskTexts InUtf8(PointTaskTexts texts, std::string_view badRecord) {
  texts.badRecord = badRecord;
  texts.encoding = TextEncoding::Utf8;
  return texts;
}

// The other texts are ASCII, the same in both encodings.
inline constexpr PointTaskTexts kPointTaskTextsUtf8[3] = {
    InUtf8(kPointTaskTexts[0], kBadRecordTask1Utf8),
    InUtf8(kPointTaskTexts[1], kBadRecordTasks23Utf8),
    InUtf8(kPointTaskTexts[2], kBadRecordTasks23Utf8),
};

// The texts of task `task` (1 to 3) for an input in `encoding`.
constexpr const PointTaskTexts& PointTaskTextsOf(int task, TextEncoding encoding) {
  return encoding == TextEncoding::Utf8 ? kPointTaskTextsUtf8[task - 1] : kPointTaskTexts[task - 1];
}

}  // namespace qv
