// The data files of the work folder: the inputs and results of the six tasks.
// The ids number them from 1 in the order of the main window's panels.
#pragma once

#include <array>
#include <string_view>

namespace qv {

enum class DataFileId : int {
  Bl = 1,     // task 1 input
  BlhE,       // task 2 input
  BlhN,       // task 3 input
  Bln,        // task 1 result
  BlhN1,      // task 2 result
  BlhE1,      // task 3 result
  DeltahGps,  // task 4 input: the GNSS vectors
  BlhGrs,     // task 4 input: the point list
  Deltah1,    // task 4 result
  HnRep,      // task 5 input: the benchmarks
  HnWyr,      // task 5 result: the adjusted network
  HnKron86,   // task 6 input: normal heights in PL-KRON86-NH
  HnEvrf2007,    // task 6 input: normal heights in PL-EVRF2007-NH
  HnEvrf2007_1,  // task 6 result of hn_kron86: the heights in PL-EVRF2007-NH
  HnKron86_1,    // task 6 result of hn_evrf2007: the heights in PL-KRON86-NH
};

enum class DataRole { Input, Result };

struct DataFile {
  DataFileId id;
  std::string_view name;  // as the run looks for it, letter case aside
  DataRole role;
  int task;  // 1 to 6
};

// In id order: entry k - 1 is the file of id k.
inline constexpr auto kAllDataFiles = std::to_array<DataFile>({
    {DataFileId::Bl, "bl", DataRole::Input, 1},
    {DataFileId::BlhE, "blh_e", DataRole::Input, 2},
    {DataFileId::BlhN, "blh_n", DataRole::Input, 3},
    {DataFileId::Bln, "bln", DataRole::Result, 1},
    {DataFileId::BlhN1, "blh_n.1", DataRole::Result, 2},
    {DataFileId::BlhE1, "blh_e.1", DataRole::Result, 3},
    {DataFileId::DeltahGps, "deltah.gps", DataRole::Input, 4},
    {DataFileId::BlhGrs, "blh.grs", DataRole::Input, 4},
    {DataFileId::Deltah1, "deltah1", DataRole::Result, 4},
    {DataFileId::HnRep, "hn.rep", DataRole::Input, 5},
    {DataFileId::HnWyr, "hn.wyr", DataRole::Result, 5},
    {DataFileId::HnKron86, "hn_kron86", DataRole::Input, 6},
    {DataFileId::HnEvrf2007, "hn_evrf2007", DataRole::Input, 6},
    {DataFileId::HnEvrf2007_1, "hn_evrf2007.1", DataRole::Result, 6},
    {DataFileId::HnKron86_1, "hn_kron86.1", DataRole::Result, 6},
});

inline constexpr int kDataFileCount = static_cast<int>(kAllDataFiles.size());

constexpr const DataFile& DataFileOf(DataFileId id) {
  return kAllDataFiles[static_cast<int>(id) - 1];
}

constexpr bool DataFilesInIdOrder() {
  for (int k = 0; k < kDataFileCount; ++k) {
    if (static_cast<int>(kAllDataFiles[k].id) != k + 1) return false;
  }
  return true;
}
static_assert(DataFilesInIdOrder());

// The file's name as a C string (the names above are literals).
constexpr const char* DataFileName(DataFileId id) {
  return DataFileOf(id).name.data();
}

}  // namespace qv
