// The shift between the two systems of normal heights in Poland, ΔH(B, L) =
// ζ_KRON86 − ζ_EVRF2007 in metres, from the pair of models of one generation:
// PL-geoid2011 for PL-KRON86-NH and PL-geoid2011 for PL-EVRF2007-NH, each
// interpolated as every model is (bilinear, in PL-ETRF2000).  A height then
// goes from one system to the other as H_EVRF2007 = H_KRON86 + ΔH.
//
// The two official grids share one geometry, and bilinear interpolation is
// linear in the node values: ΔH is interpolated from one grid of the nodes'
// differences ζ_KRON86 − ζ_EVRF2007 (exact in the grid's units of 1e-5 m, a
// node without a value in either model without one here), the same value as
// the difference of the two interpolations to ~1e-18 m at half the work.  A
// pair on two geometries is interpolated model by model.
//
// Why only this pair: the two generations of the PL-EVRF2007-NH model differ
// by −0.32 … +0.13 m between themselves, and a difference across generations
// would pass that into every height.  Positions in PL-ETRF89 are used as
// given: the frames lie centimetres apart, which moves ΔH by far less than
// 0.01 mm.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/height_system.h"
#include "model/model_grid.h"

namespace qv {

// The file names of the pair, as the model search looks for them.
inline constexpr std::string_view kKron86ShiftFile = "pl_gugik_geoid2011-PL-KRON86-NH.tif";
inline constexpr std::string_view kEvrf2007ShiftFile = "pl_gugik_geoid2011-PL-EVRF2007-NH.tif";
// The generation both models must be of.
inline constexpr int kHeightShiftYear = 2011;

// Where the pair was found: full paths, empty for a file not found.
struct HeightShiftFiles {
  std::string kron86;
  std::string evrf2007;
  bool operator==(const HeightShiftFiles&) const = default;
};

class HeightShift {
 public:
  // Reads both models.  Throws Error (naming the file) when a file is missing
  // or no model, or when it is not the PL-geoid2011 model of its system.
  void Load(const HeightShiftFiles& files);
  bool Loaded() const { return loaded_; }
  const HeightShiftFiles& Files() const { return files_; }

  // ΔH in metres at latitude B and longitude L (seconds of arc); none when
  // the point lies outside either grid or its cell touches a node without a
  // value in either: nothing is extrapolated.
  std::optional<long double> At(long double B, long double L) const;

  // The model of one system, as read.
  const ModelGrid& Grid(HeightSystem system) const {
    return system == HeightSystem::Kron86 ? kron86_ : evrf2007_;
  }

 private:
  HeightShiftFiles files_;
  ModelGrid kron86_, evrf2007_;
  ModelGrid difference_;       // ζ_KRON86 − ζ_EVRF2007 at the nodes, when one geometry
  bool oneGeometry_ = false;
  bool loaded_ = false;
};

// The other system of the two.
constexpr HeightSystem OtherHeightSystem(HeightSystem system) {
  return system == HeightSystem::Kron86 ? HeightSystem::Evrf2007 : HeightSystem::Kron86;
}

// `height` (metres, in system `from`) in the other system, by `shift` (ΔH,
// metres): + ΔH from PL-KRON86-NH, − ΔH from PL-EVRF2007-NH.
constexpr long double ShiftHeight(long double height, long double shift, HeightSystem from) {
  return from == HeightSystem::Kron86 ? height + shift : height - shift;
}

}  // namespace qv
