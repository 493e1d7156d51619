/*
 * Turns PL-1992 or PL-2000 plane coordinates into latitude and longitude in seconds of arc through
 * PROJ. The constructor builds, in one PROJ context, one operation from each projected system to
 * its geodetic base: one for PL-1992, four for the PL-2000 zones in zone order. Inverse then picks
 * the operation by zone and runs it forward.
 */
#include "cli/eval/plane_position.h"

#include <proj.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/error.h"

namespace qv {
namespace {

constexpr long double kSecondsPerDegree = 3600;

// Projected systems and the geographic system they are based on.  Each is
// given with northing first, as x and y of the input lines, and the base with
// latitude first, in degrees.
constexpr const char* kPL1992 = "EPSG:2180";
constexpr const char* kPL2000Zones[] = {"EPSG:2176", "EPSG:2177", "EPSG:2178", "EPSG:2179"};
constexpr char kFirstZoneDigit = '5';
constexpr int kZones = 4;

}  // namespace

struct PlaneProjection::Impl {
  PJ_CONTEXT* context = nullptr;
  std::vector<PJ*> inverse;  // projected system to its base, one per zone

  // The context is destroyed after the operations made in it. If the constructor throws partway,
  // impl_ already exists, so the operations added so far and the context are still freed.
  ~Impl() {
    for (PJ* p : inverse) proj_destroy(p);
    proj_context_destroy(context);
  }

  void Add(const char* code) {
    PJ* projected = proj_create(context, code);
    PJ* base = projected ? proj_crs_get_geodetic_crs(context, projected) : nullptr;
    PJ* op =
        base ? proj_create_crs_to_crs_from_pj(context, projected, base, nullptr, nullptr) : nullptr;
    // The projected and base objects serve only to build the operation and are released before the
    // check, so a failure leaks neither.
    proj_destroy(base);
    proj_destroy(projected);
    if (op == nullptr) {
      const int err = proj_context_errno(context);
      throw Error(std::string("PROJ nie zna układu ") + code + " (" +
                  proj_context_errno_string(context, err) + ")");
    }
    inverse.push_back(op);
  }
};

PlaneProjection::PlaneProjection(PlaneSystem system) : impl_(std::make_unique<Impl>()) {
  impl_->context = proj_context_create();
  // PROJ's own log is silenced; a failure reaches the user only through the thrown Error.
  proj_log_level(impl_->context, PJ_LOG_NONE);
  if (system == PlaneSystem::PL1992) {
    impl_->Add(kPL1992);
  } else {
    for (const char* code : kPL2000Zones) impl_->Add(code);
  }
}

PlaneProjection::~PlaneProjection() = default;

std::optional<int> PlaneProjection::ZoneOfEasting(std::string_view y) {
  if (y.empty()) return std::nullopt;
  // For example, "6543210.5" gives '6' − '5' = 1, the 18° zone; a leading '4' gives −1 and '9'
  // gives 4, and both are refused.
  const int zone = y.front() - kFirstZoneDigit;
  if (zone < 0 || zone >= kZones) return std::nullopt;
  return zone;
}

std::optional<GeodeticBL> PlaneProjection::Inverse(double x, double y, int zone) const {
  // PL-1992 has one operation, taken whatever `zone` is; for PL-2000, at() throws
  // std::out_of_range on a zone outside 0 to 3.
  PJ* op = impl_->inverse.size() == 1 ? impl_->inverse[0] : impl_->inverse.at(zone);
  const PJ_COORD in = proj_coord(x, y, 0, 0);
  const PJ_COORD out = proj_trans(op, PJ_FWD, in);
  const double lat = out.v[0], lon = out.v[1];
  if (!std::isfinite(lat) || !std::isfinite(lon)) return std::nullopt;
  // Degrees are turned into seconds of arc, so 52.5° becomes 189000″.
  return GeodeticBL{lat * kSecondsPerDegree, lon * kSecondsPerDegree};
}

}  // namespace qv
