#include "cli/eval/input_crs.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "frames/angle_units.h"
#include "model/geotiff_conventions.h"
#include "platform/error.h"

namespace qv {
namespace {

constexpr double kRadiansPerDegree = M_PI / 180;

// ETRF2000-PL, the frame of the model: geographic 2D and 3D.
constexpr int kModelCrs = kEtrf2000PlCrs.geographic2D;
constexpr int kModelCrs3D = kEtrf2000PlCrs.geographic3D;
// PL-1992 and the four zones of PL-2000 (central meridians 15°, 18°, 21°,
// 24°), whose leading digit of y is 5 to 8.
constexpr int kPL1992 = 2180;
constexpr int kPL2000Zones[] = {2176, 2177, 2178, 2179};
constexpr char kFirstZoneDigit = '5';
constexpr int kFirstZoneNumber = kFirstZoneDigit - '0';
constexpr int kZones = 4;
// y = zone number × this + 500 000 m + the easting from the central
// meridian, metres.
constexpr long double kZoneNumberUnit = 1'000'000;

constexpr const char* kLongitudeOfOrigin = "Longitude of natural origin";

struct ProjDeleter {
  void operator()(PJ* p) const { proj_destroy(p); }
};
using ProjPtr = std::unique_ptr<PJ, ProjDeleter>;

std::string EpsgText(int code) {
  return "EPSG:" + std::to_string(code);
}

// A number in a Polish sentence: decimal comma, no more digits than needed.
std::string PolishNumber(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  for (char& c : s) {
    if (c == '.') c = ',';
  }
  return s;
}

// The index of a PL-2000 zone's code in kPL2000Zones, or -1.
int PL2000ZoneIndex(int code) {
  for (int k = 0; k < kZones; ++k) {
    if (kPL2000Zones[k] == code) return k;
  }
  return -1;
}

bool IsPL2000(int code) {
  return PL2000ZoneIndex(code) >= 0;
}

// One way from a source CRS to ETRF2000-PL.
struct Way {
  ProjPtr op;
  AreaOfUse area;
  double centralMeridian = NAN;  // PL-2000 zones only
  std::string text;              // as InputCrs::OperationText() gives it
  bool exact = true;
};

}  // namespace

struct InputCrs::Impl {
  PJ_CONTEXT* context = nullptr;
  bool direct = false;  // ETRF2000-PL itself
  bool angular = true;
  bool longitudeFirst = false;
  bool pl2000Digit = false;  // the zone from the leading digit of y
  int fixedZone = -1;        // epsg:2176 to 2179: the index of its zone
  bool normalised = false;   // --lonlat: PROJ's operation takes and gives longitude first
  std::vector<Way> ways;     // one, or one per PL-2000 zone for pl2000 and each zone
  std::array<std::string, 2> names, shortNames;
  std::string text;
  bool exact = true;

  ~Impl() {
    ways.clear();
    if (context) proj_context_destroy(context);
  }

  Error Failure(int code, const std::string& why) const {
    return Error(EpsgText(code) + ": " + why);
  }

  ProjPtr Create(int code) {
    ProjPtr crs(proj_create(context, EpsgText(code).c_str()));
    if (!crs) throw Failure(code, "PROJ nie zna takiego układu współrzędnych");
    return crs;
  }

