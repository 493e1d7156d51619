// A text of one input file in the encoding of another: task 4 compares the
// names of blh.grs with those of deltah.gps, and task 5 those of hn.rep, in
// the encoding of deltah.gps, whatever the encoding of each file.
#pragma once

#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace qv {

// `text` (in `from`) in `to`, into `buffer` when it must be converted.  A
// character that Windows-1250 lacks becomes '?', and `whole` tells whether
// there was none.
std::string_view TextInEncoding(std::string_view text, TextEncoding from, TextEncoding to,
                                std::string& buffer, bool& whole);

}  // namespace qv
