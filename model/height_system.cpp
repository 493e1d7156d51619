#include "model/height_system.h"

namespace qv {
namespace {

constexpr int kBaltic1986HeightEpsg = 9650;
constexpr int kEvrf2007PlHeightEpsg = 9651;

// The short names; the full ones are these between "PL-" and "-NH".
constexpr std::string_view kKron86Short = "KRON86";
constexpr std::string_view kEvrf2007Short = "EVRF2007";
constexpr std::string_view kFullPrefix = "PL-";
constexpr std::string_view kFullSuffix = "-NH";

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    const char x = a[k] >= 'a' && a[k] <= 'z' ? static_cast<char>(a[k] - 'a' + 'A') : a[k];
    if (x != b[k]) return false;
  }
  return true;
}

}  // namespace

std::string_view HeightSystemName(HeightSystem system) {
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
  if (name.size() > kFullPrefix.size() + kFullSuffix.size() &&
      SameLetters(name.substr(0, kFullPrefix.size()), kFullPrefix) &&
      SameLetters(name.substr(name.size() - kFullSuffix.size()), kFullSuffix)) {
    name = name.substr(kFullPrefix.size(), name.size() - kFullPrefix.size() - kFullSuffix.size());
  }
  if (SameLetters(name, kKron86Short)) return HeightSystem::Kron86;
  if (SameLetters(name, kEvrf2007Short)) return HeightSystem::Evrf2007;
  return std::nullopt;
}

}  // namespace qv