  // The operation from `source` to ETRF2000-PL that PROJ ranks first over
  // Poland, with its description and exactness.
  Way WayFrom(int code, bool lonlat) {
    ProjPtr source = Create(code);
    const PJ_TYPE type = proj_get_type(source.get());
    const bool geographic = type == PJ_TYPE_GEOGRAPHIC_2D_CRS || type == PJ_TYPE_GEOGRAPHIC_3D_CRS;
    if (!geographic && type != PJ_TYPE_PROJECTED_CRS) {
      throw Failure(code, "to nie jest układ geograficzny ani płaski (kartograficzny)");
    }
    angular = geographic;
    ProjPtr target = Create(kModelCrs);
    PJ_OPERATION_FACTORY_CONTEXT* factory = proj_create_operation_factory_context(context, nullptr);
    double west, south, east, north;
    const char* areaName = nullptr;
    proj_get_area_of_use(context, target.get(), &west, &south, &east, &north, &areaName);
    proj_operation_factory_context_set_area_of_interest(context, factory, west, south, east, north);
    proj_operation_factory_context_set_spatial_criterion(
        context, factory, PROJ_SPATIAL_CRITERION_PARTIAL_INTERSECTION);
    proj_operation_factory_context_set_grid_availability_use(
        context, factory, PROJ_GRID_AVAILABILITY_DISCARD_OPERATION_IF_MISSING_GRID);
    proj_operation_factory_context_set_allow_ballpark_transformations(context, factory, 0);
    PJ_OBJ_LIST* list = proj_create_operations(context, source.get(), target.get(), factory);
    proj_operation_factory_context_destroy(factory);
    ProjPtr op;
    const int count = list ? proj_list_get_count(list) : 0;
    for (int k = 0; k < count && !op; ++k) {
      ProjPtr candidate(proj_list_get(context, list, k));
      if (candidate && proj_coordoperation_is_instantiable(context, candidate.get())) {
        op = std::move(candidate);
      }
    }
    if (list) proj_list_destroy(list);
    if (!op) {
      throw Failure(code, "PROJ nie zna dokładnego przeliczenia tego układu na ETRF2000-PL");
    }

    Way way;
    if (geographic) CheckDegrees(code, source.get());
    way.area = AreaOf(code, source.get(), op.get());
    if (IsPL2000(code)) way.centralMeridian = CentralMeridian(code, source.get());
    Axes(source.get(), lonlat);

    // A conversion (the inverse of a projection) has no accuracy of its own:
    // it is exact.
    const double accuracy = proj_get_type(op.get()) == PJ_TYPE_CONVERSION
                                ? 0
                                : proj_coordoperation_get_accuracy(context, op.get());
    way.text = EpsgText(code) + " (" + proj_get_name(source.get()) +
               ") → ETRF2000-PL: " + proj_get_name(op.get()) + ", ";
    if (accuracy == 0) {
      way.text += "dokładne";
    } else if (accuracy > 0) {
      way.text += "dokładność " + PolishNumber(accuracy, 3) + " m";
      way.exact = false;
    } else {
      way.text += "dokładność nieznana";
      way.exact = false;
    }
    ProjPtr base(proj_crs_get_geodetic_crs(context, source.get()));
    ProjPtr ensemble(base ? proj_crs_get_datum_ensemble(context, base.get()) : nullptr);
    if (ensemble) {
      const double spread = proj_datum_ensemble_get_accuracy(context, ensemble.get());
      way.text += "; " + std::string(proj_get_name(base.get())) +
                  " to zespół realizacji układu odniesienia";
      if (spread > 0) way.text += " (dokładność " + PolishNumber(spread, 3) + " m)";
      way.exact = false;
    }
    if (lonlat) {
      ProjPtr normal(proj_normalize_for_visualization(context, op.get()));
      if (!normal) throw Failure(code, "PROJ nie może odwrócić kolejności osi");
      op = std::move(normal);
    }
    way.op = std::move(op);
    return way;
  }

  // Where positions of the CRS are taken: its area of use as far as PROJ
  // also knows the operation there.  Where the two do not meet (PROJ's
  // database gives EPSG:25834 and 25835 areas in Finland and Norway alone),
  // the operation's area.
  AreaOfUse AreaOf(int code, PJ* crs, PJ* op) {
    AreaOfUse area{EpsgText(code), -180, -90, 180, 90};
    AreaOfUse own = area, way = area;
    const bool hasOwn =
        proj_get_area_of_use(context, crs, &own.west, &own.south, &own.east, &own.north, nullptr);
    const bool hasWay =
        proj_get_area_of_use(context, op, &way.west, &way.south, &way.east, &way.north, nullptr);
    if (hasOwn && hasWay) {
      area.west = std::max(own.west, way.west);
      area.east = std::min(own.east, way.east);
      area.south = std::max(own.south, way.south);
      area.north = std::min(own.north, way.north);
      if (area.west < area.east && area.south < area.north) return area;
      return way;
    }
    return hasOwn ? own : hasWay ? way : area;
  }

