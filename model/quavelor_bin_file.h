// The program's own model file, quavelor_5021RM.bin: the 801 × 1201 values
// of kQuavelorBinGeometry as little-endian signed 32-bit integers in units of
// 1e-5 m, row by row from the south (48°) and within a row from the west
// (13°); no header, bytes beyond the values ignored.  Its heights are normal
// heights PL-KRON86-NH.
#pragma once

#include <functional>
#include <string>

#include "model/model_grid.h"

namespace qv {

inline constexpr const char* kQuavelorBinFileName = "quavelor_5021RM.bin";
inline constexpr long kQuavelorBinBytes = kQuavelorBinGeometry.Nodes() * 4;  // 3,848,004

// The model of a quavelor_5021RM.bin.
ModelDescription QuavelorBinDescription();

// Reads the file at `path` into `grid`, calling `step` once for each value
// once the file has been read and checked, before the grid takes the values.
// Throws Error for a file that cannot be read, is shorter than
// kQuavelorBinBytes or holds a value beyond ±kMostAnomalyUnits; `grid` is
// then left as it was.
void ReadQuavelorBin(const std::string& path, ModelGrid& grid, const std::function<void()>& step);

// `grid` (of kQuavelorBinGeometry) as the bytes of such a file.
std::string QuavelorBinBytes(const ModelGrid& grid);

}  // namespace qv
