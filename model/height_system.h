// The systems of normal heights that a quasi-geoid model leads to: N of a
// model turns ellipsoidal heights in PL-ETRF2000 into normal heights of one of
// these systems, never of two.
#pragma once

#include <optional>
#include <string_view>

namespace qv {

enum class HeightSystem {
  Kron86,    // PL-KRON86-NH, Kronstadt '86 (Baltic 1986), official until the end of 2023
  Evrf2007,  // PL-EVRF2007-NH, the official system since 1 January 2024
};

// "PL-KRON86-NH" or "PL-EVRF2007-NH".
std::string_view HeightSystemName(HeightSystem system);

// The EPSG code of the vertical system: 9650 (Baltic 1986 height) or 9651
// (EVRF2007-PL height).
int HeightSystemEpsg(HeightSystem system);

// The system of an EPSG code; none for any other code.
std::optional<HeightSystem> HeightSystemOfEpsg(long code);

// The system a name stands for: "PL-KRON86-NH" or "KRON86", "PL-EVRF2007-NH"
// or "EVRF2007", in any letter case; none for any other text.
std::optional<HeightSystem> HeightSystemOfName(std::string_view name);

}  // namespace qv