  // Angles in degrees only: the fields are read as degrees.
  void CheckDegrees(int code, PJ* crs) {
    ProjPtr cs(proj_crs_get_coordinate_system(context, crs));
    double factor = 0;
    const char* unit = nullptr;
    if (!cs ||
        !proj_cs_get_axis_info(context, cs.get(), 0, nullptr, nullptr, nullptr, &factor, &unit,
                               nullptr, nullptr) ||
        std::fabs(factor / kRadiansPerDegree - 1) > 1e-12) {
      throw Failure(code, std::string("kąty w jednostce ") + (unit ? unit : "?") +
                              ", a program czyta stopnie");
    }
  }

  double CentralMeridian(int code, PJ* crs) {
    ProjPtr conversion(proj_crs_get_coordoperation(context, crs));
    const int index = conversion ? proj_coordoperation_get_param_index(context, conversion.get(),
                                                                       kLongitudeOfOrigin)
                                 : -1;
    double value = 0, factor = 0;
    if (index < 0 || !proj_coordoperation_get_param(context, conversion.get(), index, nullptr,
                                                    nullptr, nullptr, &value, nullptr, &factor,
                                                    nullptr, nullptr, nullptr, nullptr)) {
      throw Failure(code, "PROJ nie podaje południka osiowego strefy");
    }
    return value * factor / kRadiansPerDegree;
  }

  // The names of the two axes in the order of a line.
  void Axes(PJ* crs, bool lonlat) {
    ProjPtr cs(proj_crs_get_coordinate_system(context, crs));
    std::array<std::string, 2> abbreviation, direction;
    for (int k = 0; k < 2; ++k) {
      const char* abbrev = nullptr;
      const char* dir = nullptr;
      proj_cs_get_axis_info(context, cs.get(), k, nullptr, &abbrev, &dir, nullptr, nullptr, nullptr,
                            nullptr);
      abbreviation[static_cast<size_t>(k)] = abbrev ? abbrev : "";
      direction[static_cast<size_t>(k)] = dir ? dir : "";
    }
    const bool eastFirst = direction[0] == "east";
    // --lonlat puts the east axis first.
    const bool swap = lonlat && !eastFirst;
    if (swap) {
      std::swap(abbreviation[0], abbreviation[1]);
      std::swap(direction[0], direction[1]);
    }
    longitudeFirst = direction[0] == "east";
    for (size_t k = 0; k < 2; ++k) {
      if (angular) {
        const bool east = direction[k] == "east";
        names[k] = east ? "długość geograficzna" : "szerokość geograficzna";
        shortNames[k] = east ? "L" : "B";
      } else {
        names[k] = "współrzędna " + abbreviation[k];
        shortNames[k] = abbreviation[k];
      }
    }
  }

  // B and L of the coordinates `a` and `b` of `way`'s CRS (degrees or its
  // units), in the line's order, or why not.
  PositionOutcome Place(const Way& way, double a, double b) const {
    PositionOutcome outcome;
    const PJ_COORD out = proj_trans(way.op.get(), PJ_FWD, proj_coord(a, b, 0, 0));
    // ETRF2000-PL gives latitude first, or longitude first when normalised.
    const double lat = normalised ? out.v[1] : out.v[0];
    const double lon = normalised ? out.v[0] : out.v[1];
    if (!std::isfinite(lat) || !std::isfinite(lon)) {
      outcome.refusal = PositionRefusal::NotFinite;
      return outcome;
    }
    outcome.latitude = lat;
    outcome.longitude = lon;
    if (!angular) {
      // The zone's band first: its message names the zone.
      if (!std::isnan(way.centralMeridian) &&
          std::fabs(lon - way.centralMeridian) > kPL2000HalfZoneDegrees + kAreaMarginDegrees) {
        outcome.refusal = PositionRefusal::OutsideZoneBand;
        outcome.centralMeridian = way.centralMeridian;
        return outcome;
      }
      const AreaOfUse& area = way.area;
      if (lon < area.west - kAreaMarginDegrees || lon > area.east + kAreaMarginDegrees ||
          lat < area.south - kAreaMarginDegrees || lat > area.north + kAreaMarginDegrees) {
        outcome.refusal = PositionRefusal::OutsideArea;
        outcome.area = &area;
        return outcome;
      }
    }
    outcome.position = GeodeticBL{lat * kSecondsPerDegree, lon * kSecondsPerDegree};
    return outcome;
  }
};

InputCrs::InputCrs(InputForm form, int epsg, bool lonlat) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  const bool model = form == InputForm::Geo ||
                     (form == InputForm::Epsg && (epsg == kModelCrs || epsg == kModelCrs3D));
  if (model) {
    m.direct = true;
    m.angular = true;
    m.longitudeFirst = lonlat;
    m.names = {"szerokość geograficzna", "długość geograficzna"};
    m.shortNames = {"B", "L"};
    if (lonlat) {
      std::swap(m.names[0], m.names[1]);
      std::swap(m.shortNames[0], m.shortNames[1]);
    }
    const int code = form == InputForm::Geo ? kModelCrs : epsg;
    m.text = EpsgText(code) + " (ETRF2000-PL): układ modelu, bez przeliczenia";
    return;
  }
  m.context = proj_context_create();
  proj_log_level(m.context, PJ_LOG_NONE);
  m.normalised = lonlat;
  if (form == InputForm::PL2000) {
    m.pl2000Digit = true;
    for (int code : kPL2000Zones) {
      m.ways.push_back(m.WayFrom(code, lonlat));
      m.text += (m.text.empty() ? "" : "\n") + m.ways.back().text;
      m.exact = m.exact && m.ways.back().exact;
    }
    return;
  }
  if (form == InputForm::Epsg && IsPL2000(epsg)) {
    // Every zone, to tell a position of another zone from swapped axes.
    m.fixedZone = PL2000ZoneIndex(epsg);
    for (int code : kPL2000Zones) m.ways.push_back(m.WayFrom(code, lonlat));
    m.text = m.ways[static_cast<size_t>(m.fixedZone)].text;
    m.exact = m.ways[static_cast<size_t>(m.fixedZone)].exact;
    return;
  }
  m.ways.push_back(m.WayFrom(form == InputForm::PL1992 ? kPL1992 : epsg, lonlat));
  m.text = m.ways.back().text;
  m.exact = m.ways.back().exact;
}

