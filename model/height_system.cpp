/*
 * Maps the two height systems to their full names and EPSG codes and back. Name lookup first
 * strips an optional "PL-" … "-NH" wrapper, ignoring letter case, then compares what is left with
 * the short names.
 */
#include "model/height_system.h"

#include "platform/ascii_case.h"

namespace qv {
namespace {

constexpr int kBaltic1986HeightEpsg = 9650;
constexpr int kEvrf2007PlHeightEpsg = 9651;

// The short names; the full ones are these between "PL-" and "-NH".
constexpr std::string_view kKron86Short = "KRON86";
constexpr std::string_view kEvrf2007Short = "EVRF2007";
constexpr std::string_view kFullPrefix = "PL-";
constexpr std::string_view kFullSuffix = "-NH";


}  // namespace

std::string_view HeightSystemName(HeightSystem system) {
  // Any value other than Evrf2007 gets the KRON86 name; HeightSystemEpsg below picks its code the
  // same way.
  return system == HeightSystem::Evrf2007 ? "PL-EVRF2007-NH" : "PL-KRON86-NH";
}

int HeightSystemEpsg(HeightSystem system) {
  return system == HeightSystem::Evrf2007 ? kEvrf2007PlHeightEpsg : kBaltic1986HeightEpsg;
}

std::optional<HeightSystem> HeightSystemOfEpsg(long code) {
  if (code == kBaltic1986HeightEpsg) return HeightSystem::Kron86;
  if (code == kEvrf2007PlHeightEpsg) return HeightSystem::Evrf2007;
  return std::nullopt;
}

std::optional<HeightSystem> HeightSystemOfName(std::string_view name) {
  // The strict ">" keeps "PL--NH" from being cut down to an empty core. Both ends must match
  // before anything is stripped: "pl-kron86-nh" becomes "kron86" and gives Kron86, while
  // "PL-KRON86" is compared whole and gives none.
  if (name.size() > kFullPrefix.size() + kFullSuffix.size() &&
      SameAsciiIgnoringCase(name.substr(0, kFullPrefix.size()), kFullPrefix) &&
      SameAsciiIgnoringCase(name.substr(name.size() - kFullSuffix.size()), kFullSuffix)) {
    name = name.substr(kFullPrefix.size(), name.size() - kFullPrefix.size() - kFullSuffix.size());
  }
  if (SameAsciiIgnoringCase(name, kKron86Short)) return HeightSystem::Kron86;
  if (SameAsciiIgnoringCase(name, kEvrf2007Short)) return HeightSystem::Evrf2007;
  return std::nullopt;
}

}  // namespace qv
