// The text that begins the result line of a data record a task cannot read,
// before the line as read: "*** Błędny rekord: " in task 1 and "*** Błedny
// rekord: " (without the "ę") in tasks 2 to 5, in the encoding of the input.
#pragma once

#include <string_view>

#include "platform/text_encoding.h"

namespace qv {

enum class BadRecordSpelling {
  WithE,     // "Błędny": task 1
  WithoutE,  // "Błedny": tasks 2 to 5
};

constexpr std::string_view BadRecordText(BadRecordSpelling spelling, TextEncoding encoding) {
  const bool utf8 = encoding == TextEncoding::Utf8;
  if (spelling == BadRecordSpelling::WithE) {
    return utf8 ? "*** B\xC5\x82\xC4\x99"
                  "dny rekord: "
                : "*** B\xB3\xEA"
                  "dny rekord: ";
  }
  return utf8 ? "*** B\xC5\x82"
                "edny rekord: "
              : "*** B\xB3"
                "edny rekord: ";
}

}  // namespace qv
