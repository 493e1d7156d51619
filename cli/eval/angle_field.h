// A latitude or longitude written in one field: decimal degrees ("52.258333")
// or degrees, minutes and seconds joined with ':' ("52:15:30.12") or marked
// with d ' " or the UTF-8 signs ° ′ ″ ("52d15'30.12\"", "52°15′30.12″"; the
// degree sign also as the single byte of Windows-1250), with
// an optional sign or hemisphere letter (N, S for a latitude; E, W for a
// longitude; before or after the number, either letter case).
#pragma once

#include <optional>
#include <string_view>

namespace qv {

enum class Axis { Latitude, Longitude };

// The angle in seconds of arc, positive north and east; no value when the
// field does not follow the rules above.  Degrees, minutes and seconds give
// exactly the value ArcSeconds gives for the same three numbers of an input
// record, so that a position written either way is the same point to the last
// bit.  Every component but the last is a whole number; the last may have
// decimals; minutes and seconds lie from 0 up to (not including) 60.
std::optional<long double> AngleField(std::string_view field, Axis axis);

}  // namespace qv