InputCrs::~InputCrs() = default;

bool InputCrs::Angular() const {
  return impl_->angular;
}

bool InputCrs::LongitudeFirst() const {
  return impl_->longitudeFirst;
}

std::array<std::string, 2> InputCrs::AxisNames() const {
  return impl_->names;
}

std::array<std::string, 2> InputCrs::AxisShortNames() const {
  return impl_->shortNames;
}

std::string InputCrs::OperationText() const {
  return impl_->text;
}

bool InputCrs::Exact() const {
  return impl_->exact;
}

PositionOutcome InputCrs::ToModelFrame(long double first, long double second,
                                       std::string_view firstText,
                                       std::string_view secondText) const {
  const Impl& m = *impl_;
  PositionOutcome outcome;
  if (m.direct) {
    outcome.position = m.longitudeFirst ? GeodeticBL{second, first} : GeodeticBL{first, second};
    return outcome;
  }
  const Way* way = &m.ways.front();
  if (m.pl2000Digit) {
    const std::string_view y = m.longitudeFirst ? firstText : secondText;
    const int zone = y.empty() ? -1 : y.front() - kFirstZoneDigit;
    if (zone < 0 || zone >= kZones) {
      outcome.refusal = PositionRefusal::NoZone;
      return outcome;
    }
    way = &m.ways[static_cast<size_t>(zone)];
  } else if (m.fixedZone >= 0) {
    way = &m.ways[static_cast<size_t>(m.fixedZone)];
  }
  double a = static_cast<double>(first), b = static_cast<double>(second);
  if (m.angular) {
    a = static_cast<double>(first / kSecondsPerDegree);
    b = static_cast<double>(second / kSecondsPerDegree);
  }
  outcome = m.Place(*way, a, b);
  if (outcome.position || m.fixedZone < 0) return outcome;
  // Refused in its zone, taken in the zone its y names: the position of
  // another zone, given with this zone's code.
  const long double number = std::floor((m.longitudeFirst ? first : second) / kZoneNumberUnit);
  if (number >= kFirstZoneNumber && number < kFirstZoneNumber + kZones) {
    const int zone = static_cast<int>(number) - kFirstZoneNumber;
    if (zone != m.fixedZone && m.Place(m.ways[static_cast<size_t>(zone)], a, b).position) {
      outcome.zoneOfY = PL2000Zone{kFirstZoneNumber + zone, kPL2000Zones[zone]};
    }
  }
  return outcome;
}

}  // namespace qv
