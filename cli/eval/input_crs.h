// The coordinate reference system of the input positions, and their way to
// latitude and longitude in ETRF2000-PL (EPSG:9702), the frame of the model,
// through PROJ's library and database:
//   - geo and EPSG:9702 / EPSG:9701: ETRF2000-PL itself, no computation;
//   - pl1992, pl2000 and epsg:CODE: the operation PROJ ranks first from
//     EPSG:CODE to EPSG:9702 over Poland (for PL-1992 and PL-2000 the inverse
//     of their projection, exact); a transformation PROJ only guesses (a
//     "ballpark" one) or cannot carry out (a grid missing) is refused.
// The coordinates come in the axis order of the CRS as EPSG defines it (the
// order of cs2cs: latitude before longitude, PL-1992 and PL-2000 x (north)
// before y (east), UTM east before north), or with --lonlat longitude or
// east first.  Angles are degrees, planar coordinates the CRS's units.
// A planar position outside the CRS's area of use (as far as PROJ knows the
// operation there too), and a PL-2000 position farther than 1.5° from its
// zone's central meridian, are refused (allowing kAreaMarginDegrees): they
// are most often x and y swapped, or, in the CRS of one PL-2000 zone, a
// position of the zone that the leading digit of y names.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/eval/eval_options.h"

namespace qv {

// How far beyond its area of use (and beyond 1.5° from a PL-2000 zone's
// central meridian) a position is still taken, degrees: some 7 km, for
// points on the borders.
inline constexpr double kAreaMarginDegrees = 0.1;
// The half width of a PL-2000 zone, degrees.
inline constexpr double kPL2000HalfZoneDegrees = 1.5;

// Geodetic position in ETRF2000-PL, seconds of arc.
struct GeodeticBL {
  long double B;  // latitude, north positive
  long double L;  // longitude, east positive
};

// Where positions of a CRS are taken: a rectangle of longitude and latitude,
// degrees.
struct AreaOfUse {
  std::string crs;  // "EPSG:2180"
  double west = 0, south = 0, east = 0, north = 0;
};

// Why a position was not turned into B and L.
enum class PositionRefusal {
  None,
  NoZone,           // PL-2000: y begins with no zone digit 5 to 8
  NotFinite,        // PROJ gave no position
  OutsideArea,      // planar: outside the CRS's area of use
  OutsideZoneBand,  // PL-2000: too far from the zone's central meridian
};

// A zone of PL-2000: the leading digit of its y, and its CRS.
struct PL2000Zone {
  int number = 0;  // 5 to 8
  int epsg = 0;    // 2176 to 2179
};

struct PositionOutcome {
  std::optional<GeodeticBL> position;
  PositionRefusal refusal = PositionRefusal::None;
  double longitude = 0;             // for OutsideArea and OutsideZoneBand: L, degrees
  double latitude = 0;              // for OutsideArea: B, degrees
  const AreaOfUse* area = nullptr;  // for OutsideArea
  double centralMeridian = 0;       // for OutsideZoneBand, degrees
  // For a position refused in the CRS of one PL-2000 zone (epsg:2176 to
  // 2179) whose y begins with the digit of another zone: that zone.
  std::optional<PL2000Zone> zoneOfY;
};

class InputCrs {
 public:
  // The CRS of `form` (and `epsg` for InputForm::Epsg), read in the order
  // `lonlat` asks for.  Throws Error with a Polish message when PROJ does
  // not know the code, when it is no geographic or projected CRS, or when
  // PROJ knows no usable operation to ETRF2000-PL.
  InputCrs(InputForm form, int epsg, bool lonlat);
  ~InputCrs();
  InputCrs(const InputCrs&) = delete;
  InputCrs& operator=(const InputCrs&) = delete;

  // Whether the coordinates are angles (read as latitude and longitude, in
  // one field each or in degrees, minutes and seconds).
  bool Angular() const;
  // Whether the first coordinate of a line is the longitude (or the
  // easting): --lonlat, or a CRS whose axes come so (UTM).
  bool LongitudeFirst() const;

  // The two coordinates in the order of a line, for messages ("szerokość
  // geograficzna", "współrzędna x", …) and short ("B", "x", "E", …).
  std::array<std::string, 2> AxisNames() const;
  std::array<std::string, 2> AxisShortNames() const;

  // B and L of the position whose coordinates, in the order of a line, are
  // `first` and `second`: seconds of arc for an angular CRS, the CRS's units
  // otherwise; `firstText` and `secondText` as written (PL-2000 takes its
  // zone from the leading digit of y).
  PositionOutcome ToModelFrame(long double first, long double second, std::string_view firstText,
                               std::string_view secondText) const;

  // "EPSG:4326 (WGS 84) → ETRF2000-PL: Inverse of ETRF2000-PL to WGS 84 (1),
  // dokładność 1 m …": what PROJ does with the positions, in one line.
  std::string OperationText() const;
  // Whether the way to ETRF2000-PL is exact: a conversion or a null
  // transformation, of a CRS that is no ensemble of realisations.
  bool Exact() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
