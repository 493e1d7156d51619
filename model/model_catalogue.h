// The models the program knows by name: the national mapping agency's
// official quasi-geoid models as PROJ's data package names their GeoTIFF
// grids, and the program's own quavelor_5021RM.bin.  The model search looks
// for each under its file name; the commands take them by key
// (--model-name), the desktop program offers those found.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/height_shift.h"
#include "model/height_system.h"
#include "model/model_grid.h"
#include "platform/model_location.h"

namespace qv {

struct KnownModel {
  std::string_view key;       // --model-name: "pl-geoid2021", "5021rm", …
  std::string_view fileName;  // matched without regard to letter case
  std::string_view name;      // "PL-geoid2021"
  int year;                   // 0 when not known
  HeightSystem heights;
};

// In the order of preference when the user chose none: quavelor_5021RM.bin
// when present, otherwise PL-geoid2021, then PL-geoid2011 (PL-EVRF2007-NH
// before PL-KRON86-NH).
inline constexpr KnownModel kKnownModels[] = {
    {"5021rm", "quavelor_5021RM.bin", "quavelor_5021RM", 0, HeightSystem::Kron86},
    {"pl-geoid2021", "pl_gugik_geoid2021-PL-EVRF2007-NH.tif", "PL-geoid2021", 2021,
     HeightSystem::Evrf2007},
    {"pl-geoid2011-evrf2007", "pl_gugik_geoid2011-PL-EVRF2007-NH.tif", "PL-geoid2011", 2011,
     HeightSystem::Evrf2007},
    {"pl-geoid2011-kron86", "pl_gugik_geoid2011-PL-KRON86-NH.tif", "PL-geoid2011", 2011,
     HeightSystem::Kron86},
};

// The model of key `key` (letter case aside), or null.
const KnownModel* KnownModelByKey(std::string_view key);

// The keys, separated by ", ", for messages and help texts.
std::string KnownModelKeys();

// "PL-geoid2021 (2021), PL-EVRF2007-NH": how the user sees a model.
std::string ModelTitle(const ModelDescription& description);
std::string ModelTitle(const KnownModel& model);

// The name and year of the model in the file at `path` whose own text (a
// description or header) is `text`: an official model when either names it
// ("geoid2021", "geoid2011"), quavelor_5021RM for "5021RM", otherwise the
// file's name.  Heights and kind are left to the reader.
ModelDescription ModelDescriptionFor(const std::string& path, std::string_view text);

// A model found by the search: its entry and the path of its file.
struct FoundModel {
  const KnownModel* model;
  std::string path;
};

// Every known model in the first place of `search` that holds its file (the
// search's fileName is replaced by each model's), in the order of
// kKnownModels.  A search with a named file (givenFile, QUAVELOR_MODEL) finds
// none: that file is the model.
std::vector<FoundModel> FindKnownModels(const ModelSearch& search);

// The PL-geoid2011 pair of the conversion between the two height systems
// (model/height_shift.h) in the places of `search`, each file in the first
// place that holds it.  A model file named on the command line or in
// QUAVELOR_MODEL is the model of the run, not of the conversion: the pair is
// looked for in the other places all the same.
HeightShiftFiles FindHeightShiftFiles(const ModelSearch& search);

// The places of that search: `search` without its named model file, with
// fileName the pair's first file.
ModelSearch HeightShiftSearch(const ModelSearch& search);

// The model for a run, and whence it came.
struct ModelChoice {
  std::string path;                   // the model file; for a missing model, where it was sought
  const KnownModel* model = nullptr;  // the known model, null for a named file or none
  bool found = false;                 // whether path holds a file
};

// The model a run uses: the named file of `search` when it has one; else the
// found model of key `chosen` when there is one; else the first found in the
// order of kKnownModels; else no model, with path the first place of
// quavelor_5021RM.bin, so that the run reports "*** Brak pliku:
// quavelor_5021RM.bin".
ModelChoice ChooseModel(const ModelSearch& search, std::string_view chosen = {});

}  // namespace qv
