// Plane coordinates of the national systems turned into latitude and
// longitude by the inverse Transverse Mercator projections of PROJ's library:
// PL-1992 (EPSG:2180) and the four zones of PL-2000 (EPSG:2176 to 2179,
// central meridians 15°, 18°, 21°, 24°).  B and L are on GRS80 in the frame of
// the projection, with no datum shift.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace qv {

enum class PlaneSystem { PL1992, PL2000 };

// Geodetic position in seconds of arc.
struct GeodeticBL {
  long double B;  // latitude, north positive
  long double L;  // longitude, east positive
};

class PlaneProjection {
 public:
  // Creates the projections of `system` once.  Throws Error when PROJ cannot
  // create them (its database missing, for example).
  explicit PlaneProjection(PlaneSystem system);
  ~PlaneProjection();
  PlaneProjection(const PlaneProjection&) = delete;
  PlaneProjection& operator=(const PlaneProjection&) = delete;

  // The PL-2000 zone of an easting written as `y`: its leading digit 5, 6, 7
  // or 8 (zones of 15°, 18°, 21°, 24°) as 0 to 3; no value for anything else.
  static std::optional<int> ZoneOfEasting(std::string_view y);

  // B and L of x (northing) and y (easting) in metres; for PL-2000 in `zone`
  // (0 to 3, from ZoneOfEasting), ignored for PL-1992.  No value when the
  // projection gives no finite position.
  std::optional<GeodeticBL> Inverse(double x, double y, int zone) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
