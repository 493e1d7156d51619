#include "model/height_system.h"

namespace qv {
namespace {

constexpr int kBaltic1986HeightEpsg = 9650;
constexpr int kEvrf2007PlHeightEpsg = 9651;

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

}  // namespace qv
